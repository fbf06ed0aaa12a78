// The update socket without a service: frame parsing, the call frames it writes, subscription
// bookkeeping, blocking, back-off and the handshake time-out (against addresses where nothing answers).
#include "LiveTestSite.h"
#include "PNPManualClock.h"
#include "PNPSocketFrame.h"
#include "PNPSocketMessages.h"
#include "PNPWebSocket.h"
#include "RecordingSocketDelegate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTcpServer>
#include <QTest>

#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

// The board identifier every test subscribes to; callFrames compares frames that contain it byte
// for byte.
const QString board = u"5f0c1e2d3b4a596877665544"_s;

// An address on the loopback interface where nothing listens.
QString deadSite()
{
    // listen without a port lets the system pick a free one, and closing at once leaves an address
    // that refuses connections.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    // Connections to this address fail quickly. This lets subscription bookkeeping, blocking and
    // back-off be tested without a service.
    return u"http://127.0.0.1:%1"_s.arg(port);
}

QString update(qint64 index, const QString &name)
{
    // Builds a notify frame with one Card delta for id "c1". For example, update(57, "seen") puts
    // "seen" in the name and 57 in ixLastUpdateChannel, which the socket then reports as
    // lastModelUpdate.
    return uR"(3:::{"notify":{"event":"updateModels","typeName":"Card","deltas":[{"id":"c1","name":"%1"}]},"ixLastUpdateChannel":%2})"_s
        .arg(name)
        .arg(index);
}

} // namespace

// Most tests give the socket a PNPManualClock, so back-off and handshake timers fire only when a
// test runs or advances them.
class LiveFramesTest : public QObject {
    Q_OBJECT
private slots:
    void frames_data();
    void frames();
    void oversizedFrame();
    void callFrames();
    void callFramesEscapeAnyValue_data();
    void callFramesEscapeAnyValue();
    void webSocketURL_data();
    void webSocketURL();
    void firstSubscription();
    void resubscriptionCatchesUpFirst();
    void acknowledgements();
    void unsubscribeWhileClosed();
    void blockedMessagesWaitForTheLastUnblock();
    void delegateBlockingDuringDeliveryKeepsTheRest();
    void heartbeatIsAnsweredWhileBlocked();
    void unbalancedUnblock();
    void malformedValuesAreIgnored();
    void catchUpBatch();
    void catchUpFailure();
    void backoffGivesUpAfterThirteenAttempts();
    void jitterAddsUpToHalfTheDelay();
    void handshakeTimesOut();
    void backgroundAndForeground();
    void requestIdsAreUniqueAcrossThreads();
};

// Each row gives a raw frame and the kind the parser must report, compared as an int.
void LiveFramesTest::frames_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("kind");
    const int heartbeat = int(PNPSocketFrame::Kind::Heartbeat);
    const int message = int(PNPSocketFrame::Kind::Message);
    const int ignored = int(PNPSocketFrame::Kind::Ignored);
    const int malformed = int(PNPSocketFrame::Kind::Malformed);
    QTest::newRow("heartbeat") << u"2::"_s << heartbeat;
    // Only the exact text "2::" is a heartbeat. Anything after it makes the frame Ignored, the
    // same as the connect frame "1::" and the empty frame.
    QTest::newRow("heartbeat with data") << u"2::x"_s << ignored;
    QTest::newRow("connect") << u"1::"_s << ignored;
    QTest::newRow("empty") << QString() << ignored;
    QTest::newRow("message") << uR"(3:::{"reqid":0,"result":{}})"_s << message;
    // An object is found anywhere in the frame, not only after the "3:::" prefix, so leading junk
    // still gives a Message.
    QTest::newRow("object anywhere") << uR"(junk{"a":[1,2,{"b":null}]})"_s << message;
    QTest::newRow("broken JSON") << uR"(3:::{"reqid":)"_s << malformed;
    // Text after the closing brace and a trailing comma both make the frame Malformed; neither is
    // cut off or tolerated.
    QTest::newRow("trailing text") << uR"(3:::{"a":1}}x)"_s << malformed;
    QTest::newRow("trailing comma") << uR"(3:::{"a":1,})"_s << malformed;
    // A lone surrogate escape still parses as a Message, while a raw control character inside a
    // string makes the frame Malformed.
    QTest::newRow("unpaired surrogate repaired") << uR"(3:::{"a":"\ud800"})"_s << message;
    QTest::newRow("control character") << u"3:::{\"a\":\"\u0001\"}"_s << malformed;
    // Deep nesting is refused: 300 open braces, and 400 nested arrays even when they are balanced,
    // are both expected to be Malformed.
    QTest::newRow("too deep") << (u"3:::"_s + QString(300, u'{')) << malformed;
    QTest::newRow("deep arrays") << (u"3:::{\"a\":"_s + QString(400, u'[') + QString(400, u']') + u'}')
                                 << malformed;
}

