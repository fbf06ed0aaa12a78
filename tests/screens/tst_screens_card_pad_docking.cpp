// The tablet card's toolbar docking: the header's minimum height, the three docks, the full-screen rule, the
// drag with its hold-back, the release rules, description editing, tabs, rotation and the keyboard.
#include "PNPCardPadDocking.h"

#include <QTest>

using Release = PNPCardPadDocking::Release;
using Dock = PNPCardPadDocking::Dock;

// Registering Release as a metatype lets it serve as a QTest column type and be read back with
// QFETCH in the release and rotation tables.
Q_DECLARE_METATYPE(PNPCardPadDocking::Release)

namespace {
// A view 700 high with a 44-point toolbar, a 30-point Save button and a header whose content is 150 + 44
// high, so the header's minimum height is 194, the bottom dock's header 657 and the top dock's scroll 195.
constexpr qreal visible = 700;
constexpr qreal toolbar = 44;
// The header's minimum under setUp: the taller content (150 against 100) plus the 44-point
// toolbar, 150 + 44 = 194.
constexpr qreal minimum = 194;
// 657 is one point more than the 656 left above the toolbar, so a bottom-docked toolbar ends one
// point below the view's bottom edge.
constexpr qreal bottomHeader = visible - toolbar + 1;

// Every test but minimumHeaderHeight starts from these values; the expected numbers in the tables
// are worked out from them.
void setUp(PNPCardPadDocking &docking)
{
    docking.setVisibleHeight(visible);
    docking.setToolbarHeight(toolbar);
    docking.setSaveButtonHeight(30);
    docking.setHeaderContentHeights(150, 100);
}

// A header `height` high, or one at its minimum scrolled up to `scroll`, as a drag from the middle leaves it.
void place(PNPCardPadDocking &docking, qreal height, qreal scroll)
{
    // Docking in the middle first resets any earlier height and scroll, so the drag below starts
    // from a header at its minimum with no scroll.
    docking.dock(Dock::Middle);
    docking.beginDrag();
    // An upward drag of `scroll` scrolls a minimum header, and a downward drag of height - 194
    // grows it; for 400 that is a drag of 206. The drag is never released, so the docking stays
    // where the drag left it.
    docking.drag(scroll > 0 ? -scroll : height - minimum);
}
} // namespace

// Each *_data slot fills the table for the slot of the same name, and QtTest runs that slot once
// per row.
class TestScreensCardPadDocking : public QObject {
    Q_OBJECT

private slots:
    void minimumHeaderHeight_data();
    void minimumHeaderHeight();
    void docks_data();
    void docks();
    void fillsScreen_data();
    void fillsScreen();
    void drag_data();
    void drag();
    void release_data();
    void release();
    void editingTheDescriptionDocksAtTheBottom();
    void tabsLeaveTheBottomDock_data();
    void tabsLeaveTheBottomDock();
    void rotationReleasesWithoutVelocity_data();
    void rotationReleasesWithoutVelocity();
    void headerFollowsItsContent();
    void tabContentHeight_data();
    void tabContentHeight();
};

void TestScreensCardPadDocking::minimumHeaderHeight_data()
{
    QTest::addColumn<qreal>("saveButton");
    QTest::addColumn<qreal>("descriptionPage");
    QTest::addColumn<qreal>("rightColumn");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("description page taller") << 30.0 << 150.0 << 100.0 << 194.0;
    QTest::newRow("right column taller") << 30.0 << 100.0 << 200.0 << 244.0;
    // 800 of content is held to 290, the most the header may claim for its content.
    QTest::newRow("content beyond the limit") << 30.0 << 800.0 << 100.0 << 290.0;
    // With no content the Save button still sets a floor 55 above its own height, 30 + 55 = 85;
    // the tall-button row gives 250 + 55 = 305, which beats the 290 limit.
    QTest::newRow("Save button and its room") << 30.0 << 0.0 << 0.0 << 85.0;
    QTest::newRow("tall Save button beats the limit") << 250.0 << 800.0 << 0.0 << 305.0;
}

