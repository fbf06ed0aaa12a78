// The board screen against a private local service: which panel covers a board the service refuses, does
// not know, has archived or that was never loaded while offline; the read-only rules; the update socket
// held around every load and always released; another client's change showing without a reload.
#include "PNPAlertQueue.h"
#include "PNPAppEvents.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardHeaderLayout.h"
#include "PNPBoardPadViewController.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPManualClock.h"
#include "PNPMember.h"
#include "PNPPushRegistration.h"
#include "PNPStandardScreenContext.h"
#include "PNPWebSocket.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Panel = PNPBoardViewController::Panel;

namespace {
// Tests the board screen against a fresh local service per test function, started with a
// five-message socket history. Each run uses a tablet environment on a manual live clock, put
// online and signed in as alice. storedBoard inserts a board holding only the service's id and
// name, and open builds a screen and waits for its load to end. Tests open the same board more
// than once to have it cached, then change the network or the service and open it again. Checks
// cover the panel, read-only rules, layout widths, socket holds and blockers, and updates that
// arrive through the socket.
constexpr int timeoutMs = 30000;
}

class TestScreensBoardEndToEnd : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and data row, so every row gets its own service and store.
    void init();
    // Tears down in reverse order of creation: environment, client, then service.
    void cleanup();

    void panelAfterTheLoad_data();
    void panelAfterTheLoad();
    void archivedPanel_data();
    void archivedPanel();
    void reopeningAnArchivedBoardShowsIt();
    void notCachedWhileOfflineLoadsWhenOnlineAgain();
    void readOnly_data();
    void readOnly();
    void leavingWhileTheLoadRunsReleasesTheSocket();
    void anotherClientsChangeShowsWithoutAReload();
    void updatesTheServiceCanNoLongerDeliverReloadTheBoard();
    void aPushLoadsTheNewestNotificationsAndRefreshesBothBadges();

private:
    // Inserts a new board on every call, with the id the service gives for that name.
    PNPBoard *storedBoard(const QString &name);
    // Opens the screen and waits for its load to end.
    std::unique_ptr<PNPBoardPadViewController> open(PNPBoard *board);
    // Replaces m_api and m_member, so later service calls and screens act as this user.
    void signInAs(const QString &username);
    PNPWebSocket *socket() const { return m_environment->pinloom()->webSocket(); }

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_api;
    // Passed to the environment as its live clock.
    PNPManualClock m_clock;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPMember *m_member = nullptr;
};

void TestScreensBoardEndToEnd::init()
{
    PinoraServerProcess::Options serverOptions;
    serverOptions.socketHistory = 5; // a short history: a socket away for longer cannot catch up
    m_server = std::make_unique<PinoraServerProcess>(serverOptions);
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    ScreenTestEnvironment::Options options;
    options.idiom = PNPDeviceProfile::Idiom::Tablet;
    options.siteUrl = m_server->baseUrl().toString();
    options.liveClock = &m_clock;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    signInAs(u"alice"_s);
}

void TestScreensBoardEndToEnd::cleanup()
{
    m_environment.reset();
    m_api.reset();
    m_server.reset();
}

void TestScreensBoardEndToEnd::signInAs(const QString &username)
{
    const QString token = m_server->logInDemo(username);
    m_api = std::make_unique<ServerTestClient>(*m_server, token);
    // signIn returns null on failure, which the check below turns into a test failure.
    m_member = ServiceSession::signIn(*m_environment, token);
    QVERIFY(m_member);
}

PNPBoard *TestScreensBoardEndToEnd::storedBoard(const QString &name)
{
    PNPBoard *board = PNPManagedObjectContext::current()->insert<PNPBoard>();
    board->setIdentifier(ServerTestData::boardId(*m_api, name));
    board->setName(name);
    return board;
}

