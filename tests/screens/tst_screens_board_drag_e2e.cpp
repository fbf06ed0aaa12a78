// Dragging on a demo board of a private local service while another client shows the same board: a card
// dragged to another list and a list dragged to another place reach the service and the other client's
// columns, and after both clients start again both show what the service has. The other client is this
// test program run again in a process of its own (watchTheBoard), so that each client has its own store,
// socket and screens.
#include "BoardDragPoints.h"
#include "PNPAlertQueue.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardDragController.h"
#include "PNPBoardPadViewController.h"
#include "PNPCard.h"
#include "PNPDragSnapshot.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPWebSocket.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QJsonArray>
#include <QProcess>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
// Runs two clients of the board screen against one local service. The main test starts this same
// executable again with only watchTheBoard selected, passing the service address, bob's login
// token and the board id through the environment. It then waits on that process's merged output
// for fixed progress lines. Each process keeps one ScreenTestEnvironment and at most one board
// screen, which startClient and open rebuild in that order; list, columnNames and showsTheDrags
// only read the open screen's columns. Whether watcherSite is set decides the role a process
// plays, and each test skips itself in the other role. The 30 s timeout bounds every wait.
constexpr int timeoutMs = 30000;
// The one pointer id passed to both pressAndHold and release of every drag in this file.
constexpr int pointer = 1;
const QString boardName = u"Product Roadmap"_s;
const QString cardName = u"Redesign the onboarding flow"_s;
const QString fromListName = u"Backlog"_s;
const QString toListName = u"Review"_s;
// Backlog carried to the third place.
const QStringList listsAfter { u"In Progress"_s, u"Review"_s, u"Backlog"_s, u"Done"_s };

// What the other client is told, through its environment.
const char *watcherSite = "PINLOOM_DRAG_WATCHER_SITE";
// Bob's login token, read by watchTheBoard to sign the second client in.
const char *watcherToken = "PINLOOM_DRAG_WATCHER_TOKEN";
// The board id the first process looked up from the service, so both clients open the same board.
const char *watcherBoard = "PINLOOM_DRAG_WATCHER_BOARD";
} // namespace

// Its slots are run by QTest in declaration order; the same binary acts as either client depending
// on its environment.
class TestScreensBoardDragEndToEnd : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, so the next one starts without a screen or
    // environment.
    void cleanup();

    void anotherClientSeesTheDragsAndBothAgreeAfterStartingAgain();
    // A slot so that the child process can select it by name on its command line; skipped in any
    // other run.
    void watchTheBoard();
    void aDroppedCardHoldsTheSocketUntilTheServiceAnswers_data();
    void aDroppedCardHoldsTheSocketUntilTheServiceAnswers();

private:
    // The first call builds a tablet environment for siteUrl; later calls relaunch the existing
    // one and ignore siteUrl, which is why restarts pass an empty string.
    void startClient(const QString &siteUrl);
    // Returns the screen only once its load has ended and the update socket is subscribed, or
    // after a warning if either wait times out.
    PNPBoardViewController *open(const QString &boardId);
    PNPList *list(const QString &name) const;
    QStringList columnNames() const;
    // The card shows in the column of `toListName`, and the columns are in `listsAfter`'s order.
    bool showsTheDrags() const;

    // Lives across restarts within one test function, so a relaunch reuses its store.
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    std::unique_ptr<PNPBoardPadViewController> m_screen;
};

void TestScreensBoardDragEndToEnd::cleanup()
{
    // The screen goes first, before the environment it was opened in.
    m_screen.reset();
    m_environment.reset();
}

void TestScreensBoardDragEndToEnd::startClient(const QString &siteUrl)
{
    // No screen is kept across a restart; open builds a new one.
    m_screen.reset();
    if (m_environment) {
        m_environment->relaunch();
    } else {
        ScreenTestEnvironment::Options options;
        options.idiom = PNPDeviceProfile::Idiom::Tablet;
        options.siteUrl = siteUrl;
        m_environment = std::make_unique<ScreenTestEnvironment>(options);
    }
    // Put online after every start, whatever state the relaunch left.
    m_environment->network().set(true, true);
}