void TestScreensCardPadDocking::minimumHeaderHeight()
{
    QFETCH(qreal, saveButton);
    QFETCH(qreal, descriptionPage);
    QFETCH(qreal, rightColumn);
    QFETCH(qreal, expected);
    PNPCardPadDocking docking;
    docking.setVisibleHeight(visible);
    docking.setToolbarHeight(toolbar);
    docking.setSaveButtonHeight(saveButton);
    docking.setHeaderContentHeights(descriptionPage, rightColumn);
    QCOMPARE(docking.minimumHeaderHeight(), expected);
    // With no drag yet, the header sits exactly at its minimum.
    QCOMPARE(docking.headerHeight(), expected);
}

void TestScreensCardPadDocking::docks_data()
{
    QTest::addColumn<int>("dock");
    QTest::addColumn<qreal>("scrollBefore");
    QTest::addColumn<qreal>("keyboard");
    QTest::addColumn<qreal>("headerHeight");
    QTest::addColumn<qreal>("headerOffset");
    QTest::addColumn<qreal>("scroll");
    // Top dock: the header keeps its minimum but is scrolled 195 away, so the toolbar at 194
    // starts one point above the view's top.
    QTest::newRow("top") << int(Dock::Top) << 0.0 << 0.0 << minimum << 0.0 << minimum + 1;
    QTest::newRow("middle") << int(Dock::Middle) << 150.0 << 0.0 << minimum << 0.0 << 0.0;
    QTest::newRow("bottom") << int(Dock::Bottom) << 0.0 << 0.0 << bottomHeader << 0.0 << 0.0;
    // The keyboard takes its 300 out of the bottom dock's header: 657 - 300 = 357.
    QTest::newRow("bottom above the keyboard")
        << int(Dock::Bottom) << 0.0 << 300.0 << bottomHeader - 300 << 0.0 << 0.0;
    // Docking at the bottom while scrolled 150 moves the header down to the scroll instead of
    // scrolling back, so the toolbar lands at 150 + 657 = 807.
    QTest::newRow("bottom where the view is")
        << int(Dock::Bottom) << 150.0 << 0.0 << bottomHeader << 150.0 << 150.0;
}

void TestScreensCardPadDocking::docks()
{
    QFETCH(int, dock);
    QFETCH(qreal, scrollBefore);
    QFETCH(qreal, keyboard);
    QFETCH(qreal, headerHeight);
    QFETCH(qreal, headerOffset);
    QFETCH(qreal, scroll);
    PNPCardPadDocking docking;
    setUp(docking);
    docking.setKeyboardHeight(keyboard);
    // The header starts at its minimum, scrolled by scrollBefore.
    place(docking, minimum, scrollBefore);
    docking.dock(Dock(dock));
    QCOMPARE(docking.headerHeight(), headerHeight);
    QCOMPARE(docking.headerOffset(), headerOffset);
    QCOMPARE(docking.scrollPosition(), scroll);
    // Only the bottom dock asks for the full screen and fills it when no field is tracked.
    QCOMPARE(docking.headerWantsFullScreen(), Dock(dock) == Dock::Bottom);
    QCOMPARE(docking.fillsScreen(false), Dock(dock) == Dock::Bottom);
    // The toolbar always sits right under the header, wherever the header is offset.
    QCOMPARE(docking.toolbarY(), headerOffset + headerHeight);
    if (Dock(dock) == Dock::Top)
        QCOMPARE(docking.toolbarY() - docking.scrollPosition(), -1.0);

    // Leaving the bottom puts the header back at the content's top.
    docking.dock(Dock::Middle);
    QCOMPARE(docking.headerOffset(), 0.0);
    QCOMPARE(docking.scrollPosition(), 0.0);
}

