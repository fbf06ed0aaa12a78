// The boards lists without rendering: sections grouped by organization and ordered by name, the search
// that ignores case and accents, add-board rows and footers online and offline, the tablet's open and
// archived filters, the unread badge, board creation that fails, push payloads and the action rows' links.
#include "BoardActivityScreen.h"
#include "PNPAction.h"
#include "PNPAppEvents.h"
#include "PNPBoard.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPresentation.h"
#include "PNPBoardsListModel.h"
#include "PNPBoardsMenuViewController.h"
#include "PNPCard.h"
#include "PNPCreateBoardViewController.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPMemberBoardsPadViewController.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPModelWithSubmodels.h"
#include "PNPNavigationController.h"
#include "PNPOrganization.h"
#include "PNPOrganizationMembership.h"
#include "PNPReasonableNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPSubmodelListModel.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestScreensBoards : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sectionsGroupAndOrder();
    void sectionsOffline();
    void search_data();
    void search();
    void tabletFilters();
    void tabletCountsAndAddButtons();
    void unreadBadge();
    void createBoardFailureRemovesTheBoard();
    void createdBoardJoinsTheMemberAndOpens();
    void pushPayload_data();
    void pushPayload();
    void tabletPushWhileShownLoadsNotifications_data();
    void tabletPushWhileShownLoadsNotifications();
    void boardsMenu();
    void thumbnailPlaceholderColumns();
    void actionRowsAndLinks();

private:
    void launch(PNPDeviceProfile::Idiom idiom);
    template <class Screen> Screen *show(Screen *screen)
    {
        m_environment->presenter()->setRootNavigationController(
            new PNPReasonableNavigationController(screen));
        return screen;
    }
    PNPBoard *addBoard(const QString &name, PNPOrganization *organization, bool closed = false);
    static QStringList names(const QList<PNPBoard *> &boards);
    static QStringList rowTitles(const PNPBoardsListModel *rows, const QString &kind);

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPMember *m_alice = nullptr;
    PNPOrganization *m_acme = nullptr;
    PNPOrganization *m_zeta = nullptr;
};

void TestScreensBoards::init()
{
    launch(PNPDeviceProfile::Idiom::Phone);
}

void TestScreensBoards::cleanup()
{
    m_environment.reset();
}

void TestScreensBoards::launch(PNPDeviceProfile::Idiom idiom)
{
    m_environment.reset();
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    PNPinloom *pinloom = m_environment->pinloom();
    pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(u"m1/token"_s));

    m_alice = PNPMember::insertNew();
    m_alice->setIdentifier(u"m1"_s);
    m_alice->setFullName(u"Alice Able"_s);
    m_acme = PNPOrganization::insertNew();
    m_acme->setIdentifier(u"o1"_s);
    m_acme->setName(u"acme"_s);
    m_acme->setDisplayName(u"Acme"_s);
    m_acme->setPrefsBoardVisibilityRestrictPrivate(u"org"_s);
    m_acme->setPrefsBoardVisibilityRestrictOrg(u"org"_s);
    m_acme->setPrefsBoardVisibilityRestrictPublic(u"admin"_s);
    // A member of Zeta may not create boards there.
    m_zeta = PNPOrganization::insertNew();
    m_zeta->setIdentifier(u"o2"_s);
    m_zeta->setName(u"zeta"_s);
    m_zeta->setDisplayName(u"Zeta"_s);
    for (PNPOrganization *organization : { m_acme, m_zeta })
        m_alice->addOrganizationsObject(organization);
    addBoard(u"Roadmap"_s, nullptr);
    addBoard(u"groceries"_s, nullptr);
    addBoard(u"Rōbots"_s, m_acme);
    addBoard(u"alpha"_s, m_acme);
    addBoard(u"Old plan"_s, m_acme, true);
    QVERIFY(m_alice->save());
    pinloom->setAuthorizedMember(m_alice);
}

