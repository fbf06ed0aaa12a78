// The notifications screen and the boards lists that present it: reading one notification marks only it
// read (here and on the service) and closing the screen then marks nothing more; closing without a choice
// marks all read and empties the badges; offline nothing is marked or loaded; the empty view before and
// after the first page; the application going inactive; the row dates; and which board, card or list a
// chosen notification opens on each layout.
#include "BoardsListScreen.h"
#include "PNPAction.h"
#include "PNPAppEvents.h"
#include "PNPBoard.h"
#include "PNPBoardViewController.h"
#include "PNPCard.h"
#include "PNPCardViewController.h"
#include "PNPList.h"
#include "PNPMember.h"
#include "PNPMemberBoardsPadViewController.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPModelClock.h"
#include "PNPModelWithSubmodels.h"
#include "PNPNavigationController.h"
#include "PNPNotificationsViewController.h"
#include "PNPPresentation.h"
#include "PNPPushRegistration.h"
#include "PNPReasonableNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPStandardScreenContext.h"
#include "PNPSubmodelListModel.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServiceSession.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each test builds its own environment, so the fields below only hold state for the test that is
// running. Cleanup clears them again, and the helpers must run in the order the tests use: launch,
// then add notifications, then open the screen.
class TestScreensNotifications : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and after every data row of routing, so each
    // row starts with a fresh clock, environment, server and notification counter.
    void cleanup();

    void selectingUnreadMarksOnlyIt();
    void closingWithoutSelectingMarksAllRead();
    void emptyViewBeforeAndAfterFirstPage();
    void offlineMarksAndLoadsNothing();
    void resigningActiveMarksAllRead();
    void rowDates();
    // Supplies the rows for routing. Routing runs once per row, and cleanup runs between rows.
    void routing_data();
    void routing();

private:
    // The application signed in to a private service as alice, her boards list shown.
    PNPMemberBoardsViewController *launchAgainstService(PNPDeviceProfile::Idiom idiom);
    // The application with alice in the store only (requests fail), her boards list shown.
    PNPMemberBoardsViewController *launchStored(PNPDeviceProfile::Idiom idiom);
    // Whether the notifications still show over the boards list (a card screen may show instead).
    bool notificationsShown(PNPMemberBoardsViewController *boards) const;
    // Stores a notification for alice on m_board. This needs launchStored to have run first,
    // because only launchStored sets m_board. The id and date come from m_stored, which goes up by
    // one for each call.
    PNPAction *addNotification(
        const QString &type, bool unread, const QString &cardId = {}, const QString &listId = {});
    // Returns the screen the boards list keeps after showing it. Callers check it for null where
    // they depend on it.
    PNPNotificationsViewController *openNotifications(PNPMemberBoardsViewController *boards);
    // Reads alice's unread notification ids straight from the server, without going through the
    // application's store. Because of that it needs m_server and m_authorization, which only
    // launchAgainstService sets.
    QStringList serviceUnread() const;

    // Set only by launchAgainstService. It stays null in tests that use launchStored.
    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    // Header built from alice's demo login token. serviceUnread uses it to query the service on
    // its own terms.
    QByteArray m_authorization;
    PNPMember *m_alice = nullptr;
    // Set only by launchStored. It is the board every added notification points at, named Roadmap.
    PNPBoard *m_board = nullptr;
    // Counts the notifications added since the last cleanup. It becomes the suffix of each id and
    // the number of minutes each date goes back.
    int m_stored = 0;
};

void TestScreensNotifications::cleanup()
{
    // The environment, which points at the server's address, is destroyed before the server
    // process. Resetting the clock first means a fixed time set by rowDates does not carry into
    // the next test.
    PNPModelClock::reset();
    m_environment.reset();
    m_server.reset();
    m_stored = 0;
}