void TestScreensCardPadDocking::fillsScreen_data()
{
    QTest::addColumn<qreal>("headerHeight");
    QTest::addColumn<qreal>("keyboard");
    QTest::addColumn<bool>("fieldTracked");
    QTest::addColumn<bool>("expected");
    // With no keyboard, a header of exactly 700 - 44 = 656 fills the screen; 655 does not.
    QTest::newRow("exactly the view above the toolbar") << visible - toolbar << 0.0 << false << true;
    QTest::newRow("a point short") << visible - toolbar - 1 << 0.0 << false << false;
    // With the keyboard up, 356 is enough, since 656 - 300 = 356.
    QTest::newRow("above the keyboard") << visible - toolbar - 300 << 300.0 << false << true;
    // A tracked field keeps even a bottom-docked header from counting as filling the screen.
    QTest::newRow("a field is tracked") << bottomHeader << 0.0 << true << false;
}

void TestScreensCardPadDocking::fillsScreen()
{
    QFETCH(qreal, headerHeight);
    QFETCH(qreal, keyboard);
    QFETCH(bool, fieldTracked);
    QFETCH(bool, expected);
    PNPCardPadDocking docking;
    setUp(docking);
    docking.setKeyboardHeight(keyboard);
    place(docking, headerHeight, 0);
    QCOMPARE(docking.headerHeight(), headerHeight);
    QCOMPARE(docking.fillsScreen(fieldTracked), expected);
    // A docking with no heights set never fills the screen.
    QVERIFY(!PNPCardPadDocking().fillsScreen(false));
}

void TestScreensCardPadDocking::drag_data()
{
    QTest::addColumn<qreal>("startHeight");
    QTest::addColumn<qreal>("startScroll");
    QTest::addColumn<qreal>("translation");
    QTest::addColumn<qreal>("headerHeight");
    QTest::addColumn<qreal>("scroll");
    QTest::newRow("down grows the visible header") << minimum << 0.0 << 100.0 << minimum + 100 << 0.0;
    QTest::newRow("down stops at the bottom dock") << minimum << 0.0 << 1000.0 << bottomHeader << 0.0;
    // Moving down, a scrolled header scrolls back before it grows: 100 of down from a scroll of
    // 150 leaves 50.
    QTest::newRow("down scrolls back first") << minimum << 150.0 << 100.0 << minimum << 50.0;
    // Once the scroll reaches 0, the next 44 points move nothing: 100 spent on the scroll and 30
    // on the hold-back leave the header at 194.
    QTest::newRow("down not above the header's top") << minimum << 100.0 << 130.0 << minimum << 0.0;
    QTest::newRow("down holds back 44 before growing") << minimum << 100.0 << 144.0 << minimum << 0.0;
    // 200 down from a scroll of 100: 100 scrolls back, 44 are held back, and the last 56 grow the
    // header to 250.
    QTest::newRow("down grows after the hold-back") << minimum << 100.0 << 200.0 << minimum + 56 << 0.0;
    QTest::newRow("up shrinks first") << 400.0 << 0.0 << -100.0 << 300.0 << 0.0;
    // From 400, 206 of up brings the header to 194 and the other 24 fall within the hold-back.
    QTest::newRow("up not below the minimum") << 400.0 << 0.0 << -230.0 << minimum << 0.0;
    QTest::newRow("up holds back 44 before scrolling") << 400.0 << 0.0 << -250.0 << minimum << 0.0;
    // 300 up from 400: 206 shrinks, 44 are held back, and 50 scroll.
    QTest::newRow("up scrolls after the hold-back") << 400.0 << 0.0 << -300.0 << minimum << 50.0;
    // A header that starts at its minimum scrolls at once; the hold-back applies only when a drag
    // passes from one phase to the other.
    QTest::newRow("up scrolls a header at its minimum") << minimum << 0.0 << -100.0 << minimum << 100.0;
    // The scroll is capped at 195, the top dock's scroll.
    QTest::newRow("up stops at the top dock") << minimum << 0.0 << -1000.0 << minimum << minimum + 1;
    QTest::newRow("back to where it began") << 400.0 << 0.0 << 0.0 << 400.0 << 0.0;
}

