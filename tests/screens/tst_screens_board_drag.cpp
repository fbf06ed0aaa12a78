// Dragging cards and lists on the board screen, without a service (its requests fail at once, as a
// refusal would): the begin rules, the positions a drop gives, the socket held around a card's update and
// always released, the card put back when its move is refused, fly-home supersession, no placeholder left
// behind by a cancel, a second finger or the board closing, and the autoscroll steps on the manual clock.
#include "BoardAdminEnvironment.h"
#include "BoardContents.h"
#include "BoardDragPoints.h"
#include "FixedTextMeasurer.h"
#include "PNPAlertQueue.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardDragController.h"
#include "PNPBoardMembership.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPBoardSidebar.h"
#include "PNPCard.h"
#include "PNPDragSnapshot.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListView.h"
#include "PNPLocalCard.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPReasonableNavigationController.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Pointer ids passed to the drag controller: each id tracks its own press, so pointer and
// secondPointer can carry two items at once, and the tests also use 3 as a third touch.
constexpr int pointer = 1;
constexpr int secondPointer = 2;
// The screen's visible height and the drag layer's size, both set in show(); the autoscroll edges
// are measured against this layer.
constexpr qreal visibleHeight = 600;
constexpr qreal visibleWidth = 1024;
} // namespace

// Each test gets a fresh tablet environment from init(), builds lists and cards through addList
// and addCard, then calls show() before touching the drag controller.
class TestScreensBoardDrag : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void beginRules_data();
    void beginRules();
    void dropPositions_data();
    void dropPositions();
    void twoCardsInOneColumnTakePositionsFromEachOther();
    void movesAreThrottled();
    void cardDropHoldsTheSocketAndPutsARefusedCardBack();
    void listDrop_data();
    void listDrop();
    void aLaterFlyHomeSupersedesAnEarlierOne();
    void noPlaceholderIsLeftBehind_data();
    void noPlaceholderIsLeftBehind();
    void columnAutoscrollSteps_data();
    void columnAutoscrollSteps();
    void boardAutoscrollWaitsForAnItemThatStuckOutWhenPickedUp();
    void memberDrops_data();
    void memberDrops();
    void hoverCounters();
    void aLongPressOnAMembersPictureOnATilePicksHimUp();

    void aMemberDragHidesThePhonesSidebar();

private:
    // Replaces the whole environment for the given idiom, so a test can call it again after init()
    // to run on a phone instead of a tablet.
    void start(PNPDeviceProfile::Idiom idiom);
    PNPList *addList(const QString &name, double pos) { return BoardContents::addList(m_board, name, pos); }
    PNPCard *addCard(PNPList *list, const QString &name, double pos)
    {
        return BoardContents::addCard(m_board, list, name, pos);
    }
    void show();
    PNPBoardDragController *drags() const { return m_screen->drags(); }
    PNPListView *column(PNPList *list) const { return m_screen->columns()->listViewForList(list); }
    QRectF frameOf(PNPList *list) const { return BoardDragPoints::frameOf(m_screen, list); }
    // The fraction picks the height within the row's tile, from 0 at its top to 1 at its bottom;
    // 0.25 lands in the upper part.
    QPointF onRow(PNPList *list, int row, qreal fraction = 0.25) const
    {
        return BoardDragPoints::onRow(m_screen, list, row, fraction);
    }
    QPointF onTitle(PNPList *list) const { return BoardDragPoints::onTitle(m_screen, list); }
    QPointF belowRows(PNPList *list) const { return BoardDragPoints::belowRows(m_screen, list); }
    void carry(const QPointF &from, const QPointF &to);
    // Advancing the manual clock by the full minimum interval lets the next move reach the
    // placeholder, not only the snapshot.
    void waitPastThrottle() { m_environment->clock().advance(PNPBoardDragController::minimumMoveIntervalMs); }
    int placeholderCount() const;
    QStringList namesIn(PNPList *list) const;

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    FixedTextMeasurer m_measurer;
    PNPMember *m_alice = nullptr;
    PNPBoard *m_board = nullptr;
    // A raw pointer owned elsewhere; it is cleared before the environment is reset so it never
    // outlives its owner.
    PNPBoardViewController *m_screen = nullptr; // belongs to the window's container
};

void TestScreensBoardDrag::init()
{
    start(PNPDeviceProfile::Idiom::Tablet);
}

// The old screen pointer is dropped first, then the old environment, and only then is a new
// signed-in environment made.
void TestScreensBoardDrag::start(PNPDeviceProfile::Idiom idiom)
{
    m_screen = nullptr;
    m_environment.reset();
    BoardContents::SignedInBoard signedIn;
    // The measurer is handed over by address and fixes how text is measured, which is what lets a
    // long name make a tall tile in dropPositions.
    m_environment = makeBoardAdminEnvironment(idiom, false, &m_measurer, signedIn);
    QVERIFY(signedIn.alice);
    m_alice = signedIn.alice;
    m_board = signedIn.board;
}