PNPBoard *TestScreensBoards::addBoard(const QString &name, PNPOrganization *organization, bool closed)
{
    PNPBoard *board = PNPBoard::boardWithName(
        name, organization, organization ? PNPBoard::visibilityOrg() : PNPBoard::visibilityPrivate());
    board->setIdentifier(u"b-"_s + name);
    board->setClosed(closed);
    m_alice->addBoardsObject(board);
    return board;
}

QStringList TestScreensBoards::names(const QList<PNPBoard *> &boards)
{
    QStringList found;
    for (const PNPBoard *board : boards)
        found.append(board->name());
    return found;
}

QStringList TestScreensBoards::rowTitles(const PNPBoardsListModel *rows, const QString &kind)
{
    QStringList titles;
    for (const QVariantMap &row : rows->rows())
        if (row.value(u"kind"_s).toString() == kind)
            titles.append(row.value(u"title"_s).toString());
    return titles;
}

void TestScreensBoards::sectionsGroupAndOrder()
{
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    QAbstractItemModelTester tester(screen->rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(screen->online());
    QCOMPARE(screen->numberOfSections(), 3);
    QCOMPARE(screen->titleForHeaderInSection(0), u"Boards"_s);
    QCOMPARE(screen->titleForHeaderInSection(1), u"Acme"_s);
    QCOMPARE(screen->titleForHeaderInSection(2), u"Zeta"_s);
    QCOMPARE(names(screen->boardsForSection(0)), QStringList({ u"groceries"_s, u"Roadmap"_s }));
    QCOMPARE(names(screen->boardsForSection(1)), QStringList({ u"alpha"_s, u"Rōbots"_s }));
    QVERIFY(screen->boardsForSection(2).isEmpty());
    QVERIFY(screen->hasAddBoardRowInSection(0));
    QVERIFY(screen->hasAddBoardRowInSection(1));
    QVERIFY(!screen->hasAddBoardRowInSection(2));
    QCOMPARE(screen->titleForFooterInSection(1), QString());
    QCOMPARE(screen->titleForFooterInSection(2), u"No boards"_s);
    QCOMPARE(rowTitles(screen->rows(), u"header"_s), QStringList({ u"Boards"_s, u"Acme"_s, u"Zeta"_s }));
    QCOMPARE(
        rowTitles(screen->rows(), u"addBoard"_s), QStringList({ u"New Board"_s, u"New Board in Acme"_s }));
    QCOMPARE(rowTitles(screen->rows(), u"board"_s),
        QStringList({ u"groceries"_s, u"Roadmap"_s, u"alpha"_s, u"Rōbots"_s }));

    // Selecting a board row opens that board.
    const QList<QVariantMap> &rows = screen->rows()->rows();
    const qsizetype roadmapRow = std::find_if(rows.begin(), rows.end(), [](const QVariantMap &row) {
        return row.value(u"title"_s) == u"Roadmap"_s;
    }) - rows.begin();
    screen->selectRow(int(roadmapRow));
    auto *opened
        = qobject_cast<PNPBoardPadViewController *>(screen->navigationController()->topViewController());
    QVERIFY(opened);
    QCOMPARE(opened->boardName(), u"Roadmap"_s);
}

void TestScreensBoards::sectionsOffline()
{
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    m_environment->network().set(true, false);
    QVERIFY(screen->offline());
    QVERIFY(!screen->hasAddBoardRowInSection(0));
    QVERIFY(!screen->hasAddBoardRowInSection(1));
    QVERIFY(rowTitles(screen->rows(), u"addBoard"_s).isEmpty());
    QCOMPARE(rowTitles(screen->rows(), u"footer"_s), QStringList({ u"No boards"_s }));
    QCOMPARE(rowTitles(screen->rows(), u"board"_s).size(), 4); // the stored boards stay
}

void TestScreensBoards::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("footer");
    // In the order of the member's open boards.
    QTest::newRow("any case and accent")
        << u"RO"_s << QStringList({ u"Roadmap"_s, u"Rōbots"_s, u"groceries"_s }) << QString();
    QTest::newRow("accented search") << u"rōb"_s << QStringList({ u"Rōbots"_s }) << QString();
    QTest::newRow("archived boards never match") << u"plan"_s << QStringList() << u"No boards found"_s;
    QTest::newRow("nothing") << u"zzz"_s << QStringList() << u"No boards found"_s;
}

