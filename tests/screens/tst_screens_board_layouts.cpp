// The board's two layouts without a service, from a board in the store: the phone's metrics by zoom level
// and orientation, its paging and zoom, what its taps do and what each level allows; the tablet's
// popovers; and how both follow a push that opened the application.
#include "BoardAdminEnvironment.h"
#include "BoardContents.h"
#include "FixedTextMeasurer.h"
#include "PNPAction.h"
#include "PNPAlertQueue.h"
#include "PNPAppEvents.h"
#include "PNPBoard.h"
#include "PNPBoardArchivePhoneViewController.h"
#include "PNPBoardColumns.h"
#include "PNPBoardHeaderLayout.h"
#include "PNPBoardMembersModel.h"
#include "PNPBoardMembership.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPhoneCardFrames.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPBoardSidebar.h"
#include "PNPCard.h"
#include "PNPCardViewController.h"
#include "PNPIcons.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPPresentation.h"
#include "PNPPushRegistration.h"
#include "PNPReasonableNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Idiom = PNPDeviceProfile::Idiom;

// Each private slot is a Qt Test case, and each slot ending in _data feeds rows to the slot of the
// same name, which QTest then runs once per row. Every case calls start() first to get a fresh
// environment and signed-in board. Most cases then call addFourLists() and show(), and drive the
// board controller through m_screen, phone() or pad().
class TestScreensBoardLayouts : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and after each data row. It drops the screen
    // pointer before destroying the environment that owns the screen.
    void cleanup();

    void phoneMetrics_data();
    void phoneMetrics();
    void pagesAndCurrentPage_data();
    void pagesAndCurrentPage();
    void zoomingOutKeepsTheCentre();
    void scrollingToAList_data();
    void scrollingToAList();
    void taps_data();
    void taps();
    void theCentredColumnIsKeptWhenListsChange_data();
    void theCentredColumnIsKeptWhenListsChange();
    void rotatingHidesTheHeaderAndStopsPagingAndAddingCards();
    void addingACardZoomsInAndHidesTheHeaderUntilNoColumnAdds();
    void pagingPausesWhileDragging();
    void sidebarCover();
    void addMembersAlerts_data();
    void addMembersAlerts();
    void onePopoverAtATime();
    void popoverFollowsItsControlAfterRotation();
    void pushOpenedTheApplication_data();
    void pushOpenedTheApplication();
    void arrowKeysMoveTheFocus_data();
    void arrowKeysMoveTheFocus();
    void enterOpensTheFocusedCardAndEscapeClosesWhatIsOnTop();
    void shiftWheelScrollsSideways_data();
    void shiftWheelScrollsSideways();
    void cardFrames_data();
    void cardFrames();
    void cardScreenGrowsFromItsTileAndShrinksBack_data();
    void cardScreenGrowsFromItsTileAndShrinksBack();
    void cardAskedForBeforeTheBoardShowsGrowsFromItsTile();
    void memberPopoverFollowsItsMember_data();
    void memberPopoverFollowsItsMember();
    void notificationBadges_data();
    void notificationBadges();

private:
    // online is passed through to makeBoardAdminEnvironment. It defaults to false, which most
    // cases use.
    void start(Idiom idiom, bool online = false);
    // Forwards to BoardContents with m_board, so start() must have run first. pos orders the lists
    // on the board.
    PNPList *addList(const QString &name, double pos) { return BoardContents::addList(m_board, name, pos); }
    PNPCard *addCard(PNPList *list, const QString &name, double pos)
    {
        return BoardContents::addCard(m_board, list, name, pos);
    }
    // Four lists A–D with a card each ("a" … "d").
    void addFourLists();
    // Needs start() first. It builds the phone or tablet controller to match the device's idiom,
    // so which of phone() and pad() is non-null depends on start's idiom.
    void show();
    // qobject_cast returns nullptr when the screen is the tablet controller. Only cases started
    // with Idiom::Phone may dereference this.
    PNPBoardPhoneViewController *phone() const
    {
        return qobject_cast<PNPBoardPhoneViewController *>(m_screen);
    }
    // Returns nullptr on the phone layout. This is why pushOpenedTheApplication checks the popover
    // only when tablet is set.
    PNPBoardPadViewController *pad() const { return qobject_cast<PNPBoardPadViewController *>(m_screen); }
    // The navigation controller presented over the board's own one, or nullptr when nothing is.
    // Cases wait on this to see the member manager, the archive or the card screen come and go.
    PNPNavigationController *presented() const
    {
        return m_environment->presenter()->presentedNavigationController(m_screen->navigationController());
    }

    // Returns nullptr while no card screen is open. Otherwise it returns the presentation of the
    // card screen's navigation controller, which holds the collapsed frame and scale the growth
    // tests check.
    PNPPresentation *cardPresentation() const
    {
        PNPCardViewController *cardScreen = m_screen->currentCardController();
        return cardScreen ? cardScreen->cardScreen()->navigationController()->presentation() : nullptr;
    }

    // Reset by start() and cleanup(). Each reset comes after m_screen is cleared, so no pointer
    // into the old environment survives it.
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    // Passed by address into every environment. As a member of the test object it outlives each
    // environment it is given to.
    FixedTextMeasurer m_measurer;
    // Set from the signed-in result in start(). Used as the viewer for new controllers and as the
    // owner of notifications.
    PNPMember *m_alice = nullptr;
    PNPBoard *m_board = nullptr;
    PNPBoardViewController *m_screen = nullptr; // belongs to the window's container
};

// Builds a new admin environment with the given idiom and connectivity. It also records the
// signed-in member and board that the helpers and cases use.
void TestScreensBoardLayouts::start(Idiom idiom, bool online)
{
    // The old screen and environment go first, so calling start() when one already exists leaves
    // nothing from the previous one.
    m_screen = nullptr;
    m_environment.reset();
    BoardContents::SignedInBoard signedIn;
    // Fills signedIn with the member and board it created.
    m_environment = makeBoardAdminEnvironment(idiom, online, &m_measurer, signedIn);
    // In a helper, a failing QVERIFY only returns from start(); the test is already marked as
    // failed.
    QVERIFY(signedIn.alice);
    m_alice = signedIn.alice;
    m_board = signedIn.board;
}

void TestScreensBoardLayouts::cleanup()
{
    m_screen = nullptr;
    m_environment.reset();
}

void TestScreensBoardLayouts::addFourLists()
{
    // i runs 1 to 4, which puts the lists at 16384, 32768, 49152 and 65536, in the order A–D. Each
    // card sits at 16384 within its own list.
    int i = 0;
    for (const QString &name : { u"A"_s, u"B"_s, u"C"_s, u"D"_s }) {
        ++i;
        addCard(addList(name, 16384.0 * i), name.toLower(), 16384);
    }
}

