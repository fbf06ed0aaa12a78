// The update socket against a private local service: subscribing, live deltas between two members,
// blocking, reconnecting after the service drops the connection (with catch-up), sync errors, background
// and foreground, failing handshakes and refused upgrades. Back-off waits run on a manual clock.
#include "LiveTestSite.h"
#include "PNPManualClock.h"
#include "PNPWebSocket.h"
#include "PinoraServerProcess.h"
#include "RecordingSocketDelegate.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace ServerTestData;

namespace {

// One member's socket with its own service context and clock.
struct Client {
    // Members are built in declaration order, so site and clock exist before the socket that is
    // made from them.
    Client(const PinoraServerProcess &server, const QString &token)
        : site(server.baseUrl().toString(), token)
        , socket(site.pinloom(), &clock)
    {
        // The delegate records the states, messages, updates and sync failures that the tests
        // assert on.
        socket.setDelegate(&delegate);
    }
    LiveTestSite site;
    PNPManualClock clock;
    PNPWebSocket socket;
    RecordingSocketDelegate delegate;
};

} // namespace

class LiveSocketTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void subscribesAndReceivesUpdates();
    void twoMembersSeeEachOthersChangesInOrder();
    void messagesWhileBlockedArriveAfterTheLastUnblock();
    void uncleanCloseReconnectsAndCatchesUp();
    void historyTooOldMakesTheBoardReload();
    void backgroundAndForegroundCatchUp();
    void failingHandshakeBacksOff();
    void refusedUpgradeBacksOff();
    void badFramesKeepTheConnection();
    void unsubscribing();

private:
    void rename(const QString &name, ServerTestClient *api = nullptr);
    bool subscribe(Client &client);

    // Started once in initTestCase and shared by every test except
    // historyTooOldMakesTheBoardReload, which starts its own service with a short history.
    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_alice;
    QString m_aliceToken;
    QString m_bobToken;
    QString m_board;
    QString m_card;
};

// Logs in two demo members, then looks up the board and the card that the tests rename through the
// first member's API client.
void LiveSocketTest::initTestCase()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    m_aliceToken = m_server->logInDemo(u"alice"_s);
    m_bobToken = m_server->logInDemo(u"bob"_s);
    QVERIFY(!m_aliceToken.isEmpty() && !m_bobToken.isEmpty());
    m_alice = std::make_unique<ServerTestClient>(*m_server, m_aliceToken);
    m_board = boardId(*m_alice, u"Product Roadmap"_s);
    m_card = named(m_alice->get(boardPath(m_board)).object().value(u"cards"_s).toArray(), u"Dark mode"_s)
                 .value(u"id"_s)
                 .toString();
    QVERIFY(!m_board.isEmpty() && !m_card.isEmpty());
}

void LiveSocketTest::cleanup()
{
    // Clears the faults set by failNext or dropNext after each test, so they cannot reach the next
    // test.
    QVERIFY(m_server->clearFaults());
}

void LiveSocketTest::rename(const QString &name, ServerTestClient *api)
{
    // A rename through the API is what makes the service push an update to the subscribed sockets.
    QCOMPARE(
        (api ? api : m_alice.get())->putForm(u"/cards/"_s + m_card, { { u"name"_s, name } }).status, 200);
}

bool LiveSocketTest::subscribe(Client &client)
{
    client.socket.subscribeToBoard(m_board);
    // Waits up to 10 s for the acknowledgement; callers check the result with QVERIFY.
    return QTest::qWaitFor(
        [&] { return client.socket.readyState() == PNPSubscriptionState::Subscribed; }, 10000);
}