void LiveFramesTest::frames()
{
    QFETCH(QString, frame);
    QFETCH(int, kind);
    const PNPSocketFrame parsed = PNPSocketFrame::parse(frame);
    QCOMPARE(int(parsed.kind()), kind);
    // Each kind carries its own rule: a Message must have an object root, and a Malformed frame
    // must give a non-empty reason. The fuzz checks assert the same rules.
    if (parsed.kind() == PNPSocketFrame::Kind::Message)
        QVERIFY(parsed.message().root().isObject());
    if (parsed.kind() == PNPSocketFrame::Kind::Malformed)
        QVERIFY(!parsed.problem().isEmpty());
}

void LiveFramesTest::oversizedFrame()
{
    QString frame = u"3:::{\"a\":\""_s;
    // The string value alone has maximumFrameSize characters. With the 10-character prefix and the
    // 2 closing characters, the frame is maximumFrameSize + 12 long, just over the limit.
    frame += QString(PNPSocketFrame::maximumFrameSize, u'x');
    frame += u"\"}"_s;
    const PNPSocketFrame parsed = PNPSocketFrame::parse(frame);
    QCOMPARE(parsed.kind(), PNPSocketFrame::Kind::Malformed);
    // The reason is checked by substring, so the wording around "too large" may change.
    QVERIFY(parsed.problem().contains(u"too large"_s));
}

void LiveFramesTest::callFrames()
{
    // Byte for byte what plain insertion into the call templates gives for service-issued values.
    QCOMPARE(PNPSocketMessages::subscribe(board, 0, u"pinloom"_s, u"0a1b2c3d4e5f"_s),
        uR"(3:::{"sFxn":"subscribeToBoard","rgarg":["5f0c1e2d3b4a596877665544"],"reqid":0,"appKey":"pinloom","token":"0a1b2c3d4e5f"})"_s);
    // Unsubscribing reuses the subscribeToBoard call with a null argument instead of having a call
    // of its own.
    QCOMPARE(PNPSocketMessages::unsubscribe(17, u"pinloom"_s, u"0a1b2c3d4e5f"_s),
        uR"(3:::{"sFxn":"subscribeToBoard","rgarg":[null],"reqid":17,"appKey":"pinloom","token":"0a1b2c3d4e5f"})"_s);
    // The catch-up call maps the board to the last index seen, 57 here, and carries its own
    // request id, 3.
    QCOMPARE(PNPSocketMessages::catchUp(board, 57, 3, u"pinloom"_s, u"0a1b2c3d4e5f"_s),
        uR"(3:::{"sFxn":"getModelUpdatesSince","rgarg":[{"5f0c1e2d3b4a596877665544":57}],"reqid":3,"appKey":"pinloom","token":"0a1b2c3d4e5f"})"_s);
    // The heartbeat answer is the same "2::" text that the service sends.
    QCOMPARE(PNPSocketMessages::heartbeat(), u"2::"_s);
}

void LiveFramesTest::callFramesEscapeAnyValue_data()
{
    // Values that would break a frame built by plain text insertion: a quote that tries to add a
    // key, a backslash, control characters, characters outside the BMP with U+2028, and stray
    // brackets.
    QTest::addColumn<QString>("value");
    QTest::newRow("quote") << uR"(a","sFxn":"evil)"_s;
    QTest::newRow("backslash") << u"a\\"_s;
    QTest::newRow("controls") << u"a\n\t\u0001b"_s;
    QTest::newRow("unicode") << u"Zoë 🚀 \u2028"_s;
    QTest::newRow("braces") << u"}]}{"_s;
}

