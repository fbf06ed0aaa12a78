/*
 * Drives PNPinloom's request layer against the service that ServiceTestEnvironment runs, steering
 * that service per test with addDelay and failNext and reading each outcome from a Recorder and
 * from the layer's bookkeeping maps. init builds a fresh environment for every test function and
 * data row, and fails the test at once if the environment reports a failure. cleanup clears forced
 * offline mode before dropping the environment, because that mode lives on the PNPReachability
 * singleton and would otherwise leak into the next test. Requestor objects stand for screens whose
 * lifetime scopes their requests. SocketGate stands in for the update socket, counting holds and
 * queueing messages while any hold is open.
 */
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPHttpClient.h"
#include "PNPList.h"
#include "PNPLocalCard.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPReachability.h"
#include "PNPRequest.h"
#include "PNPSocketBlocking.h"
#include "PNPinloom.h"
#include "ServiceTestEnvironment.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>
#include <QTest>

// The request layer against a private local service: bookkeeping by requestor, cancelling, socket holds,
// the outcomes of plain and mapped requests, board reconciliation, the queue and the time-out.
class TestServiceRequests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mappedReadLandsInTheStore();
    void requestorLeavingCancelsItsReads_data();
    void requestorLeavingCancelsItsReads();
    void writeSentBeforeLeavingStillCompletes();
    void writeOfADestroyedRequestorStillReachesServiceAndStore();
    void blockingRequestsHoldTheSocketUntilBothEnd();
    void cancellingReleasesHoldsAndBookkeeping();
    void plainRequestOutcomes_data();
    void plainRequestOutcomes();
    void mappedRequestErrors_data();
    void mappedRequestErrors();
    void boardReconciliationArchivesOnlyThatBoard();
    void answerWithoutBoardArchivesNothing();
    void atMostFiveRequestsRun();
    void silentServiceTimesOut();
    void unreachableServiceFailsWithoutSending();
    void secretsNeverReachTheLog();

private:
    // Recreated in init and reset in cleanup, so no service state, store content or queued request
    // carries over between tests or rows.
    std::unique_ptr<ServiceTestEnvironment> m_env;
    PNPinloom *pinloom() const { return m_env->pinloom(); }
};

namespace {
// Anchored patterns; the 24-hex-digit part matches any board identifier, so a delay or failure set
// on boardPath hits the next single-board fetch, whichever board it is.
const QString boardPath = QStringLiteral("^/1/boards/[0-9a-f]{24}$");
const QString memberPath = QStringLiteral("^/1/members/me$");

// The update socket as the request layer sees it: messages wait while it is held.
class SocketGate : public PNPSocketBlocking {
public:
    // Holds nest: two blocking requests give two holds, and each must be released before anything
    // is delivered.
    void blockSocket() override { ++holds; }
    void unblockSocket() override
    {
        // Only the release that brings the count back to zero flushes, so with two holds open,
        // ending one request still keeps messages waiting.
        if (--holds == 0) {
            // Waiting messages go out in arrival order, ahead of any later message.
            delivered += waiting;
            waiting.clear();
        }
    }
    // Simulates a message arriving on the socket: held back while any hold is open, delivered at
    // once otherwise.
    void receive(const QString &message)
    {
        if (holds > 0)
            waiting.append(message);
        else
            delivered.append(message);
    }
    // Count of blockSocket calls not yet matched by unblockSocket; tests compare it with
    // PNPinloom's own socketBlockCount.
    int holds = 0;
    QStringList waiting;
    QStringList delivered;
};

// Lives across test functions, so secretsNeverReachTheLog clears it before installing captureLog.
QStringList capturedLog;
// Installed as the Qt message handler; keeps only the formatted text, dropping type and context.
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}
} // namespace

void TestServiceRequests::init()
{
    m_env = std::make_unique<ServiceTestEnvironment>();
    QVERIFY2(m_env->failure().isEmpty(), qPrintable(m_env->failure()));
}

void TestServiceRequests::cleanup()
{
    // Reset before the environment goes, since the forced state belongs to the singleton and not
    // to the environment.
    PNPReachability::instance()->setForcedOffline(false);
    m_env.reset();
}