void LiveSocketTest::subscribesAndReceivesUpdates()
{
    Client alice(*m_server, m_aliceToken);
    alice.socket.subscribeToBoard(m_board);
    QCOMPARE(alice.socket.lastSubscribeRequestId(), 0);
    QCOMPARE(alice.socket.readyState(), PNPSubscriptionState::Subscribing);
    QTRY_COMPARE(alice.socket.readyState(), PNPSubscriptionState::Subscribed);
    QCOMPARE(alice.socket.wsReadyState(), PNPConnectionState::Open);
    QCOMPARE(alice.delegate.states,
        (QList { PNPSubscriptionState::Subscribing, PNPSubscriptionState::Subscribed }));
    // The acknowledgement carries the board's current index, which is at least 1 here.
    QVERIFY(alice.socket.lastModelUpdate() >= 1);
    // A successful subscription leaves the back-off delay at its initial value.
    QCOMPARE(alice.socket.reconnectDelay(), PNPWebSocket::initialReconnectDelay);

    for (int i = 1; i <= 3; ++i)
        rename(u"live %1"_s.arg(i));
    QTRY_COMPARE(alice.delegate.cardNames(m_card), (QStringList { u"live 1"_s, u"live 2"_s, u"live 3"_s }));
    const QList<qint64> indexes = alice.delegate.updateIndexes();
    // Updates arrive in rising index order, and the socket's index is the last of them.
    QVERIFY(std::is_sorted(indexes.begin(), indexes.end()));
    QCOMPARE(alice.socket.lastModelUpdate(), indexes.last());
}

void LiveSocketTest::twoMembersSeeEachOthersChangesInOrder()
{
    Client alice(*m_server, m_aliceToken);
    Client bob(*m_server, m_bobToken);
    QVERIFY(subscribe(alice));
    QVERIFY(subscribe(bob));
    ServerTestClient bobApi(*m_server, m_bobToken);
    QStringList expected;
    for (int i = 1; i <= 6; ++i) {
        const QString name = u"turn %1"_s.arg(i);
        // Odd turns rename through the first member and even turns through the second, so each
        // member sees changes made by both.
        rename(name, i % 2 ? m_alice.get() : &bobApi);
        expected.append(name);
    }
    QTRY_COMPARE(alice.delegate.cardNames(m_card), expected);
    QTRY_COMPARE(bob.delegate.cardNames(m_card), expected);
    // Both saw the same stream of updates, gap-free and in the service's order.
    QTRY_COMPARE(bob.delegate.updateIndexes(), alice.delegate.updateIndexes());
    const QList<qint64> indexes = alice.delegate.updateIndexes();
    for (qsizetype i = 1; i < indexes.size(); ++i)
        QCOMPARE(indexes[i], indexes[i - 1] + 1);
}

void LiveSocketTest::messagesWhileBlockedArriveAfterTheLastUnblock()
{
    Client alice(*m_server, m_aliceToken);
    QVERIFY(subscribe(alice));
    const qint64 before = alice.socket.lastModelUpdate();
    alice.socket.blockSocket();
    alice.socket.blockSocket();
    rename(u"held 1"_s);
    rename(u"held 2"_s);
    // The updates have arrived (their index is taken at once) but are held back.
    QTRY_VERIFY(alice.socket.lastModelUpdate() >= before + 2);
    QVERIFY(alice.delegate.updates().isEmpty());
    alice.socket.unblockSocket();
    QVERIFY(alice.delegate.updates().isEmpty());
    alice.socket.unblockSocket();
    QCOMPARE(alice.delegate.cardNames(m_card), (QStringList { u"held 1"_s, u"held 2"_s }));
}