void TestScreensBoardDrag::cleanup()
{
    m_screen = nullptr;
    m_environment.reset();
}

// Shown from the store while offline, then online, so that no load runs.
void TestScreensBoardDrag::show()
{
    // Saved first so the screen reads the board's lists and cards from the store.
    m_board->save();
    // The device idiom picks the pad or the phone board screen.
    if (m_environment->screens()->device()->isTablet())
        m_screen = new PNPBoardPadViewController(m_board, m_alice);
    else
        m_screen = new PNPBoardPhoneViewController(m_board, m_alice);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(m_screen));
    m_screen->setVisibleHeight(visibleHeight);
    // Without a layer size the controller has no edges to autoscroll against.
    drags()->setLayerSize(QSizeF(visibleWidth, visibleHeight));
    m_environment->network().set(true, true);
    QVERIFY(m_screen->online());
    QVERIFY(!m_screen->isReadOnly());
}

void TestScreensBoardDrag::carry(const QPointF &from, const QPointF &to)
{
    // The wait past the throttle comes before the move; without it the move would shift only the
    // snapshot and the drop would land back in the original column.
    QVERIFY(drags()->pressAndHold(pointer, from));
    waitPastThrottle();
    drags()->move(pointer, to);
    drags()->release(pointer, to);
}

// Counts list placeholders among the board's columns and card placeholders in every column, so a
// card drag and a list drag both show up in the same total.
int TestScreensBoardDrag::placeholderCount() const
{
    int count = 0;
    for (const PNPBoardColumns::ListEntry &entry : m_screen->columns()->listsAndListPlaceholders())
        count += entry.placeholder ? 1 : 0;
    for (const PNPListView *listView : m_screen->columns()->listViews())
        for (const PNPListCardsModel::Entry &entry : listView->cards()->entries())
            count += entry.placeholder ? 1 : 0;
    return count;
}

QStringList TestScreensBoardDrag::namesIn(PNPList *list) const
{
    QStringList names;
    for (const PNPListCardsModel::Entry &entry : column(list)->cards()->entries())
        names.append(entry.card ? entry.card->name().section(u' ', 0, 0) : u"(placeholder)"_s);
    return names;
}

// situation sets up the state before the press, pressed names what is pressed, and begins says
// whether a drag should start.
void TestScreensBoardDrag::beginRules_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("begins");

    QTest::newRow("card") << u""_s << u"card"_s << true;
    QTest::newRow("list by its title") << u""_s << u"title"_s << true;
    QTest::newRow("empty part of the board") << u""_s << u"background"_s << false;
    QTest::newRow("bottom of a column") << u""_s << u"bottom"_s << false;
    QTest::newRow("card offline") << u"offline"_s << u"card"_s << false;
    QTest::newRow("list offline") << u"offline"_s << u"title"_s << false;
    QTest::newRow("card on a read-only board") << u"reloading"_s << u"card"_s << false;
    QTest::newRow("list on a read-only board") << u"reloading"_s << u"title"_s << false;
    QTest::newRow("card only on the device") << u"device-made"_s << u"card"_s << false;
    QTest::newRow("card while a list is carried") << u"list carried"_s << u"card"_s << false;
    QTest::newRow("list while a card is carried") << u"card carried"_s << u"title"_s << false;
    // Two card drags may run at once, while a card drag and a list drag exclude each other.
    QTest::newRow("card while another card is carried") << u"card carried"_s << u"card"_s << true;
    QTest::newRow("list whose name is edited") << u"renaming"_s << u"title"_s << false;
}

