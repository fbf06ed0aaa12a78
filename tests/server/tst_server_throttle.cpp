// Sign-in under password guessing: failed attempts slow down the account and the address
// they come from.
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"

#include <QTcpSocket>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The status of POST /1/login sent from a loopback address of our choice (127.0.0.x).
int logInFrom(
    const PinoraServerProcess &server, const QString &source, const QString &user, const QString &password)
{
    const QByteArray body = ServerTestClient::formBody(
        { { u"user"_s, user }, { u"password"_s, password }, { u"appKey"_s, PinoraServerProcess::appKey() },
            { u"expiration"_s, u"never"_s }, { u"scope"_s, u"read,write,account"_s } });
    QTcpSocket socket;
    // Binding before connecting makes the server see the request come from the chosen loopback
    // address; a failed bind or connect returns -1, which matches no expected status, so the
    // calling QCOMPARE fails.
    if (!socket.bind(QHostAddress(source)))
        return -1;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    if (!socket.waitForConnected(5000))
        return -1;
    // "Connection: close" makes the server close the socket after its reply, and that close is
    // what ends the read loop below.
    socket.write("POST /1/login HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray answer;
    // Reading stops when the server disconnects or after 10 seconds without data; the readAll
    // after the loop collects bytes that arrived together with the disconnect.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        answer += socket.readAll();
    answer += socket.readAll();
    // Characters 9 to 11 of the status line are the code: "HTTP/1.1 429 Too Many Requests" gives
    // "429", so 429. An empty or cut-off answer gives 0.
    return answer.mid(9, 3).toInt();
}

} // namespace

class ServerThrottleTest : public QObject {
    Q_OBJECT

private slots:
    void failedSignInsSlowDown_data();
    void failedSignInsSlowDown();
};

void ServerThrottleTest::failedSignInsSlowDown_data()
{
    QTest::addColumn<QString>("guessedUser");
    QTest::addColumn<int>("guesses");
    QTest::addColumn<QString>("refusedFrom"); // where the right password is then refused
    QTest::addColumn<QString>("acceptedFrom"); // where it still works, or empty
    // The guesses come from 127.0.0.2.
    QTest::newRow("one account from another address") << u"alice"_s << 6 << u"127.0.0.3"_s << QString();
    QTest::newRow("unknown accounts from one address") << QString() << 21 << u"127.0.0.2"_s << u"127.0.0.3"_s;
}

void ServerThrottleTest::failedSignInsSlowDown()
{
    QFETCH(QString, guessedUser);
    QFETCH(int, guesses);
    QFETCH(QString, refusedFrom);
    QFETCH(QString, acceptedFrom);
    PinoraServerProcess server;
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    for (int i = 0; i < guesses; ++i) {
        const QString user = guessedUser.isEmpty() ? u"nobody%1"_s.arg(i) : guessedUser;
        // Every guess must still get 401, so the throttle may not answer 429 before the guesses
        // are done; only the sign-in that follows them may be refused.
        QCOMPARE(logInFrom(server, u"127.0.0.2"_s, user, u"guess-%1"_s.arg(i)), 401);
    }
    const QString user = guessedUser.isEmpty() ? u"bob"_s : guessedUser;
    // The right password comes from the demo account, so the 429 below is due to the throttle and
    // not to a wrong password.
    const QString password = PinoraServerProcess::demoAccount(user).password;
    QCOMPARE(logInFrom(server, refusedFrom, user, password), 429);
    if (!acceptedFrom.isEmpty())
        QCOMPARE(logInFrom(server, acceptedFrom, user, password), 200);
}

QTEST_GUILESS_MAIN(ServerThrottleTest)
#include "tst_server_throttle.moc"