PNPBoardViewController *TestScreensBoardDragEndToEnd::open(const QString &boardId)
{
    // After a restart the store may already hold the board; otherwise a bare board with only the
    // id and name is inserted for the screen to load.
    PNPBoard *board = PNPManagedObjectContext::current()->objectWithIdentifier<PNPBoard>(boardId);
    if (!board) {
        board = PNPManagedObjectContext::current()->insert<PNPBoard>();
        board->setIdentifier(boardId);
        board->setName(boardName);
    }
    m_screen
        = std::make_unique<PNPBoardPadViewController>(board, PNPinloom::sharedPinloom()->authorizedMember());
    // Fixed height and drag-layer size keep the points from BoardDragPoints the same between runs
    // and between the two processes.
    m_screen->setVisibleHeight(700);
    m_screen->drags()->setLayerSize(QSizeF(1024, 700));
    m_screen->viewWillAppear(false);
    m_screen->viewDidAppear(false);
    // A timed-out wait only warns, so the caller's own checks report what state the screen was
    // left in.
    if (!QTest::qWaitFor([this] { return !m_screen->isReloading(); }, timeoutMs))
        qWarning("the board load did not end");
    // Without a subscribed socket the other client's moves could not reach this screen; the
    // watcher needs this before it reports that it shows the board.
    if (!QTest::qWaitFor(
            [] {
                return PNPinloom::sharedPinloom()->webSocket()->readyState()
                    == PNPSubscriptionState::Subscribed;
            },
            timeoutMs))
        qWarning("the board was not subscribed to");
    return m_screen.get();
}

PNPList *TestScreensBoardDragEndToEnd::list(const QString &name) const
{
    // Searches only the columns on screen, so a list without a column gives null; the first column
    // with a matching name wins.
    for (const PNPListView *listView : m_screen->columns()->listViews())
        if (listView->list()->name() == name)
            return listView->list();
    return nullptr;
}

// Names in on-screen column order, which is what showsTheDrags compares with listsAfter.
QStringList TestScreensBoardDragEndToEnd::columnNames() const
{
    QStringList names;
    for (const PNPListView *listView : m_screen->columns()->listViews())
        names.append(listView->list()->name());
    return names;
}

bool TestScreensBoardDragEndToEnd::showsTheDrags() const
{
    // False while Review has no column yet, before the order and the card are checked.
    const PNPList *review = list(toListName);
    if (!review || columnNames() != listsAfter)
        return false;
    const QList<PNPListCardsModel::Entry> &entries
        = m_screen->columns()->listViewForList(review)->cards()->entries();
    // Entries without a card are skipped by the null check before the name is read.
    return std::any_of(entries.cbegin(), entries.cend(),
        [](const PNPListCardsModel::Entry &entry) { return entry.card && entry.card->name() == cardName; });
}