void TestScreensBoardDrag::beginRules()
{
    QFETCH(QString, situation);
    QFETCH(QString, pressed);
    QFETCH(bool, begins);

    PNPList *doing = addList(u"Doing"_s, 16384);
    PNPList *done = addList(u"Done"_s, 32768);
    // For the device-made case, a local card is inserted straight into the context and filled in
    // by hand instead of through BoardContents.
    PNPCard *card = situation == u"device-made"_s ? m_board->managedObjectContext()->insert<PNPLocalCard>()
                                                  : addCard(doing, u"pressed"_s, 100);
    if (situation == u"device-made"_s) {
        card->setName(u"new"_s);
        card->setClosed(false);
        card->setPos(100);
        card->setList(doing);
        card->setBoard(m_board);
    }
    // Done gets two cards so that onRow(done, 1) exists for the second pointer in the "card
    // carried" situation.
    addCard(done, u"other"_s, 100);
    addCard(done, u"another"_s, 200);
    show();
    // Each situation is set up after show(), so it changes a screen that is already online and
    // writable.
    if (situation == u"offline"_s)
        m_environment->network().set(true, false);
    else if (situation == u"reloading"_s)
        m_screen->setReloading(true);
    else if (situation == u"list carried"_s)
        QVERIFY(drags()->pressAndHold(secondPointer, onTitle(done)));
    else if (situation == u"card carried"_s)
        QVERIFY(drags()->pressAndHold(secondPointer, onRow(done, 1)));
    else if (situation == u"renaming"_s)
        column(doing)->beginEditingListName();

    // The background point lies 300 points to the right of Done, the last column, where neither a
    // column nor a card is hit.
    const QPointF point = pressed == u"card"_s ? onRow(doing, 0)
        : pressed == u"title"_s                ? onTitle(doing)
        : pressed == u"bottom"_s               ? belowRows(doing)
                                               : QPointF(frameOf(done).right() + 300, 100);
    QCOMPARE(drags()->pressAndHold(pointer, point), begins);
    QCOMPARE(drags()->isCardPlaceholder(card), begins && pressed == u"card"_s);
    QCOMPARE(drags()->isListPlaceholder(doing), begins && pressed == u"title"_s);
    // A drag set up by the situation adds one placeholder and one snapshot. For example, "card
    // while another card is carried" expects 1 + 1 = 2 of each, while a refused press leaves only
    // the situation's one.
    const int carried = situation.endsWith(u"carried"_s) ? 1 : 0;
    QCOMPARE(placeholderCount(), carried + (begins ? 1 : 0));
    QCOMPARE(drags()->snapshotObjects().size(), carried + (begins ? 1 : 0));
}

// Lists sit 16384 apart. A drop between neighbours takes their midpoint, (16384 + 32768) / 2 =
// 24576. Before the first card it takes half of it, 8192. After the last it takes one step more,
// 49152 + 16384 = 65536. An empty column gives 16384.
void TestScreensBoardDrag::dropPositions_data()
{
    QTest::addColumn<QList<double>>("targetPositions");
    QTest::addColumn<QString>("dropOn");
    QTest::addColumn<double>("pos");
    QTest::addColumn<QStringList>("targetAfter");
    // tallFirst makes the first target tile several lines high, so a drop low in it (fraction 0.9)
    // goes after it and a drop in its upper part goes before it.
    QTest::addColumn<bool>("tallFirst");

    QTest::newRow("between two cards: midpoint") << QList<double> { 16384, 32768 } << u"row 1"_s << 24576.0
                                                 << QStringList { u"t0"_s, u"carried"_s, u"t1"_s } << false;
    QTest::newRow("below the carried card's height in a taller tile: after it")
        << QList<double> { 16384, 32768 } << u"row 0 lower"_s << 24576.0
        << QStringList { u"t0"_s, u"carried"_s, u"t1"_s } << true;
    QTest::newRow("upper part of a taller tile: before it")
        << QList<double> { 16384, 32768 } << u"row 0"_s << 8192.0
        << QStringList { u"carried"_s, u"t0"_s, u"t1"_s } << true;
    QTest::newRow("before the first: half of it")
        << QList<double> { 16384 } << u"row 0"_s << 8192.0 << QStringList { u"carried"_s, u"t0"_s } << false;
    QTest::newRow("on the title: first") << QList<double> { 16384, 32768 } << u"title"_s << 8192.0
                                         << QStringList { u"carried"_s, u"t0"_s, u"t1"_s } << false;
    QTest::newRow("after the last: one step more") << QList<double> { 49152 } << u"bottom"_s << 65536.0
                                                   << QStringList { u"t0"_s, u"carried"_s } << false;
    QTest::newRow("empty column") << QList<double> {} << u"bottom"_s << 16384.0
                                  << QStringList { u"carried"_s } << false;
}

