// The test switches of --enable-fault-injection: failing, dropped and delayed
// responses, unclean socket closes, a forgotten socket history and a restart.
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "SocketTestClient.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ServerTestData;

class ServerFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void switchesAbsentWithoutTheFlag();
    void failNextRequests();
    void failWithExactBody();
    void dropConnection();
    void cutOffAnswer();
    void delayedResponseDoesNotHoldOthers();
    void failSocketHandshakeAndUpgrade();
    void closeSocketsUncleanly();
    void forgottenHistoryIsASyncError();
    void restartKeepsDataButNotHistory();

private:
    // One fault-injecting server is shared by every test; the fixture's tests start only an extra
    // server of their own where they need other options.
    std::unique_ptr<PinoraServerProcess> m_server;
    QString m_token;
    std::unique_ptr<ServerTestClient> m_alice;
};

void ServerFaultsTest::initTestCase()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    m_token = m_server->logInDemo(u"alice"_s);
    m_alice = std::make_unique<ServerTestClient>(*m_server, m_token);
}

void ServerFaultsTest::cleanup()
{
    // Runs after every test, so fault switches one test leaves unused cannot reach the next; a
    // failed clear fails that test.
    QVERIFY(m_server->clearFaults());
}

void ServerFaultsTest::switchesAbsentWithoutTheFlag()
{
    PinoraServerProcess::Options options;
    options.faultInjection = false;
    // A server started without the fault switches and without demo data, apart from the shared
    // one.
    options.demoData = false;
    PinoraServerProcess plain(options);
    QVERIFY2(plain.isRunning(), qPrintable(plain.errorString()));
    // Without the flag, arming a fault reports false, closeSockets reports -1 and the log never
    // mentions fault injection.
    QVERIFY(!plain.failNext(u"^/1/members/me$"_s, 500));
    QCOMPARE(plain.closeSockets(), -1);
    QVERIFY(!plain.output().contains("fault injection"));
}

void ServerFaultsTest::failNextRequests()
{
    // Two failures for this path only; the sequence below shows that a request to another path
    // does not use one up.
    QVERIFY(m_server->failNext(u"^/1/members/me$"_s, 503, 2));
    QCOMPARE(m_alice->get(u"/members/me"_s).status, 503);
    QCOMPARE(m_alice->get(u"/members/me/boards?filter=open"_s).status, 200); // other paths are untouched
    QCOMPARE(m_alice->get(u"/members/me"_s).status, 503);
    QCOMPARE(m_alice->get(u"/members/me"_s).status, 200);
}

void ServerFaultsTest::failWithExactBody()
{
    // Status, count, exact body, content type and method; the test checks that the body comes back
    // byte for byte.
    QVERIFY(m_server->failNext(u"^/1/members/me$"_s, 401, 1, "invalid token\n", "text/plain", u"GET"_s));
    const HttpAnswer answer = m_alice->get(u"/members/me"_s);
    QCOMPARE(answer.status, 401);
    QCOMPARE(answer.body, QByteArray("invalid token\n"));
    QVERIFY(answer.contentType.startsWith("text/plain"));
}

void ServerFaultsTest::dropConnection()
{
    // The HTTP client sends a GET again once when its connection closes before any
    // answer, so two drops make the request fail.
    QVERIFY(m_server->dropNext(u"^/1/boards/[0-9a-f]{24}$"_s, 2));
    const QString board = boardId(*m_alice, u"Product Roadmap"_s);
    QNetworkAccessManager manager;
    QNetworkRequest request(m_alice->apiUrl(boardPath(board)));
    request.setRawHeader("Authorization", m_server->authorizationHeader(m_token));
    QNetworkReply *reply = manager.get(request);
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
    QVERIFY(reply->error() != QNetworkReply::NoError);
    // Status 0 because no response head ever arrived.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 0);
    reply->deleteLater();
    // Once both drops are used up, the same path answers normally again.
    QCOMPARE(m_alice->get(boardPath(board)).status, 200);
}

void ServerFaultsTest::cutOffAnswer()
{
    QVERIFY(m_server->cutNext(u"^/1/boards/[0-9a-f]{24}$"_s));
    const QString board = boardId(*m_alice, u"Product Roadmap"_s);
    QNetworkAccessManager manager;
    QNetworkRequest request(m_alice->apiUrl(boardPath(board)));
    request.setRawHeader("Authorization", m_server->authorizationHeader(m_token));
    QNetworkReply *reply = manager.get(request);
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
    // The head came, half the body, then the connection closed.
    QVERIFY(reply->error() != QNetworkReply::NoError);
    const QByteArray got = reply->readAll();
    // The promised length comes from the head that did arrive, so it must be known and larger than
    // what was received.
    const qint64 promised = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    QVERIFY(promised > 0);
    QVERIFY(got.size() < promised);
    reply->deleteLater();
    QCOMPARE(m_alice->get(boardPath(board)).status, 200);
}

