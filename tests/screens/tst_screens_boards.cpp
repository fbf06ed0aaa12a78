// The boards lists without rendering: sections grouped by organization and ordered by name, the search
// that ignores case and accents, add-board rows and footers online and offline, the tablet's open and
// archived filters, the unread badge, board creation that fails, push payloads and the action rows' links.
#include "BoardActivityScreen.h"
#include "FixedTextMeasurer.h"
#include "PNPAction.h"
#include "PNPAddBoardView.h"
#include "PNPAlertQueue.h"
#include "PNPAppEvents.h"
#include "PNPBoard.h"
#include "PNPBoardPresentation.h"
#include "PNPBoardRowsModel.h"
#include "PNPBoardSectionsModel.h"
#include "PNPBoardViewController.h"
#include "PNPBoardsMenuViewController.h"
#include "PNPCard.h"
#include "PNPCardViewController.h"
#include "PNPChoiceListViewController.h"
#include "PNPCollections.h"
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
#include "PNPStandardScreenContext.h"
#include "PNPSubmodelListModel.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// init gives each test a fresh phone environment, and tablet tests replace it through launch.
// cleanup drops it, so no screen or stored object carries over between tests.
class TestScreensBoards : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sectionsGroupAndOrder();
    void sectionsOffline();
    void search_data();
    void search();
    void rowHeights_data();
    void rowHeights();
    void searchBarSnaps_data();
    void searchBarSnaps();
    void searchBarScrolling();
    void pullToRefresh_data();
    void pullToRefresh();
    void tabletFilters();
    void tabletRotationKeepsThePlace();
    void tabletCountsAndAddButtons();
    void tabletAddBoardForm_data();
    void tabletAddBoardForm();
    void tabletAddBoardFormAdds();
    void unreadBadge();
    void createBoardFailureRemovesTheBoard();
    void createdBoardJoinsTheMemberAndOpens();
    void pushPayload_data();
    void pushPayload();
    void tabletPushWhileShownLoadsNotifications_data();
    void tabletPushWhileShownLoadsNotifications();
    void boardsMenu();
    void thumbnailPlaceholderColumns();
    void thumbnailColumnLayout_data();
    void thumbnailColumnLayout();
    void actionRowsAndLinks();

private:
    void launch(PNPDeviceProfile::Idiom idiom);
    // Wraps the screen in a new navigation controller and makes it the presenter's root, replacing
    // whatever was shown. It returns the screen so a test can create and show it in one
    // expression.
    template <class Screen> Screen *show(Screen *screen)
    {
        m_environment->presenter()->setRootNavigationController(
            new PNPReasonableNavigationController(screen));
        return screen;
    }
    PNPBoard *addBoard(const QString &name, PNPOrganization *organization, bool closed = false);
    static QStringList names(const QList<PNPBoard *> &boards);
    static QStringList rowTitles(const PNPBoardRowsModel *rows, PNPBoardRowsModel::Kind kind);

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    // Its fixed character and line sizes make the row heights in rowHeights exact.
    FixedTextMeasurer m_measurer;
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
    // Resetting first drops the previous environment, such as init's phone one, before the new one
    // is built.
    m_environment.reset();
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    // The screens measure text through this measurer rather than real fonts.
    m_environment->screens()->context().textMeasurer = &m_measurer;
    // The second argument is the online state these screens read; sectionsOffline and the push
    // test turn it off.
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
    // With these preferences the add-board form in Acme offers private and organization visibility
    // but not public, giving the two rows tabletCountsAndAddButtons counts.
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
    // Two personal boards and three in Acme, one of them closed; Zeta gets none and so shows as an
    // empty section. Each identifier is "b-" plus the name, which pushPayload relies on to find
    // "b-Roadmap".
    addBoard(u"Roadmap"_s, nullptr);
    addBoard(u"groceries"_s, nullptr);
    addBoard(u"Rōbots"_s, m_acme);
    addBoard(u"alpha"_s, m_acme);
    addBoard(u"Old plan"_s, m_acme, true);
    QVERIFY(m_alice->save());
    // The member becomes the authorized one only after her boards and organizations are saved.
    pinloom->setAuthorizedMember(m_alice);
}