void TestScreensBoardDrag::dropPositions()
{
    QFETCH(QList<double>, targetPositions);
    QFETCH(QString, dropOn);
    QFETCH(double, pos);
    QFETCH(QStringList, targetAfter);
    QFETCH(bool, tallFirst);

    PNPList *from = addList(u"From"_s, 16384);
    PNPList *target = addList(u"Target"_s, 32768);
    // The carried card is alone in From, so From must be empty once the drop is done.
    PNPCard *card = addCard(from, u"carried"_s, 5000);
    for (int i = 0; i < targetPositions.size(); ++i) {
        // A tall tile: its name takes several lines.
        const QString name = i == 0 && tallFirst ? u"t0 "_s + QString(60, u'x') : u"t%1"_s.arg(i);
        addCard(target, name, targetPositions.at(i));
    }
    show();

    const QPointF to = dropOn == u"title"_s ? onTitle(target)
        : dropOn == u"bottom"_s             ? belowRows(target)
        : dropOn == u"row 0 lower"_s        ? onRow(target, 0, 0.9)
                                            : onRow(target, dropOn.back().digitValue());
    carry(onRow(from, 0), to);

    QCOMPARE(card->pos(), pos);
    QCOMPARE(card->list(), target);
    QVERIFY(!card->hasChanges()); // saved
    // The placeholder stays until the fly-home animation ends; only then does the card take its
    // place and the snapshot go away.
    m_environment->clock().advance(PNPDragSnapshot::flyHomeMs);
    QCOMPARE(namesIn(target), targetAfter);
    QCOMPARE(namesIn(from), QStringList());
    QCOMPARE(drags()->snapshotObjects().size(), 0);
}

// Both cards are moved below the rows of the empty Target. The first move gets the empty-column
// position 16384. The second comes after it, one step further at 32768, so each placeholder's
// fakePos allows for the other.
void TestScreensBoardDrag::twoCardsInOneColumnTakePositionsFromEachOther()
{
    PNPList *from = addList(u"From"_s, 16384);
    PNPList *target = addList(u"Target"_s, 32768);
    PNPCard *first = addCard(from, u"first"_s, 100);
    PNPCard *second = addCard(from, u"second"_s, 200);
    show();
    QVERIFY(drags()->pressAndHold(pointer, onRow(from, 0)));
    QVERIFY(drags()->pressAndHold(secondPointer, onRow(from, 1)));
    waitPastThrottle();
    drags()->move(pointer, belowRows(target));
    drags()->move(secondPointer, belowRows(target));

    QCOMPARE(drags()->placeholderDataForCard(first)->fakePos, 16384.0);
    QCOMPARE(drags()->placeholderDataForCard(second)->fakePos, 16384.0 + 16384);
}

void TestScreensBoardDrag::movesAreThrottled()
{
    PNPList *from = addList(u"From"_s, 16384);
    PNPList *target = addList(u"Target"_s, 32768);
    PNPCard *card = addCard(from, u"carried"_s, 100);
    show();
    QVERIFY(drags()->pressAndHold(pointer, onRow(from, 0)));
    PNPCardPlaceholderData *data = drags()->placeholderDataForCard(card);
    // The interval counts from the press. One millisecond short of the minimum, the move updates
    // only the snapshot's frame, which is placed at the pointer minus the touch offset, while the
    // placeholder stays in From.
    m_environment->clock().advance(PNPBoardDragController::minimumMoveIntervalMs - 1);
    drags()->move(pointer, belowRows(target));
    QCOMPARE(data->listView, column(from)); // the snapshot alone moved
    QCOMPARE(data->placeholderView->frame().topLeft(), belowRows(target) - data->touchOffset);
    // The extra millisecond reaches the minimum interval, so the same move now takes the
    // placeholder into Target.
    m_environment->clock().advance(1);
    drags()->move(pointer, belowRows(target));
    QCOMPARE(data->listView, column(target));
}

void TestScreensBoardDrag::cardDropHoldsTheSocketAndPutsARefusedCardBack()
{
    PNPList *from = addList(u"From"_s, 16384);
    PNPList *target = addList(u"Target"_s, 32768);
    addCard(from, u"above"_s, 100);
    PNPCard *card = addCard(from, u"carried"_s, 200);
    addCard(target, u"there"_s, 100);
    show();
    PNPWebSocket *socket = m_environment->pinloom()->webSocket();
    QVERIFY(socket);

    // The card is carried from row 1 of From, below "above", to below "there" in Target.
    carry(onRow(from, 1), belowRows(target));
    QCOMPARE(card->list(), target); // moved at once
    // The web socket is held once while the card's update is under way.
    QCOMPARE(m_screen->socketHolds(), 1);

    // The service cannot be reached: the hold is released, the failure reported, and the card goes back.
    QTRY_COMPARE(m_screen->socketHolds(), 0);
    QTRY_COMPARE(m_environment->alerts()->alerts().size(), 1);
    QCOMPARE(card->list(), from);
    // The card returns to its old list and position, 200, after "above".
    QCOMPARE(card->pos(), 200.0);
    QCOMPARE(namesIn(from), (QStringList { u"above"_s, u"carried"_s }));
    QCOMPARE(namesIn(target), QStringList { u"there"_s });
    // After the fade the snapshot must be gone, with no placeholder left.
    m_environment->clock().advance(PNPDragSnapshot::fadeMs);
    QCOMPARE(placeholderCount(), 0);
    QCOMPARE(drags()->snapshotObjects().size(), 0);
}

