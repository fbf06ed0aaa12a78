// The connection layer under hostile clients: requests refused from their head before a
// body is read, unfinished requests closed at their deadlines, connections bounded per
// client and by the handles the process has, and downloads streamed rather than held.
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "SocketTestClient.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace ServerTestData;

namespace {

// A connection that sends exactly the bytes given and collects what comes back.
class RawConnection {
public:
    // connectToHost only starts connecting; nothing blocks here, so the connection may still be
    // pending until send waits for it.
    explicit RawConnection(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }

    // Waits up to 5 s for the connection, then up to 5 s for the bytes to leave. An empty array
    // counts as success because waitForBytesWritten has nothing to wait for and reports false;
    // that lets a test open a connection that never says anything.
    bool send(const QByteArray &bytes)
    {
        if (!m_socket.waitForConnected(5000))
            return false;
        m_socket.write(bytes);
        return m_socket.waitForBytesWritten(5000) || bytes.isEmpty();
    }
    // Everything the server sent until it closed the connection; `closed` tells whether it did.
    QByteArray readUntilClosed(bool *closed)
    {
        // The server gets at most 20 s to close; if it is still connected then, `closed` comes
        // back false with whatever arrived so far.
        QDeadlineTimer deadline(20000);
        QByteArray answer;
        while (m_socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            // Polls in 100 ms steps so a close is noticed soon after it happens, not only at the
            // deadline.
            m_socket.waitForReadyRead(100);
            answer += m_socket.readAll();
        }
        // Picks up bytes that arrived in the same step as the close, after the loop condition
        // already failed.
        answer += m_socket.readAll();
        *closed = m_socket.state() == QAbstractSocket::UnconnectedState;
        return answer;
    }
    // Reads the socket state without waiting, so it only changes when events are processed, as
    // QTRY_VERIFY_WITH_TIMEOUT does while it retries.
    bool isClosed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }

private:
    QTcpSocket m_socket;
};

// A request line and Host header without the empty line that ends a head, so the server keeps
// waiting for the rest of the head.
const QByteArray halfHead = "GET /1/members/me HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// Each call starts a separate server process with these extra arguments; the returned pointer owns
// it, and a static one lives for the rest of the run.
std::unique_ptr<PinoraServerProcess> startServer(const QStringList &arguments, int maxOpenFiles = 0)
{
    PinoraServerProcess::Options options;
    options.extraArguments = arguments;
    options.maxOpenFiles = maxOpenFiles;
    return std::make_unique<PinoraServerProcess>(options);
}

} // namespace

class ServerConnectionsTest : public QObject {
    Q_OBJECT

private slots:
    void refusedFromTheHead_data();
    void refusedFromTheHead();
    void unfinishedRequestsClosedAtTheirDeadline_data();
    void unfinishedRequestsClosedAtTheirDeadline();
    void connectionsBoundedPerClient();
    void webSocketsCountPerClient();
    void servesWhenHandlesRunOut();
    void downloadsAreStreamed();
    void onlyOwnHostNamesAnswered_data();
    void onlyOwnHostNamesAnswered();
};

void ServerConnectionsTest::refusedFromTheHead_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("status");
    // 209715200 is 200 × 1024 × 1024 bytes; no body is ever sent, so the refusal must come from
    // the Content-Length alone.
    const QByteArray hugeLogin
        = "POST /1/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
          "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 209715200\r\n";
    QTest::newRow("over-limit body, before signing in") << QByteArray(hugeLogin + "\r\n") << 413;
    // With 100-continue the server must refuse without first inviting the body, which the final
    // check of the test rules out.
    QTest::newRow("over-limit body, expecting 100-continue") << hugeLogin + "Expect: 100-continue\r\n\r\n"
                                                             << 413;
    // 64 KiB of a single header line with no line end at all, so the head can only be refused for
    // its size.
    QTest::newRow("head that never ends")
        << QByteArray("GET / HTTP/1.1\r\nX-Filler: " + QByteArray(64 * 1024, 'a')) << 431;
    QTest::newRow("chunked body") << QByteArray(
        "POST /1/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                                  << 501;
    QTest::newRow("contradictory lengths")
        << QByteArray("POST /1/login HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 500\r\n\r\n") << 400;
    // Byte 0x01 inside the request target.
    QTest::newRow("control character in the target") << QByteArray("GET /a\x01z HTTP/1.1\r\n\r\n") << 400;
}