void LiveFramesTest::callFramesEscapeAnyValue()
{
    QFETCH(QString, value);
    // The same value goes into every string slot of all three calls, so an escaping slip in any
    // slot would show up.
    const QStringList frames = { PNPSocketMessages::subscribe(value, 1, value, value),
        PNPSocketMessages::catchUp(value, 9, 2, value, value),
        PNPSocketMessages::unsubscribe(3, value, value) };
    for (const QString &frame : frames) {
        QVERIFY(frame.startsWith(u"3:::{\"sFxn\":"_s));
        QJsonParseError error;
        // sliced(4) drops the "3:::" prefix; the rest must be valid JSON on its own.
        const QJsonObject call = QJsonDocument::fromJson(frame.sliced(4).toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Exactly the five template keys must be present; a value that leaked out of its string
        // would add a key or break parsing.
        QCOMPARE(call.size(), 5);
        QCOMPARE(call.value(u"appKey"_s).toString(), value);
        QCOMPARE(call.value(u"token"_s).toString(), value);
        const QJsonValue argument = call.value(u"rgarg"_s).toArray().at(0);
        // For catch-up the value is the object's key and 9 is its number. For unsubscribe the
        // argument is null, so there is nothing to compare.
        if (call.value(u"sFxn"_s).toString() == u"getModelUpdatesSince"_s)
            QCOMPARE(argument.toObject().value(value).toInteger(), 9);
        else if (!argument.isNull())
            QCOMPARE(argument.toString(), value);
    }
}

void LiveFramesTest::webSocketURL_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("url");
    // The scheme follows the site's: http becomes ws and https becomes wss. Host and port are
    // kept, and the identifier given to webSocketURL ends the socket.io path.
    QTest::newRow("http") << u"http://127.0.0.1:8380"_s
                          << u"ws://127.0.0.1:8380/socket.io/1/websocket/8361"_s;
    QTest::newRow("https") << u"https://pinora.example"_s
                           << u"wss://pinora.example/socket.io/1/websocket/8361"_s;
}

void LiveFramesTest::webSocketURL()
{
    QFETCH(QString, site);
    QFETCH(QString, url);
    LiveTestSite context(site);
    PNPWebSocket socket(context.pinloom());
    QCOMPARE(socket.webSocketURL(u"8361"_s).toString(), url);
}

void LiveFramesTest::firstSubscription()
{
    // The second argument is the token that the queued subscribe frame must carry.
    LiveTestSite context(deadSite(), u"feedface"_s);
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    RecordingSocketDelegate delegate;
    socket.setDelegate(&delegate);
    QCOMPARE(socket.readyState(), PNPSubscriptionState::Unsubscribed);

    // An empty board identifier is ignored, and nothing is queued.
    socket.subscribeToBoard(QString());
    QVERIFY(socket.messageQueue().isEmpty());

    // The first subscription uses request id 0 and tells the delegate Subscribing once. Its frame
    // waits in the queue while the connection to the dead address is still being made.
    socket.subscribeToBoard(board);
    QCOMPARE(socket.lastSubscribeRequestId(), 0);
    QCOMPARE(socket.readyState(), PNPSubscriptionState::Subscribing);
    QCOMPARE(delegate.states, QList { PNPSubscriptionState::Subscribing });
    QCOMPARE(socket.messageQueue(),
        QStringList { PNPSocketMessages::subscribe(board, 0, u"pinloom"_s, u"feedface"_s) });
    QCOMPARE(socket.wsReadyState(), PNPConnectionState::Connecting);
}