// Saves the board, creates the controller for the device, makes it the window's root and waits for
// the first load to end.
void TestScreensBoardLayouts::show()
{
    // Saved before the controller is built, so the controller starts from the stored board.
    m_board->save();
    // The device profile decides the layout, so the same case code covers both idioms.
    if (m_environment->screens()->device()->isTablet())
        m_screen = new PNPBoardPadViewController(m_board, m_alice);
    else
        m_screen = new PNPBoardPhoneViewController(m_board, m_alice);
    // Putting the screen under a navigation controller as the window's root is what shows it.
    // presented() is measured against this navigation controller.
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(m_screen));
    QTRY_VERIFY(!m_screen->isReloading()); // online, the load fails at once: nothing listens there
}

void TestScreensBoardLayouts::phoneMetrics_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("zoomedOut");
    // The order below follows QMarginsF's constructor.
    QTest::addColumn<QMarginsF>("padding"); // left, top, right, bottom
    QTest::addColumn<QRectF>("scrollViewFrame"); // below the header, when it shows
    QTest::addColumn<qreal>("boundsWidth");
    QTest::addColumn<qreal>("scrollInset");
    QTest::addColumn<qreal>("decay");

    // A 320 × 568 phone: the column is 256 wide either way; zoomed in the area is one column's pitch.
    QTest::newRow("portrait, zoomed out") << false << true << QMarginsF(22, 22, 22, 22)
                                          << QRectF(0, 0, 320, 568) << 320 / 0.6 << 0.0 << 1.0 / 6;
    // Zoomed in, the frame is inset 21 points on both sides: 320 − 2 × 21 = 278, the page pitch.
    // The bounds equal the frame at scale 1.
    QTest::newRow("portrait, zoomed in") << false << false << QMarginsF(11, 22, 11, 22)
                                         << QRectF(21, 0, 278, 568) << 278.0 << 30.0 << 1.0 / 12;
    // No header in landscape, and room for the status bar above the columns.
    QTest::newRow("landscape, zoomed out")
        << true << true << QMarginsF(22, 42, 22, 22) << QRectF(0, 0, 568, 320) << 568 / 0.6 << 0.0 << 1.0 / 6;
    // The landscape frame is 568 − 2 × 21 = 526 wide. Zoomed out, the bounds are 568 / 0.6 ≈ 946.7
    // wide.
    QTest::newRow("landscape, zoomed in")
        << true << false << QMarginsF(11, 42, 11, 22) << QRectF(21, 0, 526, 320) << 526.0 << 30.0 << 1.0 / 12;
}

void TestScreensBoardLayouts::phoneMetrics()
{
    QFETCH(bool, landscape);
    QFETCH(bool, zoomedOut);
    QFETCH(QMarginsF, padding);
    QFETCH(QRectF, scrollViewFrame);
    QFETCH(qreal, boundsWidth);
    QFETCH(qreal, scrollInset);
    QFETCH(qreal, decay);

    start(Idiom::Phone);
    addFourLists();
    show();
    // setZoomedOut below is always applied, so every row also checks the state it sets, including
    // a redundant zoom-out.
    QVERIFY(phone()->isZoomedOut()); // the screen starts with the overview
    // The rotation happens before the zoom is chosen, so each row measures the final orientation.
    if (landscape)
        m_environment->screens()->device()->rotate();
    phone()->setZoomedOut(zoomedOut);

    QCOMPARE(m_screen->listWidth(), 256.0);
    QCOMPARE(m_screen->padding(), padding);
    // Only the portrait rows have a header, so only their expected frame is pushed down by its
    // height.
    const qreal headerHeight = landscape ? 0 : m_screen->header()->height();
    scrollViewFrame.adjust(0, headerHeight, 0, 0);
    QCOMPARE(phone()->scrollViewFrame(), scrollViewFrame);
    // The column area's bounds are the frame size divided by the zoom scale. In portrait, zoomed
    // out, the width is 320 / 0.6 ≈ 533.3.
    QCOMPARE(phone()->columnAreaBounds(), scrollViewFrame.size() / (zoomedOut ? 0.6 : 1));
    QCOMPARE(phone()->columnAreaBounds().width(), boundsWidth);
    QCOMPARE(m_screen->visibleWidth(), boundsWidth);
    QCOMPARE(m_screen->cardFrameScrollInsetX(), scrollInset);
    QCOMPARE(m_screen->horizontalAutoscrollDecay(), decay);
    QCOMPARE(m_screen->maxListNameHeight(), 50.0);
    QCOMPARE(m_screen->header()->titleButtonIconWidth(), 30.0);
    // Zoomed in, the area takes touches below the header across the whole screen.
    QCOMPARE(phone()->hitFrameInSuperview(),
        zoomedOut ? QRectF()
                  : QRectF(0, scrollViewFrame.top(), landscape ? 568 : 320, scrollViewFrame.height()));
    if (!landscape && !zoomedOut) // one page holds one column with 11 points on either side
        QCOMPARE(m_screen->frameForListViewAtIndex(1).left() - 278, 11.0);
}

void TestScreensBoardLayouts::pagesAndCurrentPage_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<qreal>("offset");
    QTest::addColumn<qreal>("nearestPage");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("currentPage");
    QTest::addColumn<bool>("plus");

    // Four columns: 11 + 4 × 278 − 22 + 11 = 1112 points, one more page online for adding a list.
    QTest::newRow("first page") << false << 0.0 << 0.0 << 4 << 0 << false;
    // 138 is short of half a page (139), so the offset snaps back to page 0.
    QTest::newRow("short of half a page") << false << 138.0 << 0.0 << 4 << 0 << false;
    // 140 passes the midpoint of 139, so the nearest page is the second one, at 278.
    QTest::newRow("past half a page") << false << 140.0 << 278.0 << 4 << 1 << false;
    // Offline there is no page at 1112, so the nearest page stays at the last column's, 3 × 278 =
    // 834. currentPage still reads 4 at this offset.
    QTest::newRow("past the last column") << false << 1000.0 << 834.0 << 4 << 4 << false;
    // Online, a fifth page at 4 × 278 = 1112 holds the add-list column, and the indicator shows a
    // plus for it.
    QTest::newRow("the add-list page") << true << 1112.0 << 1112.0 << 5 << 4 << true;
}

void TestScreensBoardLayouts::pagesAndCurrentPage()
{
    QFETCH(bool, online);
    QFETCH(qreal, offset);
    QFETCH(qreal, nearestPage);
    QFETCH(int, pages);
    QFETCH(int, currentPage);
    QFETCH(bool, plus);

    start(Idiom::Phone, online);
    addFourLists();
    show();
    phone()->setZoomedOut(false);
    QVERIFY(phone()->isPaging());
    QCOMPARE(phone()->pageControlOpacity(), 1.0);
    // The offset is set raw, with no snapping. nearestPageToContentOffset is asked separately for
    // where paging would settle.
    m_screen->setColumnAreaOffset(offset);
    QCOMPARE(phone()->nearestPageToContentOffset(offset), nearestPage);
    QCOMPARE(phone()->numberOfPages(), pages);
    QCOMPARE(phone()->currentPage(), currentPage);
    QCOMPARE(phone()->lastPageShowsPlus(), plus);

    // The overview neither pages nor shows the indicator, and offers no list to add.
    phone()->setZoomedOut(true);
    QVERIFY(!phone()->isPaging());
    QCOMPARE(phone()->pageControlOpacity(), 0.0);
    QVERIFY(!m_screen->canAddLists());
}