std::unique_ptr<PNPBoardPadViewController> TestScreensBoardEndToEnd::open(PNPBoard *board)
{
    // The caller owns the screen; viewWillDisappear is never called here, the screen is just
    // destroyed.
    auto screen = std::make_unique<PNPBoardPadViewController>(board, m_member);
    screen->viewWillAppear(false);
    screen->viewDidAppear(false);
    // A timeout only warns, leaving the panel checks to fail with their own values.
    if (!QTest::qWaitFor([&] { return !screen->isReloading(); }, timeoutMs))
        qWarning("the board load did not end");
    return screen;
}

void TestScreensBoardEndToEnd::panelAfterTheLoad_data()
{
    // 0 means the board loads normally; any other status fails the next board request once.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<Panel>("panel");
    QTest::addColumn<QString>("alert");

    QTest::newRow("loaded") << 0 << QByteArray() << QByteArray() << Panel::None << QString();
    QTest::newRow("404") << 404 << "not found"_ba
                         << "text/plain"_ba << Panel::NotFound << QString();
    // A 401's body decides the outcome: this text and "Confirm to view" give NotFound, any other
    // body gives no panel and the generic alert.
    QTest::newRow("401 unauthorized") << 401 << "unauthorized permission requested\n"_ba
                                      << "text/plain"_ba << Panel::NotFound << QString();
    QTest::newRow("401 confirm to view")
        << 401 << "Confirm to view\n"_ba
        << "text/plain"_ba << Panel::NotFound << PNPBoardViewController::confirmToViewAlertTitle();
    QTest::newRow("401 other body") << 401 << "something else\n"_ba
                                    << "text/plain"_ba << Panel::None << u"Whoops!"_s;
    // Truncated JSON with a 200 status counts as a failed load, not a missing board.
    QTest::newRow("garbage") << 200 << "{\"id\": [tru"_ba
                             << "application/json"_ba << Panel::None << u"Whoops!"_s;
}

void TestScreensBoardEndToEnd::panelAfterTheLoad()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(Panel, panel);
    QFETCH(QString, alert);

    PNPBoard *board = storedBoard(u"Product Roadmap"_s);
    if (status)
        QVERIFY(
            m_server->failNext(u"^/1/boards/%1$"_s.arg(board->identifier()), status, 1, body, contentType));
    auto screen = open(board);

    QCOMPARE(screen->panel(), panel);
    QCOMPARE(screen->isViewable(), panel == Panel::None);
    QCOMPARE(screen->unableToLoadBoard(), panel == Panel::NotFound);
    // The demo board has four lists; a failed load builds none.
    QCOMPARE(screen->columns()->listViews().size(), status ? 0 : 4);
    QCOMPARE(screen->board()->name(), u"Product Roadmap"_s); // a failed answer left the board as it was
    const QList<PNPAlert> &alerts = m_environment->alerts()->alerts();
    QCOMPARE(alerts.isEmpty() ? QString() : alerts.first().title, alert);
    // Only the confirm-to-view row carries this message and a single OK button.
    if (panel == Panel::NotFound && !alert.isEmpty()) {
        QCOMPARE(alerts.first().message,
            u"Check your inbox for an email with the subject \"Pinora Account Confirmation\" and click on "
            u"the "
            "confirmation link."_s);
        QCOMPARE(alerts.first().buttons, QStringList { u"OK"_s });
    }
    // The hold on the socket is released after failed loads as well.
    QCOMPARE(screen->socketHolds(), 0);
    QCOMPARE(socket()->socketBlockers(), 0);
}

void TestScreensBoardEndToEnd::archivedPanel_data()
{
    QTest::addColumn<QString>("boardName");
    QTest::addColumn<QString>("archivedBy");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("showsReopenButton");
    QTest::addColumn<QString>("text");

    // Old Launch is already archived on the service, so no one archives it here.
    QTest::newRow("admin online") << u"Old Launch"_s << QString() << true << true << QString();
    QTest::newRow("admin offline") << u"Product Roadmap"_s << u"alice"_s << false << false
                                   << u"You cannot unarchive this board\nbecause you're offline."_s;
    QTest::newRow("not admin online") << u"Community Wishlist"_s << u"carol"_s << true << false
                                      << u"Only an admin of this\nboard can unarchive it."_s;
}