void LiveFramesTest::resubscriptionCatchesUpFirst()
{
    LiveTestSite context(deadSite(), u"feedface"_s);
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    socket.subscribeToBoard(board);
    // The frame is fed straight into the receiving path, so the index becomes 57 although no
    // connection ever opened.
    socket.webSocketDidReceiveFrame(update(57, u"seen"_s));
    QCOMPARE(socket.lastModelUpdate(), 57);

    // With back-off requested and a known index, a catch-up from 57 (request 1) is queued before
    // the new subscribe (request 2).
    socket.subscribeToBoard(board, true);
    // The calls of the first subscription were still waiting for a connection: these replace them.
    QCOMPARE(socket.messageQueue(),
        (QStringList { PNPSocketMessages::catchUp(board, 57, 1, u"pinloom"_s, u"feedface"_s),
            PNPSocketMessages::subscribe(board, 2, u"pinloom"_s, u"feedface"_s) }));
    // The subscribe request id is 2, not the catch-up's 1, so only the answer to the subscribe can
    // acknowledge the subscription.
    QCOMPARE(socket.lastSubscribeRequestId(), 2);
}

void LiveFramesTest::acknowledgements()
{
    LiveTestSite context(deadSite());
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    RecordingSocketDelegate delegate;
    socket.setDelegate(&delegate);
    socket.subscribeToBoard(board); // request 0
    socket.subscribeToBoard(board); // request 1
    // Only the newest subscribe request, id 1, can acknowledge the subscription; the answer to
    // request 0 is not enough.
    QCOMPARE(socket.lastSubscribeRequestId(), 1);

    socket.webSocketDidReceiveFrame(uR"(3:::{"reqid":0,"result":{"ixLastUpdate":4}})"_s);
    QCOMPARE(socket.readyState(), PNPSubscriptionState::Subscribing); // an older request's answer
    socket.webSocketDidReceiveFrame(uR"(3:::{"reqid":1,"error":"invalid token"})"_s);
    QCOMPARE(socket.readyState(), PNPSubscriptionState::Subscribing); // refused
    socket.webSocketDidReceiveFrame(uR"(3:::{"reqid":"1","result":{}})"_s);
    QCOMPARE(socket.readyState(), PNPSubscriptionState::Subscribing); // not a number
    // Only a result for the current request id switches the state to Subscribed, and it takes its
    // ixLastUpdate, 9, as the index.
    socket.webSocketDidReceiveFrame(uR"(3:::{"reqid":1,"result":{"ixLastUpdate":9}})"_s);
    QCOMPARE(socket.readyState(), PNPSubscriptionState::Subscribed);
    QCOMPARE(socket.lastModelUpdate(), 9);
    QCOMPARE(
        delegate.states, (QList { PNPSubscriptionState::Subscribing, PNPSubscriptionState::Subscribed }));
    // Replies are handed on too; they carry no "notify".
    QCOMPARE(delegate.messages.size(), 4);
    // All four replies reached the delegate as messages, but none of them counts as an update.
    QVERIFY(delegate.updates().isEmpty());
}

void LiveFramesTest::unsubscribeWhileClosed()
{
    LiveTestSite context(deadSite());
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    socket.subscribeToBoard(board, true); // waits for the back-off, connection closed
    // The index from this frame, 12, must survive the first unsubscribe below.
    socket.webSocketDidReceiveFrame(update(12, u"x"_s));
    QCOMPARE(socket.wsReadyState(), PNPConnectionState::Closed);

    // With false, unsubscribing drops the queued calls and the subscription state but keeps the
    // board identifier and the index 12.
    socket.unsubscribeFromBoard(false);
    QCOMPARE(socket.readyState(), PNPSubscriptionState::Unsubscribed);
    QVERIFY(socket.messageQueue().isEmpty()); // the waiting subscription is not sent later
    QCOMPARE(socket.modelIdentifier(), board);
    QCOMPARE(socket.lastModelUpdate(), 12);

    // Without an argument, unsubscribing also forgets the board and resets the index to 0.
    socket.unsubscribeFromBoard();
    QVERIFY(socket.modelIdentifier().isEmpty());
    QCOMPARE(socket.lastModelUpdate(), 0);
}