void TestServiceRequests::mappedReadLandsInTheStore()
{
    Requestor screen;
    Recorder member;
    pinloom()->getAuthorizedMemberWithRequestor(
        &screen, member.objectCompletion<PNPMember>(), member.error());
    // The request is counted against its requestor as soon as it is issued, before any answer.
    QCOMPARE(pinloom()->outstandingRequestCountForRequestor(&screen), 1);
    QCOMPARE(member->completions, 0); // never from inside the call
    // Completions arrive only through the event loop, so the test must spin it until the recorder
    // sees an outcome.
    QVERIFY(ServiceTestEnvironment::waitFor(member));
    QCOMPARE(member->completions, 1);
    QCOMPARE(member->errors, 0);
    // first() holds the object the completion received, already mapped into a managed object.
    auto *alice = static_cast<PNPMember *>(member->first());
    QVERIFY(alice);
    QCOMPARE(alice->managedObjectContext(), m_env->mainContext());
    QCOMPARE(alice->username(), QStringLiteral("alice"));
    // Looking the member up by identifier returns the very instance handed to the completion, so
    // mapping merged into the main context instead of making a copy.
    QCOMPARE(PNPMember::findByIdentifier(alice->identifier(), m_env->mainContext()), alice);
    // Once answered, the request is gone from both the per-requestor and the per-object
    // bookkeeping.
    QCOMPARE(pinloom()->outstandingRequestCountForRequestor(&screen), 0);
    QVERIFY(pinloom()->requestsByObjectKey().isEmpty());
}

void TestServiceRequests::requestorLeavingCancelsItsReads_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("screen leaves") << false;
    QTest::newRow("screen is destroyed") << true;
}

void TestServiceRequests::requestorLeavingCancelsItsReads()
{
    QFETCH(bool, destroyed);
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    // Holds back the next board fetch so it is still in flight when the screen leaves.
    QVERIFY(m_env->server().addDelay(boardPath, 800, 1));

    auto *screen = new Requestor;
    // Tracks the screen so the final delete is a no-op when the row already destroyed it.
    const QPointer<Requestor> guard(screen);
    Recorder load;
    pinloom()->getBoard(board, screen, load.objectCompletion<PNPBoard>(), load.error());
    QCOMPARE(pinloom()->outstandingRequestCountForRequestor(screen), 1);
    // Taken before the screen may be deleted, so the bookkeeping can still be queried by key
    // afterwards.
    const QString screenKey = PNPinloom::keyForObject(screen);
    if (destroyed)
        delete screen;
    else
        pinloom()->cancelOutstandingRequestsForRequestor(screen, PNPRequestMethod::Get);
    // Both ways of leaving drop the read at once, without waiting for its answer.
    QCOMPARE(pinloom()->outstandingRequestCountForRequestor(screen), 0);
    QVERIFY(pinloom()->requestorKeysByObjectKey().isEmpty());

    // A later request that is answered after the cancelled one would have been.
    QVERIFY(m_env->server().addDelay(memberPath, 1600, 1));
    Requestor other;
    Recorder later;
    pinloom()->getAuthorizedMemberWithRequestor(&other, later.objectCompletion<PNPMember>(), later.error());
    QVERIFY(ServiceTestEnvironment::waitFor(later));
    // Lets anything already queued run before asserting that the cancelled callbacks stayed
    // silent.
    QCoreApplication::processEvents();
    QCOMPARE(load->completions, 0);
    QCOMPARE(load->errors, 0);
    QCOMPARE(pinloom()->requestsByRequestor().value(screenKey).size(), 0);
    // Deletes the screen only in the row that left it alive; in the other row the guard is null.
    delete guard.data();
}