PNPBoard *TestScreensBoards::addBoard(const QString &name, PNPOrganization *organization, bool closed)
{
    // A board with an organization gets organization visibility; one without is private.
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

QStringList TestScreensBoards::rowTitles(const PNPBoardRowsModel *rows, PNPBoardRowsModel::Kind kind)
{
    QStringList titles;
    // Rows of other kinds are skipped, so a header, add-board or footer title never counts as a
    // board title.
    for (const PNPBoardRowsModel::Row &row : rows->rows())
        if (row.kind == kind)
            titles.append(row.title);
    return titles;
}

void TestScreensBoards::sectionsGroupAndOrder()
{
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    QAbstractItemModelTester tester(screen->rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(screen->online());
    // Personal boards come first under "Boards", then each organization, Acme before Zeta. Within
    // a section, names sort ignoring case, so "groceries" precedes "Roadmap", and the closed "Old
    // plan" is left out.
    QCOMPARE(screen->numberOfSections(), 3);
    QCOMPARE(screen->titleForHeaderInSection(0), u"Boards"_s);
    QCOMPARE(screen->titleForHeaderInSection(1), u"Acme"_s);
    QCOMPARE(screen->titleForHeaderInSection(2), u"Zeta"_s);
    QCOMPARE(names(screen->boardsForSection(0)), QStringList({ u"groceries"_s, u"Roadmap"_s }));
    QCOMPARE(names(screen->boardsForSection(1)), QStringList({ u"alpha"_s, u"Rōbots"_s }));
    QVERIFY(screen->boardsForSection(2).isEmpty());
    // Zeta has no add row because alice may not create boards there. Acme's footer is empty
    // because it has boards, while Zeta's says "No boards".
    QVERIFY(screen->hasAddBoardRowInSection(0));
    QVERIFY(screen->hasAddBoardRowInSection(1));
    QVERIFY(!screen->hasAddBoardRowInSection(2));
    QCOMPARE(screen->titleForFooterInSection(1), QString());
    QCOMPARE(screen->titleForFooterInSection(2), u"No boards"_s);
    QCOMPARE(rowTitles(screen->rows(), PNPBoardRowsModel::HeaderRow),
        QStringList({ u"Boards"_s, u"Acme"_s, u"Zeta"_s }));
    QCOMPARE(rowTitles(screen->rows(), PNPBoardRowsModel::AddBoardRow),
        QStringList({ u"New Board"_s, u"New Board in Acme"_s }));
    QCOMPARE(rowTitles(screen->rows(), PNPBoardRowsModel::BoardRow),
        QStringList({ u"groceries"_s, u"Roadmap"_s, u"alpha"_s, u"Rōbots"_s }));

    // Selecting a board row opens that board.
    const QList<PNPBoardRowsModel::Row> &rows = screen->rows()->rows();
    // The rows model interleaves headers and add rows with boards, so the row to select is found
    // by title rather than by the board's place in its section.
    const qsizetype roadmapRow
        = std::find_if(rows.begin(), rows.end(),
              [](const PNPBoardRowsModel::Row &row) { return row.title == u"Roadmap"_s; })
        - rows.begin();
    screen->selectRow(int(roadmapRow));
    auto *opened
        = qobject_cast<PNPBoardViewController *>(screen->navigationController()->topViewController());
    QVERIFY(opened);
    QCOMPARE(opened->boardName(), u"Roadmap"_s);
}

void TestScreensBoards::sectionsOffline()
{
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    // Going offline after the screen is shown updates it in place.
    m_environment->network().set(true, false);
    QVERIFY(screen->offline());
    // Offline, no section offers an add row, so Zeta's empty footer is the only footer left.
    QVERIFY(!screen->hasAddBoardRowInSection(0));
    QVERIFY(!screen->hasAddBoardRowInSection(1));
    QVERIFY(rowTitles(screen->rows(), PNPBoardRowsModel::AddBoardRow).isEmpty());
    QCOMPARE(rowTitles(screen->rows(), PNPBoardRowsModel::FooterRow), QStringList({ u"No boards"_s }));
    QCOMPARE(rowTitles(screen->rows(), PNPBoardRowsModel::BoardRow).size(), 4); // the stored boards stay
}

void TestScreensBoards::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("footer");
    // In the order of the member's open boards.
    QTest::newRow("any case and accent")
        << u"RO"_s << QStringList({ u"Roadmap"_s, u"Rōbots"_s, u"groceries"_s }) << QString();
    // In the row above, "RO" matches "Roadmap", "Rōbots" (ō counting as o) and "groceries" through
    // its "ro". "rōb" likewise finds only Rōbots.
    QTest::newRow("accented search") << u"rōb"_s << QStringList({ u"Rōbots"_s }) << QString();
    // "plan" matches only the closed "Old plan", which search skips, so the result is empty and
    // the footer appears.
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
    // The spies count how rows change: filtering must remove rows one at a time and never reset
    // the model. The tester checks those signals for consistency.
    QSignalSpy resets(screen->rows(), &QAbstractItemModel::modelReset);
    QSignalSpy removals(screen->rows(), &QAbstractItemModel::rowsRemoved);
    screen->setSearchText(text);
    QCOMPARE(resets.count(), 0); // rows go one by one
    QVERIFY(removals.count() > 0);
    QVERIFY(screen->isFiltering());
    // A search flattens everything into one section without headers or add rows.
    QCOMPARE(screen->numberOfSections(), 1);
    QCOMPARE(names(screen->cachedSortedFilteredBoards()), found);
    QCOMPARE(rowTitles(screen->rows(), PNPBoardRowsModel::BoardRow), found);
    QVERIFY(rowTitles(screen->rows(), PNPBoardRowsModel::HeaderRow).isEmpty());
    QVERIFY(rowTitles(screen->rows(), PNPBoardRowsModel::AddBoardRow).isEmpty());
    QCOMPARE(rowTitles(screen->rows(), PNPBoardRowsModel::FooterRow),
        footer.isEmpty() ? QStringList() : QStringList({ footer }));
    for (const PNPBoardRowsModel::Row &row : screen->rows()->rows())
        if (row.title == u"Rōbots"_s)
            QCOMPARE(row.subtitle, u"Acme"_s); // rows name the organization

    // Cancelling restores the three grouped sections, again without a reset.
    screen->cancelSearch();
    QVERIFY(!screen->isFiltering());
    QCOMPARE(screen->numberOfSections(), 3);
    QCOMPARE(resets.count(), 0);
}

void TestScreensBoards::rowHeights_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("showsOrganization");
    QTest::addColumn<qreal>("height");
    // Characters 10 wide and lines 20 high, wrapped in 260.
    QTest::newRow("one line") << u"Roadmap"_s << false << 44.0;
    QTest::newRow("organization name under it") << u"Roadmap"_s << true << 48.0;
    // Worked: one 20-high line gives 44. Thirty x's are 300 wide, more than 260, so they wrap to
    // two lines and the height rises by one line to 64. The organization name adds 4 (48), and the
    // empty name gets the floor of 42.
    QTest::newRow("two lines") << QString(30, u'x') << false << 64.0;
    QTest::newRow("at least 42") << QString() << false << 42.0;
}