void LiveFramesTest::blockedMessagesWaitForTheLastUnblock()
{
    LiveTestSite context(deadSite());
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    RecordingSocketDelegate delegate;
    socket.setDelegate(&delegate);
    socket.subscribeToBoard(board);

    // Blocks are counted, so two blocks need two unblocks before anything is delivered.
    socket.blockSocket();
    socket.blockSocket();
    socket.webSocketDidReceiveFrame(update(5, u"one"_s));
    // This reply acknowledges request 0 on arrival even while blocked. The later update then moves
    // the index to 6.
    socket.webSocketDidReceiveFrame(uR"(3:::{"reqid":0,"result":{"ixLastUpdate":5}})"_s);
    socket.webSocketDidReceiveFrame(update(6, u"two"_s));
    // Acknowledgements and indexes are taken on arrival; only delivery waits.
    QCOMPARE(socket.readyState(), PNPSubscriptionState::Subscribed);
    QCOMPARE(socket.lastModelUpdate(), 6);
    QVERIFY(delegate.messages.isEmpty());

    // The first unblock leaves one blocker, so nothing is delivered yet.
    socket.unblockSocket();
    QVERIFY(delegate.messages.isEmpty());
    QCOMPARE(socket.socketBlockers(), 1);
    // The last unblock delivers the three held messages in arrival order: two updates and the
    // reply between them.
    socket.unblockSocket();
    QCOMPARE(delegate.cardNames(u"c1"_s), (QStringList { u"one"_s, u"two"_s }));
    QCOMPARE(delegate.messages.size(), 3);

    // Once unblocked, a new frame is delivered at once with no further call.
    socket.webSocketDidReceiveFrame(update(7, u"three"_s));
    QCOMPARE(delegate.cardNames(u"c1"_s).last(), u"three"_s);
}

void LiveFramesTest::delegateBlockingDuringDeliveryKeepsTheRest()
{
    LiveTestSite context(deadSite());
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    RecordingSocketDelegate delegate;
    socket.setDelegate(&delegate);
    // The callback blocks the socket from inside the first delivery. The test expects delivery to
    // stop there and keep messages 2 and 3 for the next unblock, not drop them.
    delegate.onMessage = [&](const QJsonObject &) {
        if (delegate.messages.size() == 1)
            socket.blockSocket(); // the screen starts a write of its own
    };
    // One outer block holds all three updates until the unblock below.
    socket.blockSocket();
    for (int i = 1; i <= 3; ++i)
        socket.webSocketDidReceiveFrame(update(i, QString::number(i)));
    socket.unblockSocket();
    // Only the first update got out before the delegate's own block; the second unblock releases
    // the rest in order.
    QCOMPARE(delegate.cardNames(u"c1"_s), QStringList { u"1"_s });
    socket.unblockSocket();
    QCOMPARE(delegate.cardNames(u"c1"_s), (QStringList { u"1"_s, u"2"_s, u"3"_s }));
}

void LiveFramesTest::heartbeatIsAnsweredWhileBlocked()
{
    LiveTestSite context(deadSite());
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    socket.blockSocket();
    // The heartbeat is answered on arrival even while the socket is blocked; its answer is not
    // held back with the messages waiting for delivery.
    socket.webSocketDidReceiveFrame(u"2::"_s);
    // Not connected here, so the answer waits for the connection instead of going out at once.
    QCOMPARE(socket.messageQueue(), QStringList { u"2::"_s });
    // Balances the block above so the socket is left unblocked.
    socket.unblockSocket();
}

void LiveFramesTest::unbalancedUnblock()
{
#ifdef QT_NO_DEBUG
    LiveTestSite context(deadSite());
    PNPWebSocket socket(context.pinloom());
    QTest::ignoreMessage(QtCriticalMsg, "attempt to unblock a socket when nothing is blocking it");
    socket.unblockSocket();
    QCOMPARE(socket.socketBlockers(), 0);
    socket.blockSocket();
    QCOMPARE(socket.socketBlockers(), 1);
#else
    QSKIP("asserts in debug builds");
#endif
}