void TestScreensBoardEndToEnd::archivedPanel()
{
    QFETCH(QString, boardName);
    QFETCH(QString, archivedBy);
    QFETCH(bool, online);
    QFETCH(bool, showsReopenButton);
    QFETCH(QString, text);

    // Seen while open (so cached), archived elsewhere, then learnt from the service.
    PNPBoard *board = storedBoard(boardName);
    // The first open caches the board while it is still open.
    open(board);
    if (!archivedBy.isEmpty()) {
        ServerTestClient admin(*m_server, m_server->logInDemo(archivedBy));
        QCOMPARE(
            admin.putForm(u"/boards/%1"_s.arg(board->identifier()), { { u"closed"_s, u"1"_s } }).status, 200);
    }
    // This open learns from the service that the board is archived.
    open(board);
    // In the offline row, the third open reads only the cached board, which must still show the
    // archived panel.
    m_environment->network().set(true, online);
    auto screen = open(board);

    QCOMPARE(screen->panel(), Panel::Archived);
    QCOMPARE(screen->showsReopenButton(), showsReopenButton);
    QCOMPARE(screen->cannotReopenBoardText(), text);
    QVERIFY(screen->columns()->listViews().isEmpty());
    QVERIFY(screen->isReadOnly());
}

void TestScreensBoardEndToEnd::reopeningAnArchivedBoardShowsIt()
{
    PNPBoard *board = storedBoard(u"Old Launch"_s);
    auto screen = open(board);
    QCOMPARE(screen->panel(), Panel::Archived);

    screen->didTapReopenBoardButton();
    // The button stays disabled while the reopen request runs.
    QVERIFY(!screen->isReopenButtonEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(screen->panel(), Panel::None, timeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isReloading(), timeoutMs);
    // Old Launch has one list once reopened.
    QCOMPARE(screen->columns()->listViews().size(), 1);
    QCOMPARE(
        m_api->get(u"/boards/%1"_s.arg(board->identifier())).object().value(u"closed"_s).toBool(), false);
    QCOMPARE(socket()->socketBlockers(), 0);
}

void TestScreensBoardEndToEnd::notCachedWhileOfflineLoadsWhenOnlineAgain()
{
    PNPBoard *board = storedBoard(u"Product Roadmap"_s);
    // Offline with nothing cached, so the screen has no columns and zero width.
    m_environment->network().set(true, false);
    auto screen = open(board);
    QCOMPARE(screen->panel(), Panel::NotCached);
    QVERIFY(screen->columns()->listViews().isEmpty());
    QCOMPARE(screen->contentWidth(), 0);

    m_environment->network().set(true, true);
    // Coming back online loads the board on the same screen, without opening it again.
    QTRY_COMPARE_WITH_TIMEOUT(screen->panel(), Panel::None, timeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isReloading(), timeoutMs);
    QCOMPARE(screen->columns()->listViews().size(), 4);
    QVERIFY(board->isCachedLocally());
}

void TestScreensBoardEndToEnd::readOnly_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("canAddLists");

    // Carol is an observer, so she alone is read-only; alice offline is not read-only but cannot
    // add lists.
    QTest::newRow("admin") << u"alice"_s << true << false << true;
    QTest::newRow("admin offline") << u"alice"_s << false << false << false;
    QTest::newRow("normal member") << u"bob"_s << true << false << true;
    QTest::newRow("observer") << u"carol"_s << true << true << false;
}

void TestScreensBoardEndToEnd::readOnly()
{
    QFETCH(QString, username);
    QFETCH(bool, online);
    QFETCH(bool, readOnly);
    QFETCH(bool, canAddLists);

    // Replaces alice for this row.
    signInAs(username);
    PNPBoard *board = storedBoard(u"Product Roadmap"_s);
    // This first open, always online, caches the board before the network is set for the row.
    open(board);
    m_environment->network().set(true, online);
    auto screen = open(board);

    QCOMPARE(screen->panel(), Panel::None);
    QCOMPARE(screen->isReadOnly(), readOnly);
    QCOMPARE(screen->canAddLists(), canAddLists);
    QCOMPARE(screen->columns()->isReadOnly(), readOnly);
    // With four columns: the padding, four columns with their gaps, and a fifth slot to add a list.
    QCOMPARE(screen->contentWidth(), 22 + 4 * (22 + 268) - 22 + 22 + (canAddLists ? 22 + 268 : 0));
    // Column 2 starts at 22 + 2 * 290 = 602.
    QCOMPARE(screen->frameForListViewAtIndex(2).x(), 22 + 2 * (22 + 268));
    // The add slot starts at 22 + 4 * 290 = 1182, one gap below the top, 268 by 44.
    QCOMPARE(screen->addListFrame(), QRectF(22 + 4 * (22 + 268), 22, 268, 44));
}