void TestScreensBoards::rowHeights()
{
    QFETCH(QString, name);
    QFETCH(bool, showsOrganization);
    QFETCH(qreal, height);
    PNPBoard *board = addBoard(u"Measured"_s, m_acme);
    board->setName(name);
    QCOMPARE(PNPBoardPresentation::rowHeight(board, showsOrganization), height);

    // The phone's rows carry it; a search shows the organization's name under a board of one.
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    // With showsOrganization, searching for the name itself makes the board a search result, whose
    // row carries the organization. Otherwise the unfiltered list shows. If no row holds the
    // board, nothing is compared.
    screen->setSearchText(showsOrganization ? name : QString());
    for (const PNPBoardRowsModel::Row &row : screen->rows()->rows())
        if (row.board == board)
            QCOMPARE(row.height, height);
}

void TestScreensBoards::searchBarSnaps_data()
{
    QTest::addColumn<qreal>("offset");
    QTest::addColumn<bool>("filtering");
    QTest::addColumn<qreal>("snapped");
    // The search bar is 44 high.
    QTest::newRow("at the top") << 0.0 << false << 0.0;
    // Below 22, half the 44-high bar, the bar snaps fully shown at 0. From 22 up to 44 it snaps
    // hidden at 44. Past 44, or while filtering, the offset stays where scrolling ended.
    QTest::newRow("under half the bar: shown") << 21.0 << false << 0.0;
    QTest::newRow("half the bar: hidden") << 22.0 << false << 44.0;
    QTest::newRow("almost hidden") << 43.0 << false << 44.0;
    QTest::newRow("hidden") << 44.0 << false << 44.0;
    QTest::newRow("further down: stays") << 120.0 << false << 120.0;
    QTest::newRow("not while filtering") << 10.0 << true << 10.0;
}

void TestScreensBoards::searchBarSnaps()
{
    QFETCH(qreal, offset);
    QFETCH(bool, filtering);
    QFETCH(qreal, snapped);
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    if (filtering)
        screen->setSearchText(u"ro"_s);
    screen->scrollViewDidScroll(offset);
    // The snap happens only when scrolling ends, using the offset recorded by scrollViewDidScroll.
    screen->scrollViewDidEndScrolling();
    QCOMPARE(screen->contentOffset(), snapped);
}

void TestScreensBoards::searchBarScrolling()
{
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    QSignalSpy requests(screen, &PNPMemberBoardsViewController::contentOffsetRequested);
    // Appearing at the top hides the search bar.
    QCOMPARE(screen->contentOffset(), screen->searchBarHeight());
    // Editing shows the cancel button instead of the notifications button; every change of the text
    // goes back to the top; ending the edit hides the bar again.
    screen->setSearchBarEditing(true);
    screen->setSearchText(u"r"_s);
    QCOMPARE(screen->contentOffset(), 0.0);
    screen->setSearchBarEditing(false);
    QCOMPARE(screen->contentOffset(), screen->searchBarHeight());
    // The spy was made after the screen appeared. The two requests are the jump to the top on
    // typing and the hide on ending the edit, so starting to edit asks for none.
    QCOMPARE(requests.count(), 2);
    // Cancel clears the text and ends the edit.
    screen->setSearchBarEditing(true);
    screen->cancelSearch();
    QVERIFY(!screen->isFiltering());
    QVERIFY(!screen->isSearchBarEditing());
}

void TestScreensBoards::pullToRefresh_data()
{
    QTest::addColumn<qreal>("offset");
    QTest::addColumn<bool>("filtering");
    QTest::addColumn<bool>("refreshes");
    // A pull of 64 points or more past the top refreshes; 63 does not.
    QTest::newRow("far enough") << -64.0 << false << true;
    QTest::newRow("not far enough") << -63.0 << false << false;
    QTest::newRow("not while filtering") << -100.0 << true << false;
}

void TestScreensBoards::pullToRefresh()
{
    QFETCH(qreal, offset);
    QFETCH(bool, filtering);
    QFETCH(bool, refreshes);
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    if (filtering)
        screen->setSearchText(u"ro"_s);
    QCOMPARE(screen->isPullToRefreshEnabled(), !filtering);
    QTRY_VERIFY(!screen->isRefreshing()); // the load of appearing fails: nothing listens on the site
    screen->scrollViewDidEndDragging(offset);
    // The pull starts a refresh only when the offset reaches the threshold and no search is
    // active.
    QCOMPARE(screen->isRefreshing(), refreshes);
}