void TestScreensBoardLayouts::zoomingOutKeepsTheCentre()
{
    start(Idiom::Phone);
    addFourLists();
    show();
    phone()->setZoomedOut(false);
    // The zoomed-out visible width is 320 / 0.6 ≈ 533.3, so the offset keeping 695 centred is 695
    // − 266.7 ≈ 428.3.
    m_screen->setColumnAreaOffset(556); // the third column's page: its centre is at 695
    phone()->setZoomedOut(true);
    QCOMPARE(m_screen->columnAreaOffset() + phone()->columnAreaBounds().width() / 2, 695.0);
    // The glyph shows what the title button would do next: zoom in from the overview, zoom out
    // from a page.
    QCOMPARE(phone()->titleButtonGlyph(), PNPIcons::glyph(u"zoomInIcon"_s));
    phone()->setZoomedOut(false);
    QCOMPARE(phone()->titleButtonGlyph(), PNPIcons::glyph(u"zoomOutIcon"_s));
}

void TestScreensBoardLayouts::scrollingToAList_data()
{
    QTest::addColumn<bool>("zoomedOut");
    QTest::addColumn<int>("index");
    QTest::addColumn<qreal>("offset");

    // Zoomed in, a list's offset is its index times the 278-point page, here 2 × 278.
    QTest::newRow("zoomed in: the list's page") << false << 2 << 556.0;
    // Zoomed out the column is centred, within the content (22 + 4 × 278 − 22 + 22 = 1134 wide).
    QTest::newRow("zoomed out, first") << true << 0 << 0.0;
    // The third column's centre in the content is 2 × 278 − 22 + 22 + 128 = 684. Taking away half
    // the visible width (320 / 1.2 ≈ 266.7) gives about 417.3.
    QTest::newRow("zoomed out, third") << true << 2 << 278.0 * 2 - 22 + 22 + 128 - 320 / 1.2;
    // Centring the last column would run past the end, so the offset is clamped to 1134 − 533.3 ≈
    // 600.7.
    QTest::newRow("zoomed out, last") << true << 3 << 1134 - 320 / 0.6;
}

void TestScreensBoardLayouts::scrollingToAList()
{
    QFETCH(bool, zoomedOut);
    QFETCH(int, index);
    QFETCH(qreal, offset);

    start(Idiom::Phone);
    addFourLists();
    show();
    phone()->setZoomedOut(zoomedOut);
    m_screen->scrollToList(m_screen->columns()->listsAndListPlaceholders().at(index).list, false);
    // A tolerance is used because the zoomed-out offsets come from division and are not whole
    // numbers.
    QVERIFY(qAbs(m_screen->columnAreaOffset() - offset) < 1e-9);
}

void TestScreensBoardLayouts::taps_data()
{
    QTest::addColumn<QString>("tap");
    QTest::addColumn<bool>("zoomedOutBefore");
    QTest::addColumn<bool>("zoomedOutAfter");
    QTest::addColumn<qreal>("offsetAfter");

    // Tapping the title in the overview zooms in and lands on page 0.
    QTest::newRow("title, zoomed out") << u"title"_s << true << false << 0.0;
    // Zooming out keeps the centre of the first page, even left of the content: the view keeps it within.
    QTest::newRow("title, zoomed in") << u"title"_s << false << true << 139 - 320 / 1.2;
    // In the overview a tap on the third column's place brings that column to the screen.
    QTest::newRow("background, zoomed out") << u"background"_s << true << false << 556.0;
    QTest::newRow("background, zoomed in") << u"background"_s << false << true << 139 - 320 / 1.2;
    // A tap on a list's name zooms in on that list only from the overview. Zoomed in, it changes
    // neither zoom nor offset.
    QTest::newRow("list name, zoomed out") << u"name"_s << true << false << 556.0;
    QTest::newRow("list name, zoomed in") << u"name"_s << false << false << 0.0;
    // The third list's zoom-in control zooms onto that list's page, 2 × 278.
    QTest::newRow("zoom-in control") << u"control"_s << true << false << 556.0;
}

void TestScreensBoardLayouts::taps()
{
    QFETCH(QString, tap);
    QFETCH(bool, zoomedOutBefore);
    QFETCH(bool, zoomedOutAfter);
    QFETCH(qreal, offsetAfter);

    start(Idiom::Phone);
    addFourLists();
    show();
    phone()->setZoomedOut(zoomedOutBefore);
    // Every tap row aims at this list, so each row that ends on a page ends at 556.
    PNPListView *third = m_screen->columns()->listViews().at(2);
    if (tap == u"title"_s)
        m_screen->didTapBoardTitle();
    else if (tap == u"background"_s)
        m_screen->didTapBackground(m_screen->frameForListViewAtIndex(2).center().x());
    else if (tap == u"name"_s)
        third->didTapListName();
    else
        phone()->didTapListZoomInButton(third, 40);
    QCOMPARE(phone()->isZoomedOut(), zoomedOutAfter);
    QVERIFY(qAbs(m_screen->columnAreaOffset() - offsetAfter) < 1e-9);
}

void TestScreensBoardLayouts::theCentredColumnIsKeptWhenListsChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<qreal>("offsetAfter");

    // With A removed, C moves from index 2 to index 1, so the offset follows it to 278.
    QTest::newRow("a list before it goes") << u"remove A"_s << 278.0;
    // The new list at position 1 sorts before A at 16384. C moves to index 3, at 3 × 278 = 834.
    QTest::newRow("a list comes before it") << u"add before"_s << 834.0;
    // D comes after C, so removing it leaves C and the offset at 556.
    QTest::newRow("a list after it goes") << u"remove D"_s << 556.0;
}

void TestScreensBoardLayouts::theCentredColumnIsKeptWhenListsChange()
{
    QFETCH(QString, change);
    QFETCH(qreal, offsetAfter);

    start(Idiom::Phone);
    addFourLists();
    show();
    phone()->setZoomedOut(false);
    m_screen->setColumnAreaOffset(556); // C shows
    PNPBoardColumns *columns = m_screen->columns();
    if (change == u"remove A"_s) {
        columns->removeVisibleList(columns->listsAndListPlaceholders().at(0).list);
    } else if (change == u"remove D"_s) {
        columns->removeVisibleList(columns->listsAndListPlaceholders().at(3).list);
    } else {
        columns->makeListVisible(addList(u"First"_s, 1), false);
    }
    QCOMPARE(m_screen->columnAreaOffset(), offsetAfter);
    // currentPage is used as an index into the columns, so this checks the page still holds C and
    // not only the offset.
    QCOMPARE(columns->listsAndListPlaceholders().at(phone()->currentPage()).list->name(), u"C"_s);
}