void TestServiceRequests::writeSentBeforeLeavingStillCompletes()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    PNPCard *card = board->cards().first();
    // Delays the card PUT so the screen leaves while the write is still in flight.
    QVERIFY(m_env->server().addDelay(QStringLiteral("^/1/cards/"), 500, 1, QStringLiteral("PUT")));

    Requestor screen;
    card->setName(QStringLiteral("Renamed just before leaving"));
    Recorder update;
    pinloom()->updateCard(card, &screen, update.objectCompletion<PNPCard>(), update.error());
    // Cancelling only GET requests leaves the PUT counted against the screen, and its completion
    // still runs.
    pinloom()->cancelOutstandingRequestsForRequestor(&screen, PNPRequestMethod::Get); // the screen leaves
    QCOMPARE(pinloom()->outstandingRequestCountForRequestor(&screen), 1);
    QVERIFY(ServiceTestEnvironment::waitFor(update));
    QCOMPARE(update->completions, 1);
    QCOMPARE(update->first(), card);
    QCOMPARE(card->name(), QStringLiteral("Renamed just before leaving"));

    // The service has it too.
    Requestor other;
    Recorder reload;
    // Overwrites the name locally and saves it, so the reload below can only restore the new name
    // if the service stored it.
    card->setName(QStringLiteral("stale local name"));
    QVERIFY(card->managedObjectContext()->save());
    pinloom()->getCard(card, &other, reload.objectCompletion<PNPCard>(), reload.error());
    QVERIFY(ServiceTestEnvironment::waitFor(reload));
    QCOMPARE(card->name(), QStringLiteral("Renamed just before leaving"));
}

void TestServiceRequests::writeOfADestroyedRequestorStillReachesServiceAndStore()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    PNPList *list = board->openLists().first();
    QVERIFY(m_env->server().addDelay(QStringLiteral("^/1/lists/"), 500, 1, QStringLiteral("PUT")));

    auto *screen = new Requestor;
    list->setName(QStringLiteral("Renamed by a screen that went away"));
    Recorder update;
    pinloom()->updateList(list, screen, update.objectCompletion<PNPList>(), update.error());
    // The PUT is already in flight when its requestor is destroyed.
    delete screen;

    Requestor other;
    Recorder later;
    // Longer than the list PUT's delay, so once this fetch completes the PUT has had time to be
    // answered.
    QVERIFY(m_env->server().addDelay(memberPath, 1200, 1));
    pinloom()->getAuthorizedMemberWithRequestor(&other, later.objectCompletion<PNPMember>(), later.error());
    QVERIFY(ServiceTestEnvironment::waitFor(later));
    // Waits for the HTTP client to drain, so the PUT has finished one way or another.
    QTRY_VERIFY(pinloom()->httpClient()->requests().isEmpty());
    // A destroyed requestor's callbacks never run, even though the write itself went through.
    QCOMPARE(update->completions + update->errors, 0);

    // Stale local name saved, so only a board reload carrying the service's copy can bring the new
    // name back.
    list->setName(QStringLiteral("stale"));
    QVERIFY(list->managedObjectContext()->save());
    Recorder reload;
    pinloom()->getBoard(board, &other, reload.objectCompletion<PNPBoard>(), reload.error());
    QVERIFY(ServiceTestEnvironment::waitFor(reload));
    QCOMPARE(list->name(), QStringLiteral("Renamed by a screen that went away"));
}

void TestServiceRequests::blockingRequestsHoldTheSocketUntilBothEnd()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    SocketGate gate;
    pinloom()->setSocketBlocking(&gate);

    // The list creation is held for a while; the card creation below is failed at once, so the two
    // holds end at different times and for different reasons.
    QVERIFY(m_env->server().addDelay(
        QStringLiteral("^/1/boards/[0-9a-f]{24}/lists$"), 1200, 1, QStringLiteral("POST")));
    QVERIFY(m_env->server().failNext(
        QStringLiteral("^/1/lists/[0-9a-f]{24}/cards$"), 500, 1, {}, {}, QStringLiteral("POST")));
    Requestor screen;
    PNPList *list = PNPList::insertNew();
    list->setName(QStringLiteral("Blocking list"));
    list->setPos(1e6);
    list->setBoard(board);
    Recorder createList;
    pinloom()->createList(list, &screen, createList.objectCompletion<PNPList>(), createList.error());
    PNPCard *card = PNPCard::insertNew();
    card->setName(QStringLiteral("Blocking card"));
    card->setPos(1e6);
    card->setList(board->openLists().first());
    Recorder createCard;
    pinloom()->createCard(card, &screen, createCard.objectCompletion<PNPCard>(), createCard.error());
    // Each of the two creations opens its own hold on the socket when issued.
    QCOMPARE(gate.holds, 2);
    QCOMPARE(pinloom()->socketBlockCount(), 2);

    // Arrives while both holds are open, so it waits.
    gate.receive(QStringLiteral("first"));
    QVERIFY(ServiceTestEnvironment::waitFor(createCard));
    // A failed request releases its hold just as a successful one does.
    QCOMPARE(createCard->errors, 1); // ended by a failure
    // Still held: one hold remains, so neither message is delivered yet.
    gate.receive(QStringLiteral("second"));
    QCOMPARE(gate.holds, 1);
    QVERIFY(gate.delivered.isEmpty());

    QVERIFY(ServiceTestEnvironment::waitFor(createList));
    QCOMPARE(createList->completions, 1);
    // The identifier comes from the service's answer to the creation.
    QVERIFY(!list->identifier().isEmpty());
    QCOMPARE(gate.holds, 0);
    // Once the last hold ends both messages are delivered, in the order they arrived.
    QCOMPARE(gate.delivered, QStringList({ QStringLiteral("first"), QStringLiteral("second") }));
    // The gate is a stack object, so it is detached before it goes out of scope.
    pinloom()->setSocketBlocking(nullptr);
}