void LiveFramesTest::malformedValuesAreIgnored()
{
    LiveTestSite context(deadSite());
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    RecordingSocketDelegate delegate;
    socket.setDelegate(&delegate);
    socket.subscribeToBoard(board);
    // Index 20 is the baseline that none of the bad frames below may change.
    socket.webSocketDidReceiveFrame(update(20, u"base"_s));

    // Each frame looks like a real one but has a value of the wrong type or range. Examples are an
    // index given as text, a negative number, a huge number or an array, a sync error with
    // wrong-typed fields, a catch-up with the wrong containers, a null notify, and broken JSON.
    const QStringList bad = {
        uR"(3:::{"ixLastUpdateChannel":"abc"})"_s,
        uR"(3:::{"ixLastUpdateChannel":-5})"_s,
        uR"(3:::{"ixLastUpdateChannel":1e300})"_s,
        uR"(3:::{"ixLastUpdateChannel":[1]})"_s,
        uR"(3:::{"result":{"ixLastUpdate":{}}})"_s,
        uR"(3:::{"error":{"idModel":5,"syncError":"x"}})"_s,
        uR"(3:::{"error":{"idModel":"5f0c1e2d3b4a596877665544","syncError":7}})"_s,
        uR"(3:::{"result":{"modelIxUpdate":[],"messages":["{}"]}})"_s,
        uR"(3:::{"result":{"modelIxUpdate":{"5f0c1e2d3b4a596877665544":1},"messages":"{}"}})"_s,
        uR"(3:::{"notify":null})"_s,
        u"3:::{not json"_s,
    };
    for (const QString &frame : bad)
        socket.webSocketDidReceiveFrame(frame);
    // None of the bad frames moved the index, reported a sync failure or acknowledged the
    // subscription.
    QCOMPARE(socket.lastModelUpdate(), 20);
    QCOMPARE(delegate.syncFailures, 0);
    QCOMPARE(socket.readyState(), PNPSubscriptionState::Subscribing);

    // An index given as a numeric string is accepted, unlike "abc" above.
    socket.webSocketDidReceiveFrame(uR"(3:::{"ixLastUpdateChannel":"42"})"_s);
    QCOMPARE(socket.lastModelUpdate(), 42);
}