void TestScreensBoardLayouts::rotatingHidesTheHeaderAndStopsPagingAndAddingCards()
{
    start(Idiom::Phone);
    addFourLists();
    show();
    phone()->setZoomedOut(false);
    QVERIFY(!phone()->isHeaderHidden());
    QVERIFY(phone()->isPaging());
    QVERIFY(m_screen->canAddCardsToListViews());

    PNPDeviceProfile *device = m_environment->screens()->device();
    // The portrait screen starts zoomed in, with header and paging. After one rotation it has none
    // of them, and no card may be added.
    device->rotate();
    QVERIFY(phone()->isHeaderHidden());
    QVERIFY(!phone()->isPaging());
    QVERIFY(!m_screen->canAddCardsToListViews());
    // The board-level query and the per-list query must agree.
    QVERIFY(!m_screen->columns()->canAddCardsToListView(m_screen->columns()->listViews().at(0)));

    // A second rotation puts it back in portrait, and adding cards is allowed again for the first
    // list.
    device->rotate();
    QVERIFY(!phone()->isHeaderHidden());
    QVERIFY(phone()->isPaging());
    QVERIFY(m_screen->columns()->canAddCardsToListView(m_screen->columns()->listViews().at(0)));
}

void TestScreensBoardLayouts::addingACardZoomsInAndHidesTheHeaderUntilNoColumnAdds()
{
    start(Idiom::Phone);
    addFourLists();
    show();
    PNPBoardColumns *columns = m_screen->columns();
    PNPListView *first = columns->listViews().at(0);
    PNPListView *second = columns->listViews().at(1);
    // show() leaves the phone in the overview. Starting to add a card zooms in and hides the
    // header.
    columns->listViewWillBeginAddingCard(first);
    QVERIFY(!phone()->isZoomedOut());
    QVERIFY(phone()->isHeaderHidden());
    QCOMPARE(m_screen->padding().top(), 20.0); // no top padding while adding, the status bar's room
    // The second list starts adding before the first stops, so the header stays hidden while any
    // list is still adding.
    columns->listViewWillBeginAddingCard(second);
    columns->listViewDidStopAddingCard(first);
    QVERIFY(phone()->isHeaderHidden());
    // The header comes back, with the 22-point top padding, only once the last adding list stops.
    columns->listViewDidStopAddingCard(second);
    QVERIFY(!phone()->isHeaderHidden());
    QCOMPARE(m_screen->padding().top(), 22.0);
}

void TestScreensBoardLayouts::pagingPausesWhileDragging()
{
    start(Idiom::Phone);
    addFourLists();
    show();
    // Lists are picked up in the overview only.
    QVERIFY(m_screen->shouldListLongPressGestureRecognizerBegin());
    phone()->setZoomedOut(false);
    QVERIFY(!m_screen->shouldListLongPressGestureRecognizerBegin());
    m_screen->didBeginDraggingCardsOrLists();
    QVERIFY(phone()->isPaging()); // nothing is carried yet: the drag controller says when
    // 300 sits between pages. The finish below snaps it to the nearest one, which is 278, since
    // 300 is short of 278 + 139.
    m_screen->setColumnAreaOffset(300);
    m_screen->didFinishDraggingCardsOrLists();
    QCOMPARE(m_screen->columnAreaOffset(), 278.0); // back on a page
}

void TestScreensBoardLayouts::sidebarCover()
{
    start(Idiom::Phone);
    addFourLists();
    show();
    PNPBoardSidebar *sidebar = m_screen->sidebar();
    // The sidebar's view width is set to the phone's 320 before it is shown.
    sidebar->setViewWidth(320);
    QCOMPARE(phone()->coverOpacity(), 0.0);
    // Shown without animation, so the cover's opacity is final at once.
    sidebar->showSidebarAnimated(false);
    QCOMPARE(phone()->coverOpacity(), 0.25);
    phone()->didTapViewThatCoversTheBoardWhenTheSidebarIsVisible();
    // Hiding after the tap may animate, so the check waits for the opacity to reach 0.
    QTRY_COMPARE(phone()->coverOpacity(), 0.0);
}

void TestScreensBoardLayouts::addMembersAlerts_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    const QString forbidden = u"You do not have permission to add members to this board."_s;
    const QString offline = u"You cannot add members while offline."_s;
    // The loop gives three rows per layout, six in all. There is no row for a non-admin online.
    for (const bool tablet : { false, true }) {
        const char *layout = tablet ? "tablet" : "phone";
        QTest::addRow("%s: may not, offline", layout)
            << tablet << false << false << u"Forbidden"_s << forbidden;
        QTest::addRow("%s: may, offline", layout) << tablet << true << false << u"Offline"_s << offline;
        // Online, an admin gets no alert, and the member manager is presented instead.
        QTest::addRow("%s: may, online", layout) << tablet << true << true << QString() << QString();
    }
}

void TestScreensBoardLayouts::addMembersAlerts()
{
    QFETCH(bool, tablet);
    QFETCH(bool, admin);
    QFETCH(bool, online);
    QFETCH(QString, title);
    QFETCH(QString, message);

    start(tablet ? Idiom::Tablet : Idiom::Phone, online);
    // Invitations are limited to admins, so the member's type decides whether adding is allowed.
    m_board->setPrefsInvitations(u"admins"_s);
    // Demoting the board's first membership to normal is what makes the Forbidden outcome expected
    // for these rows.
    if (!admin)
        m_board->allMemberships().first()->setMemberType(u"normal"_s);
    show();
    m_screen->didTapAddMembersButton();
    // The member manager is presented exactly when no alert is expected.
    QTRY_COMPARE(presented() != nullptr, title.isEmpty()); // the member manager
    PNPAlertQueue *alerts = m_environment->alerts();
    // Online, the board's load fails (nothing listens at the site): the tablet says so in an alert of its
    // own.
    QCOMPARE(alerts->isAlertShowing() && alerts->alertTitle() != u"Whoops!"_s, !title.isEmpty());
    if (!title.isEmpty()) {
        QCOMPARE(alerts->alertTitle(), title);
        QCOMPARE(alerts->alertMessage(), message);
        QCOMPARE(alerts->alertButtons(), QStringList { u"OK"_s });
    }
}