void TestServiceRequests::cancellingReleasesHoldsAndBookkeeping()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    SocketGate gate;
    pinloom()->setSocketBlocking(&gate);
    // Delays both list creations, so both are still in flight when cancelled.
    QVERIFY(m_env->server().addDelay(QStringLiteral("/lists$"), 1000, 2, QStringLiteral("POST")));

    Requestor screen;
    Recorder first;
    Recorder second;
    for (const Recorder *recorder : { &first, &second }) {
        PNPList *list = PNPList::insertNew();
        list->setName(QStringLiteral("Cancelled"));
        list->setBoard(board);
        pinloom()->createList(list, &screen, recorder->objectCompletion<PNPList>(), recorder->error());
    }
    QCOMPARE(gate.holds, 2);
    // Cancelling by method releases every hold the cancelled requests had opened, not just one.
    pinloom()->cancelOutstandingRequestsForRequestor(&screen, PNPRequestMethod::Post);
    QCOMPARE(gate.holds, 0);
    QCOMPARE(pinloom()->outstandingRequestCountForRequestor(&screen), 0);

    Recorder third;
    PNPList *list = PNPList::insertNew();
    list->setName(QStringLiteral("Cancelled with everything"));
    list->setBoard(board);
    pinloom()->createList(list, &screen, third.objectCompletion<PNPList>(), third.error());
    QCOMPARE(gate.holds, 1);
    // Cancels regardless of requestor and clears all three bookkeeping structures, as the checks
    // below show.
    pinloom()->cancelAllRequests();
    QCOMPARE(gate.holds, 0);
    QVERIFY(pinloom()->requestsByRequestor().isEmpty());
    QVERIFY(pinloom()->requestsByObjectKey().isEmpty());
    QVERIFY(pinloom()->httpClient()->requests().isEmpty());
    // Waits past the service's delay, so any answer that slipped through would have reached a
    // callback by now.
    QTest::qWait(1500);
    QCOMPARE(first->completions + first->errors + second->completions + second->errors + third->completions
            + third->errors,
        0);
    pinloom()->setSocketBlocking(nullptr);
}

void TestServiceRequests::plainRequestOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("completes");
    QTest::newRow("404") << 404 << QByteArray("{\"error\":\"not found\"}") << false;
    // A 201 with an empty body counts as success for a request that expects no object back.
    QTest::newRow("201") << 201 << QByteArray() << true;
    QTest::newRow("500 text") << 500 << QByteArray("boom") << false;
}