void TestScreensBoards::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QFETCH(QString, footer);
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    QAbstractItemModelTester tester(screen->rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    screen->setSearchText(text);
    QVERIFY(screen->isFiltering());
    QCOMPARE(screen->numberOfSections(), 1);
    QCOMPARE(names(screen->cachedSortedFilteredBoards()), found);
    QCOMPARE(rowTitles(screen->rows(), u"board"_s), found);
    QVERIFY(rowTitles(screen->rows(), u"header"_s).isEmpty());
    QVERIFY(rowTitles(screen->rows(), u"addBoard"_s).isEmpty());
    QCOMPARE(
        rowTitles(screen->rows(), u"footer"_s), footer.isEmpty() ? QStringList() : QStringList({ footer }));
    for (const QVariantMap &row : screen->rows()->rows())
        if (row.value(u"title"_s) == u"Rōbots"_s)
            QCOMPARE(row.value(u"subtitle"_s).toString(), u"Acme"_s); // rows name the organization

    screen->cancelSearch();
    QVERIFY(!screen->isFiltering());
    QCOMPARE(screen->numberOfSections(), 3);
}

void TestScreensBoards::tabletFilters()
{
    launch(PNPDeviceProfile::Idiom::Tablet);
    auto *screen = new PNPMemberBoardsPadViewController;
    screen->setMember(m_alice);
    show(screen);
    QAbstractItemModelTester tester(screen->rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(screen->filterTitle(), u"Open Boards"_s);
    QCOMPARE(screen->rows()->rowCount(), 3);
    QCOMPARE(names(screen->boardsForSection(1)), QStringList({ u"alpha"_s, u"Rōbots"_s }));

    screen->setFilter(PNPMemberBoardsPadViewController::PNPBoardsFilterArchived);
    QCOMPARE(screen->filterTitle(), u"Archived Boards"_s);
    QVERIFY(screen->boardsForSection(0).isEmpty());
    QCOMPARE(names(screen->boardsForSection(1)), QStringList({ u"Old plan"_s }));
    QCOMPARE(screen->titleForFooterInSection(0), u"No archived boards"_s);
    QVERIFY(!screen->hasAddBoardRowInSection(0)); // no creation under the archived filter
    const QVariantMap acme = screen->rows()->rowAt(1);
    QCOMPARE(acme.value(u"countText"_s).toString(), u"1 board"_s);
    QCOMPARE(acme.value(u"boards"_s).toList().first().toMap().value(u"name"_s).toString(), u"Old plan"_s);

    screen->setFilter(7); // not a filter: ignored
    QCOMPARE(screen->filter(), int(PNPMemberBoardsPadViewController::PNPBoardsFilterArchived));
}

void TestScreensBoards::tabletCountsAndAddButtons()
{
    launch(PNPDeviceProfile::Idiom::Tablet);
    auto *screen = new PNPMemberBoardsPadViewController;
    screen->setMember(m_alice);
    show(screen);
    QCOMPARE(PNPMemberBoardsPadViewController::boardCountText(0), QString());
    QCOMPARE(PNPMemberBoardsPadViewController::boardCountText(1), u"1 board"_s);
    QCOMPARE(PNPMemberBoardsPadViewController::boardCountText(12), u"12 boards"_s);
    const QVariantMap personal = screen->rows()->rowAt(0);
    QCOMPARE(personal.value(u"title"_s).toString(), u"Alice Able"_s);
    QCOMPARE(personal.value(u"countText"_s).toString(), u"2 boards"_s);
    QVERIFY(personal.value(u"canAdd"_s).toBool());
    const QVariantMap zeta = screen->rows()->rowAt(2);
    QVERIFY(!zeta.value(u"canAdd"_s).toBool());
    QCOMPARE(zeta.value(u"emptyText"_s).toString(), u"No boards"_s);

    // The inline form starts with the section's default visibility and offers only permitted ones.
    screen->beginAddingBoard(1);
    QCOMPARE(screen->addBoardSection(), 1);
    QCOMPARE(screen->addBoardVisibility(), int(PNPBoard::visibilityOrg()));
    QCOMPARE(screen->addBoardVisibilityChoices().size(), 2);
    const auto shownChoice = [screen] {
        return screen->addBoardVisibilityChoices()
            .value(screen->addBoardVisibilityIndex())
            .toMap()
            .value(u"visibility"_s)
            .toInt();
    };
    QCOMPARE(shownChoice(), int(PNPBoard::visibilityOrg()));
    screen->setAddBoardVisibility(int(PNPBoard::visibilityPublic())); // only admins of Acme may
    QCOMPARE(screen->addBoardVisibility(), int(PNPBoard::visibilityOrg()));
    screen->setAddBoardVisibility(int(PNPBoard::visibilityPrivate()));
    QCOMPARE(shownChoice(), int(PNPBoard::visibilityPrivate()));
    screen->beginAddingBoard(2); // not allowed in Zeta: the form stays where it is
    QCOMPARE(screen->addBoardSection(), 1);
    // The board sent has the visibility the form shows.
    screen->addBoardFromForm(u"  Plans "_s);
    QVERIFY(screen->isAddingBoard());
    const QList<PNPBoard *> sent = PNPBoard::findAll();
    const auto plans
        = std::find_if(sent.begin(), sent.end(), [](PNPBoard *b) { return b->name() == u"Plans"_s; });
    QVERIFY(plans != sent.end());
    QCOMPARE(int((*plans)->visibilityPermissionLevel()), int(PNPBoard::visibilityPrivate()));
    screen->cancelAddingBoard();
    QCOMPARE(screen->addBoardSection(), -1);
}

void TestScreensBoards::unreadBadge()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 3; ++i) {
        PNPAction *notification = PNPAction::insertNew();
        notification->setIdentifier(u"n%1"_s.arg(i));
        notification->setDate(now.addSecs(-60 * i));
        notification->setUnread(i != 1);
        m_alice->addNotificationsObject(notification);
    }
    QVERIFY(m_alice->save());
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    QCOMPARE(screen->unreadNotificationCount(), 2);
    QCOMPARE(screen->notificationsBadge(), u"2"_s);
    for (PNPAction *notification : m_alice->notifications())
        notification->setUnread(false);
    QCOMPARE(screen->notificationsBadge(), QString());
}