void TestScreensCardPadDocking::drag()
{
    QFETCH(qreal, startHeight);
    QFETCH(qreal, startScroll);
    QFETCH(qreal, translation);
    QFETCH(qreal, headerHeight);
    QFETCH(qreal, scroll);
    PNPCardPadDocking docking;
    setUp(docking);
    place(docking, startHeight, startScroll);
    // Calling beginDrag again after place records the current height and scroll as the new
    // starting point.
    docking.beginDrag();
    QCOMPARE(docking.toolbarPanStartHeaderHeight(), startHeight);
    QCOMPARE(docking.toolbarPanStartScrollPosition(), startScroll);
    // A translation counts from beginDrag, not from the last call, so the halfway step must not
    // add to the full one: 100 down ends at 294, not 344.
    docking.drag(translation / 2);
    docking.drag(translation);
    QCOMPARE(docking.headerHeight(), headerHeight);
    QCOMPARE(docking.scrollPosition(), scroll);
}

void TestScreensCardPadDocking::release_data()
{
    QTest::addColumn<qreal>("startHeight");
    QTest::addColumn<qreal>("startScroll");
    QTest::addColumn<qreal>("keyboard");
    QTest::addColumn<bool>("fieldTracked");
    QTest::addColumn<qreal>("velocity");
    QTest::addColumn<Release>("expected");
    QTest::addColumn<qreal>("headerHeight");
    QTest::addColumn<qreal>("scroll");
    // A tracked field wins over any velocity: nothing moves.
    QTest::newRow("a tracked field stays in view")
        << minimum << 50.0 << 0.0 << true << -2000.0 << Release::KeepFieldInView << minimum << 50.0;
    // A fast flick down docks at the bottom when the header is unscrolled, but a scrolled header
    // only scrolls back to the middle dock.
    QTest::newRow("fast down, header in view: bottom")
        << 300.0 << 0.0 << 0.0 << false << 1500.0 << Release::Bottom << bottomHeader << 0.0;
    QTest::newRow("fast down, header scrolled: middle")
        << minimum << 50.0 << 0.0 << false << 1500.0 << Release::Middle << minimum << 0.0;
    QTest::newRow("fast up, header in view: middle")
        << 300.0 << 0.0 << 0.0 << false << -1500.0 << Release::Middle << minimum << 0.0;
    // A fast flick up takes a header that is already partly scrolled away to the top dock, 195; an
    // unscrolled one drops to its minimum.
    QTest::newRow("fast up, header partly scrolled away: top")
        << minimum << 50.0 << 0.0 << false << -1500.0 << Release::Top << minimum << minimum + 1;
    // Without a flick the room left below the toolbar decides: 700 - 44 - 506 = 150 is at most
    // 200, so the header docks at the bottom.
    QTest::newRow("slow, 150 left below the toolbar: bottom")
        << visible - toolbar - 150 << 0.0 << 0.0 << false << 300.0 << Release::Bottom << bottomHeader << 0.0;
    // A speed of 1000 does not count as a flick, so the room rule applies: 200 left still docks at
    // the bottom.
    QTest::newRow("1000 is no flick, 200 left: bottom") << visible - toolbar - 200 << 0.0 << 0.0 << false
                                                        << -1000.0 << Release::Bottom << bottomHeader << 0.0;
    // 201 left is too much room, so the header keeps its 455.
    QTest::newRow("slow, 201 left: stays") << visible - toolbar - 201 << 0.0 << 0.0 << false << 0.0
                                           << Release::Stay << visible - toolbar - 201 << 0.0;
    // The header is 306, leaving 350 below the toolbar; the keyboard's 200 cuts that to 150, so
    // the header docks at the bottom above the keyboard, 657 - 200 = 457.
    QTest::newRow("the keyboard takes from the room left")
        << visible - toolbar - 350 << 0.0 << 200.0 << false << 0.0 << Release::Bottom << bottomHeader - 200
        << 0.0;
}

void TestScreensCardPadDocking::release()
{
    QFETCH(qreal, startHeight);
    QFETCH(qreal, startScroll);
    QFETCH(qreal, keyboard);
    QFETCH(bool, fieldTracked);
    QFETCH(qreal, velocity);
    QFETCH(Release, expected);
    QFETCH(qreal, headerHeight);
    QFETCH(qreal, scroll);
    PNPCardPadDocking docking;
    setUp(docking);
    docking.setKeyboardHeight(keyboard);
    place(docking, startHeight, startScroll);
    QCOMPARE(docking.release(velocity, fieldTracked), expected);
    QCOMPARE(docking.headerHeight(), headerHeight);
    QCOMPARE(docking.scrollPosition(), scroll);
}