void TestScreensBoardEndToEnd::leavingWhileTheLoadRunsReleasesTheSocket()
{
    PNPBoard *board = storedBoard(u"Product Roadmap"_s);
    // The board request answers after 1000 ms, once.
    QVERIFY(m_server->addDelay(u"^/1/boards/%1$"_s.arg(board->identifier()), 1000, 1));
    PNPBoardPadViewController screen(board, m_member);
    screen.viewWillAppear(false);
    screen.viewDidAppear(false);
    // While the load runs the screen is read-only and holds the socket once.
    QVERIFY(screen.isReloading());
    QVERIFY(screen.isReadOnly());
    QCOMPARE(screen.socketHolds(), 1);
    QCOMPARE(socket()->socketBlockers(), 1);

    // Leaving releases the hold at once, without waiting for the answer.
    screen.viewWillDisappear(false);
    QCOMPARE(screen.socketHolds(), 0);
    QCOMPARE(socket()->socketBlockers(), 0);
    // Longer than the 1000 ms delay, so the answer has arrived by now.
    QTest::qWait(1500);
    QVERIFY(!board->isCachedLocally()); // the answer reached no one
    QCOMPARE(socket()->socketBlockers(), 0);
}

void TestScreensBoardEndToEnd::anotherClientsChangeShowsWithoutAReload()
{
    PNPBoard *board = storedBoard(u"Product Roadmap"_s);
    auto screen = open(board);
    // Bob's changes reach this screen only through the subscribed socket.
    QTRY_COMPARE_WITH_TIMEOUT(socket()->readyState(), PNPSubscriptionState::Subscribed, timeoutMs);

    ServerTestClient bob(*m_server, m_server->logInDemo(u"bob"_s));
    // A large pos puts bob's list after the four existing ones.
    QCOMPARE(bob.postForm(u"/boards/%1/lists"_s.arg(board->identifier()),
                    { { u"name"_s, u"Added by bob"_s }, { u"pos"_s, u"99999999"_s } })
                 .status,
        200);
    QTRY_COMPARE_WITH_TIMEOUT(screen->columns()->listViews().size(), 5, timeoutMs);
    QCOMPARE(screen->columns()->listViews().last()->list()->name(), u"Added by bob"_s);

    PNPListView *backlog = screen->columns()->listViews().first();
    const QString card = ServerTestData::named(
        m_api->get(ServerTestData::boardPath(board->identifier())).object().value(u"cards"_s).toArray(),
        u"Dark mode"_s)
                             .value(u"id"_s)
                             .toString();
    QCOMPARE(
        bob.putForm(u"/cards/%1"_s.arg(card), { { u"name"_s, u"Dark mode, renamed by bob"_s } }).status, 200);
    QCOMPARE(bob.putForm(u"/lists/%1"_s.arg(backlog->list()->identifier()),
                    { { u"name"_s, u"Backlog, renamed by bob"_s } })
                 .status,
        200);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen->columns()->listViews().first()->name(), u"Backlog, renamed by bob"_s, timeoutMs);
    PNPCard *renamed = PNPManagedObjectContext::current()->objectWithIdentifier<PNPCard>(card);
    QVERIFY(renamed);
    QCOMPARE(renamed->name(), u"Dark mode, renamed by bob"_s);
    // The rename is applied as the service's state, leaving no local changes to send.
    QVERIFY(!renamed->hasChanges());

    // Bob moves the card to the second list: its tile leaves the first column and lands first in the
    // second; the columns are the same ones (no reload built them again).
    const QList<PNPListView *> columns = screen->columns()->listViews();
    QCOMPARE(columns.first()->cards()->rowOfCard(renamed) >= 0, true);
    QCOMPARE(bob.putForm(u"/cards/%1"_s.arg(card),
                    { { u"idList"_s, columns.at(1)->list()->identifier() }, { u"pos"_s, u"1"_s } })
                 .status,
        200);
    QTRY_COMPARE_WITH_TIMEOUT(columns.at(1)->cards()->rowOfCard(renamed), 0, timeoutMs);
    // The card's tile left the first column.
    QCOMPARE(columns.first()->cards()->rowOfCard(renamed), -1);
    // The same column objects show that no reload rebuilt them.
    QCOMPARE(screen->columns()->listViews(), columns);

    // Archiving by alice also arrives through the socket and empties the columns.
    QCOMPARE(
        m_api->putForm(u"/boards/%1"_s.arg(board->identifier()), { { u"closed"_s, u"1"_s } }).status, 200);
    QTRY_COMPARE_WITH_TIMEOUT(screen->panel(), Panel::Archived, timeoutMs);
    QVERIFY(screen->columns()->listViews().isEmpty());
}