void TestScreensBoards::createBoardFailureRemovesTheBoard()
{
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    screen->showNewBoardViewWithOrganization(m_acme);
    auto *form = qobject_cast<PNPCreateBoardViewController *>(
        m_environment->presenter()->topNavigationController()->topViewController());
    QVERIFY(form);
    QCOMPARE(form->title(), u"New Board"_s);
    QCOMPARE(form->organizationName(), u"Acme"_s);
    QCOMPARE(form->visibility(), int(PNPBoard::visibilityOrg()));
    form->setName(u"   "_s);
    const qsizetype before = PNPBoard::findAll().size();
    form->create();
    QVERIFY(form->isCreating());
    QCOMPARE(PNPBoard::findAll().size(), before + 1);
    QCOMPARE(PNPBoard::findAll().last()->name(), u"New Board"_s); // a blank name makes "New Board"
    // Nothing listens on the site: the request fails, the unsent board goes and the failure shows.
    QTRY_VERIFY(!form->isCreating());
    QCOMPARE(PNPBoard::findAll().size(), before);
    QVERIFY(form->isErrorViewShown());
}

void TestScreensBoards::createdBoardJoinsTheMemberAndOpens()
{
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    PNPBoard *created = PNPBoard::boardWithName(u"Fresh"_s, nullptr, PNPBoard::visibilityPrivate());
    created->setIdentifier(u"b-fresh"_s);
    screen->createBoardViewControllerDidCreateBoard(nullptr, created);
    QVERIFY(m_alice->boards().contains(created));
    QCOMPARE(names(screen->boardsForSection(0)), QStringList({ u"Fresh"_s, u"groceries"_s, u"Roadmap"_s }));
    auto *opened
        = qobject_cast<PNPBoardPadViewController *>(screen->navigationController()->topViewController());
    QVERIFY(opened);
    QCOMPARE(opened->board(), created);
}