PNPMemberBoardsViewController *TestScreensNotifications::launchAgainstService(PNPDeviceProfile::Idiom idiom)
{
    // If the server process does not start, this returns null. Callers then report
    // m_server->errorString() through QVERIFY2.
    m_server = std::make_unique<PinoraServerProcess>();
    if (!m_server->isRunning())
        return nullptr;
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    options.siteUrl = m_server->baseUrl().toString();
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    // The same token signs the application in and builds the raw header. Both views of alice's
    // notifications therefore belong to the same session.
    const QString token = m_server->logInDemo(u"alice"_s);
    m_authorization = m_server->authorizationHeader(token);
    m_alice = ServiceSession::signIn(*m_environment, token);
    if (!m_alice)
        return nullptr;
    // Returns null if sign-in failed or if the list's loads do not finish within
    // ServiceSession::timeoutMs. That way a test never starts while those requests are still
    // changing the store.
    PNPMemberBoardsViewController *boards = showBoardsList(*m_environment, m_alice, idiom);
    // The list's own loads (boards and the newest notifications) end first.
    if (!QTest::qWaitFor(
            [&] { return m_environment->pinloom()->outstandingRequestCountForRequestor(boards) == 0; },
            ServiceSession::timeoutMs))
        return nullptr;
    return boards;
}

bool TestScreensNotifications::notificationsShown(PNPMemberBoardsViewController *boards) const
{
    // Looks up the navigation controller presented over the boards list. The result is false when
    // nothing is presented, and also when a screen other than the notifications, such as a card
    // screen, is on top.
    const PNPNavigationController *shown
        = m_environment->presenter()->presentedNavigationController(boards->navigationController());
    return shown && qobject_cast<PNPNotificationsViewController *>(shown->topViewController());
}

PNPMemberBoardsViewController *TestScreensNotifications::launchStored(PNPDeviceProfile::Idiom idiom)
{
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, false);
    // No server is started here, so m_server stays null. Any request the application makes fails,
    // as the declaration's comment says.
    m_environment->pinloom()->setAuthorization(PNPAuthorization::authorizationFromToken(u"m1/token"_s));
    m_alice = PNPMember::insertNew();
    m_alice->setIdentifier(u"m1"_s);
    m_alice->setFullName(u"Alice Able"_s);
    m_alice->setUsername(u"alice"_s);
    // The board is private, with identifier b1. It is added to alice and saved before the list is
    // shown, so the list already finds it in the store.
    m_board = PNPBoard::boardWithName(u"Roadmap"_s, nullptr, PNPBoard::visibilityPrivate());
    m_board->setIdentifier(u"b1"_s);
    m_alice->addBoardsObject(m_board);
    m_alice->save();
    m_environment->pinloom()->setAuthorizedMember(m_alice);
    return showBoardsList(*m_environment, m_alice, idiom);
}

PNPAction *TestScreensNotifications::addNotification(
    const QString &type, bool unread, const QString &cardId, const QString &listId)
{
    // Newest first in the order they were added, all within the member's known notifications.
    const QDateTime date = QDateTime(QDate(2013, 5, 1), QTime(12, 0), Qt::UTC).addSecs(-60 * m_stored);
    PNPAction *notification = PNPAction::insertNew();
    notification->setIdentifier(u"n%1"_s.arg(m_stored++));
    notification->setType(type);
    notification->setDate(date);
    notification->setUnread(unread);
    notification->setBoardId(m_board->identifier());
    notification->setBoardName(m_board->name());
    notification->setCardId(cardId);
    // Names follow the ids. Card c1 becomes "Card c1" and list l1 becomes "List l1", which are the
    // names routing_data expects.
    notification->setCardName(cardId.isEmpty() ? QString() : u"Card "_s + cardId);
    notification->setListId(listId);
    notification->setListName(listId.isEmpty() ? QString() : u"List "_s + listId);
    m_alice->addNotificationsObject(notification);
    PNPModelWithSubmodels history(m_alice);
    // The newest date is set only by the first notification added. The oldest date moves to every
    // new one. After two additions the known range is therefore 11:59 to 12:00, and it covers all
    // stored notifications.
    if (!history.dateNewestSubmodel().isValid())
        history.setDateNewestSubmodel(date);
    history.setDateOldestSubmodel(date);
    m_alice->save();
    return notification;
}