void TestScreensBoardDrag::listDrop_data()
{
    // Lists start at 16384, 32768 and 49152. Moving the first to column 1 puts it between Two and
    // Three at 40960. Column 2 puts it last at 49152 + 16384 = 65536. Column 0 keeps 16384 and
    // nothing is sent.
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<double>("pos");
    QTest::addColumn<bool>("sent");

    QTest::newRow("between the second and third") << 1 << (32768.0 + 49152) / 2 << true;
    QTest::newRow("last") << 2 << 49152.0 + 16384 << true;
    QTest::newRow("where it was: nothing sent") << 0 << 16384.0 << false;
}

void TestScreensBoardDrag::listDrop()
{
    QFETCH(int, toColumn);
    QFETCH(double, pos);
    QFETCH(bool, sent);

    const QList<PNPList *> lists { addList(u"One"_s, 16384), addList(u"Two"_s, 32768),
        addList(u"Three"_s, 49152) };
    show();
    const QPointF to = BoardDragPoints::onColumnPlace(m_screen, toColumn);
    carry(onTitle(lists.first()), to);
    QCOMPARE(lists.first()->pos(), pos);
    // Right after the drop, the list placeholder sits in the target column until fly-home ends.
    QCOMPARE(m_screen->columns()->listsAndListPlaceholders().at(toColumn).placeholder != nullptr, true);
    m_environment->clock().advance(PNPDragSnapshot::flyHomeMs);
    // After fly-home the list's own view is at the target index, and the column count is back to
    // three.
    QCOMPARE(m_screen->columns()->indexForList(lists.first()), toColumn);
    QCOMPARE(m_screen->columns()->listViews().size(), 3);
    QCOMPARE(placeholderCount(), 0);
    // The request fails at once here: a failure report tells that one was sent.
    QTest::qWait(200);
    QCOMPARE(m_environment->alerts()->alerts().size(), sent ? 1 : 0);
}

void TestScreensBoardDrag::aLaterFlyHomeSupersedesAnEarlierOne()
{
    PNPList *from = addList(u"From"_s, 16384);
    PNPList *target = addList(u"Target"_s, 32768);
    PNPCard *card = addCard(from, u"carried"_s, 100);
    show();
    carry(onRow(from, 0), belowRows(target));
    PNPCardPlaceholderData *data = drags()->placeholderDataForCard(card);
    QVERIFY(data);
    // Halfway through the first fly-home, a second cancel with animation starts a new one on the
    // same placeholder data.
    m_environment->clock().advance(PNPDragSnapshot::flyHomeMs / 2);
    drags()->cancelCardWithPlaceholderData(data, true); // flies home again

    // At this point a full flyHomeMs has passed since the drop, so the first animation is over,
    // but the placeholder stays because only the latest animation may finish the drag.
    m_environment->clock().advance(PNPDragSnapshot::flyHomeMs / 2); // the first animation ends: no effect
    QVERIFY(drags()->isCardPlaceholder(card));
    QCOMPARE(data->animationCount, 2);
    // Only after the second animation's full length, 1.5 × flyHomeMs after the drop, does the card
    // replace its placeholder in Target.
    m_environment->clock().advance(PNPDragSnapshot::flyHomeMs / 2);
    QVERIFY(!drags()->isCardPlaceholder(card));
    QCOMPARE(namesIn(target), QStringList { u"carried"_s });
    QCOMPARE(drags()->snapshotObjects().size(), 0);
}

void TestScreensBoardDrag::noPlaceholderIsLeftBehind_data()
{
    // Each event ends the card drag by a different route, and every route must leave no
    // placeholder or snapshot.
    QTest::addColumn<QString>("event");

    QTest::newRow("window-system cancel") << u"cancel"_s;
    QTest::newRow("second finger carrying and dropping another card") << u"second finger"_s;
    QTest::newRow("a press again by the same pointer") << u"press again"_s;
    QTest::newRow("the board reloads") << u"reload"_s;
    QTest::newRow("the board switches") << u"switch"_s;
    QTest::newRow("the board closes") << u"close"_s;
    QTest::newRow("a card screen opens over the board") << u"card screen"_s;
    QTest::newRow("the archive opens over the board") << u"archive"_s;
}