void TestServiceRequests::plainRequestOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, completes);
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    PNPMember *bob = PNPMember::findFirstByAttribute(QStringLiteral("username"), QStringLiteral("bob"));
    QVERIFY(bob);
    // failNext is used for every row, including the 201 one; it makes the service answer with the
    // given status and body.
    QVERIFY(m_env->server().failNext(QStringLiteral("^/1/boards/[0-9a-f]{24}/members/"), status, 1, body,
        QByteArrayLiteral("application/json")));

    Requestor screen;
    Recorder remove;
    // Uses the empty completion, since removing a member maps nothing into the store.
    pinloom()->removeMember(bob, board, &screen, remove.emptyCompletion(), remove.error());
    QVERIFY(ServiceTestEnvironment::waitFor(remove));
    QCOMPARE(remove->completions, completes ? 1 : 0);
    QCOMPARE(remove->errors, completes ? 0 : 1);
    if (!completes) {
        // Failures of plain requests carry the HTTP status as the error code in the "HTTP error"
        // domain, whatever the body holds.
        QCOMPARE(remove->error.domain(), QStringLiteral("HTTP error"));
        QCOMPARE(remove->error.code(), status);
        QCOMPARE(remove->status, status);
        QCOMPARE(remove->method, QStringLiteral("DELETE"));
        // The method is reported both by name and by number, and both are checked.
        QCOMPARE(remove->methodNumber, 3);
        // The raw body reaches the error handler as text, whether JSON or plain.
        QCOMPARE(remove->body, QString::fromUtf8(body));
    }
    // Bookkeeping is cleared whether the request completes or fails.
    QCOMPARE(pinloom()->outstandingRequestCountForRequestor(&screen), 0);
}

void TestServiceRequests::mappedRequestErrors_data()
{
    QTest::addColumn<bool>("revokeToken");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("code");
    // Every row ends in the mapping domain, since each answer either cannot be mapped or carries a
    // service error; only the code differs between them.
    const QString mapping = PNPError::mappingDomain();
    QTest::newRow("revoked token") << true << 401 << QByteArray("invalid token\n") << QByteArray() << mapping
                                   << 4;
    QTest::newRow("401 text") << false << 401 << QByteArray("invalid token\n") << QByteArray("text/plain")
                              << mapping << 4;
    // Even a 200 status ends as an error when the body cannot be mapped.
    QTest::newRow("200 html") << false << 200 << QByteArray("<html>hi</html>") << QByteArray("text/html")
                              << mapping << 4;
    // A JSON body with an error field gets a different code, and its message is taken from that
    // field.
    QTest::newRow("JSON error") << false << 403 << QByteArray("{\"error\":\"not allowed\"}")
                                << QByteArray("application/json") << mapping << 1;
}

void TestServiceRequests::mappedRequestErrors()
{
    QFETCH(bool, revokeToken);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, domain);
    QFETCH(int, code);
    // The revoke row swaps in an authorization other than the environment's and lets the service
    // refuse it; the other rows have the service answer with the row's status, body and content
    // type.
    if (revokeToken)
        pinloom()->setAuthorization(PNPAuthorization::authorizationFromToken(QString(64, u'0')));
    else
        QVERIFY(m_env->server().failNext(memberPath, status, 1, body, contentType));

    Requestor screen;
    Recorder member;
    pinloom()->getAuthorizedMemberWithRequestor(
        &screen, member.objectCompletion<PNPMember>(), member.error());
    QVERIFY(ServiceTestEnvironment::waitFor(member));
    QCOMPARE(member->errors, 1);
    QCOMPARE(member->error.domain(), domain);
    QCOMPARE(member->error.code(), code);
    // The error handler receives the HTTP status, raw body, method and URL along with the error
    // itself.
    QCOMPARE(member->status, status);
    QCOMPARE(member->body, QString::fromUtf8(body));
    QCOMPARE(member->method, QStringLiteral("GET"));
    QCOMPARE(member->methodNumber, 0);
    QCOMPARE(member->url.path(), QStringLiteral("/1/members/me"));
    if (code == 1)
        QCOMPARE(member->error.message(), QStringLiteral("not allowed"));
    // A failed mapped request leaves no member in the store.
    QVERIFY(PNPMember::findAll({}, {}, m_env->mainContext()).isEmpty());
}