void TestScreensBoards::tabletFilters()
{
    launch(PNPDeviceProfile::Idiom::Tablet);
    auto *screen = new PNPMemberBoardsPadViewController;
    screen->setMember(m_alice);
    show(screen);
    // On the tablet the boards are laid out as sections with thumbnails instead of the phone's
    // flat rows.
    QAbstractItemModelTester tester(
        screen->sections(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(screen->filterTitle(), u"Open Boards"_s);
    QCOMPARE(screen->filterRows(), QStringList({ u"Open Boards"_s, u"Archived Boards"_s }));
    // Three sections: the member's, Acme's and Zeta's, so index 1 is Acme.
    QCOMPARE(screen->sections()->rowCount(), 3);
    QCOMPARE(names(screen->boardsForSection(1)), QStringList({ u"alpha"_s, u"Rōbots"_s }));

    // Row 1 selects the archived filter. Only closed boards then show, so the personal section
    // empties and Acme holds just "Old plan".
    screen->selectFilterRow(1);
    QCOMPARE(screen->filter(), PNPMemberBoardsPadViewController::PNPBoardsFilterArchived);
    QCOMPARE(screen->checkedFilterRow(), 1);
    QCOMPARE(screen->filterTitle(), u"Archived Boards"_s);
    QVERIFY(screen->boardsForSection(0).isEmpty());
    QCOMPARE(names(screen->boardsForSection(1)), QStringList({ u"Old plan"_s }));
    QCOMPARE(screen->titleForFooterInSection(0), u"No archived boards"_s);
    QVERIFY(!screen->hasAddBoardRowInSection(0)); // no creation under the archived filter
    // Counts and thumbnails follow the filter: Acme counts one board, not its two open ones.
    const PNPBoardSectionsModel::Section acme = screen->sections()->sections().at(1);
    QCOMPARE(acme.countText, u"1 board"_s);
    QCOMPARE(acme.thumbnails.first().name, u"Old plan"_s);
    QCOMPARE(screen->sections()->thumbnails(m_acme)->rowCount(), 1);

    screen->selectFilterRow(7); // not a filter: ignored
    QCOMPARE(screen->filter(), PNPMemberBoardsPadViewController::PNPBoardsFilterArchived);
}

void TestScreensBoards::tabletRotationKeepsThePlace()
{
    launch(PNPDeviceProfile::Idiom::Tablet);
    auto *screen = new PNPMemberBoardsPadViewController;
    screen->setMember(m_alice);
    show(screen);
    QCOMPARE(screen->searchBarHeight(), 0.0); // no search bar on the tablet
    PNPDeviceProfile *device = m_environment->screens()->device();
    // rotate toggles the orientation, so the expected offset depends on which way the device turns
    // from where it started.
    const bool toPortrait = !device->isPortrait();
    screen->scrollViewDidScroll(142);
    device->rotate();
    // Worked: turning to portrait scales by 100/71, so 142 becomes 200. Turning to landscape
    // scales by 0.71, as the static calls check with 71 → 100 and 100 → 71.
    QCOMPARE(screen->contentOffset(), toPortrait ? 200.0 : 142 * 0.71);
    QCOMPARE(PNPMemberBoardsPadViewController::contentOffsetAfterRotation(71, true), 100.0);
    QCOMPARE(PNPMemberBoardsPadViewController::contentOffsetAfterRotation(100, false), 71.0);

    // The add-board form opens in view with 64 points to spare, and after a turn with 50; the view is
    // asked once the form is laid out and measures it.
    QSignalSpy formScrollRequests(screen, &PNPMemberBoardsPadViewController::addBoardFormScrollRequested);
    screen->scrollViewDidScroll(0);
    // The scroll request comes only after the form is laid out, not during this call. wait lets
    // the event loop deliver it.
    screen->beginAddingBoard(0);
    QCOMPARE(formScrollRequests.size(), 0);
    QVERIFY(formScrollRequests.wait());
    // Worked: 900 + 192 + 64 − 480 = 676.
    screen->scrollAddBoardFormIntoView(900, 192, 480, 2000);
    QCOMPARE(screen->contentOffset(), 900 + 192 + 64 - 480.0);
    screen->scrollAddBoardFormIntoView(0, 192, 480, 2000); // answered already: nothing moves
    QCOMPARE(screen->contentOffset(), 676.0);
    // After a turn the form asks again and the spare drops to 50: 1200 + 192 + 50 − 480 = 962.
    device->rotate();
    QVERIFY(formScrollRequests.wait());
    screen->scrollAddBoardFormIntoView(1200, 192, 480, 2400);
    QCOMPARE(screen->contentOffset(), 1200 + 192 + 50 - 480.0);
    screen->closeAddBoardView();
    device->rotate();
    QVERIFY(!formScrollRequests.wait(50)); // no form, no request
}

void TestScreensBoards::tabletCountsAndAddButtons()
{
    launch(PNPDeviceProfile::Idiom::Tablet);
    auto *screen = new PNPMemberBoardsPadViewController;
    screen->setMember(m_alice);
    show(screen);
    // The count text is empty for zero and singular only for exactly one.
    QCOMPARE(PNPMemberBoardsPadViewController::boardCountText(0), QString());
    QCOMPARE(PNPMemberBoardsPadViewController::boardCountText(1), u"1 board"_s);
    QCOMPARE(PNPMemberBoardsPadViewController::boardCountText(12), u"12 boards"_s);
    const PNPBoardSectionsModel::Section personal = screen->sections()->sections().at(0);
    // The tablet titles the first section with the member's full name, where the phone says
    // "Boards".
    QCOMPARE(personal.title, u"Alice Able"_s);
    QVERIFY(!personal.organization); // the member's header
    // Only the two open personal boards are counted.
    QCOMPARE(personal.countText, u"2 boards"_s);
    QVERIFY(personal.canAdd);
    const PNPBoardSectionsModel::Section zeta = screen->sections()->sections().at(2);
    QCOMPARE(zeta.organization, m_zeta);
    // The picture text for "Zeta" is "Z".
    QCOMPARE(zeta.pictureText, u"Z"_s);
    QVERIFY(!zeta.canAdd);
    QCOMPARE(zeta.emptyText, u"No boards"_s);

    // The inline form starts with the section's default visibility and offers only permitted ones, each
    // with its description and coloured picture, the current one checked.
    screen->beginAddingBoard(1);
    // The form belongs to section 1, which is Acme.
    PNPAddBoardView *form = screen->currentAddBoardView();
    QVERIFY(form);
    QCOMPARE(form->section(), 1);
    QCOMPARE(form->organization(), m_acme);
    QVERIFY(screen->sections()->sections().at(1).adding);
    // Acme's default for a new board is organization visibility.
    QCOMPARE(form->visibility(), int(PNPBoard::visibilityOrg()));
    QCOMPARE(
        form->visibilityText(), PNPBoard::humanReadableShortStringForVisibility(PNPBoard::visibilityOrg()));
    QCOMPARE(form->visibilityMark(), PNPBoardPresentation::OrgMark);
    const QList<PNPChoiceListModel::Row> rows = form->visibilityRows();
    QCOMPARE(rows.size(), 2); // only admins of Acme may make public boards there
    for (const PNPChoiceListModel::Row &row : rows) {
        // Each row is matched to a level by its title, then its subtitle and check mark are
        // compared against that level. At first only the organization row is checked.
        const quint32 level
            = row.title == PNPBoard::humanReadableLongStringForVisibility(PNPBoard::visibilityOrg())
            ? PNPBoard::visibilityOrg()
            : PNPBoard::visibilityPrivate();
        QCOMPARE(row.title, PNPBoard::humanReadableLongStringForVisibility(level));
        QCOMPARE(row.subtitle, PNPBoard::humanReadableDescriptionForVisibility(level));
        QVERIFY(!row.imageName.isEmpty());
        QCOMPARE(row.checked, level == PNPBoard::visibilityOrg());
    }
    // The single unchecked row is the private one.
    const int privateRow = int(std::find_if(rows.begin(), rows.end(), [](const PNPChoiceListModel::Row &row) {
        return !row.checked;
    }) - rows.begin());
    form->selectVisibilityRow(privateRow);
    QCOMPARE(form->visibility(), int(PNPBoard::visibilityPrivate()));
    QCOMPARE(form->visibilityMark(), PNPBoardPresentation::PrivateMark);
    // An index past the two rows leaves the choice unchanged.
    form->selectVisibilityRow(2); // no such row
    QCOMPARE(form->visibility(), int(PNPBoard::visibilityPrivate()));
    screen->beginAddingBoard(2); // not allowed in Zeta: the form stays where it is
    QCOMPARE(screen->currentAddBoardView(), form);
    screen->closeAddBoardView();
    QVERIFY(!screen->currentAddBoardView());
    // Closing clears the section's adding flag along with the form.
    QVERIFY(!screen->sections()->sections().at(1).adding);
}

void TestScreensBoards::tabletAddBoardForm_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("formStays");
    // Every ending closes the form except a tap outside while the visibility chooser shows, which
    // leaves the form in place.
    QTest::newRow("return with a blank name") << u"blank return"_s << false;
    QTest::newRow("cancel") << u"cancel"_s << false;
    QTest::newRow("the field gives the keyboard up") << u"editing ends"_s << false;
    QTest::newRow("a tap outside") << u"tap outside"_s << false;
    QTest::newRow("a tap outside while a popover shows") << u"tap outside popover"_s << true;
    QTest::newRow("a board opens over the list") << u"board opens"_s << false;
}

void TestScreensBoards::tabletAddBoardForm()
{
    QFETCH(QString, ending);
    QFETCH(bool, formStays);
    launch(PNPDeviceProfile::Idiom::Tablet);
    auto *screen = new PNPMemberBoardsPadViewController;
    screen->setMember(m_alice);
    show(screen);
    screen->beginAddingBoard(0);
    // Held through a QPointer because a closed form is deleted later, not at once. The QTRY below
    // waits for the pointer to become null.
    QPointer<PNPAddBoardView> form = screen->currentAddBoardView();
    QVERIFY(form);
    form->setEditing(true);
    form->setBoardName(u"   "_s);
    if (ending == u"blank return") {
        form->returnPressed(); // gives the keyboard up, and ending editing closes the form
    } else if (ending == u"cancel") {
        form->cancel();
    } else if (ending == u"editing ends") {
        form->setEditing(false);
    } else if (ending.startsWith(u"tap outside")) {
        if (ending.endsWith(u"popover"))
            screen->showAddBoardVisibilityChooser(100, 100);
        screen->didTapOutsideAddBoardView();
    } else {
        // Opening a board from the list also ends the form.
        screen->selectBoard(0, 0);
    }
    QCOMPARE(screen->currentAddBoardView() == form, formStays);
    QCOMPARE(screen->sections()->sections().at(0).adding, formStays);
    QTRY_VERIFY(formStays || !form); // a closed form goes
    // A blank name never starts adding, whichever way the form ends.
    QVERIFY(!form || !form->isAdding());
}

void TestScreensBoards::tabletAddBoardFormAdds()
{
    launch(PNPDeviceProfile::Idiom::Tablet);
    auto *screen = new PNPMemberBoardsPadViewController;
    screen->setMember(m_alice);
    show(screen);
    screen->beginAddingBoard(1);
    PNPAddBoardView *form = screen->currentAddBoardView();
    form->setEditing(true);

    // The visibility button's popover: one 72-point row per permitted visibility; a choice closes it.
    form->didTapVisibilityButton(100, 100);
    auto *chooser = qobject_cast<PNPChoiceListViewController *>(
        m_environment->presenter()->topNavigationController()->topViewController());
    QVERIFY(chooser);
    QCOMPARE(chooser->title(), u"Visibility"_s);
    const auto titles = [](const QList<PNPChoiceListModel::Row> &rows) {
        return PNPCollections::mapUsingBlock(
            rows, [](const PNPChoiceListModel::Row &row) { return row.title; });
    };
    QCOMPARE(titles(chooser->rows()->rows()), titles(form->visibilityRows()));
    // 320 wide and 72 per row: two permitted visibilities give a height of 144.
    QCOMPARE(chooser->preferredContentSize(), QSizeF(320, 2 * 72));
    const QString privateTitle
        = PNPBoard::humanReadableLongStringForVisibility(PNPBoard::visibilityPrivate());
    // The private row is found by title rather than by position.
    chooser->didSelectRow(
        int(std::find_if(chooser->rows()->rows().cbegin(), chooser->rows()->rows().cend(),
                [&](const PNPChoiceListModel::Row &row) { return row.title == privateTitle; })
            - chooser->rows()->rows().cbegin()));
    QCOMPARE(form->visibility(), int(PNPBoard::visibilityPrivate()));
    // Making a choice dismisses the popover, leaving the screen's own navigation controller on
    // top.
    QCOMPARE(m_environment->presenter()->topNavigationController(), screen->navigationController());

    // Return with a name: the name shows read-only beside the spinner, the button goes, and the board sent
    // has the form's organization and visibility.
    form->setBoardName(u"  Plans "_s);
    QVERIFY(form->isVisibilityButtonShown());
    QVERIFY(!form->isSpinnerShown());
    QVERIFY(!form->isNameReadOnly());
    const qsizetype before = PNPBoard::findAll().size();
    // Return trims the name and inserts the board at once, before any reply, so the board count
    // rises by one.
    form->returnPressed();
    QVERIFY(form->isAdding());
    QVERIFY(form->isSpinnerShown());
    QVERIFY(form->isNameReadOnly());
    QVERIFY(!form->isVisibilityButtonShown());
    QCOMPARE(form->boardName(), u"Plans"_s);
    QCOMPARE(PNPBoard::findAll().size(), before + 1);
    PNPBoard *sent = PNPBoard::findAll().last();
    QCOMPARE(sent->name(), u"Plans"_s);
    QCOMPARE(sent->organization(), m_acme);
    QCOMPARE(int(sent->visibilityPermissionLevel()), int(PNPBoard::visibilityPrivate()));
    // While it is sent the form neither edits nor closes when the keyboard goes.
    form->setBoardName(u"Other"_s);
    form->setEditing(false);
    QCOMPARE(form->boardName(), u"Plans"_s);
    QCOMPARE(screen->currentAddBoardView(), form);
    // While a board is being sent, another section cannot take the form.
    screen->beginAddingBoard(0);
    QCOMPARE(screen->currentAddBoardView(), form);

    // Nothing listens on the site: the form closes, the unsent board goes and the failure shows.
    QTRY_VERIFY(!screen->currentAddBoardView());
    QCOMPARE(PNPBoard::findAll().size(), before);
    QCOMPARE(m_environment->alerts()->alertTitle(), u"Whoops!"_s);
    // Once the form is gone, Acme can take a new board again.
    QVERIFY(screen->sections()->sections().at(1).canAdd);
}

void TestScreensBoards::unreadBadge()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Notifications n0 to n2 are a minute apart. Only n1 is read, so two are unread.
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
    // The badge follows the notifications' current state on the same screen, with no reload.
    for (PNPAction *notification : m_alice->notifications())
        notification->setUnread(false);
    QCOMPARE(screen->notificationsBadge(), QString());
}