PNPNotificationsViewController *TestScreensNotifications::openNotifications(
    PNPMemberBoardsViewController *boards)
{
    boards->showNotifications();
    return boards->notificationsViewController();
}

QStringList TestScreensNotifications::serviceUnread() const
{
    return ServiceSession::unreadNotificationIds(m_server->apiUrl(), m_authorization, m_alice->identifier());
}

void TestScreensNotifications::selectingUnreadMarksOnlyIt()
{
    PNPMemberBoardsViewController *boards = launchAgainstService(PNPDeviceProfile::Idiom::Phone);
    QVERIFY2(boards, qPrintable(m_server ? m_server->errorString() : QString()));
    const QStringList unreadBefore = serviceUnread();
    // The rest of the test needs one unread notification to choose and at least one more that must
    // stay unread.
    QVERIFY2(unreadBefore.size() >= 2, "the demo data gives alice unread notifications");

    PNPNotificationsViewController *notifications = openNotifications(boards);
    QVERIFY(notifications);
    QVERIFY(notifications->allowsPullToRefresh()); // the phone presents it with pull-to-refresh
    QAbstractItemModelTester tester(
        notifications->submodelRows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_VERIFY_WITH_TIMEOUT(
        notifications->hasLoadedFirstPageOfSubmodels() && !notifications->isLoadingSubmodels(),
        ServiceSession::timeoutMs);
    // Picks the first row that is unread both locally and on the service. The loop condition stops
    // the search as soon as a row is found.
    int row = -1;
    for (int i = 0; i < notifications->submodels().size() && row < 0; ++i)
        if (notifications->submodels().at(i)->unread()
            && unreadBefore.contains(notifications->submodels().at(i)->identifier()))
            row = i;
    QVERIFY(row >= 0);
    PNPAction *chosen = notifications->actionForRow(row);
    const QString chosenId = chosen->identifier();
    const int badgeBefore = boards->unreadNotificationCount();

    // The spy is created just before the selection. It therefore records only the redraw that the
    // selection causes.
    QSignalSpy redrawn(notifications->submodelRows(), &QAbstractItemModel::dataChanged);
    QPointer<PNPNotificationsViewController> screen(notifications);
    notifications->selectRow(row);
    // One update went out for it, and its row was drawn again as read.
    QCOMPARE(m_environment->pinloom()->outstandingRequestCountForRequestor(notifications), 1);
    QVERIFY(!chosen->unread());
    QCOMPARE(redrawn.size(), 1);
    QCOMPARE(redrawn.first().first().toModelIndex().row(), row);
    QVERIFY(!notifications->submodelRows()
                 ->data(notifications->submodelRows()->index(row), PNPSubmodelListModel::UnreadRole)
                 .toBool());
    // The badge drops by exactly one, for the chosen notification.
    QCOMPARE(boards->unreadNotificationCount(), badgeBefore - 1);
    // The screen closed for the choice and the board opened; nothing else was marked read.
    auto *opened
        = qobject_cast<PNPBoardViewController *>(boards->navigationController()->topViewController());
    QVERIFY(opened);
    QVERIFY(!notificationsShown(boards));
    // The other notifications stay unread in the local store.
    QVERIFY(m_alice->unreadNotifications().size() >= 1);

    // The lists are compared in order, so the service must return the remaining ids in the same
    // order as before. The check is retried because the update reaches the service asynchronously.
    QStringList expected = unreadBefore;
    expected.removeOne(chosenId);
    QTRY_COMPARE_WITH_TIMEOUT(serviceUnread(), expected, ServiceSession::timeoutMs);
}

void TestScreensNotifications::closingWithoutSelectingMarksAllRead()
{
    PNPMemberBoardsViewController *boards = launchAgainstService(PNPDeviceProfile::Idiom::Tablet);
    QVERIFY2(boards, qPrintable(m_server ? m_server->errorString() : QString()));
    QVERIFY(!serviceUnread().isEmpty());
    // A nonzero starting badge. Without it, the later check that the badge is 0 would pass even if
    // nothing reset it.
    PNPPushRegistration::instance()->setApplicationBadgeNumber(7);

    PNPNotificationsViewController *notifications = openNotifications(boards);
    QVERIFY(notifications);
    // This test waits with QTRY because the load on the tablet runs without the pull-to-refresh
    // spinner.
    QVERIFY(!notifications->allowsPullToRefresh()); // the tablet's popover has none
    QTRY_VERIFY_WITH_TIMEOUT(
        notifications->hasLoadedFirstPageOfSubmodels() && !notifications->isLoadingSubmodels(),
        ServiceSession::timeoutMs);
    QVERIFY(boards->unreadNotificationCount() > 0);
    PNPNavigationController *popover
        = m_environment->presenter()->presentedNavigationController(boards->navigationController());
    QVERIFY(popover);
    QVERIFY(m_environment->presenter()->presentations().first()->isPopover());

    // Tapping outside dismisses the popover. This is the close without a choice that marks all
    // notifications read, locally, on the badges and on the service.
    popover->didTapOutside();
    QVERIFY(!m_environment->presenter()->presentedNavigationController(boards->navigationController()));
    QVERIFY(m_alice->unreadNotifications().isEmpty());
    QCOMPARE(boards->notificationsBadge(), QString());
    QCOMPARE(PNPPushRegistration::instance()->applicationBadgeNumber(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(serviceUnread().isEmpty(), ServiceSession::timeoutMs);
}

void TestScreensNotifications::emptyViewBeforeAndAfterFirstPage()
{
    PNPMemberBoardsViewController *boards = launchAgainstService(PNPDeviceProfile::Idiom::Phone);
    QVERIFY2(boards, qPrintable(m_server ? m_server->errorString() : QString()));
    // Nothing stored yet: the list's own load is forgotten for this test.
    for (PNPAction *notification : m_alice->notifications())
        notification->managedObjectContext()->deleteObject(notification);
    PNPModelWithSubmodels history(m_alice);
    history.setDateNewestSubmodel({});
    history.setDateOldestSubmodel({});
    m_alice->save();

    PNPNotificationsViewController *notifications = openNotifications(boards);
    // These three checks run right after opening, before any reply arrives: loading is under way,
    // the spinner runs, and the empty view shows.
    QVERIFY(notifications->loadingFirstPageOfSubmodels()); // appearing online loads
    QVERIFY(notifications->isPullToRefreshRunning());
    QVERIFY(notifications->isNoNotificationsViewShown());
    QTRY_VERIFY_WITH_TIMEOUT(!notifications->isLoadingSubmodels(), ServiceSession::timeoutMs);
    QVERIFY(!notifications->isPullToRefreshRunning());
    QVERIFY(!notifications->submodels().isEmpty());
    QVERIFY(!notifications->isNoNotificationsViewShown());
    // The infinite-scrolling footer shows exactly when the screen believes more pages may exist.
    QCOMPARE(notifications->isInfiniteScrollingShown(), notifications->mightBeMoreSubmodels());

    // Pulling the list far enough past its top loads the first page again.
    notifications->scrollViewDidEndDragging(-PNPViewController::pullToRefreshDistance + 1);
    QVERIFY(!notifications->isLoadingSubmodels());
    notifications->scrollViewDidEndDragging(-PNPViewController::pullToRefreshDistance);
    QVERIFY(notifications->loadingFirstPageOfSubmodels());
    QTRY_VERIFY_WITH_TIMEOUT(!notifications->isLoadingSubmodels(), ServiceSession::timeoutMs);
}

void TestScreensNotifications::offlineMarksAndLoadsNothing()
{
    PNPMemberBoardsViewController *boards = launchStored(PNPDeviceProfile::Idiom::Phone);
    PNPAction *first = addNotification(u"commentCard"_s, true, u"c1"_s);
    addNotification(u"addedToBoard"_s, true);
    PNPNotificationsViewController *notifications = openNotifications(boards);
    // Offline because launchStored's network setting makes requests fail. The two notifications
    // stored before opening are shown without any load.
    QVERIFY(notifications->offline());
    QVERIFY(!notifications->isLoadingSubmodels());
    QCOMPARE(notifications->submodels().size(), 2); // the stored ones stay visible
    QVERIFY(!notifications->isNoNotificationsViewShown());
    QVERIFY(!notifications->isInfiniteScrollingShown());
    // Asking for the next page and pulling to refresh both do nothing while offline.
    notifications->didScrollToEnd();
    notifications->didPullToRefresh();
    QVERIFY(!notifications->isLoadingSubmodels());
    QVERIFY(!notifications->isPullToRefreshRunning());

    // markNotificationRead reports failure and leaves the notification unread.
    QVERIFY(!notifications->markNotificationRead(first));
    QVERIFY(first->unread());
    m_environment->presenter()->dismissNavigationController(
        m_environment->presenter()->presentedNavigationController(boards->navigationController()), false);
    // Closing while offline marks nothing. Both notifications stay unread, and the badge still
    // reads 2.
    QCOMPARE(m_alice->unreadNotifications().size(), 2);
    QCOMPARE(boards->notificationsBadge(), u"2"_s);
}

void TestScreensNotifications::resigningActiveMarksAllRead()
{
    PNPMemberBoardsViewController *boards = launchStored(PNPDeviceProfile::Idiom::Tablet);
    addNotification(u"commentCard"_s, true, u"c1"_s);
    addNotification(u"addedToBoard"_s, true);
    PNPNotificationsViewController *notifications = openNotifications(boards);
    // Counts row redraws from both application events below.
    QSignalSpy changed(notifications->submodelRows(), &QAbstractItemModel::dataChanged);

    // Offline the application may come and go: nothing is marked.
    emit m_environment->screens()->context().appEvents->applicationWillResignActive();
    QCOMPARE(m_alice->unreadNotifications().size(), 2);

    m_environment->network().set(true, true);
    emit m_environment->screens()->context().appEvents->applicationWillResignActive();
    QVERIFY(m_alice->unreadNotifications().isEmpty());
    // One dataChanged for each of the two rows.
    QCOMPARE(changed.size(), 2); // both rows drawn again
    QCOMPARE(boards->notificationsBadge(), QString());
    // Still shown: the screen did not close.
    QCOMPARE(m_environment->presenter()
                 ->presentedNavigationController(boards->navigationController())
                 ->topViewController(),
        notifications);
}

void TestScreensNotifications::rowDates()
{
    // Needed only for the environment and alice. The screen is built directly on the stack with
    // alice and is never presented.
    launchStored(PNPDeviceProfile::Idiom::Phone);
    PNPNotificationsViewController notifications(m_alice);
    // Fixes "now" so the relative text does not depend on the machine clock. Cleanup resets it.
    PNPModelClock::setNow(QDateTime(QDate(2013, 6, 1), QTime(12, 0), Qt::UTC));
    // A date five minutes before the fixed now gives relative text.
    QCOMPARE(
        notifications.dateText(QDateTime(QDate(2013, 6, 1), QTime(11, 55), Qt::UTC)), u"5 minutes ago"_s);
    // Older dates are the day in GMT, whatever the local time zone.
    QCOMPARE(notifications.dateText(QDateTime(QDate(2013, 2, 3), QTime(23, 30), Qt::UTC)), u"02/03/2013"_s);
    // 01:30 on 4 February at UTC+5 is 20:30 on 3 February in GMT. It is therefore shown as
    // 02/03/2013, the same day as the row above, in month/day/year order.
    QCOMPARE(notifications.dateText(QDateTime(QDate(2013, 2, 4), QTime(1, 30), QTimeZone(3600 * 5))),
        u"02/03/2013"_s);
}

// Columns: the layout, the notification's type, card id and list id. Then whether a board opens,
// the name of the card expected to be shown and the name of the list expected to be scrolled to.
// An empty string means none.
void TestScreensNotifications::routing_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("cardId");
    QTest::addColumn<QString>("listId");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("list");
    // Three rows for each layout, six in all. Together with the four rows below, there are ten.
    for (const bool tablet : { false, true }) {
        const char *layout = tablet ? "tablet: " : "phone: ";
        QTest::addRow("%scard notification", layout)
            << tablet << u"commentCard"_s << u"c1"_s << u"l1"_s << true << u"Card c1"_s << QString();
        QTest::addRow("%slist notification", layout)
            << tablet << u"createList"_s << QString() << u"l1"_s << true << QString() << u"List l1"_s;
        QTest::addRow("%sorganization notification is ignored", layout)
            << tablet << u"addedToOrganization"_s << QString() << QString() << false << QString()
            << QString();
    }
    // The phone goes by the related card and list, the tablet by the kind of notification.
    QTest::addRow("phone: board notification naming a list")
        << false << u"addedToBoard"_s << QString() << u"l1"_s << true << QString() << u"List l1"_s;
    QTest::addRow("tablet: board notification naming a list")
        << true << u"addedToBoard"_s << QString() << u"l1"_s << true << QString() << QString();
    // The phone opens the card. The tablet scrolls to the notification's list and shows no card.
    QTest::addRow("phone: list notification naming a card")
        << false << u"createList"_s << u"c1"_s << u"l1"_s << true << u"Card c1"_s << QString();
    QTest::addRow("tablet: list notification naming a card")
        << true << u"createList"_s << u"c1"_s << u"l1"_s << true << QString() << u"List l1"_s;
}

void TestScreensNotifications::routing()
{
    QFETCH(bool, tablet);
    QFETCH(QString, type);
    QFETCH(QString, cardId);
    QFETCH(QString, listId);
    QFETCH(bool, opens);
    QFETCH(QString, card);
    QFETCH(QString, list);
    PNPMemberBoardsViewController *boards
        = launchStored(tablet ? PNPDeviceProfile::Idiom::Tablet : PNPDeviceProfile::Idiom::Phone);
    // Added as already read, so selecting it triggers no marking and only the routing is tested.
    PNPAction *notification = addNotification(type, false, cardId, listId);
    PNPNotificationsViewController *notifications = openNotifications(boards);
    QCOMPARE(notifications->submodels().size(), 1);
    notifications->selectRow(0);

    PNPWindowPresenter *presenter = m_environment->presenter();
    auto *opened
        = qobject_cast<PNPBoardViewController *>(boards->navigationController()->topViewController());
    // A board screen on top of the boards list's navigation is what counts as something having
    // opened.
    QCOMPARE(opened != nullptr, opens);
    // The notifications close exactly when something opens.
    QCOMPARE(!notificationsShown(boards), opens);
    Q_UNUSED(presenter)
    if (!opens)
        return;
    // The board shown is the notification's related board, which is the stored board named
    // Roadmap.
    QCOMPARE(opened->board(), notification->relatedBoard());
    QCOMPARE(opened->boardName(), u"Roadmap"_s);
    // Retried because the card and list may be shown after the board appears. An empty string
    // stands for no card or list and matches the QString() cells in routing_data.
    QTRY_COMPARE_WITH_TIMEOUT(
        opened->currentCardController() ? opened->currentCardController()->card()->name() : QString(), card,
        ServiceSession::timeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(opened->scrolledToList() ? opened->scrolledToList()->name() : QString(), list,
        ServiceSession::timeoutMs);
}

// Generates main, which runs every private slot with cleanup after each. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestScreensNotifications)
#include "tst_screens_notifications_e2e.moc"