void TestScreensBoardDragEndToEnd::anotherClientSeesTheDragsAndBothAgreeAfterStartingAgain()
{
    // This function does no work in the child process; only watchTheBoard does.
    if (qEnvironmentVariableIsSet(watcherSite))
        QSKIP("This process is the other client");
    PinoraServerProcess server;
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    const QString aliceToken = server.logInDemo(u"alice"_s);
    const ServerTestClient api(server, aliceToken);
    // Looked up on the service by name, so both clients use the service's own id.
    const QString boardId = ServerTestData::boardId(api, boardName);

    // The other client: bob, in a process of its own.
    QProcess watcher;
    // The child inherits this process's environment plus the three watcher variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(watcherSite), server.baseUrl().toString());
    environment.insert(QString::fromLatin1(watcherToken), server.logInDemo(u"bob"_s));
    environment.insert(QString::fromLatin1(watcherBoard), boardId);
    watcher.setProcessEnvironment(environment);
    // Merged so the child's failure messages land in the same buffer that the QVERIFY2 checks
    // print.
    watcher.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray watcherOutput;
    // Output is accumulated, since one line can arrive split across several reads.
    connect(&watcher, &QProcess::readyRead, this, [&] { watcherOutput += watcher.readAll(); });
    watcher.start(QCoreApplication::applicationFilePath(), { u"watchTheBoard"_s });
    // The drags start only after bob's client has loaded the board unchanged and subscribed, so
    // what it later shows must come through its socket.
    QTRY_VERIFY_WITH_TIMEOUT(watcherOutput.contains("watcher: showing the board"), timeoutMs);

    startClient(server.baseUrl().toString());
    QVERIFY(ServiceSession::signIn(*m_environment, aliceToken));
    open(boardId);
    PNPList *backlog = list(fromListName);
    PNPList *review = list(toListName);
    QVERIFY(backlog && review);
    const PNPListView *backlogColumn = m_screen->columns()->listViewForList(backlog);
    // The card must be first in the backlog, because the drag below presses row 0.
    QCOMPARE(backlogColumn->cards()->entries().first().card->name(), cardName);

    // The card, carried from the top of the backlog to the end of the review column.
    PNPBoardDragController *drags = m_screen->drags();
    // pressAndHold returns true only when a drag starts from that point.
    QVERIFY(drags->pressAndHold(pointer, BoardDragPoints::onRow(m_screen.get(), backlog, 0)));
    // The environment's clock is advanced by hand, so without this step no time passes between
    // press and release.
    m_environment->clock().advance(PNPBoardDragController::minimumMoveIntervalMs);
    drags->release(pointer, BoardDragPoints::belowRows(m_screen.get(), review));
    m_environment->clock().advance(PNPDragSnapshot::flyHomeMs);
    // The second drag waits until the card move's hold on the socket is released.
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->socketHolds(), 0, timeoutMs);

    // The backlog, carried to the third place.
    QVERIFY(drags->pressAndHold(pointer, BoardDragPoints::onTitle(m_screen.get(), backlog)));
    m_environment->clock().advance(PNPBoardDragController::minimumMoveIntervalMs);
    // Column place 2 is the third place, as listsAfter expects.
    drags->release(pointer, BoardDragPoints::onColumnPlace(m_screen.get(), 2));
    m_environment->clock().advance(PNPDragSnapshot::flyHomeMs);
    // Checked right after the drops, before the service has necessarily answered the list move.
    QVERIFY(showsTheDrags());

    // The other client sees both moves, starts again and still shows them.
    // (Waiting with the event loop running: this client's requests are still on their way.)
    QTRY_VERIFY2_WITH_TIMEOUT(
        watcher.state() == QProcess::NotRunning, watcherOutput.constData(), 3 * timeoutMs);
    // Bytes written just before exit may not have arrived through readyRead yet.
    watcherOutput += watcher.readAll();
    QVERIFY2(
        watcher.exitStatus() == QProcess::NormalExit && watcher.exitCode() == 0, watcherOutput.constData());
    QVERIFY2(
        watcherOutput.contains("watcher: still shows them after starting again"), watcherOutput.constData());
    // No alert here means neither drop was refused.
    QVERIFY(m_environment->alerts()->alerts().isEmpty());

    // This client starts again too and shows what the service has.
    startClient({});
    QVERIFY(ServiceSession::signIn(*m_environment, aliceToken));
    open(boardId);
    QVERIFY(showsTheDrags());
    const QJsonObject board = api.get(ServerTestData::boardPath(boardId)).object();
    QJsonArray lists = board.value(u"lists"_s).toArray();
    QList<QJsonObject> ordered;
    // Closed lists are dropped, leaving only the columns a client should show.
    for (const QJsonValue &value : lists)
        if (!value.toObject().value(u"closed"_s).toBool())
            ordered.append(value.toObject());
    // The service's order is its pos values ascending, e.g. pos 16384 before 32768.
    std::sort(ordered.begin(), ordered.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"pos"_s).toDouble() < b.value(u"pos"_s).toDouble();
    });
    QStringList serviceOrder;
    for (const QJsonObject &object : ordered)
        serviceOrder.append(object.value(u"name"_s).toString());
    QCOMPARE(serviceOrder, listsAfter);
    const QJsonObject card = ServerTestData::named(board.value(u"cards"_s).toArray(), cardName);
    // The service's card must sit in the list this restarted client shows as Review.
    QCOMPARE(card.value(u"idList"_s).toString(), list(toListName)->identifier());
}