void TestScreensBoards::createBoardFailureRemovesTheBoard()
{
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    // The phone creates boards in a separate form on the top navigation controller, not the
    // tablet's inline one.
    screen->showNewBoardViewWithOrganization(m_acme);
    auto *form = qobject_cast<PNPCreateBoardViewController *>(
        m_environment->presenter()->topNavigationController()->topViewController());
    QVERIFY(form);
    QCOMPARE(form->title(), u"New Board"_s);
    QCOMPARE(form->organizationName(), u"Acme"_s);
    QCOMPARE(form->visibility(), int(PNPBoard::visibilityOrg()));
    form->setName(u"   "_s);
    const qsizetype before = PNPBoard::findAll().size();
    form->nameFieldReturnPressed(); // Return creates only once a name is typed
    QVERIFY(!form->isCreating());
    // create() accepts the blank name and at once inserts a board named "New Board".
    form->create();
    QVERIFY(form->isCreating());
    QCOMPARE(PNPBoard::findAll().size(), before + 1);
    QCOMPARE(PNPBoard::findAll().last()->name(), u"New Board"_s); // a blank name makes "New Board"
    // Nothing listens on the site: the request fails, the unsent board goes and the failure shows.
    QTRY_VERIFY(!form->isCreating());
    // The failed request removes the board again, back to the count from before.
    QCOMPARE(PNPBoard::findAll().size(), before);
    QVERIFY(form->isErrorViewShown());
}

