// The sign-in forms' direct requests follow redirects only within their origin: a 307 or 308 to
// another host would carry the password there.
#include "PNPURLLoader.h"

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// A loopback HTTP server with a canned answer per path; it keeps every request it received.
class CannedServer : public QTcpServer {
public:
    // QTcpServer::listen with its default port 0 lets the system pick a free port. A failed listen
    // shows only through isListening(), which the test checks before going on.
    explicit CannedServer(const QHostAddress &address) { listen(address); }

    void answer(const QByteArray &path, const QByteArray &response) { m_answers.insert(path, response); }
    QByteArray origin() const
    {
        return "http://" + serverAddress().toString().toLatin1() + ':' + QByteArray::number(serverPort());
    }

    // Raw bytes of every chunk read on any connection, appended in order. An empty value means no
    // client sent this server anything at all.
    QByteArray received;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray request = socket->readAll();
            received += request;
            // Each readyRead chunk is handled as one whole request. The path is the second
            // space-separated token, so "POST /login HTTP/1.1" gives "/login". A path with no
            // canned answer gets an empty 404.
            const QByteArray path = request.split(' ').value(1);
            socket->write(m_answers.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
        });
    }

private:
    QHash<QByteArray, QByteArray> m_answers;
};

QByteArray redirect(int status, const QByteArray &location)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Redirect\r\nLocation: " + location
        + "\r\nContent-Length: 0\r\n\r\n";
}

// Content-Length 2 matches the two-byte body "ok", so the loader sees a complete response.
const QByteArray page = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

} // namespace

class TestScreensURLLoader : public QObject {
    Q_OBJECT

private slots:
    void redirectsStayWithinTheOrigin_data();
    void redirectsStayWithinTheOrigin();
};

void TestScreensURLLoader::redirectsStayWithinTheOrigin_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("elsewhere"); // the host the redirect leads to; empty: the form's own site
    QTest::newRow("307 to another host") << 307 << QStringLiteral("127.0.0.2");
    // The host is the same as the site's, but `other` is a separate server with its own port, so
    // the redirect still leads to another origin.
    QTest::newRow("308 to another port") << 308 << QStringLiteral("127.0.0.1");
    QTest::newRow("302 within the site") << 302 << QString();
}

void TestScreensURLLoader::redirectsStayWithinTheOrigin()
{
    QFETCH(int, status);
    QFETCH(QString, elsewhere);
    CannedServer site(QHostAddress::LocalHost);
    // `other` is started in every row, even when the redirect stays on the site, so each row sets
    // up the same two servers.
    CannedServer other(QHostAddress(elsewhere.isEmpty() ? QStringLiteral("127.0.0.1") : elsewhere));
    QVERIFY(site.isListening() && other.isListening());
    const CannedServer &target = elsewhere.isEmpty() ? site : other;
    // Both servers answer "/next", so whether the redirected request lands depends only on the
    // loader's redirect rule.
    site.answer("/login", redirect(status, target.origin() + "/next"));
    site.answer("/next", page);
    other.answer("/next", page);

    PNPNetworkURLLoader loader;
    PNPURLLoadResult result;
    bool done = false;
    loader.post(QUrl(QString::fromLatin1(site.origin() + "/login")), "user=alice&password=secret", this,
        [&](const PNPURLLoadResult &answer) {
            result = answer;
            done = true;
        });
    // Polls while spinning the event loop for up to 20 s. Both servers live in this thread, so
    // they only accept and answer while this spinning goes on.
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    if (elsewhere.isEmpty()) {
        QCOMPARE(result.statusCode, 200);
        QCOMPARE(result.body, QByteArray("ok"));
    } else {
        QVERIFY(result.isFailure());
        // Not even a request line may have reached the other origin, which shows the form body was
        // never sent there.
        QVERIFY(other.received.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestScreensURLLoader)
#include "tst_screens_url_loader.moc"