void TestScreensBoardLayouts::onePopoverAtATime()
{
    start(Idiom::Tablet);
    addFourLists();
    show();
    // The rectangle is the tapped control's frame, which becomes the popover's anchor.
    pad()->didTapNotificationsButton(QRectF(800, 0, 100, 44));
    // A QPointer becomes null when its QObject is destroyed. The wait below relies on the
    // notifications popover being destroyed when it is replaced.
    QPointer<PNPNavigationController> notifications = pad()->currentPopoverController();
    QVERIFY(notifications);
    QCOMPARE(notifications->presentation()->arrowDirections(), int(ArrowUp));

    // Opening the boards menu closes the notifications popover, because only one popover is open
    // at a time.
    pad()->didTapBoardsMenuButton(QRectF(900, 0, 100, 44));
    QTRY_VERIFY(!notifications);
    // The list's menu then replaces the boards menu, and it is the board's presented controller.
    m_screen->listViewShouldShowMenu(m_screen->columns()->listViews().at(0));
    PNPNavigationController *menu = pad()->currentPopoverController();
    QCOMPARE(presented(), menu);

    // Only the board's own popover may report its going.
    PNPReasonableNavigationController stranger(nullptr);
    QVERIFY_THROWS_EXCEPTION(
        PNPInternalInconsistencyException, pad()->popoverControllerDidDismissPopover(&stranger));

    // A tap outside the menu dismisses it. Both the presented controller and the board's current
    // popover then clear.
    menu->didTapOutside();
    QTRY_VERIFY(!presented());
    QTRY_VERIFY(!pad()->currentPopoverController());
    // Redisplaying with no popover open is treated as an inconsistency.
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, pad()->redisplayCurrentPopover());
}

void TestScreensBoardLayouts::popoverFollowsItsControlAfterRotation()
{
    start(Idiom::Tablet);
    addFourLists();
    show();
    PNPBoardHeaderLayout *header = m_screen->header();
    // The header is laid out at the landscape width first, so the button's frame is that of 1024
    // points.
    header->setWidth(1024);
    PNPBoardHeaderButton *boards = pad()->boardsMenuButton();
    // The button's own geometry is used as the tapped frame, so the anchor can be followed after a
    // relayout.
    const QRectF tapped(boards->x(), boards->y(), boards->width(), boards->height());
    pad()->didTapBoardsMenuButton(tapped);
    PNPNavigationController *menu = pad()->currentPopoverController();
    QCOMPARE(menu->presentation()->anchor(), tapped);

    m_environment->screens()->device()->rotate();
    // The header narrows by 1024 − 768 = 256. The button moves left by that amount, and so does
    // the anchor.
    header->setWidth(768);
    // Redisplaying keeps the same controller and only re-anchors it to the button's new place.
    pad()->redisplayCurrentPopover();
    QCOMPARE(pad()->currentPopoverController(), menu);
    QCOMPARE(menu->presentation()->anchor(), tapped.translated(-256, 0));
}

void TestScreensBoardLayouts::pushOpenedTheApplication_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<QString>("openCard"); // before the push
    QTest::addColumn<bool>("archiveShown");
    QTest::addColumn<QVariantMap>("payload");
    QTest::addColumn<QString>("boardAfter");
    QTest::addColumn<QString>("cardAfter");
    QTest::addColumn<bool>("notificationsShown");

    const QVariantMap none;
    // Push payloads name a board by idBoard and optionally a card by idCard.
    const QVariantMap board { { u"idBoard"_s, u"b1"_s } };
    const QVariantMap cardB { { u"idBoard"_s, u"b1"_s }, { u"idCard"_s, u"c-b"_s } };
    const QVariantMap elsewhere { { u"idBoard"_s, u"b9"_s }, { u"idCard"_s, u"c9"_s } };
    for (const bool tablet : { false, true }) {
        const char *layout = tablet ? "tablet" : "phone";
        // Without a board the phone does nothing; the tablet closes the card and shows the notifications.
        QTest::addRow("%s: no board", layout)
            << tablet << u"a"_s << false << none << u"b1"_s << (tablet ? QString() : u"a"_s) << tablet;
        // A push for the shown board alone closes the open card and opens nothing in its place.
        QTest::addRow("%s: the shown board", layout)
            << tablet << u"a"_s << false << board << u"b1"_s << QString() << false;
        // A push for another card of the shown board replaces the open card with it.
        QTest::addRow("%s: another card", layout)
            << tablet << u"a"_s << false << cardB << u"b1"_s << u"b"_s << false;
        QTest::addRow("%s: the open card", layout)
            << tablet << u"b"_s << false << cardB << u"b1"_s << u"b"_s << false;
        // A push over the presented archive opens the card. The archive itself is checked as gone
        // at the end of the case.
        QTest::addRow("%s: over the archive", layout)
            << tablet << QString() << true << cardB << u"b1"_s << u"b"_s << false;
        // A push naming board b9 switches the screen to that board and opens its card c9.
        QTest::addRow("%s: a board never seen", layout)
            << tablet << QString() << false << elsewhere << u"b9"_s << u"c9"_s << false;
    }
}

void TestScreensBoardLayouts::pushOpenedTheApplication()
{
    QFETCH(bool, tablet);
    QFETCH(QString, openCard);
    QFETCH(bool, archiveShown);
    QFETCH(QVariantMap, payload);
    QFETCH(QString, boardAfter);
    QFETCH(QString, cardAfter);
    QFETCH(bool, notificationsShown);

    start(tablet ? Idiom::Tablet : Idiom::Phone);
    addFourLists();
    show();
    if (!openCard.isEmpty()) {
        // The cards are found by "c-" plus their lowercase name, the form shownCard strips again
        // below.
        m_screen->shouldDisplayCard(PNPCard::findByIdentifier(u"c-"_s + openCard));
        QVERIFY(m_screen->currentCardController());
    }
    if (archiveShown) {
        // The archive screen is presented over the board before the push arrives.
        m_screen->presentOverBoard(new PNPBoardArchivePhoneViewController(m_board, m_alice));
        QTRY_VERIFY(presented());
    }

    // The signal is raised directly, as if the application had just been opened from this payload.
    emit m_environment->screens()->context().appEvents->didOpenAppFromRemoteNotification(payload);

    // Results may come after a round of events, so each one is waited for.
    QTRY_COMPARE(m_screen->board()->identifier(), boardAfter);
    // Returns the open card's identifier without "c-", which makes it comparable with the
    // one-letter names in the data, or empty when no card is open.
    const auto shownCard = [this] {
        PNPCardViewController *cardScreen = m_screen->currentCardController();
        return cardScreen ? cardScreen->card()->identifier().remove(u"c-"_s) : QString();
    };
    QTRY_COMPARE(shownCard(), cardAfter);
    // Only the tablet shows the notifications popover. pad() is null on the phone.
    if (tablet)
        QTRY_COMPARE(pad()->currentPopoverController() != nullptr, notificationsShown);
    if (archiveShown) // the archive went; the card screen is what is presented now
        QTRY_VERIFY(!presented()
            || presented() == m_screen->currentCardController()->cardScreen()->navigationController());
}