void TestScreensBoardDrag::noPlaceholderIsLeftBehind()
{
    QFETCH(QString, event);

    // Third exists only as a list whose title the third pointer presses while a card is carried.
    PNPList *from = addList(u"From"_s, 16384);
    PNPList *target = addList(u"Target"_s, 32768);
    PNPList *third = addList(u"Third"_s, 49152);
    addCard(from, u"above"_s, 100);
    PNPCard *card = addCard(from, u"carried"_s, 200);
    addCard(target, u"there"_s, 100);
    show();
    QVERIFY(drags()->pressAndHold(pointer, onRow(from, 1)));
    QVERIFY(drags()->pressAndHold(3, onTitle(third)) == false); // card and list drags exclude each other
    waitPastThrottle();
    // After the move, the card's placeholder sits below "there" in Target while the card itself
    // still belongs to From.
    drags()->move(pointer, belowRows(target));
    QCOMPARE(namesIn(target), (QStringList { u"there"_s, u"(placeholder)"_s }));

    if (event == u"cancel"_s) {
        drags()->cancel(pointer);
    } else if (event == u"second finger"_s) {
        // A second card drag starts while the first is still held; the first is then cancelled and
        // the second dropped where it was picked up.
        QVERIFY(drags()->pressAndHold(secondPointer, onRow(target, 0)));
        drags()->cancel(pointer);
        drags()->release(secondPointer, onRow(target, 0));
    } else if (event == u"press again"_s) {
        // A new press by the same pointer id, on the card in Target, while the pointer's first
        // drag is still held.
        QVERIFY(drags()->pressAndHold(pointer, onRow(target, 0)));
        drags()->release(pointer, onRow(target, 0));
    } else if (event == u"reload"_s) {
        m_screen->reloadDataAnimated(false);
    } else if (event == u"card screen"_s) {
        // openLists().at(1) is Target, and its first open card is "there".
        m_screen->displayCard(m_board->openLists().at(1)->openCards().first(), false);
        QVERIFY(m_screen->currentCardController());
    } else if (event == u"archive"_s) {
        m_screen->didTapArchiveButton();
    } else if (event == u"switch"_s) {
        m_screen->switchToBoard(m_board);
    } else {
        // Closing is simulated by dismissing the screen and calling viewWillDisappear by hand.
        m_screen->dismiss();
        m_screen->viewWillDisappear(true);
    }
    // A generous clock advance lets any fly-home or fade run out before the checks.
    m_environment->clock().advance(1000);

    QCOMPARE(placeholderCount(), 0);
    QCOMPARE(drags()->snapshotObjects().size(), 0);
    QVERIFY(!drags()->isDraggingCardsOrLists());
    QCOMPARE(card->list(), from);
    // After some events the From column may have no view, so its names are checked only when it
    // does.
    if (column(from))
        QCOMPARE(namesIn(from), (QStringList { u"above"_s, u"carried"_s }));
}

void TestScreensBoardDrag::columnAutoscrollSteps_data()
{
    QTest::addColumn<qreal>("startOffset");
    QTest::addColumn<qreal>("pastTop");
    QTest::addColumn<qreal>("pastBottom");
    // Each tick moves the offset about a sixth of the distance past the edge. At the bottom, 40 /
    // 6 ≈ 6.7 shows as 7 per tick: 7, 14, 21 and so on. At the top, 20 / 6 ≈ 3.3 gives steps of 3
    // from 30 to 15, then smaller steps, until the offset reaches 0 and stays there.
    QTest::addColumn<QList<qreal>>("offsets");

    // 40 points past the bottom, following the rows: a sixth of 40 further each tick.
    QTest::newRow("bottom edge") << 0.0 << 0.0 << 40.0 << QList<qreal> { 7, 14, 21, 28, 35 };
    // 20 points past the top: slower and slower once the target is the top, then onto it.
    QTest::newRow("top edge") << 30.0 << 20.0 << 0.0
                              << QList<qreal> { 27, 24, 21, 18, 15, 13, 11, 9, 8, 7, 6, 5, 4, 3, 0, 0 };
}