void TestScreensCardPadDocking::editingTheDescriptionDocksAtTheBottom()
{
    PNPCardPadDocking docking;
    setUp(docking);
    place(docking, minimum, 120);
    // Editing docks at the bottom at the current scroll, like a bottom dock taken while scrolled,
    // so the offset is 120.
    docking.beginDescriptionEditing();
    QCOMPARE(docking.headerHeight(), bottomHeader);
    QCOMPARE(docking.headerOffset(), 120.0);
    QVERIFY(docking.fillsScreen(false));
    // While editing, the header's content is the header itself, up to the limit.
    QCOMPARE(docking.minimumHeaderHeight(), 290.0);

    // The keyboard comes up: the header stays above it; drags and releases leave it alone.
    docking.setKeyboardHeight(300);
    QCOMPARE(docking.headerHeight(), bottomHeader - 300);
    docking.beginDrag();
    // While editing, a drag leaves the header as it is, and a release keeps the field in view even
    // when no field is reported as tracked.
    docking.drag(-400);
    QCOMPARE(docking.headerHeight(), bottomHeader - 300);
    QCOMPARE(docking.release(-2000, false), Release::KeepFieldInView);
    QCOMPARE(docking.headerHeight(), bottomHeader - 300);

    // The keyboard goes down before editing ends; ending puts the header back at its minimum and
    // at the content's top.
    docking.setKeyboardHeight(0);
    docking.endDescriptionEditing();
    QCOMPARE(docking.headerHeight(), minimum);
    QCOMPARE(docking.headerOffset(), 0.0);
    QCOMPARE(docking.scrollPosition(), 0.0);
    QVERIFY(!docking.fillsScreen(false));
}

void TestScreensCardPadDocking::tabsLeaveTheBottomDock_data()
{
    QTest::addColumn<qreal>("headerHeight");
    QTest::addColumn<bool>("fieldTracked");
    QTest::addColumn<bool>("moves");
    // Choosing a tab moves only a header that fills the screen, dropping it to its minimum; a
    // header one point short, or one with a tracked field, stays.
    QTest::newRow("header fills the screen") << visible - toolbar << false << true;
    QTest::newRow("header short of the screen") << visible - toolbar - 1 << false << false;
    QTest::newRow("a field of the tab is tracked") << bottomHeader << true << false;
}

void TestScreensCardPadDocking::tabsLeaveTheBottomDock()
{
    QFETCH(qreal, headerHeight);
    QFETCH(bool, fieldTracked);
    QFETCH(bool, moves);
    PNPCardPadDocking docking;
    setUp(docking);
    place(docking, headerHeight, 0);
    QCOMPARE(docking.tabSelected(fieldTracked), moves);
    QCOMPARE(docking.headerHeight(), moves ? minimum : headerHeight);
    QCOMPARE(docking.scrollPosition(), 0.0);
}

void TestScreensCardPadDocking::rotationReleasesWithoutVelocity_data()
{
    QTest::addColumn<bool>("dockedAtBottom");
    QTest::addColumn<qreal>("headerHeight");
    QTest::addColumn<qreal>("newVisibleHeight");
    QTest::addColumn<Release>("expected");
    QTest::addColumn<qreal>("newHeaderHeight");
    QTest::newRow("bottom dock refits")
        << true << bottomHeader << 500.0 << Release::Bottom << 500 - toolbar + 1;
    // At 500 the middle header still leaves 500 - 44 - 194 = 262 below the toolbar, more than 200,
    // so it stays.
    QTest::newRow("middle with room stays") << false << minimum << 500.0 << Release::Stay << minimum;
    // At 600 a 400 header leaves only 156 below the toolbar, so it docks at the bottom, 557.
    QTest::newRow("a tall header now near the bottom")
        << false << 400.0 << 600.0 << Release::Bottom << 600 - toolbar + 1;
}