void TestScreensBoardLayouts::arrowKeysMoveTheFocus_data()
{
    // x is the column step and y the row step of one arrow press.
    QTest::addColumn<QList<QPoint>>("keys"); // (columns, rows) per press
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("card"); // empty: the list itself

    // Whatever its direction, the first press only focuses the first list, A.
    QTest::newRow("first press") << QList<QPoint> { { 1, 0 } } << u"A"_s << QString();
    // The first down press focuses A. The second moves to its card a.
    QTest::newRow("down to the card") << QList<QPoint> { { 0, 1 }, { 0, 1 } } << u"A"_s << u"a"_s;
    // A has one card, so a third down press stays on a.
    QTest::newRow("past the last card") << QList<QPoint> { { 0, 1 }, { 0, 1 }, { 0, 1 } } << u"A"_s << u"a"_s;
    QTest::newRow("up to the list") << QList<QPoint> { { 0, 1 }, { 0, 1 }, { 0, -1 } } << u"A"_s << QString();
    // From card a, two presses to the right keep the card row and land on c in C.
    QTest::newRow("sideways keeps the row")
        << QList<QPoint> { { 0, 1 }, { 0, 1 }, { 1, 0 }, { 1, 0 } } << u"C"_s << u"c"_s;
    // After focusing A, three presses reach D. The fifth press stays there.
    QTest::newRow("not past the last list")
        << QList<QPoint> { { 1, 0 }, { 1, 0 }, { 1, 0 }, { 1, 0 }, { 1, 0 } } << u"D"_s << QString();
}

void TestScreensBoardLayouts::arrowKeysMoveTheFocus()
{
    QFETCH(QList<QPoint>, keys);
    QFETCH(QString, list);
    QFETCH(QString, card);

    start(Idiom::Tablet);
    addFourLists();
    show();
    // Before any press there is no focus, and the focus frame is empty.
    QVERIFY(m_screen->keyboardFocusFrame().isEmpty());
    for (const QPoint &key : keys)
        QVERIFY(m_screen->didPressArrowKey(key.x(), key.y()));
    QCOMPARE(m_screen->focusedListView()->list()->name(), list);
    QCOMPARE(m_screen->focusedCard() ? m_screen->focusedCard()->name() : QString(), card);
    const QRectF column = m_screen->focusedListView()->frame();
    QCOMPARE(m_screen->keyboardFocusFrame().left(), column.left());
    // The frame's top lies below the column's top only when a card, not the list, is focused.
    QCOMPARE(m_screen->keyboardFocusFrame().top() > column.top(), !card.isEmpty());
}

void TestScreensBoardLayouts::enterOpensTheFocusedCardAndEscapeClosesWhatIsOnTop()
{
    start(Idiom::Tablet);
    addFourLists();
    show();
    QVERIFY(!m_screen->didPressEnter()); // nothing focused
    // The first press focuses A and the second moves to card a.
    m_screen->didPressArrowKey(1, 0);
    m_screen->didPressArrowKey(0, 1);
    // Enter opens the focused card's screen.
    QVERIFY(m_screen->didPressEnter());
    QCOMPARE(m_screen->currentCardController()->card()->name(), u"a"_s);

    // The popover, then the card screen, then nothing: the window closes the top one each time.
    PNPWindowPresenter *window = m_environment->presenter();
    pad()->didTapBoardsMenuButton(QRectF(900, 0, 100, 44));
    QTRY_VERIFY(pad()->currentPopoverController());
    // Each Escape reports whether it closed something. The last one finds nothing to close.
    QVERIFY(window->didPressEscape());
    QTRY_VERIFY(!pad()->currentPopoverController());
    QVERIFY(m_screen->currentCardController());
    QVERIFY(window->didPressEscape());
    QTRY_VERIFY(!m_screen->currentCardController());
    QTRY_VERIFY(!presented());
    QVERIFY(!window->didPressEscape());
}

void TestScreensBoardLayouts::shiftWheelScrollsSideways_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<qreal>("startOffset");
    QTest::addColumn<qreal>("delta");
    QTest::addColumn<qreal>("offset");

    // Tablet at 1024: 22 + 4 × 290 − 22 + 22 = 1182 wide, at most 158 scrolled.
    QTest::newRow("tablet, to the right") << true << 0.0 << -120.0 << 120.0;
    // 100 + 120 = 220 is clamped to the greatest offset, 1182 − 1024 = 158.
    QTest::newRow("tablet, not past the end") << true << 100.0 << -120.0 << 158.0;
    // 50 − 120 would be negative, so the offset stops at 0.
    QTest::newRow("tablet, not before the start") << true << 50.0 << 120.0 << 0.0;
    // The paging phone moves a page a turn.
    QTest::newRow("phone, next page") << false << 0.0 << -15.0 << 278.0;
    QTest::newRow("phone, previous page") << false << 556.0 << 15.0 << 278.0;
}

void TestScreensBoardLayouts::shiftWheelScrollsSideways()
{
    QFETCH(bool, tablet);
    QFETCH(qreal, startOffset);
    QFETCH(qreal, delta);
    QFETCH(qreal, offset);

    start(tablet ? Idiom::Tablet : Idiom::Phone);
    addFourLists();
    show();
    // The tablet is given the 1024-point width that the data's limits assume. The phone is zoomed
    // in so that it pages.
    if (tablet)
        m_screen->setVisibleWidth(1024);
    else
        phone()->setZoomedOut(false);
    m_screen->setColumnAreaOffset(startOffset);
    m_screen->didScrollWheelSideways(delta);
    QCOMPARE(m_screen->columnAreaOffset(), offset);
}

// Generates the main() that runs each private slot. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestScreensBoardLayouts)
#include "tst_screens_board_layouts.moc"

void TestScreensBoardLayouts::cardFrames_data()
{
    QTest::addColumn<qreal>("rowTop");
    QTest::addColumn<qreal>("rowHeight");
    QTest::addColumn<qreal>("rowsOffset");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<qreal>("areaOffset");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRectF>("frame");

    // A column at x 300 whose rows show from y 66 to 366 of the board's content; a 320 × 568 board view.
    const QRectF zoomedIn(21, 64, 278, 504);
    const QRectF zoomedOut(0, 64, 320, 504);
    // The fallback frame: a 20 × 20 square centred in 320 × 568, at (320 − 20) / 2 = 150 and (568
    // − 20) / 2 = 274.
    const QRectF square(150, 274, 20, 20);
    QTest::newRow("zoomed in, on its page")
        << 100.0 << 80.0 << 0.0 << zoomedIn << 289.0 << 1.0 << QRectF(37, 235, 246, 70);
    QTest::newRow("zoomed out") << 100.0 << 80.0 << 0.0 << zoomedOut << 0.0 << 0.6
                                << QRectF(185, 64 + 166 * 0.6 + 5, 256 * 0.6 - 10, 48 - 10);
    QTest::newRow("partly scrolled above the rows")
        << 100.0 << 80.0 << 150.0 << zoomedIn << 289.0 << 1.0 << QRectF(37, 85, 246, 70);
    // Scrolled by 200, the row ends at 66 + 100 − 200 + 80 = 46, above 66, so no tile is shown and
    // the square is returned.
    QTest::newRow("scrolled above the rows") << 100.0 << 80.0 << 200.0 << zoomedIn << 289.0 << 1.0 << square;
    // The row's top at 66 + 320 = 386 is below the last row shown at 366.
    QTest::newRow("below the rows shown") << 320.0 << 80.0 << 0.0 << zoomedIn << 289.0 << 1.0 << square;
    // With an offset of 600, the column's x of 300 − 600 + 21 is off the left of the area.
    QTest::newRow("column scrolled away") << 100.0 << 80.0 << 0.0 << zoomedIn << 600.0 << 1.0 << square;
    // With an offset of 0, the column starts at 321, past the area's right edge at 299.
    QTest::newRow("column not reached yet") << 100.0 << 80.0 << 0.0 << zoomedIn << 0.0 << 1.0 << square;
    // A row of height 0 has no tile to grow from.
    QTest::newRow("a placeholder row") << 100.0 << 0.0 << 0.0 << zoomedIn << 289.0 << 1.0 << square;
}