void LiveFramesTest::catchUpBatch()
{
    LiveTestSite context(deadSite());
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    RecordingSocketDelegate delegate;
    socket.setDelegate(&delegate);
    socket.subscribeToBoard(board);

    // The missed messages are update frames without their "3:::" prefix, mixed with a number and a
    // non-JSON string that must be skipped.
    const QJsonArray missed { update(8, u"a"_s).sliced(4), 12, u"not json"_s, update(9, u"b"_s).sliced(4) };
    // modelIxUpdate names the subscribed board, messages holds what was missed, and ixLastUpdate 9
    // becomes the new index.
    const QJsonObject reply { { u"reqid"_s, 3 },
        { u"result"_s,
            QJsonObject { { u"modelIxUpdate"_s, QJsonObject { { board, 9 } } }, { u"messages"_s, missed },
                { u"ixLastUpdate"_s, 9 } } } };
    socket.webSocketDidReceiveFrame(
        u"3:::"_s + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    // Only the two parseable updates reach the delegate, in order: "a" from index 8, then "b" from
    // index 9.
    QCOMPARE(delegate.cardNames(u"c1"_s), (QStringList { u"a"_s, u"b"_s }));
    QCOMPARE(socket.lastModelUpdate(), 9);
    QCOMPARE(delegate.messages.size(), 3); // two updates, then the reply itself

    // A batch for another board is not delivered.
    QJsonObject other = reply;
    // The result is swapped for one keyed to another board, so the delegate must end with the same
    // two names.
    other.insert(u"result"_s,
        QJsonObject {
            { u"modelIxUpdate"_s, QJsonObject { { u"another"_s, 3 } } }, { u"messages"_s, missed } });
    socket.webSocketDidReceiveFrame(
        u"3:::"_s + QString::fromUtf8(QJsonDocument(other).toJson(QJsonDocument::Compact)));
    QCOMPARE(delegate.cardNames(u"c1"_s).size(), 2);
}

void LiveFramesTest::catchUpFailure()
{
    LiveTestSite context(deadSite());
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    RecordingSocketDelegate delegate;
    socket.setDelegate(&delegate);
    socket.subscribeToBoard(board);
    socket.blockSocket();
    // A sync error naming a different model is not reported as a failure.
    socket.webSocketDidReceiveFrame(uR"(3:::{"reqid":1,"error":{"idModel":"another","syncError":"gone"}})"_s);
    QCOMPARE(delegate.syncFailures, 0);
    socket.webSocketDidReceiveFrame(
        uR"(3:::{"reqid":1,"error":{"idModel":"5f0c1e2d3b4a596877665544","syncError":"gone"}})"_s);
    QCOMPARE(delegate.syncFailures, 1); // told at once, even while blocked
    socket.unblockSocket();
    // The one message delivered is the error reply for the other model; the board's own error
    // reached the delegate only as a sync failure.
    QCOMPARE(delegate.messages.size(), 1); // the failure itself is not a message
}

void LiveFramesTest::backoffGivesUpAfterThirteenAttempts()
{
    LiveTestSite context(deadSite());
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    RecordingSocketDelegate delegate;
    socket.setDelegate(&delegate);
    // A random source returning 0 removes the jitter, so each back-off delay is exactly 0.1 s
    // doubled once per attempt.
    socket.setRandomSource([] { return 0u; });

    socket.subscribeToBoard(board, true);
    int attempts = 0;
    // Each timer the clock runs is one reconnect attempt; the loop ends when runNext reports
    // nothing left to run.
    while (clock.runNext()) {
        ++attempts;
        // The handshake to an address where nothing listens fails; its time-out is dropped with it.
        QTRY_COMPARE(socket.wsReadyState(), PNPConnectionState::Closed);
        // Stops the loop if the back-off never gives up.
        QVERIFY(attempts < 20);
    }
    QList<double> delays;
    // Handshake time-outs are also requested from the clock, so they are filtered out and only
    // back-off delays remain.
    for (double delay : clock.requestedDelays()) {
        if (delay != PNPWebSocket::handshakeTimeout)
            delays.append(delay);
    }
    QList<double> expected;
    // Doubling from 0.1 gives 0.1, 0.2 and so on up to 409.6, which is thirteen delays; 0.1 × 2^13
    // = 819.2 ends the loop.
    for (double delay = 0.1; delay < 819.2; delay *= 2)
        expected.append(delay);
    QCOMPARE(expected.size(), 13);
    QCOMPARE(delays.size(), expected.size());
    for (qsizetype i = 0; i < delays.size(); ++i)
        QVERIFY2(qAbs(delays[i] - expected[i]) < 1e-9, qPrintable(QString::number(delays[i])));
    QCOMPARE(attempts, 13);
    QCOMPARE(socket.readyState(), PNPSubscriptionState::Unsubscribed);
    QCOMPARE(delegate.states.last(), PNPSubscriptionState::Unsubscribed);
    // The stored delay has doubled once more to 819.2 s, and no further attempt was scheduled.
    QVERIFY(qAbs(socket.reconnectDelay() - 819.2) < 1e-9);

    // Only a subscription without back-off tries again, once, from the exhausted delay.
    socket.subscribeToBoard(board);
    // A plain subscription connects at once instead of waiting out the stored delay.
    QCOMPARE(socket.wsReadyState(), PNPConnectionState::Connecting);
    // It fails against the dead address and falls back to Unsubscribed without scheduling another
    // attempt.
    QTRY_COMPARE(socket.readyState(), PNPSubscriptionState::Unsubscribed);
    QCOMPARE(clock.pendingCount(), 0);
}

void LiveFramesTest::jitterAddsUpToHalfTheDelay()
{
    LiveTestSite context(deadSite());
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    // The largest 32-bit value gives the largest jitter: the value is divided by 2^32 and scaled
    // by half of the 0.1 s delay, which comes to just under 0.05.
    socket.setRandomSource([] { return 0xffffffffu; });
    QCOMPARE(socket.randomJitter(), 0.1 * 0.5 * (4294967295.0 / 4294967296.0));
    // Each call schedules one attempt and doubles the delay: first 0.1 plus jitter, then 0.2 plus
    // jitter, leaving 0.4 for the next attempt.
    socket.openWithBackoff();
    socket.openWithBackoff();
    QCOMPARE(clock.requestedDelays().size(), 2);
    // Jitter adds less than half the delay, so the first wait lies in [0.1, 0.15) and the second
    // in [0.2, 0.3).
    QVERIFY(clock.requestedDelays()[0] >= 0.1 && clock.requestedDelays()[0] < 0.15);
    QVERIFY(clock.requestedDelays()[1] >= 0.2 && clock.requestedDelays()[1] < 0.3);
    QVERIFY(qAbs(socket.reconnectDelay() - 0.4) < 1e-9);
}

void LiveFramesTest::handshakeTimesOut()
{
    // A service that takes the connection and never answers.
    QTcpServer silent;
    // This server accepts TCP connections but never answers, so the handshake stays pending.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    LiveTestSite context(u"http://127.0.0.1:%1"_s.arg(silent.serverPort()));
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    socket.setRandomSource([] { return 0u; });
    socket.subscribeToBoard(board);
    QCOMPARE(socket.wsReadyState(), PNPConnectionState::Connecting);
    QTRY_VERIFY(silent.hasPendingConnections());
    // After the connection is taken, a short real wait shows the socket is still Connecting and
    // that the handshake time-out is the next timer.
    QTest::qWait(50);
    QCOMPARE(socket.wsReadyState(), PNPConnectionState::Connecting);
    QCOMPARE(clock.nextDelay(), PNPWebSocket::handshakeTimeout);

    QTest::ignoreMessage(QtWarningMsg, "socket handshake timed out");
    // Advancing the manual clock fires the time-out. The connection closes with a warning, and the
    // first back-off, 0.1 s without jitter, is scheduled.
    clock.advance(PNPWebSocket::handshakeTimeout);
    QTRY_COMPARE(socket.wsReadyState(), PNPConnectionState::Closed);
    QCOMPARE(clock.nextDelay(), 0.1); // back-off to the next attempt
    // The queued subscribe survives the failed handshake.
    QCOMPARE(socket.messageQueue().size(), 1); // the subscription still waits for its connection
}

void LiveFramesTest::backgroundAndForeground()
{
    LiveTestSite context(deadSite(), u"feedface"_s);
    PNPManualClock clock;
    PNPWebSocket socket(context.pinloom(), &clock);
    // With back-off requested the socket waits on the clock, so one timer is pending. The update
    // sets index 5 for the catch-up when the app comes back.
    socket.subscribeToBoard(board, true);
    socket.webSocketDidReceiveFrame(update(5, u"x"_s));
    QCOMPARE(clock.pendingCount(), 1); // the reconnect

    // Entering the background closes the connection, cancels the reconnect timer and empties the
    // queue, but keeps the board.
    socket.applicationDidEnterBackground();
    QCOMPARE(socket.wsReadyState(), PNPConnectionState::Closed);
    QCOMPARE(clock.pendingCount(), 0); // no reconnecting in the background
    QVERIFY(socket.messageQueue().isEmpty());
    QCOMPARE(socket.modelIdentifier(), board);

    // Coming back queues a catch-up from index 5, then a new subscribe, and starts connecting at
    // once.
    socket.applicationWillEnterForeground();
    const QStringList queue = socket.messageQueue();
    QCOMPARE(queue.size(), 2);
    QVERIFY(queue[0].startsWith(
        uR"(3:::{"sFxn":"getModelUpdatesSince","rgarg":[{"5f0c1e2d3b4a596877665544":5}])"_s));
    QVERIFY(queue[1].startsWith(uR"(3:::{"sFxn":"subscribeToBoard","rgarg":["5f0c1e2d3b4a596877665544"])"_s));
    QCOMPARE(socket.wsReadyState(), PNPConnectionState::Connecting);
}

void LiveFramesTest::requestIdsAreUniqueAcrossThreads()
{
    LiveTestSite context(deadSite());
    PNPWebSocket socket(context.pinloom());
    // Four threads take 20000 ids each at the same time. The 80000 ids must all be distinct and
    // exactly cover 0 to 79999.
    constexpr int perThread = 20000;
    QList<QList<int>> taken(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                taken[t].append(socket.nextRequestId());
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QSet<int> all;
    for (const QList<int> &ids : std::as_const(taken))
        all.unite(QSet<int>(ids.begin(), ids.end()));
    QCOMPARE(all.size(), 4 * perThread);
    QCOMPARE(*std::min_element(all.begin(), all.end()), 0);
    QCOMPARE(*std::max_element(all.begin(), all.end()), 4 * perThread - 1);
}

QTEST_MAIN(LiveFramesTest)
#include "tst_live_frames.moc"