void TestScreensBoards::createdBoardJoinsTheMemberAndOpens()
{
    auto *screen = show(new PNPMemberBoardsViewController(m_alice));
    // The board is built locally and passed to the delegate callback as if a create form had made
    // it; the form argument is null.
    PNPBoard *created = PNPBoard::boardWithName(u"Fresh"_s, nullptr, PNPBoard::visibilityPrivate());
    created->setIdentifier(u"b-fresh"_s);
    screen->createBoardViewControllerDidCreateBoard(nullptr, created);
    QVERIFY(m_alice->boards().contains(created));
    // "Fresh" sorts before "groceries" ignoring case, so it leads the personal section.
    QCOMPARE(names(screen->boardsForSection(0)), QStringList({ u"Fresh"_s, u"groceries"_s, u"Roadmap"_s }));
    auto *opened
        = qobject_cast<PNPBoardViewController *>(screen->navigationController()->topViewController());
    QVERIFY(opened);
    QCOMPARE(opened->board(), created);
}

void TestScreensBoards::pushPayload_data()
{
    QTest::addColumn<QVariantMap>("payload");
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("card");
    // The unknown board has no stored name, so an empty name is expected for its screen.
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
    // Without an idBoard, the notifications open. With one, a board screen is pushed even when the
    // board is not stored, and an idCard also opens that card on it.
    screen->dealWithRemoteNotification(payload);
    auto *opened
        = qobject_cast<PNPBoardViewController *>(screen->navigationController()->topViewController());
    if (!payload.contains(u"idBoard"_s)) {
        QVERIFY(!opened);
        QVERIFY(screen->notificationsViewController()); // the notifications show instead
        return;
    }
    QVERIFY(opened);
    QCOMPARE(opened->board()->identifier(), payload.value(u"idBoard"_s).toString());
    QCOMPARE(opened->boardName(), board);
    // The card screen appears after the board screen, so it is awaited.
    QTRY_COMPARE(opened->currentCardController() != nullptr, card);
    if (card) {
        QCOMPARE(
            opened->currentCardController()->card()->identifier(), payload.value(u"idCard"_s).toString());
        // The opened card belongs to the opened board.
        QCOMPARE(opened->currentCardController()->card()->board(), opened->board());
    }
}