void TestScreensBoardLayouts::cardFrames()
{
    QFETCH(qreal, rowTop);
    QFETCH(qreal, rowHeight);
    QFETCH(qreal, rowsOffset);
    QFETCH(QRectF, area);
    QFETCH(qreal, areaOffset);
    QFETCH(qreal, scale);
    QFETCH(QRectF, frame);

    namespace Frames = PNPBoardPhoneCardFrames;
    // The column's frame, then the rows' top (44) and height (300) within it, then the row's top,
    // height and the rows' scroll offset.
    const Frames::Tile tile { QRectF(300, 22, 256, 400), 44, 300, rowTop, rowHeight, rowsOffset };
    // The tile is first placed on screen through the area, offset and scale. frameForCard then
    // falls back to the centred square when there is no on-screen tile.
    const QRectF computed = Frames::frameForCard(
        Frames::tileFrameOnScreen(tile, { area, areaOffset, scale }), QSizeF(320, 568));
    // Each component is compared with a tolerance because the scaled values are fractional. The
    // failure message prints the computed frame.
    QVERIFY2(qAbs(computed.x() - frame.x()) < 1e-9 && qAbs(computed.y() - frame.y()) < 1e-9
            && qAbs(computed.width() - frame.width()) < 1e-9
            && qAbs(computed.height() - frame.height()) < 1e-9,
        qPrintable(u"%1,%2 %3x%4"_s.arg(computed.x())
                       .arg(computed.y())
                       .arg(computed.width())
                       .arg(computed.height())));
}

void TestScreensBoardLayouts::cardScreenGrowsFromItsTileAndShrinksBack_data()
{
    QTest::addColumn<QString>("whileOpen");
    QTest::addColumn<bool>("backIntoTheTile");

    QTest::newRow("nothing changes") << QString() << true;
    // After scrolling to D, A's tile is off screen, so the card screen closes into the centred
    // square.
    QTest::newRow("the list scrolled away") << u"scroll"_s << false;
    // An archived card has no tile left, so this row also shrinks into the square.
    QTest::newRow("the card archived") << u"archive"_s << false;
    // The card screen starts closing before the card goes, so it shrinks into the tile, which then goes.
    QTest::newRow("the card deleted") << u"delete"_s << true;
}

void TestScreensBoardLayouts::cardScreenGrowsFromItsTileAndShrinksBack()
{
    QFETCH(QString, whileOpen);
    QFETCH(bool, backIntoTheTile);

    start(Idiom::Phone);
    addFourLists();
    show();
    phone()->setZoomedOut(false);
    PNPCard *card = PNPCard::findByIdentifier(u"c-a"_s);
    const QRectF tile = phone()->frameForCard(card);
    // The same centred square as in cardFrames: 274 is (568 − 20) / 2.
    const QRectF square(150, (568 - 20) / 2.0, 20, 20);
    // The tile is the list width less 10: 256 − 10 = 246.
    QCOMPARE(tile.width(), m_screen->listWidth() - 10);
    QVERIFY(phone()->scrollViewFrame().contains(tile));

    // A tap on the tile: the card screen grows out of it, drawn at the tile's share of the board's width.
    m_screen->columns()->listViews().at(0)->didSelectRow(0);
    PNPPresentation *presentation = cardPresentation();
    QVERIFY(presentation);
    QVERIFY(!presentation->isCollapsed());
    QCOMPARE(presentation->collapsedFrame(), tile);
    // The card screen is drawn 320 wide and scaled down to the tile: 246 / 320 ≈ 0.769.
    QCOMPARE(presentation->collapsedScale(), tile.width() / 320);
    QCOMPARE(presentation->collapsedBounds().width(), 320.0);
    QCOMPARE(presentation->collapsedBounds().center(), tile.center());
    // The screen for a is still the current one after b is asked for.
    m_screen->shouldDisplayCard(PNPCard::findByIdentifier(u"c-b"_s)); // one card screen at a time
    QCOMPARE(m_screen->currentCardController()->card(), card);

    PNPCardViewController *cardScreen = m_screen->currentCardController();
    int completions = 0;
    if (whileOpen == u"scroll"_s) {
        // A later list is scrolled into view, so the open card's tile is no longer visible.
        m_screen->scrollToList(PNPList::findByIdentifier(u"l-D"_s), false);
        m_screen->dismissCurrentCardAnimated(true, [&] { ++completions; });
    } else if (whileOpen == u"archive"_s) {
        card->setArchived(true);
        // The card is archived first, and then the board is told about it.
        m_screen->cardViewControllerDidArchiveCard(cardScreen);
        m_screen->dismissCurrentCardAnimated(true, [&] { ++completions; });
    } else if (whileOpen == u"delete"_s) {
        // The board is told before the object is deleted. That order is what lets the card screen
        // close into the tile, as the row's comment describes.
        m_screen->cardViewControllerWillDeleteCard(cardScreen);
        PNPManagedObjectContext::current()->deleteObject(card);
        m_screen->dismissCurrentCardAnimated(true, [&] { ++completions; });
    } else {
        m_screen->dismissCurrentCardAnimated(true, [&] { ++completions; });
    }
    // On its way out it shrinks and fades; asking again only adds a completion.
    QVERIFY(presentation->isCollapsed() && presentation->isClosing());
    QCOMPARE(presentation->collapsedFrame(), backIntoTheTile ? tile : square);
    QVERIFY(phone()->isDismissingCardController());
    // A second dismissal while the first is under way starts nothing new. Its completion runs with
    // the first, so the count ends at 2.
    m_screen->dismissCurrentCardAnimated(true, [&] { ++completions; });
    // The card screen is still current until its closing animation ends.
    QVERIFY(m_screen->currentCardController());
    QTRY_VERIFY(!m_screen->currentCardController());
    QVERIFY(!phone()->isDismissingCardController());
    QCOMPARE(completions, 2);
    QTRY_VERIFY(!presented());
}