void LiveSocketTest::uncleanCloseReconnectsAndCatchesUp()
{
    Client alice(*m_server, m_aliceToken);
    QVERIFY(subscribe(alice));
    rename(u"before the drop"_s);
    QTRY_COMPARE(alice.delegate.cardNames(m_card).size(), 1);

    const qsizetype delaysBefore = alice.clock.requestedDelays().size();
    // The service drops the one open socket without a clean close.
    QCOMPARE(m_server->closeSockets(), 1);
    QTRY_COMPARE(alice.socket.wsReadyState(), PNPConnectionState::Closed);
    // Re-subscribing after the failure waits for the back-off: 0.1 s plus up to half of it (the delay asked
    // for; the clock's due times are whole milliseconds rounded up).
    QVERIFY(alice.clock.requestedDelays().size() > delaysBefore);
    const double wait = alice.clock.requestedDelays().at(delaysBefore);
    QVERIFY2(wait >= 0.1 && wait < 0.15, qPrintable(QString::number(wait)));

    QStringList missed;
    for (int i = 1; i <= 3; ++i) {
        missed.append(u"while away %1"_s.arg(i));
        rename(missed.last());
    }
    // Advancing by a whole second fires the back-off timer whatever its jitter.
    alice.clock.advance(1);
    QTRY_COMPARE(alice.socket.readyState(), PNPSubscriptionState::Subscribed);
    // The catch-up on reconnect delivers the three renames made while disconnected, after the one
    // seen before the drop.
    QTRY_COMPARE(alice.delegate.cardNames(m_card), QStringList { u"before the drop"_s } + missed);
    rename(u"after the return"_s);
    QTRY_COMPARE(alice.delegate.cardNames(m_card).last(), u"after the return"_s);

    // Nothing missed, nothing twice: the indexes run without a gap.
    const QList<qint64> indexes = alice.delegate.updateIndexes();
    for (qsizetype i = 1; i < indexes.size(); ++i)
        QCOMPARE(indexes[i], indexes[i - 1] + 1);
    // A successful reconnect resets the delay to its initial value.
    QCOMPARE(alice.socket.reconnectDelay(), PNPWebSocket::initialReconnectDelay);
}

void LiveSocketTest::historyTooOldMakesTheBoardReload()
{
    PinoraServerProcess::Options options;
    // The service keeps only three updates of history, so six renames while disconnected are more
    // than catch-up can replay.
    options.socketHistory = 3;
    PinoraServerProcess server(options);
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    const QString token = server.logInDemo(u"alice"_s);
    ServerTestClient api(server, token);
    const QString board = boardId(api, u"Product Roadmap"_s);
    const QString list = named(api.get(boardPath(board)).object().value(u"lists"_s).toArray(), u"Backlog"_s)
                             .value(u"id"_s)
                             .toString();

    Client alice(server, token);
    alice.socket.subscribeToBoard(board);
    QTRY_COMPARE(alice.socket.readyState(), PNPSubscriptionState::Subscribed);
    QCOMPARE(api.putForm(u"/lists/"_s + list, { { u"name"_s, u"Backlog 0"_s } }).status, 200);
    QTRY_VERIFY(!alice.delegate.updates().isEmpty());

    QCOMPARE(server.closeSockets(), 1);
    QTRY_COMPARE(alice.socket.wsReadyState(), PNPConnectionState::Closed);
    for (int i = 1; i <= 6; ++i)
        QCOMPARE(api.putForm(u"/lists/"_s + list, { { u"name"_s, u"Backlog %1"_s.arg(i) } }).status, 200);
    alice.clock.advance(1);
    // The catch-up fails with one sync failure told to the delegate, and the socket still ends up
    // Subscribed.
    QTRY_COMPARE(alice.delegate.syncFailures, 1);
    QTRY_COMPARE(alice.socket.readyState(), PNPSubscriptionState::Subscribed);
}

void LiveSocketTest::backgroundAndForegroundCatchUp()
{
    Client alice(*m_server, m_aliceToken);
    QVERIFY(subscribe(alice));
    rename(u"in front"_s);
    QTRY_COMPARE(alice.delegate.cardNames(m_card).size(), 1);

    // Nothing reconnects in the background, so the rename below must not arrive within the 100 ms
    // wait.
    alice.socket.applicationDidEnterBackground();
    QCOMPARE(alice.socket.wsReadyState(), PNPConnectionState::Closed);
    rename(u"while in the background"_s);
    QTest::qWait(100);
    QCOMPARE(alice.delegate.cardNames(m_card).size(), 1);

    // Returning to the foreground catches up from the last index, so the missed rename follows the
    // earlier one.
    alice.socket.applicationWillEnterForeground();
    QTRY_COMPARE(alice.socket.readyState(), PNPSubscriptionState::Subscribed);
    QTRY_COMPARE(
        alice.delegate.cardNames(m_card), (QStringList { u"in front"_s, u"while in the background"_s }));
}