void TestScreensBoards::tabletPushWhileShownLoadsNotifications_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("requests");
    // A push loads notifications only while the boards screen is on top and online, as one request
    // for that screen.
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
    // Opening a board covers the boards screen.
    if (!shown)
        screen->selectBoard(0, 0);
    m_environment->network().set(true, online);
    // The push goes through the shared app events rather than to the screen directly.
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
        // Each board is viewed one second after the previous, making Viewed 6 the newest. It is
        // the board open now, so it is left out of the recent list.
        board->setDateLastViewed(now.addSecs(i));
        viewed.append(board);
    }
    PNPBoardsMenuViewController menu(m_alice, viewed.last());
    QAbstractItemModelTester tester(menu.rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList recent;
    const QList<PNPBoardRowsModel::Row> &rows = menu.rows()->rows();
    QCOMPARE(rows.first().title, u"Recent Boards"_s);
    QCOMPARE(rows.first().height, PNPBoardsMenuViewController::headerHeight);
    // Recent boards are the run of board rows after the first header, stopping at the next header.
    for (qsizetype i = 1; i < rows.size() && rows.at(i).kind == PNPBoardRowsModel::BoardRow; ++i)
        recent.append(rows.at(i).title);
    // At most five, newest first, never the board open now.
    QCOMPARE(
        recent, QStringList({ u"Viewed 5"_s, u"Viewed 4"_s, u"Viewed 3"_s, u"Viewed 2"_s, u"Viewed 1"_s }));
    // Zeta has no boards: no header for it.
    QCOMPARE(rowTitles(menu.rows(), PNPBoardRowsModel::HeaderRow),
        QStringList({ u"Recent Boards"_s, u"Boards"_s, u"Acme"_s }));

    // "ROB" matches "Rōbots" ignoring case and accent. The recent section and the personal header
    // drop out, leaving Acme's header as row 0.
    menu.setSearchText(u"ROB"_s);
    QCOMPARE(rowTitles(menu.rows(), PNPBoardRowsModel::HeaderRow), QStringList({ u"Acme"_s }));
    QCOMPARE(rowTitles(menu.rows(), PNPBoardRowsModel::BoardRow), QStringList({ u"Rōbots"_s }));
    PNPBoard *chosen = nullptr;
    connect(&menu, &PNPBoardsMenuViewController::boardSelected, this,
        [&chosen](PNPBoard *board) { chosen = board; });
    menu.selectRow(0); // a header: nothing
    QVERIFY(!chosen);
    // Row 1 is the board under Acme's header, and selecting it emits boardSelected with that
    // board.
    menu.selectRow(1);
    QVERIFY(chosen);
    QCOMPARE(chosen->name(), u"Rōbots"_s);
}

