// The offline creation queue against a private local service: delivery order, one request at a time,
// offline and signed-out periods, a relaunch with entities pending, and every failure the service can
// show (5xx, dropped connections, time-outs, refusals, answers lost after the work was done, the service
// stopped). Nothing queued may be lost: each entity ends delivered or marked failed with a message, and
// nothing is made twice: a create the service did unheard of is answered with its first result when sent
// again, and a refusal is confirmed before it marks an entity failed that the service may hold.
#include "LiveSyncFixture.h"
#include "PNPCard.h"
#include "PNPHttpClient.h"
#include "PNPList.h"
#include "PNPLocalCard.h"
#include "PNPLocalComment.h"
#include "PNPManagedObjectContext.h"
#include "PNPReachability.h"
#include "PNPSyncManager.h"
#include "PNPinloom.h"
#include "ServerTestData.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString commentsPath = u"^/1/cards/[0-9a-f]{24}/actions/comments$"_s;
const QString cardsPath = u"^/1/lists/[0-9a-f]{24}/cards$"_s;
// The same requests as the relay sees their request lines.
const QRegularExpression commentsLine(u"^POST /1/cards/[0-9a-f]{24}/actions/comments "_s);
const QRegularExpression cardsLine(u"^POST /1/lists/[0-9a-f]{24}/cards "_s);

} // namespace

class LiveSyncTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void offlineEntitiesAreDeliveredInCreationOrder();
    void commentOnANewCardFollowsTheCard();
    void signedOutNothingIsSent();
    void savingWhileInFlightStartsNoSecondRequest();
    void faults_data();
    void faults();
    void lostAnswersMakeNoDuplicates();
    void unansweredAttemptsThen_data();
    void unansweredAttemptsThen();
    void stoppedServiceDeliversAfterItsReturn();
    void relaunchDeliversWhatWasLeft();

private:
    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<LiveSyncFixture> m_fixture;
};

void LiveSyncTest::initTestCase()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
}

void LiveSyncTest::init()
{
    if (!m_server->isRunning())
        QVERIFY(m_server->restart());
    PNPReachability::instance()->setForcedOffline(false);
    m_fixture = std::make_unique<LiveSyncFixture>(*m_server);
    QVERIFY(m_fixture->proxy().isListening());
}

void LiveSyncTest::cleanup()
{
    m_fixture.reset();
    PNPReachability::instance()->setForcedOffline(false);
    QVERIFY(m_server->clearFaults());
}

void LiveSyncTest::offlineEntitiesAreDeliveredInCreationOrder()
{
    LiveSyncFixture &f = *m_fixture;
    PNPCard *darkMode = f.card(u"Dark mode"_s);
    PNPCard *export_ = f.card(u"Export boards as CSV"_s);
    PNPList *backlog = f.list(u"Backlog"_s);
    // Slow answers: requests sent side by side would overlap.
    QVERIFY(m_server->addDelay(commentsPath, 150));

    PNPReachability::instance()->setForcedOffline(true);
    QSignalSpy delivered(f.app().syncManager(), &PNPSyncManager::entityDelivered);
    const qint64 first = f.addComment(darkMode, u"offline one"_s)->objectId();
    const qint64 second = f.addComment(export_, u"offline two"_s)->objectId();
    const qint64 third = f.addComment(darkMode, u"offline three"_s)->objectId();
    const qint64 card = f.addCard(backlog, u"Made offline"_s)->objectId();
    QTest::qWait(300);
    QCOMPARE(delivered.size(), 0);
    QCOMPARE(f.pendingCount(), 4);
    QVERIFY(f.app().syncManager()->entitiesSyncing().isEmpty());

    PNPReachability::instance()->setForcedOffline(false);
    QVERIFY(f.settle());
    QCOMPARE(delivered.size(), 4);
    QList<qint64> order;
    for (const QList<QVariant> &signal : std::as_const(delivered))
        order.append(signal.at(0).toLongLong());
    QCOMPARE(order, (QList<qint64> { first, second, third, card }));
    QCOMPARE(f.maximumInFlight(), 1);

    // Delivered comments are gone from the store; the card is an ordinary card now.
    QVERIFY(f.app().context()->fetch<PNPLocalComment>().isEmpty());
    const auto cards = f.app().context()->fetch<PNPLocalCard>();
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.first()->identifier(), f.cardId(u"Made offline"_s));
    QCOMPARE(f.commentTexts(darkMode->identifier()).mid(f.commentTexts(darkMode->identifier()).size() - 2),
        (QStringList { u"offline one"_s, u"offline three"_s }));
    QCOMPARE(f.commentTexts(export_->identifier()).last(), u"offline two"_s);
    const DeliveryTally tally = f.tally();
    QCOMPARE(tally.delivered, 4);
    QCOMPARE(tally.duplicates, 0);
}