void TestScreensBoards::pushPayload_data()
{
    QTest::addColumn<QVariantMap>("payload");
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("card");
    QTest::newRow("stored board") << QVariantMap { { u"idBoard"_s, u"b-Roadmap"_s } } << u"Roadmap"_s
                                  << false;
    QTest::newRow("unknown board and card")
        << QVariantMap { { u"idBoard"_s, u"b-new"_s }, { u"idCard"_s, u"c-new"_s } } << QString() << true;
    QTest::newRow("no board") << QVariantMap { { u"other"_s, 1 } } << QString() << false;
}

void TestScreensBoards::pushPayload()
{
    QFETCH(QVariantMap, payload);
    QFETCH(QString, board);
    QFETCH(bool, card);
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    screen->dealWithRemoteNotification(payload);
    auto *opened
        = qobject_cast<PNPBoardPadViewController *>(screen->navigationController()->topViewController());
    if (!payload.contains(u"idBoard"_s)) {
        QVERIFY(!opened);
        QVERIFY(screen->notificationsViewController()); // the notifications show instead
        return;
    }
    QVERIFY(opened);
    QCOMPARE(opened->board()->identifier(), payload.value(u"idBoard"_s).toString());
    QCOMPARE(opened->boardName(), board);
    QTRY_COMPARE(opened->displayedCard() != nullptr, card);
    if (card) {
        QCOMPARE(opened->displayedCard()->identifier(), payload.value(u"idCard"_s).toString());
        QCOMPARE(opened->displayedCard()->board(), opened->board());
    }
}

void TestScreensBoards::tabletPushWhileShownLoadsNotifications_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("requests");
    QTest::newRow("shown, online") << true << true << 1;
    QTest::newRow("shown, offline") << true << false << 0;
    QTest::newRow("covered by a board") << false << true << 0;
}

void TestScreensBoards::tabletPushWhileShownLoadsNotifications()
{
    QFETCH(bool, shown);
    QFETCH(bool, online);
    QFETCH(int, requests);
    launch(PNPDeviceProfile::Idiom::Tablet);
    auto *screen = new PNPMemberBoardsPadViewController;
    screen->setMember(m_alice);
    show(screen);
    PNPinloom *pinloom = m_environment->pinloom();
    QTRY_COMPARE(pinloom->outstandingRequestCountForRequestor(screen), 0); // its own loads failed
    if (!shown)
        screen->selectBoard(0, 0);
    m_environment->network().set(true, online);
    emit PNPScreenContext::shared().appEvents->didReceiveRemoteNotification({ { u"idAction"_s, u"a1"_s } });
    QCOMPARE(pinloom->outstandingRequestCountForRequestor(screen), requests);
}