void TestServiceRequests::boardReconciliationArchivesOnlyThatBoard()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    PNPBoard *plans
        = PNPBoard::findFirstByAttribute(QStringLiteral("name"), QStringLiteral("Alice's Private Plans"));
    QVERIFY(plans);
    PNPCard *kept = board->cards().first();
    QVERIFY(!kept->closed());

    // Makes an open card with the given identifier and board identifier, as if loaded earlier from
    // the service.
    const auto card = [](const QString &identifier, const QString &boardId) {
        PNPCard *c = PNPCard::insertNew();
        c->setIdentifier(identifier);
        c->setIdBoard(boardId);
        c->setClosed(false);
        return c;
    };
    // On the reloaded board but absent from the service's answer.
    PNPCard *omitted = card(QStringLiteral("5f0c0ffee0000000000000c7"), board->identifier());
    PNPCard *otherBoard = card(QStringLiteral("5f0c0ffee0000000000000c8"), plans->identifier());
    // A local card has no service identifier yet, so the service cannot have sent it.
    PNPLocalCard *unsent = PNPLocalCard::insertNew();
    unsent->setIdBoard(board->identifier());
    unsent->setClosed(false);
    PNPList *omittedList = PNPList::insertNew();
    omittedList->setIdentifier(QStringLiteral("5f0c0ffee0000000000000e7"));
    omittedList->setIdBoard(board->identifier());
    omittedList->setClosed(false);
    // A membership with no board at all.
    PNPBoardMembership *orphan = PNPBoardMembership::insertNew();
    orphan->setIdentifier(QStringLiteral("5f0c0ffee0000000000000f7"));
    // Saved first, so reconciliation works on stored objects and not on unsaved inserts.
    QVERIFY(m_env->mainContext()->save());

    Requestor screen;
    Recorder reload;
    pinloom()->getBoard(board, &screen, reload.objectCompletion<PNPBoard>(), reload.error());
    QVERIFY(ServiceTestEnvironment::waitFor(reload));
    QCOMPARE(reload->first(), board);
    // Only items of the reloaded board that the answer left out are archived; the other board's
    // card and the unsent local card keep their state.
    QVERIFY(omitted->closed());
    QVERIFY(omittedList->closed());
    QVERIFY(!otherBoard->closed());
    QVERIFY(!unsent->closed());
    QVERIFY(!kept->closed());
    // The orphaned membership is deleted rather than archived.
    QVERIFY(!PNPBoardMembership::findByIdentifier(
        QStringLiteral("5f0c0ffee0000000000000f7"), m_env->mainContext()));
    // Reconciliation saves its own changes, so the main context is left clean.
    QVERIFY(!m_env->mainContext()->hasChanges());
}

void TestServiceRequests::answerWithoutBoardArchivesNothing()
{
    PNPBoard *board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(board);
    PNPCard *boardless = PNPCard::insertNew();
    boardless->setIdentifier(QStringLiteral("5f0c0ffee0000000000000c9"));
    boardless->setClosed(false);
    QVERIFY(m_env->mainContext()->save());
    // A successful answer holding an empty array in place of a board.
    QVERIFY(m_env->server().failNext(
        boardPath, 200, 1, QByteArrayLiteral("[]"), QByteArrayLiteral("application/json")));

    Requestor screen;
    Recorder reload;
    pinloom()->getBoard(board, &screen, reload.objectCompletion<PNPBoard>(), reload.error());
    QVERIFY(ServiceTestEnvironment::waitFor(reload));
    QCOMPARE(reload->completions, 1);
    // The request still completes, but with no board, and nothing is archived on its behalf.
    QCOMPARE(reload->first(), nullptr);
    QVERIFY(!boardless->closed());
    for (PNPCard *card : board->cards())
        QVERIFY(!card->closed());
}

void TestServiceRequests::atMostFiveRequestsRun()
{
    // Delays the first five member fetches, so they stay running while the rest are issued.
    QVERIFY(m_env->server().addDelay(memberPath, 1500, 5));
    Requestor screen;
    QList<int> finished;
    QList<Recorder> recorders(8);
    for (int i = 0; i < 8; ++i) {
        // Each completion records its request's index, so the order in which requests end can be
        // checked.
        pinloom()->getAuthorizedMemberWithRequestor(
            &screen, [&finished, i](PNPMember *) { finished.append(i); }, recorders[i].error());
    }
    // Of the eight issued, only the client's maximum run; the other three wait in its queue.
    QCOMPARE(pinloom()->httpClient()->runningRequestCount(), PNPHttpClient::maximumConcurrentRequests);
    QCOMPARE(pinloom()->httpClient()->queuedRequestCount(), 3);
    QVERIFY(QTest::qWaitFor([&] { return finished.size() == 8; }, 20000));
    // The first five were held by the service; had a sixth been running, it would have ended first.
    QVERIFY2(finished.first() < 5, qPrintable(QStringLiteral("first to end: %1").arg(finished.first())));
    QCOMPARE(pinloom()->httpClient()->runningRequestCount(), 0);
}