void ServerConnectionsTest::refusedFromTheHead()
{
    QFETCH(QByteArray, head);
    QFETCH(int, status);
    // Static, so every row shares one server started on the first row; each row opens a fresh
    // connection.
    static PinoraServerProcess server;
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    RawConnection connection(server.port());
    QVERIFY(connection.send(head));
    bool closed = false;
    const QByteArray answer = connection.readUntilClosed(&closed);
    // The trailing space makes the code match the whole status field; on failure up to 200 bytes
    // of the answer are shown.
    QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + QByteArray::number(status) + ' ')),
        answer.left(200).constData());
    // Refusing is not enough: the server must also close rather than wait for a body or a longer
    // head.
    QVERIFY(closed);
    QVERIFY(!answer.contains("100 Continue"));
}

void ServerConnectionsTest::unfinishedRequestsClosedAtTheirDeadline_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("half a head") << halfHead << QByteArray("HTTP/1.1 408 ");
    QTest::newRow("half a body") << QByteArray("POST /1/login HTTP/1.1\r\nContent-Length: 100\r\n\r\nuser=al")
                                 << QByteArray("HTTP/1.1 408 ");
    // An empty expected answer matches anything, so this row only checks that a silent connection
    // gets closed.
    QTest::newRow("nothing at all") << QByteArray() << QByteArray();
}

void ServerConnectionsTest::unfinishedRequestsClosedAtTheirDeadline()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, answer);
    // All three deadlines are 300 ms, far below the 20 s that readUntilClosed waits, so a close
    // proves the deadline worked.
    static const auto server = startServer({ u"--head-timeout-ms"_s, u"300"_s, u"--body-timeout-ms"_s,
        u"300"_s, u"--idle-timeout-ms"_s, u"300"_s });
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    RawConnection connection(server->port());
    QVERIFY(connection.send(sent));
    bool closed = false;
    const QByteArray received = connection.readUntilClosed(&closed);
    QVERIFY(closed);
    QVERIFY2(received.startsWith(answer), received.left(200).constData());
}

void ServerConnectionsTest::connectionsBoundedPerClient()
{
    const auto server = startServer({ u"--max-connections-per-client"_s, u"4"_s });
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    // Alice signs in before the stalled connections exist, so her sign-in is not crowded out.
    const ServerTestClient alice(*server, server->logInDemo(u"alice"_s));
    std::vector<std::unique_ptr<RawConnection>> stalled;
    // Eight stalled connections are twice the limit of four.
    for (int i = 0; i < 8; ++i) {
        stalled.push_back(std::make_unique<RawConnection>(server->port()));
        QVERIFY(stalled.back()->send(halfHead));
    }
    // The newcomer takes the place of a connection that waits longest for its head.
    QCOMPARE(alice.get(u"/members/me"_s).status, 200);
    const auto closedCount = [&] {
        return std::count_if(stalled.begin(), stalled.end(), [](const auto &c) { return c->isClosed(); });
    };
    // Alice's connection holds one of the four places, so at most three stalled ones can stay
    // open: 8 − 3 = 5 must be closed, and the server gets up to 10 s to do it.
    QTRY_VERIFY_WITH_TIMEOUT(closedCount() >= 5, 10000);
}