void TestScreensBoardDrag::columnAutoscrollSteps()
{
    QFETCH(qreal, startOffset);
    QFETCH(qreal, pastTop);
    QFETCH(qreal, pastBottom);
    QFETCH(QList<qreal>, offsets);

    PNPList *list = addList(u"Long"_s, 16384);
    // Thirty cards make the rows much taller than the column, so there is room to scroll both
    // ways, as the check at 498 confirms.
    for (int i = 0; i < 30; ++i)
        addCard(list, u"card %1"_s.arg(i), 100 + i);
    show();
    PNPListView *listView = column(list);
    listView->setContentOffsetY(startOffset);
    const QRectF frame = frameOf(list);
    // The rows area excludes the list's name label at the top and the bottom area below the rows.
    const qreal rowsTop = frame.top() + listView->nameLabelHeight();
    const qreal rowsBottom = frame.bottom() - listView->bottomAreaHeight();
    QVERIFY(listView->cards()->totalHeight() > rowsBottom - rowsTop + 100);

    // A fully shown row picked up, and held still across an edge of the rows.
    const QPointF start = onRow(list, 2, 0.5);
    QVERIFY(drags()->pressAndHold(pointer, start));
    // Picking a card up must not scroll the column by itself.
    QCOMPARE(listView->contentOffsetY(), startOffset);
    const auto *snapshot = qobject_cast<PNPDragSnapshot *>(drags()->snapshotObjects().first());
    // The snapshot's top is placed pastTop above the rows' top, or low enough that its bottom sits
    // pastBottom below the rows' bottom.
    const qreal top = pastTop > 0 ? rowsTop - pastTop : rowsBottom + pastBottom - snapshot->frame().height();
    // The pointer moves by the same distance the snapshot's top must move; this keeps the
    // snapshot's offset from the touch.
    drags()->move(pointer, start + QPointF(0, top - snapshot->frame().top()));

    QList<qreal> seen;
    for (int tick = 0; tick < offsets.size(); ++tick) {
        // One offset is sampled after each autoscroll tick while the pointer is held still.
        m_environment->clock().advance(PNPBoardDragController::autoscrollTickMs);
        seen.append(listView->contentOffsetY());
    }
    QCOMPARE(seen, offsets);
}

void TestScreensBoardDrag::boardAutoscrollWaitsForAnItemThatStuckOutWhenPickedUp()
{
    QList<PNPList *> lists;
    for (int i = 0; i < 6; ++i)
        lists.append(addList(u"L%1"_s.arg(i), 16384.0 * (i + 1)));
    for (PNPList *list : lists)
        addCard(list, u"on "_s + list->name(), 100);
    show();
    // The fourth column sticks out 100 points past the right edge.
    drags()->setLayerSize(QSizeF(frameOf(lists.at(3)).right() - 100, visibleHeight));
    const QPointF start = onRow(lists.at(3), 0);
    QVERIFY(drags()->pressAndHold(pointer, start));
    // The item already stuck out when it was picked up, and that much is tolerated, so no board
    // scroll happens yet.
    m_environment->clock().advance(PNPBoardDragController::autoscrollTickMs);
    QCOMPARE(drags()->boardOffsetX(), 0.0); // within its tolerance

    drags()->move(pointer, start + QPointF(60, 0)); // pushed 60 further out
    m_environment->clock().advance(PNPBoardDragController::autoscrollTickMs);
    // Pushed 60 points past that tolerance, one tick scrolls 60 / 6 = 10.
    QCOMPARE(drags()->boardOffsetX(), 10.0); // a sixth of the 60
}

void TestScreensBoardDrag::memberDrops_data()
{
    // fromCard starts the drag on the member's picture on the card instead of in the sidebar. sent
    // is read from whether a failure alert arrives, because each request fails at once.
    QTest::addColumn<bool>("fromCard");
    QTest::addColumn<bool>("onCardBefore");
    QTest::addColumn<QString>("dropOn");
    QTest::addColumn<bool>("onCardAfter");
    QTest::addColumn<bool>("sent");

    QTest::newRow("from the sidebar onto a card") << false << false << u"card"_s << true << true;
    QTest::newRow("onto a card he is on: nothing sent") << false << true << u"card"_s << true << false;
    QTest::newRow("from the sidebar onto nothing") << false << false << u"nothing"_s << false << false;
    QTest::newRow("off a card onto empty space") << true << true << u"nothing"_s << false << true;
    QTest::newRow("off a card and back onto it") << true << true << u"card"_s << true << true;
}

void TestScreensBoardDrag::memberDrops()
{
    QFETCH(bool, fromCard);
    QFETCH(bool, onCardBefore);
    QFETCH(QString, dropOn);
    QFETCH(bool, onCardAfter);
    QFETCH(bool, sent);

    PNPList *list = addList(u"Doing"_s, 16384);
    PNPCard *card = addCard(list, u"target"_s, 100);
    if (onCardBefore)
        card->addMembersObject(m_alice);
    show();
    // A picture frame at the screen's right, standing in for the member's picture in the sidebar.
    const QRectF frame(QPointF(900, 100), QSizeF(44, 44));
    PNPMemberImageView picture;
    picture.setMember(m_alice);
    const QPointF start = fromCard ? onRow(list, 0) : frame.center();
    // A drag that starts on a card takes the member off the card as soon as it begins.
    QVERIFY(fromCard ? drags()->pressAndHoldMemberOnCard(pointer, start, &picture, frame)
                     : drags()->pressAndHoldMember(pointer, start, &picture, frame));
    QVERIFY(drags()->isDraggingMembers());
    if (fromCard)
        QVERIFY(!card->hasMember(m_alice)); // off the card at once
    // The drop lands either low on the card's tile (0.75) or 100 points to the right of the list,
    // on empty board.
    const QPointF to = dropOn == u"card"_s ? onRow(list, 0, 0.75) : QPointF(frameOf(list).right() + 100, 300);
    drags()->move(pointer, to);
    drags()->release(pointer, to);

    QCOMPARE(card->hasMember(m_alice), onCardAfter);
    // After the release, no hover count or tile highlight may remain for the card.
    QCOMPARE(drags()->hoverCount(card), 0);
    QVERIFY(!column(list)->cards()->tileForCard(card)->isHighlighted());
    QVERIFY(!drags()->isDraggingMembers());
    m_environment->clock().advance(PNPDragSnapshot::fadeMs);
    QCOMPARE(drags()->snapshotObjects().size(), 0);
    // The requests fail at once here: each failure report tells that one was sent.
    QTest::qWait(200);
    QCOMPARE(m_environment->alerts()->alerts().isEmpty(), !sent);
}