void TestScreensBoardEndToEnd::updatesTheServiceCanNoLongerDeliverReloadTheBoard()
{
    PNPBoard *board = storedBoard(u"Product Roadmap"_s);
    auto screen = open(board);
    QTRY_COMPARE_WITH_TIMEOUT(socket()->readyState(), PNPSubscriptionState::Subscribed, timeoutMs);

    // Away (in the background) while bob changes the first list more often than the service remembers.
    socket()->applicationDidEnterBackground();
    PNPList *first = screen->columns()->listViews().first()->list();
    ServerTestClient bob(*m_server, m_server->logInDemo(u"bob"_s));
    // Six renames exceed the service's history of five, so the socket cannot replay them all.
    for (int i = 1; i <= 6; ++i)
        QCOMPARE(bob.putForm(u"/lists/%1"_s.arg(first->identifier()),
                        { { u"name"_s, u"Renamed while away %1"_s.arg(i) } })
                     .status,
            200);
    // Back: the socket cannot catch up, so the board loads again from the service and shows the last name.
    socket()->applicationWillEnterForeground();
    QTRY_COMPARE_WITH_TIMEOUT(
        screen->columns()->listViews().first()->name(), u"Renamed while away 6"_s, timeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(socket()->readyState(), PNPSubscriptionState::Subscribed, timeoutMs);
    // The reload leaves no blocker on the socket.
    QCOMPARE(socket()->socketBlockers(), 0);
}

QTEST_MAIN(TestScreensBoardEndToEnd)
#include "tst_screens_board_e2e.moc"

void TestScreensBoardEndToEnd::aPushLoadsTheNewestNotificationsAndRefreshesBothBadges()
{
    // Alice starts with no unread notifications, so both badges begin empty.
    QVERIFY(m_member->unreadNotifications().isEmpty());
    auto screen = open(storedBoard(u"Product Roadmap"_s));
    QCOMPARE(screen->notificationsButton()->badgeText(), QString());
    // Cleared so the check below can only pass if the push sets the application badge.
    PNPPushRegistration::instance()->setApplicationBadgeNumber(0);

    // An empty push payload is enough to make the screen load notifications.
    emit m_environment->screens()->context().appEvents->didReceiveRemoteNotification({});
    QTRY_VERIFY_WITH_TIMEOUT(!m_member->unreadNotifications().isEmpty(), timeoutMs);
    // The count the service returned, which both badges must show.
    const int unread = int(m_member->unreadNotifications().size());
    QTRY_COMPARE(screen->notificationsButton()->badgeText(), QString::number(unread));
    // The button's badge change is animated.
    QVERIFY(screen->notificationsButton()->animationMs() > 0);
    QCOMPARE(PNPPushRegistration::instance()->applicationBadgeNumber(), unread);
}