void ServerFaultsTest::delayedResponseDoesNotHoldOthers()
{
    // Holds one request to this path back by 1500 ms.
    QVERIFY(m_server->addDelay(u"^/1/members/me$"_s, 1500, 1));
    QNetworkAccessManager manager;
    const auto start = [&](const QString &path) {
        QNetworkRequest request(m_alice->apiUrl(path));
        request.setRawHeader("Authorization", m_server->authorizationHeader(m_token));
        return manager.get(request);
    };
    QNetworkReply *slow = start(u"/members/me"_s);
    // The short wait lets the slow request reach the server before the fast one is sent.
    QTest::qWait(100);
    QNetworkReply *fast = start(u"/members/me/boards?filter=open"_s);
    QTRY_VERIFY_WITH_TIMEOUT(fast->isFinished(), 30000);
    // The fast request finished while the slow one is still being held, so the delay held only its
    // own request.
    QVERIFY(!slow->isFinished());
    // The delayed request still succeeds once the delay is over.
    QTRY_VERIFY_WITH_TIMEOUT(slow->isFinished(), 30000);
    QCOMPARE(slow->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(fast->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    slow->deleteLater();
    fast->deleteLater();
}

void ServerFaultsTest::failSocketHandshakeAndUpgrade()
{
    // A 500 on the handshake path makes the client's connect fail.
    QVERIFY(m_server->failNext(u"^/socket\\.io/1$"_s, 500));
    SocketTestClient refused(*m_server);
    QVERIFY(!refused.connectToServer());

    // Dropping the upgrade request fails the second client at a later step than the first.
    QVERIFY(m_server->dropNext(u"^/socket\\.io/1/websocket/"_s));
    SocketTestClient dropped(*m_server);
    QVERIFY(!dropped.connectToServer());

    // Both faults are used up, so the third client connects normally.
    SocketTestClient next(*m_server);
    QVERIFY(next.connectToServer());
}

void ServerFaultsTest::closeSocketsUncleanly()
{
    SocketTestClient client(*m_server);
    QVERIFY(client.connectToServer());
    QVERIFY(!client.waitForReply(client.subscribe(boardId(*m_alice, u"Product Roadmap"_s), m_token))
                 .contains(u"error"_s));
    // The spy is set up before the close so the error cannot be missed.
    QSignalSpy errors(&client.socket(), qOverload<QAbstractSocket::SocketError>(&QWebSocket::error));
    // Reports how many sockets were closed; the subscribed client makes at least one.
    QVERIFY(m_server->closeSockets() >= 1);
    QVERIFY(client.waitForDisconnect());
    // No close handshake: the connection just ends.
    QVERIFY(!errors.isEmpty());
    QCOMPARE(
        errors.first().first().value<QAbstractSocket::SocketError>(), QAbstractSocket::RemoteHostClosedError);
}

void ServerFaultsTest::forgottenHistoryIsASyncError()
{
    const QString board = boardId(*m_alice, u"Product Roadmap"_s);
    SocketTestClient client(*m_server);
    QVERIFY(client.connectToServer());
    // The board's update index at the time of subscribing is the point to catch up from.
    const qint64 index = client.waitForReply(client.subscribe(board, m_token))
                             .value(u"result"_s)
                             .toObject()
                             .value(u"ixLastUpdate"_s)
                             .toInteger();
    QCOMPARE(m_alice->putForm(u"/boards/"_s + board, { { u"desc"_s, u"one change"_s } }).status, 200);
    // Before the reset, catching up from the old index works.
    QVERIFY(!client.waitForReply(client.catchUp(board, index, m_token)).contains(u"error"_s));
    QVERIFY(m_server->resetSocketHistory());
    const QJsonObject reply = client.waitForReply(client.catchUp(board, index, m_token));
    // After the reset the old index can no longer be served, and the error names the board.
    QCOMPARE(reply.value(u"error"_s).toObject().value(u"idModel"_s).toString(), board);
    // The current index is still fine, and later updates are kept again.
    const qint64 current = client.waitForReply(client.subscribe(board, m_token))
                               .value(u"result"_s)
                               .toObject()
                               .value(u"ixLastUpdate"_s)
                               .toInteger();
    QVERIFY(current > index);
    QCOMPARE(m_alice->putForm(u"/boards/"_s + board, { { u"desc"_s, u"another change"_s } }).status, 200);
    const QJsonObject later = client.waitForReply(client.catchUp(board, current, m_token));
    // Only the one change made after `current` comes back, as two messages.
    QCOMPARE(later.value(u"result"_s).toObject().value(u"messages"_s).toArray().size(),
        2); // the board and its action
}

void ServerFaultsTest::restartKeepsDataButNotHistory()
{
    const QString board = boardId(*m_alice, u"Product Roadmap"_s);
    // The lambda's client is destroyed when it returns, so its socket is closed before the
    // restart.
    const qint64 before = [&] {
        SocketTestClient client(*m_server);
        client.connectToServer();
        return client.waitForReply(client.subscribe(board, m_token))
            .value(u"result"_s)
            .toObject()
            .value(u"ixLastUpdate"_s)
            .toInteger();
    }();
    QCOMPARE(m_alice->putForm(u"/boards/"_s + board, { { u"desc"_s, u"before the restart"_s } }).status, 200);
    QVERIFY2(m_server->restart(), qPrintable(m_server->errorString()));

    // The change made before the restart is still there after it.
    QCOMPARE(m_alice->get(boardPath(board)).object().value(u"desc"_s).toString(), u"before the restart"_s);
    SocketTestClient client(*m_server);
    QVERIFY(client.connectToServer());
    const QJsonObject stale = client.waitForReply(client.catchUp(board, before, m_token));
    // An index from before the restart cannot be caught up from, since the history did not
    // survive.
    QCOMPARE(stale.value(u"error"_s).toObject().value(u"idModel"_s).toString(), board);
    const qint64 after = client.waitForReply(client.subscribe(board, m_token))
                             .value(u"result"_s)
                             .toObject()
                             .value(u"ixLastUpdate"_s)
                             .toInteger();
    QVERIFY(after > before); // indexes keep growing across restarts
}

QTEST_GUILESS_MAIN(ServerFaultsTest)
#include "tst_server_faults.moc"