void TestScreensBoardDrag::hoverCounters()
{
    PNPList *list = addList(u"Doing"_s, 16384);
    PNPCard *card = addCard(list, u"target"_s, 100);
    show();
    const QRectF frame(QPointF(900, 100), QSizeF(44, 44));
    PNPMemberImageView picture;
    picture.setMember(m_alice);
    const PNPListCardTableViewCell *tile = column(list)->cards()->tileForCard(card);
    QVERIFY(drags()->pressAndHoldMember(pointer, frame.center(), &picture, frame));
    QVERIFY(drags()->pressAndHoldMember(secondPointer, frame.center(), &picture, frame));
    // Both member drags move onto the same tile at different heights, so the count reaches 2.
    drags()->move(pointer, onRow(list, 0));
    drags()->move(secondPointer, onRow(list, 0, 0.5));
    QCOMPARE(drags()->hoverCount(card), 2);
    // Moving the first pointer back onto the picture frame, away from the tile, takes one off the
    // count.
    drags()->move(pointer, frame.center());
    QCOMPARE(drags()->hoverCount(card), 1);
    QVERIFY(tile->isHighlighted());
    // Cancelling the second drag takes the count to zero, while the first pointer is still held
    // off the card.
    drags()->cancel(secondPointer);
    QCOMPARE(drags()->hoverCount(card), 0);
    QVERIFY(!tile->isHighlighted());
    QVERIFY(!card->hasMember(m_alice)); // a cancel sends nothing
}

void TestScreensBoardDrag::aLongPressOnAMembersPictureOnATilePicksHimUp()
{
    PNPList *list = addList(u"Doing"_s, 16384);
    PNPCard *card = addCard(list, u"target"_s, 100);
    card->addMembersObject(m_alice);
    show();
    const PNPListCardTableViewCell *tile = column(list)->cards()->tileForCard(card);
    QCOMPARE(tile->memberOrigins().size(), 1);
    const QPointF rowTop = onRow(list, 0, 0);
    // The press point is built up from the row's top, the tile's card frame, the members frame and
    // the first picture's origin, then moved 5 points inside the picture.
    const QPointF onPicture = rowTop + tile->cardFrame().topLeft() + tile->membersFrame().topLeft()
        + tile->memberOrigins().first().toPointF() + QPointF(5, 5);

    // A long press there starts a member drag instead of a card drag, takes the member off the
    // card, and counts one hover because the pointer is still over his card.
    QVERIFY(drags()->pressAndHold(pointer, onPicture));
    QVERIFY(drags()->isDraggingMembers());
    QVERIFY(!drags()->isCardPlaceholder(card));
    QVERIFY(!card->hasMember(m_alice));
    QCOMPARE(drags()->hoverCount(card), 1);
}

void TestScreensBoardDrag::aMemberDragHidesThePhonesSidebar()
{
    // Switches to the phone idiom, replacing the tablet environment made by init().
    start(PNPDeviceProfile::Idiom::Phone);
    addCard(addList(u"Doing"_s, 16384), u"target"_s, 100);
    show();
    // The sidebar is given a width and shown without animation, so it is open when the member drag
    // starts.
    m_screen->sidebar()->setViewWidth(320);
    m_screen->sidebar()->showSidebarAnimated(false);
    PNPMemberImageView picture;
    picture.setMember(m_alice);
    const QRectF frame(QPointF(100, 100), QSizeF(44, 44));
    QVERIFY(drags()->pressAndHoldMember(pointer, frame.center(), &picture, frame));
    // QTRY waits for the sidebar to hide, in case it does not hide at once.
    QTRY_VERIFY(!m_screen->sidebar()->isSidebarShowing());
}

QTEST_MAIN(TestScreensBoardDrag)
#include "tst_screens_board_drag.moc"