void TestServiceRequests::silentServiceTimesOut()
{
    // Far shorter than the service's delay below, so the client gives up first.
    pinloom()->httpClient()->setTimeoutInterval(300);
    QVERIFY(m_env->server().addDelay(memberPath, 5000, 1));
    Requestor screen;
    Recorder member;
    pinloom()->getAuthorizedMemberWithRequestor(
        &screen, member.objectCompletion<PNPMember>(), member.error());
    QVERIFY(ServiceTestEnvironment::waitFor(member));
    QCOMPARE(member->errors, 1);
    QCOMPARE(member->error.domain(), PNPError::networkDomain());
    QCOMPARE(member->error.code(), int(QNetworkReply::TimeoutError));
    // No HTTP answer arrived, so there is no status to report.
    QCOMPARE(member->status, 0);
}

void TestServiceRequests::unreachableServiceFailsWithoutSending()
{
    // Marks the service unreachable; cleanup undoes this for later tests.
    PNPReachability::instance()->setForcedOffline(true);
    Requestor screen;
    Recorder member;
    pinloom()->getAuthorizedMemberWithRequestor(
        &screen, member.objectCompletion<PNPMember>(), member.error());
    // Nothing is sent while offline.
    QCOMPARE(pinloom()->httpClient()->runningRequestCount(), 0);
    // The failure is not delivered from inside the call; it arrives once the event loop runs.
    QCOMPARE(member->errors, 0);
    QVERIFY(ServiceTestEnvironment::waitFor(member));
    QCOMPARE(member->errors, 1);
    QCOMPARE(member->error.code(), int(QNetworkReply::NetworkSessionFailedError));
    QCOMPARE(pinloom()->outstandingRequestCountForRequestor(&screen), 0);
}

void TestServiceRequests::secretsNeverReachTheLog()
{
    capturedLog.clear();
    // The previous handler is kept so it can be restored before asserting.
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    // Turns on every pinloom logging category, so the checks below cover all the layer may log.
    QLoggingCategory::setFilterRules(QStringLiteral("pinloom.*=true"));

    pinloom()->setDeviceToken(QStringLiteral("0aff"));
    QVERIFY(m_env->server().failNext(QStringLiteral("^/1/devices/"), 500, 1));
    // The QPointer becomes null once the request object is destroyed, which is how the wait below
    // knows the registration ended.
    QPointer<PNPRequest> registration = pinloom()->registerForPush();
    QVERIFY(registration);
    QTRY_VERIFY(!registration);
    Requestor screen;
    Recorder member;
    QVERIFY(m_env->server().failNext(
        memberPath, 401, 1, QByteArrayLiteral("invalid token\n"), QByteArrayLiteral("text/plain")));
    pinloom()->getAuthorizedMemberWithRequestor(
        &screen, member.objectCompletion<PNPMember>(), member.error());
    QVERIFY(ServiceTestEnvironment::waitFor(member));
    bool done = false;
    // The completion runs before logoutWithCompletion returns.
    pinloom()->logoutWithCompletion([&done] { done = true; });
    QVERIFY(done);
    QTRY_VERIFY(pinloom()->httpClient()->requests().isEmpty());

    // Restored before the assertions, so their own failure output is not captured.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    const QString joined = capturedLog.join(u'\n');
    // Failures are logged with method, path and status.
    QVERIFY2(joined.contains(QStringLiteral("PUT /devices/0aff failed (500)")), qPrintable(joined));
    QVERIFY(joined.contains(QStringLiteral("GET /members/me failed")));
    // Neither the environment's token nor the text "OAuth" appears anywhere in what was logged.
    QVERIFY(!joined.contains(m_env->token()));
    QVERIFY(!joined.contains(QStringLiteral("OAuth")));
}

QTEST_GUILESS_MAIN(TestServiceRequests)
#include "tst_service_requests.moc"