void LiveSyncTest::commentOnANewCardFollowsTheCard()
{
    LiveSyncFixture &f = *m_fixture;
    PNPReachability::instance()->setForcedOffline(true);
    PNPLocalCard *card = f.addCard(f.list(u"Backlog"_s), u"New with a comment"_s);
    f.addComment(card, u"first words on a new card"_s);
    PNPReachability::instance()->setForcedOffline(false);
    QVERIFY(f.settle());
    QVERIFY(!card->identifier().isEmpty());
    QCOMPARE(f.commentTexts(card->identifier()), QStringList { u"first words on a new card"_s });
}

void LiveSyncTest::signedOutNothingIsSent()
{
    LiveSyncFixture &f = *m_fixture;
    f.app().pinloom()->setAuthorization(PNPAuthorization());
    f.addComment(f.card(u"Dark mode"_s), u"while signed out"_s);
    QTest::qWait(300);
    QCOMPARE(f.pendingCount(), 1);
    QVERIFY(!f.commentTexts(f.cardId(u"Dark mode"_s)).contains(u"while signed out"_s));

    f.app().signIn(f.token());
    QVERIFY(f.settle());
    QCOMPARE(f.tally().delivered, 1);
}

void LiveSyncTest::savingWhileInFlightStartsNoSecondRequest()
{
    LiveSyncFixture &f = *m_fixture;
    QVERIFY(m_server->addDelay(commentsPath, 400));
    PNPCard *card = f.card(u"Dark mode"_s);
    f.addComment(card, u"slow one"_s);
    QTRY_COMPARE(f.app().syncManager()->entitiesSyncing().size(), 1);
    f.addComment(card, u"saved meanwhile"_s);
    card->setDesc(u"edited while a comment is in flight"_s);
    f.app().context()->save();
    QTest::qWait(100);
    QCOMPARE(f.app().pinloom()->outstandingRequestCountForRequestor(f.app().syncManager()), 1);
    QVERIFY(f.settle());
    QCOMPARE(f.maximumInFlight(), 1);
    QCOMPARE(f.commentTexts(card->identifier()).mid(f.commentTexts(card->identifier()).size() - 2),
        (QStringList { u"slow one"_s, u"saved meanwhile"_s }));
}

void LiveSyncTest::faults_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fault"); // fail:<status>, drop, timeout
    QTest::addColumn<int>("times"); // requests in a row that meet it
    QTest::addColumn<bool>("pauses");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("message");

    for (const bool comment : { true, false }) {
        const QString path = comment ? commentsPath : cardsPath;
        const char *kind = comment ? "comment" : "card";
        QTest::addRow("%s: 500", kind) << path << u"fail:500"_s << 1 << true << false << QString();
        QTest::addRow("%s: 503 text", kind) << path << u"fail:503:text"_s << 1 << true << false << QString();
        QTest::addRow("%s: dropped connection", kind)
            << path << u"drop"_s << 1 << false << false << QString();
        QTest::addRow("%s: time-out", kind) << path << u"timeout"_s << 1 << false << false << QString();
        QTest::addRow("%s: refused (400)", kind)
            << path << u"fail:400"_s << 2 << false << true << u"injected failure"_s;
        // The confirming attempt is not refused: the refusal was not the service's last word.
        QTest::addRow("%s: refused once (400)", kind)
            << path << u"fail:400"_s << 1 << false << false << QString();
        QTest::addRow("%s: invalid token", kind)
            << path << u"fail:401:token"_s << 2 << false << true << QString();
    }
}

