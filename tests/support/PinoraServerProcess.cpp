/*
 * Runs the server program named by the PINORA_SERVER environment variable as a loopback child
 * process for tests, reads its port from its output, and offers blocking HTTP helpers against it.
 * The constructor creates a temporary directory for the SQLite data file and starts the server,
 * and the destructor stops it. restart() reuses the last port so URLs handed out earlier stay the
 * same. All requests go through send(), and the fault helpers post JSON rules to /_faults paths.
 * Output from every process started by one object accumulates in m_output across restarts.
 */
#include "PinoraServerProcess.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <QFile>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Bounds both the wait for the process to start and the wait for its listening line.
constexpr int startTimeoutMs = 60000;
// Per-request cap in send(); when it passes, the answer keeps status 0.
constexpr int requestTimeoutMs = 30000;

// A status of 0 means no finished reply, so callers that compare with 200 count a timeout as
// failure.
struct Answer {
    int status = 0;
    QByteArray body;
};

// Blocks the caller by spinning a local event loop until the reply finishes or the timeout fires,
// whichever comes first; the manager is local, so each call opens its own connection.
Answer send(const QByteArray &method, const QUrl &url, const QByteArray &contentType, const QByteArray &body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(requestTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    Answer answer;
    // After a timeout the reply is unfinished, so status stays 0 and the body stays empty.
    if (reply->isFinished()) {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
    }
    // Stops a still-pending request before the local manager is destroyed; the reply object is
    // freed later by the event loop.
    reply->abort();
    reply->deleteLater();
    return answer;
}

} // namespace

PinoraServerProcess::PinoraServerProcess()
    : PinoraServerProcess(Options {})
{
}

// The directory must exist before start() because dataFile() builds the path from it; if it cannot
// be created, m_process stays null, isRunning() is false and m_error explains why.
PinoraServerProcess::PinoraServerProcess(const Options &options)
    : m_options(options)
    , m_directory(std::make_unique<QTemporaryDir>())
{
    if (!m_directory->isValid()) {
        m_error = u"cannot create a temporary directory"_s;
        return;
    }
    // Port 0 is passed so the real port is taken from the server's listening line.
    start(0);
}

PinoraServerProcess::~PinoraServerProcess()
{
    stop();
}

// Returns true only when a listening line with a nonzero port appears before the deadline;
// otherwise m_error holds the reason and all output so far.
bool PinoraServerProcess::start(quint16 port)
{
    const QString program = qEnvironmentVariable("PINORA_SERVER");
    if (program.isEmpty()) {
        m_error = u"PINORA_SERVER is not set"_s;
        return false;
    }
    QStringList arguments { u"--host"_s, u"127.0.0.1"_s, u"--port"_s, QString::number(port), u"--data"_s,
        dataFile(), u"--seed"_s, m_options.demoData ? u"demo"_s : u"none"_s, u"--heartbeat-interval"_s,
        QString::number(m_options.heartbeatSeconds), u"--socket-history"_s,
        QString::number(m_options.socketHistory) };
    if (m_options.faultInjection)
        arguments.append(u"--enable-fault-injection"_s);
    // Zero or negative leaves the flag off.
    if (m_options.maxUploadBytes > 0)
        arguments += { u"--max-upload-bytes"_s, QString::number(m_options.maxUploadBytes) };
    arguments += m_options.extraArguments;

    m_process = std::make_unique<QProcess>();
    // Merging lets the marker be found on either stream and puts every message into error texts.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // A test that crashes takes its service with it, instead of leaving it running (and ctest waiting).
    m_process->setChildProcessModifier([files = rlim_t(m_options.maxOpenFiles)] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Runs in the child before exec; 0 keeps the inherited limit, otherwise soft and hard
        // limits are both set to the same value.
        if (files > 0) {
            const rlimit limit { files, files };
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
    });
    m_process->start(program, arguments);
    if (!m_process->waitForStarted(startTimeoutMs)) {
        m_error = u"cannot start "_s + program + u": "_s + m_process->errorString();
        return false;
    }
    const QByteArray marker = "listening on http://127.0.0.1:";
    const qsizetype outputStart = m_output.size(); // a restart looks only at the new process's output
    QDeadlineTimer deadline(startTimeoutMs);
    while (!deadline.hasExpired()) {
        m_output += m_process->readAll();
        // Searching from outputStart keeps a marker left by an earlier process from being reused.
        const qsizetype at = m_output.indexOf(marker, outputStart);
        const qsizetype end = at < 0 ? -1 : m_output.indexOf('\n', at);
        if (end > 0) {
            m_port = quint16(m_output.mid(at + marker.size(), end - at - marker.size()).trimmed().toUInt());
            m_error.clear();
            // A port text that does not parse gives 0, which reports failure.
            return m_port != 0;
        }
        // Checked after reading, so the last output of a process that exited is part of the error.
        if (m_process->state() != QProcess::Running) {
            m_error = u"pinora-server exited: "_s + QString::fromUtf8(m_output);
            return false;
        }
        // Short waits keep the deadline and exit checks running regularly.
        m_process->waitForReadyRead(100);
    }
    m_error = u"pinora-server did not report its address: "_s + QString::fromUtf8(m_output);
    return false;
}