void TestScreensBoardLayouts::memberPopoverFollowsItsMember_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QPointF>("moved"); // how far the anchor moves; none: the popover closes

    // Rotating narrows the sidebar by 1024 − 768 = 256, and the member's picture moves left by
    // that much.
    QTest::newRow("rotated: the sidebar moves") << u"rotate"_s << QPointF(-256, 0);
    // Carol joins and ranks before Bob: Bob's picture takes the next cell of the grid.
    QTest::newRow("someone joins before him") << u"join"_s << QPointF(44 + 17, 0);
    // A null point marks the row where the popover must close rather than move.
    QTest::newRow("he leaves the board") << u"leave"_s << QPointF();
}

void TestScreensBoardLayouts::memberPopoverFollowsItsMember()
{
    QFETCH(QString, change);
    QFETCH(QPointF, moved);

    start(Idiom::Tablet);
    // Inserts a member and a normal membership for m_board. The returned membership can later be
    // deleted to make the member leave.
    const auto join = [this](const QString &id, const QString &name) {
        auto *member = PNPMember::insertNew();
        member->setIdentifier(id);
        member->setFullName(name);
        auto *membership = PNPBoardMembership::insertNew();
        membership->setIdentifier(u"bm-"_s + id);
        membership->setMemberType(u"normal"_s);
        membership->setMember(member);
        membership->setBoard(m_board);
        return membership;
    };
    // Bob joins before show(), so the first layout of the sidebar already lists him.
    PNPBoardMembership *bob = join(u"m3"_s, u"Bob Baker"_s);
    addFourLists();
    show();
    // Both widths are set before any frame is read, so the grid's cells have a known layout.
    m_screen->sidebar()->setViewWidth(1024);
    m_screen->sidebar()->members()->setWidth(296);
    // m_screen and sidebar() are queried again rather than cached, so rows and frames are read
    // from the current model.
    PNPBoardMembersModel *members = m_screen->sidebar()->members();
    const int row = members->rowForMember(bob->member());
    QCOMPARE(row, 1); // after the signed-in member
    // The member's cell is moved into the board's coordinates and used as the tapped frame.
    const QRectF tapped(members->frameForRow(row).translated(m_screen->sidebar()->x() + 12, 100));
    m_screen->didSelectMemberInSidebar(row, tapped);
    QTRY_VERIFY(pad()->currentPopoverController());
    PNPNavigationController *popover = pad()->currentPopoverController();
    QCOMPARE(pad()->currentPopoverMember(), bob->member());
    QCOMPARE(popover->presentation()->anchor(), tapped);
    // A member popover may point up or down, whereas the notifications popover only points up.
    QCOMPARE(popover->presentation()->arrowDirections(), int(ArrowUp | ArrowDown));

    if (change == u"rotate"_s) {
        // The sidebar gets its portrait width before the device turns.
        m_screen->sidebar()->setViewWidth(768);
        m_environment->screens()->device()->rotate();
    } else if (change == u"join"_s) {
        join(u"m2"_s, u"Ann Archer"_s); // alphabetically before Bob
        // The reload makes the sidebar lay its members out again, which moves Bob's cell and the
        // popover anchored to it.
        m_screen->reloadMembersSection();
    } else {
        // Deleting Bob's membership takes him off the board. After the reload the popover must
        // close.
        PNPManagedObjectContext::current()->deleteObject(bob);
        m_screen->reloadMembersSection();
    }
    if (moved.isNull()) {
        QTRY_VERIFY(!pad()->currentPopoverController());
        QTRY_VERIFY(!presented());
    } else {
        QCOMPARE(pad()->currentPopoverController(), popover);
        QCOMPARE(popover->presentation()->anchor(), tapped.translated(moved));
    }
}

void TestScreensBoardLayouts::notificationBadges_data()
{
    QTest::addColumn<int>("unread");
    QTest::addColumn<QString>("badgeBefore");

    QTest::newRow("none unread") << 0 << QString();
    QTest::newRow("two unread") << 2 << u"2"_s;
}

void TestScreensBoardLayouts::notificationBadges()
{
    QFETCH(int, unread);
    QFETCH(QString, badgeBefore);

    start(Idiom::Tablet);
    // Three notifications a minute apart, of which the first `unread` are unread. badgeBefore
    // counts those.
    for (int i = 0; i < 3; ++i) {
        PNPAction *notification = PNPAction::insertNew();
        notification->setIdentifier(u"n%1"_s.arg(i));
        notification->setDate(QDateTime::currentDateTimeUtc().addSecs(-60 * i));
        notification->setUnread(i < unread);
        m_alice->addNotificationsObject(notification);
    }
    show();
    // Before it appears: the count, without animation; the button keeps its right edge.
    PNPBoardHeaderButton *button = pad()->notificationsButton();
    QCOMPARE(button->badgeText(), badgeBefore);
    // The first badge is set without animation.
    QCOMPARE(button->animationMs(), 0);
    // The button's right edge is kept so that a later change of badge width can be checked against
    // it.
    const qreal right = button->x() + button->width();

    // The notifications list read one: both badges follow, the button's animated.
    PNPPushRegistration::instance()->setApplicationBadgeNumber(7);
    if (unread > 0)
        m_alice->unreadNotifications().first()->setUnread(false);
    pad()->notificationsViewControllerDidChangeNotifications(nullptr);
    // Two unread become one and show "1". One or none shows no text.
    const QString badgeAfter = unread > 1 ? QString::number(unread - 1) : QString();
    QCOMPARE(button->badgeText(), badgeAfter);
    // The button animates only when its text changes.
    QCOMPARE(button->animationMs() > 0, badgeAfter != badgeBefore);
    QCOMPARE(button->x() + button->width(), right);
    // The application badge follows the unread count and never goes below 0.
    QCOMPARE(PNPPushRegistration::instance()->applicationBadgeNumber(), qMax(0, unread - 1));
}

void TestScreensBoardLayouts::cardAskedForBeforeTheBoardShowsGrowsFromItsTile()
{
    // The card screen is presented while the window is still showing the board: it grows once it is there.
    start(Idiom::Phone);
    addFourLists();
    m_board->save();
    // The controller is built here instead of in show(), so the card can be asked for before the
    // screen is in the window.
    m_screen = new PNPBoardPhoneViewController(m_board, m_alice);
    PNPCard *card = PNPCard::findByIdentifier(u"c-c"_s);
    m_screen->shouldDisplayCard(card);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(m_screen));
    // Waits until the card screen has been laid out against its tile, which shows up as a
    // collapsed scale below 1.
    QTRY_VERIFY(cardPresentation() && cardPresentation()->collapsedScale() < 1);
    QCOMPARE(cardPresentation()->collapsedFrame(), phone()->frameForCard(card));
    QVERIFY(phone()->scrollViewFrame().contains(cardPresentation()->collapsedFrame()));
    // Since the phone starts in the overview, the tile carries the area's scale: 256 × 0.6 − 10 =
    // 143.6.
    QCOMPARE(cardPresentation()->collapsedFrame().width(),
        m_screen->listWidth() * phone()->columnAreaScale() - 10);
}
