/*
 * Drives a socket.io version 1 session for the tests. connectToServer does the HTTP handshake at
 * /socket.io/1/, takes the session id from the answer, opens the matching WebSocket address and
 * polls until connected. The constructor's handler appends every text frame to m_frames and echoes
 * "2::" heartbeats; waitFor, waitForReply and updates read that list later. subscribe, unsubscribe
 * and catchUp each take a fresh reqid from m_nextRequest and return it, so a test can match the
 * reply.
 */
#include "SocketTestClient.h"

#include "PinoraServerProcess.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

QJsonObject parse(const QString &frame)
{
    // Starts at the first '{', which skips a "3:::" prefix. A frame with no brace, or with invalid
    // JSON, gives an empty object.
    const qsizetype brace = frame.indexOf(u'{');
    if (brace < 0)
        return {};
    return QJsonDocument::fromJson(frame.mid(brace).toUtf8()).object();
}

} // namespace

SocketTestClient::SocketTestClient(const PinoraServerProcess &server, QObject *parent)
    : QObject(parent)
    , m_server(server)
{
    connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &frame) {
        // Every frame is kept, heartbeats included. The heartbeat is answered straight away so the
        // server keeps the session open.
        m_frames.append(frame);
        if (frame == u"2::"_s)
            m_socket.sendTextMessage(u"2::"_s);
    });
}

bool SocketTestClient::connectToServer()
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(m_server.baseUrl().toString() + u"/socket.io/1/"_s));
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // On a 30 s timeout the body is empty, the session id comes out empty and non-numeric, and the
    // method returns false.
    loop.exec();
    const QString body = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    // The handshake answer is colon-separated with the session id first; "1234:60:60:websocket"
    // gives "1234". Only a purely numeric id is accepted.
    m_sessionId = body.section(u':', 0, 0);
    bool numeric = false;
    m_sessionId.toULongLong(&numeric);
    if (!numeric)
        return false;
    QString url = m_server.baseUrl().toString();
    url.replace(0, 4, u"ws"_s);
    m_socket.open(QUrl(url + u"/socket.io/1/websocket/"_s + m_sessionId));
    QDeadlineTimer deadline(10000);
    // qWait processes events between checks, which lets the socket finish connecting. Polling
    // stops after 10 s.
    while (!isConnected() && !deadline.hasExpired())
        QTest::qWait(20);
    return isConnected();
}

QString SocketTestClient::send(
    const QString &function, const QString &argument, const QString &token, int reqid)
{
    // A "3:::" frame carrying the call as JSON. The argument is inserted raw between the brackets,
    // so callers pass JSON text, for example "\"<boardId>\"" or null. All five values are filled
    // in one pass.
    const QString frame
        = u"3:::{\"sFxn\":\"%1\",\"rgarg\":[%2],\"reqid\":%3,\"appKey\":\"%4\",\"token\":\"%5\"}"_s.arg(
            function, argument, QString::number(reqid), PinoraServerProcess::appKey(), token);
    m_socket.sendTextMessage(frame);
    return frame;
}

int SocketTestClient::subscribe(const QString &boardId, const QString &token)
{
    const int reqid = m_nextRequest++;
    send(u"subscribeToBoard"_s, u"\"%1\""_s.arg(boardId), token, reqid);
    return reqid;
}

int SocketTestClient::unsubscribe(const QString &token)
{
    const int reqid = m_nextRequest++;
    // Unsubscribing is the same subscribeToBoard call with null as its argument.
    send(u"subscribeToBoard"_s, u"null"_s, token, reqid);
    return reqid;
}

int SocketTestClient::catchUp(const QString &boardId, qint64 index, const QString &token)
{
    const int reqid = m_nextRequest++;
    // The argument is a JSON object mapping the board id to the update index, for example
    // {"<boardId>":42}.
    send(u"getModelUpdatesSince"_s, u"{\"%1\":%2}"_s.arg(boardId).arg(index), token, reqid);
    return reqid;
}

QJsonObject SocketTestClient::waitFor(
    const std::function<bool(const QJsonObject &)> &predicate, int timeoutMs)
{
    // The index survives the polling loop, so each frame is parsed at most once per call. It
    // starts at 0, so frames received before the call can also match.
    qsizetype checked = 0;
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        for (; checked < m_frames.size(); ++checked) {
            const QString &frame = m_frames.at(checked);
            if (!frame.startsWith(u"3:::"_s))
                continue;
            const QJsonObject object = parse(frame);
            if (predicate(object))
                return object;
        }
        // The deadline is checked after a scan, so even a timeout of 0 searches the frames already
        // received once.
        if (deadline.hasExpired())
            return {};
        QTest::qWait(20);
    }
}

QJsonObject SocketTestClient::waitForReply(int reqid, int timeoutMs)
{
    // The default -1 keeps frames that have no reqid from matching: the first reqid handed out is
    // 0, which a plain toInt() would return for them.
    return waitFor([reqid](const QJsonObject &object) { return object.value(u"reqid"_s).toInt(-1) == reqid; },
        timeoutMs);
}

QList<QJsonObject> SocketTestClient::updates() const
{
    QList<QJsonObject> result;
    for (const QString &frame : m_frames) {
        const QJsonObject object = parse(frame);
        // Each call re-parses every frame received so far. Only "3:::" frames with a "notify" key
        // are kept.
        if (frame.startsWith(u"3:::"_s) && object.contains(u"notify"_s))
            result.append(object);
    }
    return result;
}

bool SocketTestClient::waitForDisconnect(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Polls every 20 ms until the server or the socket has closed the connection, or the timeout
    // passes.
    while (m_socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired())
        QTest::qWait(20);
    return m_socket.state() == QAbstractSocket::UnconnectedState;
}