void TestScreensBoards::boardsMenu()
{
    // Seven boards viewed here, the newest view last.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<PNPBoard *> viewed;
    for (int i = 0; i < 7; ++i) {
        PNPBoard *board = addBoard(u"Viewed %1"_s.arg(i), nullptr);
        board->setDateLastViewed(now.addSecs(i));
        viewed.append(board);
    }
    PNPBoardsMenuViewController menu(m_alice, viewed.last());
    QAbstractItemModelTester tester(menu.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList recent;
    const QList<QVariantMap> &rows = menu.rows()->rows();
    QCOMPARE(rows.first().value(u"title"_s).toString(), u"Recent Boards"_s);
    for (qsizetype i = 1; i < rows.size() && rows.at(i).value(u"kind"_s) == u"board"_s; ++i)
        recent.append(rows.at(i).value(u"title"_s).toString());
    // At most five, newest first, never the board open now.
    QCOMPARE(
        recent, QStringList({ u"Viewed 5"_s, u"Viewed 4"_s, u"Viewed 3"_s, u"Viewed 2"_s, u"Viewed 1"_s }));
    // Zeta has no boards: no header for it.
    QCOMPARE(
        rowTitles(menu.rows(), u"header"_s), QStringList({ u"Recent Boards"_s, u"Boards"_s, u"Acme"_s }));

    menu.setSearchText(u"ROB"_s);
    QCOMPARE(rowTitles(menu.rows(), u"header"_s), QStringList({ u"Acme"_s }));
    QCOMPARE(rowTitles(menu.rows(), u"board"_s), QStringList({ u"Rōbots"_s }));
    PNPBoard *chosen = nullptr;
    connect(&menu, &PNPBoardsMenuViewController::boardSelected, this,
        [&chosen](PNPBoard *board) { chosen = board; });
    menu.selectRow(0); // a header: nothing
    QVERIFY(!chosen);
    menu.selectRow(1);
    QVERIFY(chosen);
    QCOMPARE(chosen->name(), u"Rōbots"_s);
}

void TestScreensBoards::thumbnailPlaceholderColumns()
{
    PNPBoard *board = m_alice->openBoards().first();
    QVERIFY(!board->isCachedLocally());
    QCOMPARE(PNPBoardPresentation::thumbnailColumns(board), QList<double>({ 0.2, 0.5, 0.8 }));
    QCOMPARE(PNPBoardPresentation::unusualVisibility(board), QString());
    board->setVisibilityPermissionLevel(PNPBoard::visibilityPublic());
    QCOMPARE(PNPBoardPresentation::unusualVisibility(board), u"public"_s);
}

void TestScreensBoards::actionRowsAndLinks()
{
    PNPBoard *board = m_alice->openBoards().first();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 3; ++i) {
        PNPAction *action = PNPAction::insertNew();
        action->setIdentifier(u"a%1"_s.arg(i));
        action->setType(u"commentCard"_s);
        action->setDate(now.addSecs(-60 * i));
        action->setBoardId(board->identifier());
        action->setMemberCreator(m_alice);
        board->addActionsObject(action);
    }
    PNPModelWithSubmodels history(board);
    history.setDateNewestSubmodel(now.addSecs(-60));
    history.setDateOldestSubmodel(now.addSecs(-120));
    QVERIFY(board->save());

    BoardActivityScreen activity(board);
    QAbstractItemModelTester tester(
        activity.submodelRows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Only the stored contiguous history shows: the newest action lies outside the known range.
    QCOMPARE(activity.submodels().size(), 2);
    QCOMPARE(activity.actionForRow(0)->identifier(), u"a1"_s);
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, activity.actionForRow(2));
    QVERIFY(!activity.submodelRows()
                 ->data(activity.submodelRows()->index(0), PNPSubmodelListModel::SentenceRole)
                 .toString()
                 .isEmpty());
    // Asking for an older page before a first page is a programming error.
    QVERIFY_THROWS_EXCEPTION(
        PNPInternalInconsistencyException, activity.loadNextPageOfSubmodelsAnimated(false));

    // The application's own links stay inside it.
    QVERIFY(!activity.openLinkInSentence(QUrl(u"pinora://card/abc"_s)));
}

QTEST_MAIN(TestScreensBoards)
#include "tst_screens_boards.moc"