void TestScreensCardPadDocking::rotationReleasesWithoutVelocity()
{
    QFETCH(bool, dockedAtBottom);
    QFETCH(qreal, headerHeight);
    QFETCH(qreal, newVisibleHeight);
    QFETCH(Release, expected);
    QFETCH(qreal, newHeaderHeight);
    PNPCardPadDocking docking;
    setUp(docking);
    if (dockedAtBottom)
        docking.dock(Dock::Bottom);
    else
        place(docking, headerHeight, 0);
    // The new height alone does not move a header in the middle; the release that follows applies
    // the docking rules.
    docking.setVisibleHeight(newVisibleHeight);
    QCOMPARE(docking.release(0, false), expected);
    QCOMPARE(docking.headerHeight(), newHeaderHeight);
}

void TestScreensCardPadDocking::headerFollowsItsContent()
{
    PNPCardPadDocking docking;
    setUp(docking);
    // At its minimum the header follows its content both ways.
    docking.setHeaderContentHeights(200, 100);
    // The header follows the minimum both ways: 200 + 44 = 244, then 100 + 44 = 144.
    QCOMPARE(docking.headerHeight(), 244.0);
    docking.setHeaderContentHeights(100, 50);
    QCOMPARE(docking.headerHeight(), 144.0);
    docking.setHeaderContentHeights(150, 100);

    // A header dragged taller keeps its height unless the minimum passes it.
    place(docking, 400, 0);
    // The new minima, 164 and then 290 once 600 is held to the limit, stay below the dragged 400,
    // so the header does not move.
    docking.setHeaderContentHeights(100, 120);
    QCOMPARE(docking.headerHeight(), 400.0);
    docking.setHeaderContentHeights(600, 120);
    QCOMPARE(docking.headerHeight(), 400.0);
    // A 400 Save button raises the minimum to 455, past 400, so the header grows to it.
    docking.setSaveButtonHeight(400);
    QCOMPARE(docking.headerHeight(), 455.0);
    docking.setSaveButtonHeight(30);

    // Docked at the bottom it follows the view's height instead.
    docking.dock(Dock::Bottom);
    docking.setHeaderContentHeights(10, 10);
    // 900 - 44 + 1 = 857, whatever the content.
    docking.setVisibleHeight(900);
    QCOMPARE(docking.headerHeight(), 900 - toolbar + 1);
}

void TestScreensCardPadDocking::tabContentHeight_data()
{
    QTest::addColumn<int>("dock");
    QTest::addColumn<qreal>("keyboard");
    QTest::addColumn<qreal>("expected");
    // Below the middle dock the tabs get what the header and toolbar leave: 700 - 194 - 44 = 462.
    QTest::newRow("below the middle dock") << int(Dock::Middle) << 0.0 << visible - minimum - toolbar;
    // Below the top dock the header is scrolled away, leaving 657 under a toolbar that starts one
    // point above the view.
    QTest::newRow("below the top dock") << int(Dock::Top) << 0.0 << visible - toolbar + 1;
    QTest::newRow("above the keyboard") << int(Dock::Top) << 300.0 << visible - toolbar + 1 - 300;
    // The bottom-docked header takes all the room above the keyboard, so none is left for the
    // tabs.
    QTest::newRow("no room under the bottom dock") << int(Dock::Bottom) << 300.0 << 0.0;
}

void TestScreensCardPadDocking::tabContentHeight()
{
    QFETCH(int, dock);
    QFETCH(qreal, keyboard);
    QFETCH(qreal, expected);
    PNPCardPadDocking docking;
    setUp(docking);
    docking.setKeyboardHeight(keyboard);
    docking.dock(Dock(dock));
    QCOMPARE(docking.tabContentHeight(), expected);
}

// The tests run without a GUI application, since the docking is checked through numbers alone.
QTEST_GUILESS_MAIN(TestScreensCardPadDocking)
#include "tst_screens_card_pad_docking.moc"