// Asks the process to terminate and kills it only after 10 s; remaining output is drained before
// the process object is freed so output() still has it.
void PinoraServerProcess::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(10000);
        }
    }
    m_output += m_process->readAll();
    m_process.reset();
}

bool PinoraServerProcess::restart()
{
    // stop() leaves m_port unchanged; after a failed first start it is 0, so the restarted server
    // gets a new port.
    const quint16 port = m_port;
    stop();
    return start(port);
}

bool PinoraServerProcess::isRunning() const
{
    // A process that runs but never reported its port does not count.
    return m_process && m_process->state() == QProcess::Running && m_port != 0;
}

QUrl PinoraServerProcess::baseUrl() const
{
    // Before a successful start this yields port 0.
    return QUrl(u"http://127.0.0.1:%1"_s.arg(m_port));
}

QUrl PinoraServerProcess::apiUrl() const
{
    return QUrl(baseUrl().toString() + u"/1"_s);
}

QUrl PinoraServerProcess::avatarBaseUrl() const
{
    return QUrl(baseUrl().toString() + u"/avatars"_s);
}

QString PinoraServerProcess::dataFile() const
{
    return m_directory->filePath(u"pinora.sqlite"_s);
}

QString PinoraServerProcess::appKey()
{
    return u"pinloom"_s;
}

QList<PinoraServerProcess::DemoAccount> PinoraServerProcess::demoAccounts()
{
    return {
        { u"alice"_s, u"alice-demo-1"_s, u"Alice Archer"_s, u"alice@example.com"_s },
        { u"bob"_s, u"bob-demo-2"_s, u"Bob Baker"_s, u"bob@example.com"_s },
        { u"carol"_s, u"carol-demo-3"_s, u"Carol Chen"_s, u"carol@example.com"_s },
        { u"dave"_s, u"dave-demo-4"_s, u"Dave Diaz"_s, u"dave@example.com"_s },
    };
}

// An unknown name yields a default account with empty fields.
PinoraServerProcess::DemoAccount PinoraServerProcess::demoAccount(const QString &username)
{
    const QList<DemoAccount> accounts = demoAccounts();
    for (const DemoAccount &account : accounts) {
        if (account.username == username)
            return account;
    }
    return {};
}

// Returns the token from the JSON reply, or an empty string on a non-200 status, a timeout or a
// missing token field.
QString PinoraServerProcess::logIn(const QString &userOrEmail, const QString &password) const
{
    const auto encode
        = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    // Values are percent-encoded by hand; the scope is written already encoded, with %2C standing
    // for commas.
    const QByteArray body = (u"user="_s + encode(userOrEmail) + u"&password="_s + encode(password)
        + u"&appKey="_s + encode(appKey()) + u"&expiration=never&scope=read%2Cwrite%2Caccount&identifier="_s
        + encode(u"Pinora for iOS"_s))
                                .toUtf8();
    const Answer answer
        = send("POST", QUrl(apiUrl().toString() + u"/login"_s), "application/x-www-form-urlencoded", body);
    if (answer.status != 200)
        return {};
    return QJsonDocument::fromJson(answer.body).object().value(u"token"_s).toString();
}