void TestScreensBoards::thumbnailPlaceholderColumns()
{
    PNPBoard *board = m_alice->openBoards().first();
    // Without a local copy, the thumbnail falls back to three placeholder fractions.
    QVERIFY(!board->isCachedLocally());
    QCOMPARE(PNPBoardPresentation::thumbnailColumns(board), QList<double>({ 0.2, 0.5, 0.8 }));
    QCOMPARE(PNPBoardPresentation::visibilityMark(board), PNPBoardPresentation::NoMark);
    board->setVisibilityPermissionLevel(PNPBoard::visibilityPublic());
    // The mark follows the board's visibility level.
    QCOMPARE(PNPBoardPresentation::visibilityMark(board), PNPBoardPresentation::PublicMark);
}

void TestScreensBoards::thumbnailColumnLayout_data()
{
    using Column = PNPBoardPresentation::ThumbnailColumn;
    QTest::addColumn<QList<double>>("fractions");
    QTest::addColumn<bool>("placeholder");
    // Worked for the placeholder row: x starts at 11 and steps by 73 (11, 84, 157). Heights are
    // 137 times the fraction rounded down: 0.2 → 27.4 → 27, 0.5 → 68.5 → 68, 0.8 → 109.6 → 109.
    // Placeholders are drawn at 0.5 opacity.
    QTest::addColumn<QList<Column>>("expected");

    // The area above the title is 256 × 148: a pitch of floor(234 / 3.2) = 73, columns 62 wide, heights
    // from 137 points.
    QTest::newRow("placeholders, half opaque")
        << QList<double> { 0.2, 0.5, 0.8 } << true
        << QList<Column> { { QRectF(11, 11, 62, 27), 0.5 }, { QRectF(84, 11, 62, 68), 0.5 },
               { QRectF(157, 11, 62, 109), 0.5 } };
    // Real columns are 0.9 opaque. Heights are 137, 13.7 → 13, 75.35 → 75 and 41.1 → 41. The
    // fourth column spans 230 to 292, past the 256 edge, so its opacity drops to 0.4 of that.
    QTest::newRow("four lists: the fourth fades past the edge")
        << QList<double> { 1, 0.1, 0.55, 0.3 } << false
        << QList<Column> { { QRectF(11, 11, 62, 137), 0.9 }, { QRectF(84, 11, 62, 13), 0.9 },
               { QRectF(157, 11, 62, 75), 0.9 }, { QRectF(230, 11, 62, 41), 0.9 * 0.4 } };
    // No lists give no columns.
    QTest::newRow("a board without lists") << QList<double> {} << false << QList<Column> {};
}

void TestScreensBoards::thumbnailColumnLayout()
{
    QFETCH(QList<double>, fractions);
    QFETCH(bool, placeholder);
    QFETCH(QList<PNPBoardPresentation::ThumbnailColumn>, expected);
    const auto columns = PNPBoardPresentation::thumbnailColumnLayout(fractions, placeholder);
    // Sizes are compared first so a short result fails before indexing past its end.
    QCOMPARE(columns.size(), expected.size());
    for (qsizetype j = 0; j < columns.size(); ++j) {
        QCOMPARE(columns.at(j).frame, expected.at(j).frame);
        QCOMPARE(columns.at(j).opacity, expected.at(j).opacity);
    }
}

void TestScreensBoards::actionRowsAndLinks()
{
    PNPBoard *board = m_alice->openBoards().first();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // a0 is now, a1 a minute back and a2 two minutes back.
    for (int i = 0; i < 3; ++i) {
        PNPAction *action = PNPAction::insertNew();
        action->setIdentifier(u"a%1"_s.arg(i));
        action->setType(u"commentCard"_s);
        action->setDate(now.addSecs(-60 * i));
        action->setBoardId(board->identifier());
        action->setMemberCreator(m_alice);
        board->addActionsObject(action);
    }
    // The submodel dates mark the stored contiguous range, from two minutes ago to one minute ago.
    PNPModelWithSubmodels history(board);
    history.setDateNewestSubmodel(now.addSecs(-60));
    history.setDateOldestSubmodel(now.addSecs(-120));
    QVERIFY(board->save());

    BoardActivityScreen activity(board);
    QAbstractItemModelTester tester(
        activity.submodelRows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Only the stored contiguous history shows: the newest action lies outside the known range.
    QCOMPARE(activity.submodels().size(), 2);
    // a0 is newer than the range, so row 0 is a1. Only rows 0 and 1 exist, and asking for row 2
    // throws.
    QCOMPARE(activity.actionForRow(0)->identifier(), u"a1"_s);
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, activity.actionForRow(2));
    // A row's sentence text is filled in from the action.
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