void ServerConnectionsTest::webSocketsCountPerClient()
{
    // Two places per client, both to be taken by the WebSockets.
    const auto server = startServer({ u"--max-connections-per-client"_s, u"2"_s });
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    SocketTestClient first(*server);
    SocketTestClient second(*server);
    QVERIFY(first.connectToServer());
    QVERIFY(second.connectToServer());
    // True when an HTTP status line comes back before the close; Connection: close makes the
    // server end the connection after answering.
    const auto answered = [&] {
        RawConnection connection(server->port());
        bool closed = false;
        return connection.send("GET /1/members/me HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
            && connection.readUntilClosed(&closed).startsWith("HTTP/1.1 ");
    };
    // The handshakes' idle connections make room first; then the two WebSockets hold both places.
    bool refused = false;
    // Up to four tries, since the first may still find a place that a handshake's idle connection
    // gives up.
    for (int attempt = 0; attempt < 4 && !refused; ++attempt)
        refused = !answered();
    QVERIFY(refused);
    QVERIFY(first.isConnected() && second.isConnected());
    // Closing one WebSocket must free its place, and QTRY_VERIFY retries until a plain request is
    // answered again.
    first.socket().close();
    QVERIFY(first.waitForDisconnect());
    QTRY_VERIFY(answered());
}

void ServerConnectionsTest::servesWhenHandlesRunOut()
{
    // With 128 as the handle limit, the 200 stalled connections below are more than the process
    // may hold open.
    const auto server = startServer({}, 128);
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    const ServerTestClient alice(*server, server->logInDemo(u"alice"_s));
    std::vector<std::unique_ptr<RawConnection>> stalled;
    for (int i = 0; i < 200; ++i) {
        stalled.push_back(std::make_unique<RawConnection>(server->port()));
        QVERIFY(stalled.back()->send(halfHead));
    }
    // The server must still answer a signed-in member after its handles ran out.
    QCOMPARE(alice.get(u"/members/me"_s).status, 200);
}

void ServerConnectionsTest::downloadsAreStreamed()
{
    PinoraServerProcess server;
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    const ServerTestClient alice(server, server.logInDemo(u"alice"_s));
    const QString board = boardId(alice, u"Product Roadmap"_s);
    // The attachment goes on the first card of the board, whichever that is.
    const QString card = alice.get(boardPath(board))
                             .object()
                             .value(u"cards"_s)
                             .toArray()
                             .first()
                             .toObject()
                             .value(u"id"_s)
                             .toString();
    // 8 MiB of 'x'.
    constexpr qint64 fileBytes = 8 * 1024 * 1024;
    const HttpAnswer stored = alice.postFile(u"/cards/%1/attachments"_s.arg(card), QByteArray(fileBytes, 'x'),
        "application/octet-stream", u"big.bin"_s);
    QCOMPARE(stored.status, 200);
    const QUrl url(stored.array().last().toObject().value(u"url"_s).toString());
    const HttpAnswer whole = alice.send("GET", url, {}, {}, false);
    // One full download first proves the stored file is complete before memory is measured.
    QCOMPARE(whole.body.size(), fileBytes);

    const qint64 before = server.residentBytes();
    constexpr int readers = 40;
    std::vector<std::unique_ptr<RawConnection>> unread;
    for (int i = 0; i < readers; ++i) {
        unread.push_back(std::make_unique<RawConnection>(server.port()));
        // The request target is the URL's path and query, without scheme and host.
        QVERIFY(unread.back()->send("GET " + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)
            + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    }
    // Answered after the downloads have started: the service has taken every one of them.
    QCOMPARE(alice.get(u"/members/me"_s).status, 200);
    const qint64 grown = server.residentBytes() - before;
    // Forty held copies would be 40 × 8 MiB = 320 MiB; the limit is an eighth of that, 40 MiB, so
    // well under five whole files may end up in memory.
    QVERIFY2(grown < readers * fileBytes / 8, qPrintable(u"grew by %1 bytes"_s.arg(grown)));
}

void ServerConnectionsTest::onlyOwnHostNamesAnswered_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<int>("status");
    // "%1" in a row stands for the server's port, filled in when the request is built.
    QTest::newRow("a rebound name") << QByteArray("evil.example:%1") << 421;
    QTest::newRow("a rebound name without port") << QByteArray("evil.example") << 421;
    // An empty host means no Host header line is sent at all.
    QTest::newRow("no host") << QByteArray() << 421;
    QTest::newRow("loopback address") << QByteArray("127.0.0.1:%1") << 200;
    QTest::newRow("localhost") << QByteArray("localhost:%1") << 200;
    QTest::newRow("IPv6 loopback") << QByteArray("[::1]:%1") << 200;
}

void ServerConnectionsTest::onlyOwnHostNamesAnswered()
{
    QFETCH(QByteArray, host);
    QFETCH(int, status);
    static PinoraServerProcess server;
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    RawConnection connection(server.port());
    const QByteArray hostLine = host.isEmpty()
        ? QByteArray()
        : "Host: " + host.replace("%1", QByteArray::number(server.port())) + "\r\n";
    QVERIFY(connection.send("GET / HTTP/1.1\r\n" + hostLine + "Connection: close\r\n\r\n"));
    bool closed = false;
    const QByteArray answer = connection.readUntilClosed(&closed);
    QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + QByteArray::number(status) + ' ')),
        answer.left(200).constData());
}

QTEST_GUILESS_MAIN(ServerConnectionsTest)
#include "tst_server_connections.moc"