void TestScreensBoardDragEndToEnd::watchTheBoard()
{
    if (!qEnvironmentVariableIsSet(watcherSite))
        QSKIP("Run by anotherClientSeesTheDragsAndBothAgreeAfterStartingAgain as the other client");
    const QString token = qEnvironmentVariable(watcherToken);
    const QString boardId = qEnvironmentVariable(watcherBoard);
    startClient(qEnvironmentVariable(watcherSite));
    QVERIFY(ServiceSession::signIn(*m_environment, token));
    open(boardId);
    // Before any drag the board must not already look moved, so a later pass proves the moves
    // arrived.
    QVERIFY(!showsTheDrags());
    // The line the parent waits for; flushed because stdout to a pipe is buffered.
    fputs("watcher: showing the board\n", stdout);
    fflush(stdout);

    // Passes once both moves have reached this client through its socket.
    QTRY_VERIFY_WITH_TIMEOUT(showsTheDrags(), timeoutMs);
    // Restarts this client to check that the moves were stored, not only shown.
    startClient({});
    QVERIFY(ServiceSession::signIn(*m_environment, token));
    open(boardId);
    QVERIFY(showsTheDrags());
    // The parent checks for this line after the process exits with code 0.
    fputs("watcher: still shows them after starting again\n", stdout);
    fflush(stdout);
}

void TestScreensBoardDragEndToEnd::aDroppedCardHoldsTheSocketUntilTheServiceAnswers_data()
{
    // An HTTP status for the card's PUT, with 0 meaning no failure is injected.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("listAfter");

    QTest::newRow("accepted") << 0 << toListName;
    // Refused: the card goes back where the service has it.
    QTest::newRow("refused") << 400 << fromListName;
    QTest::newRow("service failing") << 500 << fromListName;
}

void TestScreensBoardDragEndToEnd::aDroppedCardHoldsTheSocketUntilTheServiceAnswers()
{
    QFETCH(int, refusal);
    QFETCH(QString, listAfter);

    if (qEnvironmentVariableIsSet(watcherSite))
        QSKIP("This process is the other client");
    PinoraServerProcess server;
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    const QString token = server.logInDemo(u"alice"_s);
    const ServerTestClient api(server, token);
    const QString boardId = ServerTestData::boardId(api, boardName);
    startClient(server.baseUrl().toString());
    QVERIFY(ServiceSession::signIn(*m_environment, token));
    open(boardId);
    PNPList *backlog = list(fromListName);
    PNPCard *card = m_screen->columns()->listViewForList(backlog)->cards()->entries().first().card;
    QCOMPARE(card->name(), cardName);
    // Kept so a refused move can be checked to restore the card's old position.
    const double pos = card->pos();
    // Fails only the next PUT to this card.
    if (refusal)
        QVERIFY(server.failNext(u"^/1/cards/%1$"_s.arg(card->identifier()), refusal, 1,
            "invalid value for idList", "text/plain", u"PUT"_s));
    // Answers take a moment, so that the hold can be seen.
    QVERIFY(server.addDelay(u"^/1/cards/%1$"_s.arg(card->identifier()), 300, 1, u"PUT"_s));

    PNPBoardDragController *drags = m_screen->drags();
    QVERIFY(drags->pressAndHold(pointer, BoardDragPoints::onRow(m_screen.get(), backlog, 0)));
    m_environment->clock().advance(PNPBoardDragController::minimumMoveIntervalMs);
    drags->release(pointer, BoardDragPoints::belowRows(m_screen.get(), list(toListName)));
    // Right after the drop there is exactly one hold, and the card is already shown in Review
    // before any answer.
    QCOMPARE(m_screen->socketHolds(), 1);
    QCOMPARE(card->list()->name(), toListName);
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->socketHolds(), 0, timeoutMs);
    // Lets the drag snapshot's fade finish on the manual clock.
    m_environment->clock().advance(PNPDragSnapshot::fadeMs);

    QCOMPARE(card->list()->name(), listAfter);
    // The card must still have a place in the columns and a row in its list's column after a
    // refusal too.
    QCOMPARE(m_screen->columns()->indexPathForCardOrNilIfNotFound(card) >= 0, true);
    QCOMPARE(m_screen->columns()->listViewForList(card->list())->cards()->rowOfCard(card) >= 0, true);
    QCOMPARE(drags->snapshotObjects().size(), 0);
    // An alert appears only for the 400 and 500 rows.
    QCOMPARE(m_environment->alerts()->alerts().isEmpty(), refusal == 0);
    if (refusal)
        QCOMPARE(card->pos(), pos);
    const QJsonObject stored = api.get(u"/cards/%1"_s.arg(card->identifier())).object();
    // The service's idList matches the client's: Review when accepted, Backlog when refused.
    QCOMPARE(stored.value(u"idList"_s).toString(), card->list()->identifier());
}

QTEST_MAIN(TestScreensBoardDragEndToEnd)
#include "tst_screens_board_drag_e2e.moc"