QString PinoraServerProcess::logInDemo(const QString &username) const
{
    // An unknown name sends an empty password.
    return logIn(username, demoAccount(username).password);
}

QByteArray PinoraServerProcess::authorizationHeader(const QString &token) const
{
    // The realm is the API URL and the consumer key is appKey().
    return (u"OAuth realm=\"%1\",oauth_consumer_key=\"%2\",oauth_token=\"%3\""_s)
        .arg(apiUrl().toString(), appKey(), token)
        .toUtf8();
}

// Paths are relative to baseUrl, not apiUrl; answerBody is written even on failure, empty after a
// timeout.
bool PinoraServerProcess::postFault(const QString &path, const QByteArray &json, QByteArray *answerBody) const
{
    const Answer answer = send("POST", QUrl(baseUrl().toString() + path), "application/json", json);
    if (answerBody)
        *answerBody = answer.body;
    return answer.status == 200;
}

bool PinoraServerProcess::addDelay(
    const QString &pathPattern, int milliseconds, int count, const QString &method) const
{
    QJsonObject rule { { u"path"_s, pathPattern }, { u"ms"_s, milliseconds }, { u"count"_s, count } };
    if (!method.isEmpty())
        rule.insert(u"method"_s, method);
    return postFault(u"/_faults/delay"_s, QJsonDocument(rule).toJson(QJsonDocument::Compact));
}

bool PinoraServerProcess::failNext(const QString &pathPattern, int status, int count, const QByteArray &body,
    const QByteArray &contentType, const QString &method) const
{
    QJsonObject rule { { u"path"_s, pathPattern }, { u"status"_s, status }, { u"count"_s, count } };
    // Tests for null rather than empty, so an empty non-null body is still sent and lets a rule
    // ask for an empty response.
    if (!body.isNull())
        rule.insert(u"body"_s, QString::fromUtf8(body));
    if (!contentType.isEmpty())
        rule.insert(u"contentType"_s, QString::fromUtf8(contentType));
    if (!method.isEmpty())
        rule.insert(u"method"_s, method);
    return postFault(u"/_faults/fail"_s, QJsonDocument(rule).toJson(QJsonDocument::Compact));
}

bool PinoraServerProcess::dropNext(const QString &pathPattern, int count, const QString &method) const
{
    QJsonObject rule { { u"path"_s, pathPattern }, { u"count"_s, count } };
    if (!method.isEmpty())
        rule.insert(u"method"_s, method);
    return postFault(u"/_faults/drop"_s, QJsonDocument(rule).toJson(QJsonDocument::Compact));
}

bool PinoraServerProcess::cutNext(const QString &pathPattern, int count, const QString &method) const
{
    QJsonObject rule { { u"path"_s, pathPattern }, { u"count"_s, count } };
    if (!method.isEmpty())
        rule.insert(u"method"_s, method);
    return postFault(u"/_faults/cut"_s, QJsonDocument(rule).toJson(QJsonDocument::Compact));
}

int PinoraServerProcess::closeSockets() const
{
    QByteArray body;
    if (!postFault(u"/_faults/sockets/close"_s, "{}", &body))
        return -1;
    // -1 covers both a failed request and a reply without a "closed" field.
    return QJsonDocument::fromJson(body).object().value(u"closed"_s).toInt(-1);
}

bool PinoraServerProcess::resetSocketHistory() const
{
    return postFault(u"/_faults/sockets/reset-history"_s, "{}");
}

bool PinoraServerProcess::clearFaults() const
{
    // Empty content type and body mean no Content-Type header is set.
    return send("DELETE", QUrl(baseUrl().toString() + u"/_faults"_s), {}, {}).status == 200;
}

// Reads VmRSS from the Linux /proc status file, given in kB: "VmRSS:   12345 kB" gives 12345 *
// 1024 = 12641280; 0 when not running or on any read failure.
qint64 PinoraServerProcess::residentBytes() const
{
    if (!m_process || m_process->state() != QProcess::Running)
        return 0;
    QFile status(u"/proc/%1/status"_s.arg(m_process->processId()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

QByteArray PinoraServerProcess::output() const
{
    // Drains pending output into m_output from a const method, so m_output must be mutable.
    if (m_process)
        m_output += m_process->readAll();
    return m_output;
}