void LiveSocketTest::failingHandshakeBacksOff()
{
    // The handshake answers 503 twice. With zero jitter the waits are 0.1 s, then 0.2 s, and the
    // third attempt succeeds.
    QVERIFY(m_server->failNext(u"^/socket\\.io/1/?$"_s, 503, 2, "down", "text/plain"));
    Client alice(*m_server, m_aliceToken);
    alice.socket.setRandomSource([] { return 0u; });
    alice.socket.subscribeToBoard(m_board);
    QTRY_COMPARE(alice.clock.nextDelay(), 0.1);
    alice.clock.advance(0.1);
    QTRY_COMPARE(alice.clock.nextDelay(), 0.2);
    alice.clock.advance(0.2);
    QTRY_COMPARE(alice.socket.readyState(), PNPSubscriptionState::Subscribed);
    // After the success the delay is back at its initial value.
    QCOMPARE(alice.socket.reconnectDelay(), PNPWebSocket::initialReconnectDelay);
}

void LiveSocketTest::refusedUpgradeBacksOff()
{
    // The upgrade request on the websocket path is dropped once.
    QVERIFY(m_server->dropNext(u"^/socket\\.io/1/websocket/"_s, 1));
    Client alice(*m_server, m_aliceToken);
    alice.socket.setRandomSource([] { return 0u; });
    alice.socket.subscribeToBoard(m_board);
    // The refused transport re-subscribes with back-off.
    QTRY_VERIFY(alice.clock.pendingCount() > 0 && alice.socket.wsReadyState() == PNPConnectionState::Closed);
    // One second covers the first back-off, which is at most 0.15 s.
    alice.clock.advance(1);
    QTRY_COMPARE(alice.socket.readyState(), PNPSubscriptionState::Subscribed);
    rename(u"after a refused upgrade"_s);
    QTRY_COMPARE(alice.delegate.cardNames(m_card), QStringList { u"after a refused upgrade"_s });
}

void LiveSocketTest::badFramesKeepTheConnection()
{
    Client alice(*m_server, m_aliceToken);
    QVERIFY(subscribe(alice));
    // The frames are broken JSON, very deep nesting, a non-object message, a wrong-typed reqid and
    // error, a frame of another type, a leading NUL character and 100000 open braces.
    const QStringList bad = { u"3:::{"_s, u"3:::{\"notify\":"_s + QString(5000, u'['), u"3:::[1,2]"_s,
        u"3:::{\"reqid\":{},\"error\":[]}"_s, u"5:::{\"name\":\"x\",\"args\":[1]}"_s, u"\u0000{}"_s,
        QString(100000, u'{') };
    for (const QString &frame : bad)
        alice.socket.webSocketDidReceiveFrame(frame);
    // None of these frames closes the connection or changes the subscription.
    QCOMPARE(alice.socket.wsReadyState(), PNPConnectionState::Open);
    QCOMPARE(alice.socket.readyState(), PNPSubscriptionState::Subscribed);
    rename(u"after bad frames"_s);
    QTRY_COMPARE(alice.delegate.cardNames(m_card), QStringList { u"after bad frames"_s });
}

void LiveSocketTest::unsubscribing()
{
    Client alice(*m_server, m_aliceToken);
    QVERIFY(subscribe(alice));
    alice.socket.unsubscribeFromBoard();
    // The state stays Unsubscribing until the service answers.
    QCOMPARE(alice.socket.readyState(), PNPSubscriptionState::Unsubscribing);
    QTRY_COMPARE(alice.socket.readyState(), PNPSubscriptionState::Unsubscribed);
    // Once unsubscribed, the board identifier and index are cleared.
    QVERIFY(alice.socket.modelIdentifier().isEmpty());
    QCOMPARE(alice.socket.lastModelUpdate(), 0);
    rename(u"nobody listens"_s);
    // 200 ms without an update shows the service no longer sends to this socket.
    QTest::qWait(200);
    QVERIFY(alice.delegate.updates().isEmpty());
}

QTEST_MAIN(LiveSocketTest)
#include "tst_live_socket.moc"
