#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// A private pinora-server for one test: started on a free loopback port with a fresh
// data file in a temporary directory, stopped (and its files removed) when this object
// is destroyed. The binary is taken from the environment variable PINORA_SERVER, which
// pinloom_add_test sets.
//
//     PinoraServerProcess server;                  // demo data, fault switches on
//     QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
//     const QString token = server.logInDemo(u"alice"_s);
//     request.setRawHeader("Authorization", server.authorizationHeader(token));
//     request.setUrl(server.apiUrl().toString() + u"/members/me"_s);
//
// Addresses: baseUrl() is the site ("http://127.0.0.1:PORT": web pages, files, the
// socket at /socket.io/1/), apiUrl() is baseUrl() + "/1", avatarBaseUrl() is where member
// pictures live ("<avatarBaseUrl>/<avatarHash>/170.png").
//
// Fault switches (only when started with faultInjection, the default here) apply to
// requests whose path (without the query) matches a regular expression, for example
// "^/1/boards/[0-9a-f]{24}$" or "^/socket\\.io/1/$"; the socket's WebSocket path
// "/socket.io/1/websocket/<sid>" can be failed or dropped too.
class PinoraServerProcess {
public:
    struct Options {
        bool demoData = true;
        bool faultInjection = true;
        int heartbeatSeconds = 25;
        int socketHistory = 500;
        qint64 maxUploadBytes = 0; // 0: the server's default (10 MiB)
        int maxOpenFiles = 0; // the process's handle limit; 0: inherited
        QStringList extraArguments;
    };

    struct DemoAccount {
        QString username;
        QString password;
        QString fullName;
        QString email;
    };

    PinoraServerProcess();
    explicit PinoraServerProcess(const Options &options);
    ~PinoraServerProcess();
    PinoraServerProcess(const PinoraServerProcess &) = delete;
    PinoraServerProcess &operator=(const PinoraServerProcess &) = delete;

    bool isRunning() const;
    QString errorString() const { return m_error; }
    // Stops the server and starts it again on the same port with the same data file
    // (as after a crash or a deployment): data stays, sockets and socket history do not.
    bool restart();
    void stop();

    QUrl baseUrl() const;
    QUrl apiUrl() const;
    QUrl avatarBaseUrl() const;
    quint16 port() const { return m_port; }
    // The server's resident memory in bytes (0 when it is not running).
    qint64 residentBytes() const;
    QString dataFile() const;
    // The application key the server accepts ("oauth_consumer_key", "appKey").
    static QString appKey();

    // The demo members (alice: admin of most demo boards and of the organization "acme";
    // bob: normal member; carol: observer on "Product Roadmap", admin of "guild";
    // dave: member of no board or organization).
    static QList<DemoAccount> demoAccounts();
    static DemoAccount demoAccount(const QString &username);

    // POST /1/login; the token, or an empty string when refused.
    QString logIn(const QString &userOrEmail, const QString &password) const;
    QString logInDemo(const QString &username) const;
    // The "Authorization" header value the client sends with a token.
    QByteArray authorizationHeader(const QString &token) const;

    // Fault switches; each returns whether the server accepted the switch.
    bool addDelay(
        const QString &pathPattern, int milliseconds, int count = -1, const QString &method = {}) const;
    bool failNext(const QString &pathPattern, int status, int count = 1, const QByteArray &body = {},
        const QByteArray &contentType = {}, const QString &method = {}) const;
    bool dropNext(const QString &pathPattern, int count = 1, const QString &method = {}) const;
    // The next answers stop halfway through their bodies (the head promised all of it).
    bool cutNext(const QString &pathPattern, int count = 1, const QString &method = {}) const;
    // Closes every socket connection without a close handshake; returns how many there were (-1 on error).
    int closeSockets() const;
    // Forgets the socket history of every board: catch-up requests then fail with a sync error.
    bool resetSocketHistory() const;
    bool clearFaults() const;

    // The server's standard output and error so far (for diagnostics).
    QByteArray output() const;

private:
    bool start(quint16 port);
    bool postFault(const QString &path, const QByteArray &json, QByteArray *answer = nullptr) const;

    Options m_options;
    std::unique_ptr<QTemporaryDir> m_directory;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    QString m_error;
    mutable QByteArray m_output;
};