void LiveSyncTest::faults()
{
    QFETCH(QString, path);
    QFETCH(QString, fault);
    QFETCH(int, times);
    QFETCH(bool, pauses);
    QFETCH(bool, fails);
    QFETCH(QString, message);
    LiveSyncFixture &f = *m_fixture;
    PNPSyncManager *sync = f.app().syncManager();
    f.app().pinloom()->httpClient()->setTimeoutInterval(500);

    if (fault.startsWith(u"fail:"_s)) {
        const int status = fault.section(u':', 1, 1).toInt();
        const QString body = fault.section(u':', 2, 2);
        if (body == u"text"_s)
            QVERIFY(m_server->failNext(path, status, times, "Service Unavailable", "text/plain"));
        else if (body == u"token"_s)
            QVERIFY(m_server->failNext(path, status, times, "invalid token\n", "text/plain"));
        else
            QVERIFY(m_server->failNext(path, status, times));
    } else if (fault == u"drop"_s) {
        QVERIFY(m_server->dropNext(path, times));
    } else {
        QVERIFY(m_server->addDelay(path, 1500, times));
    }

    PNPReachability::instance()->setForcedOffline(true);
    // The service keeps what earlier rows made: names of their own keep the counts apart.
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    const bool onComment = path == commentsPath;
    PNPManagedObject *hit = onComment
        ? static_cast<PNPManagedObject *>(f.addComment(f.card(u"Dark mode"_s), u"hit by a fault, "_s + row))
        : f.addCard(f.list(u"Backlog"_s), u"Hit by a fault, "_s + row);
    // The queue goes on after the fault.
    f.addCard(f.list(u"Backlog"_s), u"Queued behind, "_s + row);
    PNPReachability::instance()->setForcedOffline(false);

    QTRY_VERIFY(
        sync->entitiesSyncing().isEmpty() && (sync->lastServerErrorDate().isValid() || f.pendingCount() < 2));
    QCOMPARE(sync->lastServerErrorDate().isValid(), pauses);
    if (pauses) {
        // Nothing is tried while the pause lasts, and delivery resumes by itself after it.
        QTest::qWait(200);
        QCOMPARE(f.pendingCount(), 2);
        f.clock().advance(PNPSyncManager::serverErrorPause - 1);
        QTest::qWait(100);
        QCOMPARE(f.pendingCount(), 2);
        f.clock().advance(2);
    }
    QVERIFY(f.settle());
    if (fails) {
        // A refused entity stays in the store, marked with the service's message.
        const QString error = hit->valueForKey(u"error"_s).toString();
        QVERIFY(!error.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(error, message);
    }
    const DeliveryTally tally = f.tally();
    QCOMPARE(tally.lost, 0);
    QCOMPARE(tally.failedButCreated, 0);
    QCOMPARE(tally.delivered, fails ? 1 : 2);
    QCOMPARE(tally.failed, fails ? 1 : 0);
    QCOMPARE(tally.duplicates, 0);
    QCOMPARE(f.maximumInFlight(), 1);
}

void LiveSyncTest::lostAnswersMakeNoDuplicates()
{
    // The service creates the card and the comment, but the answers never arrive: the client cannot tell
    // this from a request that never got there, so it sends again, with the same idempotency key, and the
    // service answers with what it made the first time.
    LiveSyncFixture &f = *m_fixture;
    f.proxy().loseAnswers(commentsLine);
    f.proxy().loseAnswers(cardsLine);
    f.addComment(f.card(u"Dark mode"_s), u"answer lost"_s);
    f.addCard(f.list(u"Backlog"_s), u"Answer lost"_s);
    QVERIFY(f.settle());
    QCOMPARE(f.proxy().lostAnswers(), 2);
    const DeliveryTally tally = f.tally();
    QCOMPARE(tally.lost, 0);
    QCOMPARE(tally.delivered, 2);
    QCOMPARE(tally.duplicates, 0);
}

void LiveSyncTest::unansweredAttemptsThen_data()
{
    QTest::addColumn<bool>("comment");
    QTest::addColumn<bool>("madeUnheard"); // the attempts were carried out (answers lost) or never arrived
    QTest::addColumn<QString>("then"); // refused:<count>, commenting off, relaunch
    QTest::addColumn<bool>("delivered");

    QTest::newRow("comment made unheard, then refused once") << true << true << u"refused:1"_s << true;
    QTest::newRow("card made unheard, then refused once") << false << true << u"refused:1"_s << true;
    QTest::newRow("comment made unheard, then commenting off") << true << true << u"commenting off"_s << true;
    QTest::newRow("card made unheard, then a relaunch") << false << true << u"relaunch"_s << true;
    QTest::newRow("comment never arrived, then commenting off")
        << true << false << u"commenting off"_s << false;
    QTest::newRow("card never arrived, then refused twice") << false << false << u"refused:2"_s << false;
}

void LiveSyncTest::unansweredAttemptsThen()
{
    QFETCH(bool, comment);
    QFETCH(bool, madeUnheard);
    QFETCH(QString, then);
    QFETCH(bool, delivered);
    LiveSyncFixture &f = *m_fixture;

    // Attempts go unanswered until the queue pauses as after server trouble (the HTTP layer may send a
    // request again by itself after a dropped connection, so they are not counted); what follows is set up
    // during the pause and meets the next attempt.
    const QString path = comment ? commentsPath : cardsPath;
    if (madeUnheard)
        f.proxy().loseAnswers(comment ? commentsLine : cardsLine, 100);
    else
        QVERIFY(m_server->dropNext(path, 100));
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    if (comment)
        f.addComment(f.card(u"Dark mode"_s), row);
    else
        f.addCard(f.list(u"Backlog"_s), row);
    QTRY_VERIFY(f.app().syncManager()->lastServerErrorDate().isValid());
    QCOMPARE(f.pendingCount(), 1);
    f.proxy().clearRules();
    QVERIFY(m_server->clearFaults());

    const QString board = ServerTestData::boardId(f.api(), u"Product Roadmap"_s);
    const QString commenting
        = f.api().get(ServerTestData::boardPath(board)).object()[u"prefs"_s][u"comments"_s].toString();
    if (then == u"relaunch"_s)
        f.relaunch();
    else if (then == u"commenting off"_s)
        QCOMPARE(
            f.api().putForm(u"/boards/"_s + board, { { u"prefs/comments"_s, u"disabled"_s } }).status, 200);
    else
        QVERIFY(m_server->failNext(path, 400, then.section(u':', 1).toInt()));
    f.clock().advance(PNPSyncManager::serverErrorPause + 1);
    const bool settled = f.settle();
    QCOMPARE(f.api().putForm(u"/boards/"_s + board, { { u"prefs/comments"_s, commenting } }).status, 200);
    QVERIFY(settled);

    const DeliveryTally tally = f.tally();
    QCOMPARE(tally.delivered, delivered ? 1 : 0);
    QCOMPARE(tally.failed, delivered ? 0 : 1);
    QCOMPARE(tally.failedButCreated, 0);
    QCOMPARE(tally.duplicates, 0);
    QCOMPARE(tally.lost, 0);
}

void LiveSyncTest::stoppedServiceDeliversAfterItsReturn()
{
    LiveSyncFixture &f = *m_fixture;
    PNPCard *card = f.card(u"Dark mode"_s);
    PNPList *backlog = f.list(u"Backlog"_s);
    m_server->stop();
    f.addComment(card, u"while the service is down"_s);
    f.addCard(backlog, u"Made while the service is down"_s);
    // Connection failures in a row pause the queue instead of hammering a dead service.
    QTRY_VERIFY(f.app().syncManager()->lastServerErrorDate().isValid());
    QCOMPARE(f.pendingCount(), 2);

    QVERIFY(m_server->restart());
    QVERIFY(f.settle());
    const DeliveryTally tally = f.tally();
    QCOMPARE(tally.delivered, 2);
    QCOMPARE(tally.lost, 0);
    QCOMPARE(tally.duplicates, 0);
}

void LiveSyncTest::relaunchDeliversWhatWasLeft()
{
    LiveSyncFixture &f = *m_fixture;
    const QString darkMode = f.cardId(u"Dark mode"_s);
    PNPReachability::instance()->setForcedOffline(true);
    f.addComment(f.card(u"Dark mode"_s), u"left behind one"_s);
    f.addComment(f.card(u"Dark mode"_s), u"left behind two"_s);
    f.addCard(f.list(u"Backlog"_s), u"Left behind"_s);
    f.stopApp();
    PNPReachability::instance()->setForcedOffline(false);

    f.launchApp();
    QCOMPARE(f.pendingCount(), 3);
    QVERIFY(f.settle());
    QCOMPARE(f.commentTexts(darkMode).mid(f.commentTexts(darkMode).size() - 2),
        (QStringList { u"left behind one"_s, u"left behind two"_s }));
    const DeliveryTally tally = f.tally();
    QCOMPARE(tally.delivered, 3);
    QCOMPARE(tally.lost, 0);
}

QTEST_MAIN(LiveSyncTest)
#include "tst_live_sync.moc"
