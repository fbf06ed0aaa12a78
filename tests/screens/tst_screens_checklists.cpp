// The checklists screen's controller: the stacked layout, bulk updates, the store notices (also merges from
// another thread, removals announced first), adding, renaming, checking, deleting and converting, the
// menus of both forms in each state, item drags with their target search, drop positions and cancel, the
// autoscroll, and large content (an item of 10,000 characters, 500 items).
#include "CardOnBoard.h"
#include "FixedTextMeasurer.h"
#include "PNPAddCheckItemView.h"
#include "PNPAlertQueue.h"
#include "PNPCheckItemMenuViewController.h"
#include "PNPCheckItemView.h"
#include "PNPChecklist.h"
#include "PNPChecklistHeaderView.h"
#include "PNPChecklistItem.h"
#include "PNPChecklistMenuViewController.h"
#include "PNPChecklistRowsModel.h"
#include "PNPChecklistsPadViewController.h"
#include "PNPChecklistsPhoneViewController.h"
#include "PNPKeyboardTracker.h"
#include "PNPManagedObjectContext.h"
#include "PNPNavigationController.h"
#include "PNPPersistentStore.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "ScreenTestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {
// Shorthand for the current managed object context, where the helper below inserts checklists and
// whose saves the screens follow.
PNPManagedObjectContext *store()
{
    return PNPManagedObjectContext::current();
}

// Item names in list order, so orders of items can be compared as plain string lists.
QStringList namesOf(const QList<PNPChecklistItem *> &items)
{
    QStringList names;
    for (const PNPChecklistItem *item : items)
        names.append(item->name());
    return names;
}

// The view width every screen opened by open() gets; the phone rows below are this wide.
constexpr qreal width = 320;
} // namespace

// One instance runs every test function; init() and cleanup() rebuild the environment and the
// screen for each one.
class TestScreensChecklists : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dropPosition_data();
    void dropPosition();
    void layoutStacksTheRows_data();
    void layoutStacksTheRows();
    void bulkUpdatesLayOutOnce();
    void percentageAndBar_data();
    void percentageAndBar();

    void addingChecklistsAndItems();
    void itemForAChecklistTheServiceDoesNotKnow();
    void blankItemCreatesNothing();
    void renamesRevertWhenEmpty();
    void lineBreakEndsAnItemName();
    void checkingRefreshesTheHeader();

    void phoneMenus_data();
    void phoneMenus();
    void tabletMenusSlideToDelete();
    void readOnlyScreen();

    void noticesFromThisStore();
    void removalFromAnotherThreadDeletesTheItems();

    void dragWithinAChecklist();
    void dragIntoAnEmptyChecklist();
    void cancelledDragRestoresTheOrder();
    void autoscrollWaitsForTheStartingDistance();

    void hugeItemAndManyItems();

private:
    // Inserts a checklist on m_card, with incomplete items in the given order; nothing is saved
    // until open() or the test saves.
    PNPChecklist *checklist(const QString &name, double pos, const QStringList &items = {});
    template <class Screen> Screen *open(bool online = true);
    // The opened screen as the base type shared by the phone and tablet forms.
    PNPChecklistsViewController *screen() const { return m_screen.get(); }

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    // Installed as the text measurer in init(), so row heights are fixed: the data comments count
    // 23.4 characters per 234-point line, 20 points per line plus 24.
    FixedTextMeasurer m_measurer;
    PNPMember *m_member = nullptr;
    PNPCard *m_card = nullptr;
    std::unique_ptr<PNPChecklistsViewController> m_screen;
};

void TestScreensChecklists::init()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
    // Set before any screen is made, so every row the screens build is measured with it.
    m_environment->screens()->context().textMeasurer = &m_measurer;
    const CardOnBoard contents(store());
    m_member = contents.member;
    m_card = contents.card;
    QVERIFY(store()->save());
}

void TestScreensChecklists::cleanup()
{
    m_screen.reset();
    m_environment.reset();
}

PNPChecklist *TestScreensChecklists::checklist(const QString &name, double pos, const QStringList &items)
{
    // Identifiers are "checklist-" or "item-" plus the name; later tests look them up directly
    // (checklist-A, item-a).
    auto *checklist = store()->insert<PNPChecklist>();
    checklist->setIdentifier(u"checklist-"_s + name);
    checklist->setName(name);
    checklist->setPos(pos);
    checklist->setCard(m_card);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *item = store()->insert<PNPChecklistItem>();
        item->setIdentifier(u"item-"_s + items.at(i));
        item->setName(items.at(i));
        item->setState(u"incomplete"_s);
        // Items get positions 16384, 32768, 49152 and so on, in the order given.
        item->setPos(16384.0 * double(i + 1));
        item->setChecklist(checklist);
    }
    return checklist;
}

template <class Screen> Screen *TestScreensChecklists::open(bool online)
{
    // Saving first commits every checklist made before the screen reads the card.
    store()->save();
    m_environment->network().set(true, online);
    auto *shown = new Screen(m_card, m_member);
    // m_screen owns the screen from here on; a second open() in the same test would delete the
    // first screen.
    m_screen.reset(shown);
    shown->viewDidLoad();
    shown->setViewWidth(width);
    // The first argument is the content offset, which the autoscroll test sets to 500; every
    // screen starts unscrolled.
    shown->setViewport(0, 480, 0);
    shown->viewWillAppear(false);
    shown->viewDidAppear(false);
    return shown;
}

// ---- Positions and layout ----

void TestScreensChecklists::dropPosition_data()
{
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("pos");
    // Items at 16384, 32768 and 49152; the dragged one keeps its old position in the list until the drop.
    QTest::newRow("last between the first two") << QList<double> { 16384, 49152, 32768 } << 1 << 24576.0;
    // Moved to the end, it lands at 57344, midway between 49152 and 49152 + 16384.
    QTest::newRow("first to the end") << QList<double> { 32768, 49152, 16384 } << 2 << 57344.0;
    // At the top it gets 8192, half of 16384, the position of the item now after it.
    QTest::newRow("third to the top") << QList<double> { 49152, 16384, 32768 } << 0 << 8192.0;
    // With no other item it gets 16384, whatever its old position was.
    QTest::newRow("alone in an empty checklist") << QList<double> { 90000 } << 0 << 16384.0;
    // 16777217 has no single-precision form: it reads 16777216, and the midpoint rounds to 8388608.
    QTest::newRow("single precision") << QList<double> { 1, 5, 16777217 } << 1 << 8388608.0;
}

void TestScreensChecklists::dropPosition()
{
    QFETCH(QList<double>, positions);
    QFETCH(int, index);
    QFETCH(double, pos);
    QCOMPARE(double(PNPChecklistsViewController::dropPosition(positions, index)), pos);
}

void TestScreensChecklists::layoutStacksTheRows_data()
{
    // Phone rows: header 70; item rows one point wider than the view on each side (x -1, width
    // 322), the second 64 high for its two lines; an add row of 44 after each checklist; content
    // is the 336 of the rows plus 64.
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<QList<QRectF>>("frames");
    QTest::addColumn<qreal>("contentHeight");
    // Checklist "A" with "one" and a name of 30 characters (two lines in 234 points: 2 x 20 + 24), then
    // checklist "B" without items.
    QTest::newRow("phone") << false
                           << QList<QRectF> { { 0, 0, 320, 70 }, { -1, 70, 322, 44 }, { -1, 114, 322, 64 },
                                  { 0, 178, 320, 44 }, { 0, 222, 320, 70 }, { 0, 292, 320, 44 } }
                           << qreal(336 + 64);
    // The tablet insets rows by 22 points on each side (320 - 44 = 276), and item rows are again
    // one point wider on each side.
    QTest::newRow("tablet") << true
                            << QList<QRectF> { { 22, 0, 276, 70 }, { 21, 70, 278, 44 }, { 21, 114, 278, 64 },
                                   { 22, 178, 276, 44 }, { 22, 222, 276, 70 }, { 22, 292, 276, 44 } }
                            << qreal(336 + 64);
}

void TestScreensChecklists::layoutStacksTheRows()
{
    QFETCH(bool, tablet);
    QFETCH(QList<QRectF>, frames);
    QFETCH(qreal, contentHeight);
    // B is inserted first, with the higher position; the screen still shows A first, ordered by
    // pos.
    checklist(u"B"_s, 32768);
    checklist(u"A"_s, 16384, { u"one"_s, QString(30, u'x') });
    PNPChecklistsViewController *shown = tablet
        ? static_cast<PNPChecklistsViewController *>(open<PNPChecklistsPadViewController>())
        : open<PNPChecklistsPhoneViewController>();
    // The tester checks the rows model for consistent signals for as long as it lives.
    QAbstractItemModelTester tester(shown->rows());
    QList<QRectF> laidOut;
    for (const PNPChecklistRowsModel::Row &row : shown->rows()->rows())
        laidOut.append(row.view->property("frame").toRectF());
    QCOMPARE(laidOut, frames);
    QCOMPARE(shown->contentHeight(), contentHeight);
    QVERIFY(!shown->isNoChecklistsShown());
    // The progress container is the header width less 58 and less the screen's right padding.
    QCOMPARE(shown->headerViewFor(shown->cachedSortedChecklists().first())->progressContainerFrame().width(),
        frames.first().width() - 58 - shown->progressRightPadding());
}

void TestScreensChecklists::bulkUpdatesLayOutOnce()
{
    open<PNPChecklistsPhoneViewController>();
    // With no checklists the content is the 88 of the empty state plus the same 64.
    QVERIFY(screen()->isNoChecklistsShown());
    QCOMPARE(screen()->contentHeight(), 88.0 + 64);
    QSignalSpy layouts(screen(), &PNPChecklistsViewController::layoutChanged);
    // Bulk updates nest: any layout asked for inside them is held until the outermost end, which
    // then lays out once.
    screen()->beginBulkUpdates();
    screen()->beginBulkUpdates();
    screen()->layoutAnimated(false);
    screen()->layoutAnimated(true);
    screen()->endBulkUpdates();
    // The inner end has not laid anything out yet.
    QCOMPARE(layouts.size(), 0);
    screen()->layoutAnimated(false);
    screen()->endBulkUpdates();
    QCOMPARE(layouts.size(), 1);
    // The single held layout is animated, because one of the requests held for it asked for
    // animation.
    QVERIFY(screen()->isLayoutAnimated());
    // A width change lays out at once and without animation, outside any bulk update.
    screen()->setViewWidth(400);
    QCOMPARE(layouts.size(), 2);
    QVERIFY(!screen()->isLayoutAnimated());
}

void TestScreensChecklists::percentageAndBar_data()
{
    // With no items the header shows 0% and an empty bar.
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<qreal>("fill");
    // The phone's bar is 320 - 58 - 14 = 248 wide.
    QTest::newRow("empty") << 0 << 0 << u"0%"_s << 0.0;
    // 248 / 3 = 82.67 gives a bar of 82 but text of 33%; two of three gives 165.33, so 165 and
    // 67%: the bar is cut down, the percentage rounded.
    QTest::newRow("one of three") << 1 << 3 << u"33%"_s << 82.0;
    QTest::newRow("two of three") << 2 << 3 << u"67%"_s << 165.0;
    // All items checked fill the whole 248.
    QTest::newRow("all") << 2 << 2 << u"100%"_s << 248.0;
}

void TestScreensChecklists::percentageAndBar()
{
    QFETCH(int, checked);
    QFETCH(int, items);
    QFETCH(QString, percent);
    QFETCH(qreal, fill);
    QStringList names;
    for (int i = 0; i < items; ++i)
        names.append(u"item %1"_s.arg(i));
    PNPChecklist *list = checklist(u"A"_s, 16384, names);
    // Items are checked before the screen opens, so the header is built from these states.
    for (int i = 0; i < checked; ++i)
        list->allItems().at(i)->setChecked(true);
    open<PNPChecklistsPhoneViewController>();
    const PNPChecklistHeaderView *header = screen()->headerViewFor(list);
    QCOMPARE(header->completionPercentText(), percent);
    QCOMPARE(header->progressWidth(), fill);
}

// ---- Editing ----

void TestScreensChecklists::addingChecklistsAndItems()
{
    open<PNPChecklistsPhoneViewController>();
    QSignalSpy focus(screen(), &PNPChecklistsViewController::addItemFocusRequested);
    // The first new checklist is named "Checklist" at 16384, and the screen asks for focus on its
    // add-item row.
    screen()->addChecklist();
    QCOMPARE(screen()->cachedSortedChecklists().size(), 1);
    PNPChecklist *first = screen()->cachedSortedChecklists().first();
    QCOMPARE(first->name(), u"Checklist"_s);
    QCOMPARE(first->pos(), 16384.0);
    QCOMPARE(focus.size(), 1);
    QCOMPARE(focus.first().first().value<PNPAddCheckItemView *>(), screen()->addViewFor(first));

    // A new item follows the last one shown: 65536 + 16384.
    PNPChecklist *list = checklist(u"A"_s, 65536, { u"a"_s, u"b"_s, u"c"_s, u"d"_s });
    store()->save();
    QCOMPARE(screen()->cachedSortedChecklists().last(), list);
    screen()->addChecklist();
    QCOMPARE(screen()->cachedSortedChecklists().last()->pos(), 65536.0 + 16384);
    QSignalSpy cleared(screen()->addViewFor(list), &PNPAddCheckItemView::clearRequested);
    // Surrounding spaces and the line break are trimmed; the item goes after d (65536) at 81920,
    // incomplete, and the add row is asked to clear.
    screen()->addItemReturnPressed(screen()->addViewFor(list), u"  e \n"_s);
    const QList<PNPChecklistItem *> items = screen()->cachedSortedCheckItems(list);
    QCOMPARE(namesOf(items), (QStringList { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s }));
    QCOMPARE(items.last()->pos(), 81920.0);
    QCOMPARE(items.last()->state(), u"incomplete"_s);
    QVERIFY(screen()->viewFor(items.last()));
    QCOMPARE(cleared.size(), 1);
    // Everything the screen created is already saved.
    QVERIFY(!store()->hasChanges());
}

void TestScreensChecklists::itemForAChecklistTheServiceDoesNotKnow()
{
    open<PNPChecklistsPhoneViewController>();
    screen()->addChecklist(); // the service has not answered yet
    PNPChecklist *created = screen()->cachedSortedChecklists().first();
    // An item added to that checklist brings up the Sync Error alert with a single OK, and no item
    // is created.
    screen()->addItemReturnPressed(screen()->addViewFor(created), u"Too soon"_s);
    QCOMPARE(m_environment->alerts()->alertTitle(), u"Sync Error"_s);
    QCOMPARE(m_environment->alerts()->alertMessage(),
        u"Slow down there! Pinora needs a moment to collect itself. Please try again in a few seconds."_s);
    QCOMPARE(m_environment->alerts()->alertButtons(), QStringList { u"OK"_s });
    QVERIFY(created->items().isEmpty());
}

void TestScreensChecklists::blankItemCreatesNothing()
{
    PNPChecklist *list = checklist(u"A"_s, 16384);
    open<PNPChecklistsPhoneViewController>();
    QSignalSpy endEditing(screen(), &PNPChecklistsViewController::endEditingRequested);
    // A blank name only asks to end editing: no item is created and no alert appears.
    screen()->addItemReturnPressed(screen()->addViewFor(list), u"   \t "_s);
    QCOMPARE(endEditing.size(), 1);
    QVERIFY(list->items().isEmpty());
    QVERIFY(!m_environment->alerts()->isAlertShowing());
}

void TestScreensChecklists::renamesRevertWhenEmpty()
{
    PNPChecklist *list = checklist(u"Groceries"_s, 16384, { u"milk"_s });
    open<PNPChecklistsPhoneViewController>();
    PNPChecklistHeaderView *header = screen()->headerViewFor(list);
    // Beginning to edit makes the header the tracked first responder; ending the edit clears it.
    screen()->checklistNameEditingBegan(header);
    QCOMPARE(screen()->trackedFirstResponder(), header);
    // A name of whitespace is refused, so header and checklist keep Groceries; the padded name
    // below is trimmed before it is stored.
    screen()->checklistNameEditingEnded(header, u" \n "_s);
    QCOMPARE(header->name(), u"Groceries"_s);
    QCOMPARE(list->name(), u"Groceries"_s);
    QVERIFY(!screen()->trackedFirstResponder());
    screen()->checklistNameEditingEnded(header, u"  Shopping  "_s);
    QCOMPARE(list->name(), u"Shopping"_s);
    QCOMPARE(header->name(), u"Shopping"_s);

    PNPChecklistItem *item = list->allItems().first();
    PNPCheckItemView *view = screen()->viewFor(item);
    screen()->checkItemNameEditingBegan(view);
    QVERIFY(view->isEditingName());
    // An emptied item name is put back when editing ends, and nothing is left unsaved.
    screen()->checkItemNameChanged(view, u""_s);
    screen()->checkItemNameEditingEnded(view);
    QVERIFY(!view->isEditingName());
    QCOMPARE(view->name(), u"milk"_s);
    QCOMPARE(item->name(), u"milk"_s);
    QVERIFY(!store()->hasChanges());
}

void TestScreensChecklists::lineBreakEndsAnItemName()
{
    PNPChecklist *list = checklist(u"A"_s, 16384, { u"short"_s });
    open<PNPChecklistsPhoneViewController>();
    PNPCheckItemView *view = screen()->viewFor(list->allItems().first());
    QSignalSpy endEditing(screen(), &PNPChecklistsViewController::endEditingRequested);
    screen()->checkItemNameEditingBegan(view);
    // Longer than a line (234 points): the row grows while typing.
    screen()->checkItemNameChanged(view, QString(30, u'y'));
    // 30 characters take two lines of 234 points: 2 x 20 + 24 = 64.
    QCOMPARE(view->frame().height(), 64.0);
    // Text from the line break on is dropped and editing is asked to end; once editing ends the
    // row returns to one line of 44.
    screen()->checkItemNameChanged(view, u"kept\ndropped"_s);
    QCOMPARE(view->name(), u"kept"_s);
    QCOMPARE(endEditing.size(), 1);
    screen()->checkItemNameEditingEnded(view);
    QCOMPARE(list->allItems().first()->name(), u"kept"_s);
    QCOMPARE(view->frame().height(), 44.0);
}

void TestScreensChecklists::checkingRefreshesTheHeader()
{
    PNPChecklist *list = checklist(u"A"_s, 16384, { u"a"_s, u"b"_s, u"c"_s });
    open<PNPChecklistsPhoneViewController>();
    PNPCheckItemView *view = screen()->viewFor(list->allItems().at(1));
    QCOMPARE(view->checkboxImage(), u"checkboxUnchecked.png"_s);
    screen()->didTapCheckButton(view);
    // A checked item gets the "complete" state and a checked box.
    QVERIFY(list->allItems().at(1)->isChecked());
    QCOMPARE(list->allItems().at(1)->state(), u"complete"_s);
    QVERIFY(view->isChecked());
    QCOMPARE(view->checkboxImage(), u"checkboxChecked.png"_s);
    // One of three gives 33%, and the bar moves animated.
    QCOMPARE(screen()->headerViewFor(list)->completionPercentText(), u"33%"_s);
    QVERIFY(screen()->headerViewFor(list)->isProgressAnimated());
}

// ---- Menus ----

void TestScreensChecklists::phoneMenus_data()
{
    // Each row opens the menu of either the checklist or its item milk, picks a button by index
    // and says whether the target ends up deleted; converting also takes the item away.
    QTest::addColumn<bool>("ofItem");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("checklist: delete")
        << false << 0 << QStringList { u"Delete"_s, u"Cancel"_s } << u"deleted"_s;
    QTest::newRow("checklist: cancel") << false << 1 << QStringList { u"Delete"_s, u"Cancel"_s } << u"kept"_s;
    const QStringList itemButtons { u"Delete"_s, u"Convert to Card"_s, u"Cancel"_s };
    QTest::newRow("item: delete") << true << 0 << itemButtons << u"deleted"_s;
    QTest::newRow("item: convert") << true << 1 << itemButtons << u"deleted"_s;
    QTest::newRow("item: cancel") << true << 2 << itemButtons << u"kept"_s;
}

void TestScreensChecklists::phoneMenus()
{
    QFETCH(bool, ofItem);
    QFETCH(int, choice);
    QFETCH(QStringList, buttons);
    QFETCH(QString, outcome);
    PNPChecklist *list = checklist(u"Groceries"_s, 16384, { u"milk"_s, u"eggs"_s });
    auto *phone = open<PNPChecklistsPhoneViewController>();
    PNPChecklistItem *milk = list->allItems().first();
    PNPChecklistItem *eggs = list->allItems().last();
    if (ofItem) {
        // The phone form remembers which item the sheet is for; the source rectangle is empty
        // here.
        screen()->checkItemMenuButtonTapped(screen()->viewFor(milk), {});
        QCOMPARE(phone->currentCheckItem(), milk);
        QVERIFY(!phone->currentChecklist());
    } else {
        screen()->checklistMenuButtonTapped(screen()->headerViewFor(list), {});
        QCOMPARE(phone->currentChecklist(), list);
    }
    PNPAlertQueue *alerts = m_environment->alerts();
    QCOMPARE(alerts->actionSheetTitle(), ofItem ? u"milk"_s : u"Groceries"_s);
    QCOMPARE(alerts->actionSheetButtons(), buttons);
    // Delete is the destructive first button and Cancel the last in both menus.
    QCOMPARE(alerts->destructiveButtonIndex(), 0);
    QCOMPARE(alerts->cancelButtonIndex(), int(buttons.size() - 1));
    alerts->answerActionSheet(choice);
    // Any answer clears the remembered checklist and item.
    QVERIFY(!phone->currentChecklist() && !phone->currentCheckItem());
    const bool deleted = outcome == u"deleted"_s;
    if (ofItem) {
        QCOMPARE(milk->isDeleted(), deleted);
        const QStringList left = deleted ? QStringList { u"eggs"_s } : QStringList { u"milk"_s, u"eggs"_s };
        QCOMPARE(namesOf(screen()->cachedSortedCheckItems(list)), left);
    } else {
        // The checklist's items leave the store with it.
        QCOMPARE(list->isDeleted(), deleted);
        QCOMPARE(eggs->isDeleted(), deleted);
        QCOMPARE(screen()->isNoChecklistsShown(), deleted);
    }
    // Deletions reach the saved store, possibly only once the event loop has run.
    QTRY_VERIFY(!store()->hasChanges());
}

void TestScreensChecklists::tabletMenusSlideToDelete()
{
    PNPChecklist *list = checklist(u"Groceries"_s, 16384, { u"milk"_s, u"eggs"_s });
    store()->save();
    m_environment->network().set(true, true);
    // The tablet form is presented for real, so its menus appear over the root from the given
    // button rectangles.
    auto *pad = new PNPChecklistsPadViewController(m_card, m_member);
    m_environment->presenter()->setRootNavigationController(new PNPNavigationController(pad));
    QTRY_VERIFY(pad->isVisible());
    PNPNavigationController *root = pad->navigationController();

    // The item menu is the top screen of the navigation controller presented over the root.
    pad->checkItemMenuButtonTapped(pad->viewFor(list->allItems().first()), QRectF(200, 100, 44, 44));
    auto *itemMenu = qobject_cast<PNPCheckItemMenuViewController *>(
        m_environment->presenter()->presentedNavigationController(root)->topViewController());
    QVERIFY(itemMenu);
    QCOMPARE(itemMenu->deleteSliderTitle(), u"Slide to Delete"_s);
    QCOMPARE(itemMenu->convertButtonTitle(), u"Convert to Card"_s);
    // Converting closes the menu and leaves only eggs in the checklist.
    itemMenu->didTapConvertButton();
    QTRY_VERIFY(!m_environment->presenter()->presentedNavigationController(root));
    QCOMPARE(namesOf(pad->cachedSortedCheckItems(list)), QStringList { u"eggs"_s });

    pad->checklistMenuButtonTapped(pad->headerViewFor(list), QRectF(200, 10, 44, 44));
    auto *checklistMenu = qobject_cast<PNPChecklistMenuViewController *>(
        m_environment->presenter()->presentedNavigationController(root)->topViewController());
    QVERIFY(checklistMenu);
    QCOMPARE(checklistMenu->deleteSliderTitle(), u"Slide to Delete"_s);
    // Sliding deletes the checklist with no further question, closes the menu and brings back the
    // empty state.
    checklistMenu->didSlideToDelete();
    QTRY_VERIFY(!m_environment->presenter()->presentedNavigationController(root));
    QVERIFY(list->isDeleted());
    QVERIFY(pad->isNoChecklistsShown());
}

void TestScreensChecklists::readOnlyScreen()
{
    PNPChecklist *list = checklist(u"A"_s, 16384, { u"a"_s, u"b"_s });
    // Offline, the screen opens read-only.
    open<PNPChecklistsPhoneViewController>(false);
    QVERIFY(screen()->isReadOnly());
    QVERIFY(!screen()->isAddChecklistButtonEnabled());
    QVERIFY(screen()->headerViewFor(list)->isReadOnly());
    QVERIFY(screen()->addViewFor(list)->isReadOnly());
    PNPCheckItemView *view = screen()->viewFor(list->allItems().first());
    QCOMPARE(view->checkboxImage(), u"checkboxUncheckedDisabled.png"_s);
    // Each of these actions is ignored while read-only: no checklist is added, nothing is checked,
    // no sheet opens and no drag starts.
    screen()->addChecklist();
    screen()->didTapCheckButton(view);
    screen()->checklistMenuButtonTapped(screen()->headerViewFor(list), {});
    screen()->checkItemMenuButtonTapped(view, {});
    QVERIFY(!screen()->beginDrag(view, { 10, 10 }, false));
    QCOMPARE(m_card->checklists().size(), 1);
    QVERIFY(!list->allItems().first()->isChecked());
    QVERIFY(!m_environment->alerts()->isActionSheetShowing());

    // Back online, everything opens up again; a press on a control still starts no drag.
    QSignalSpy readOnly(screen(), &PNPChecklistsViewController::readOnlyChanged);
    // Going online lifts read-only on the open screen and emits readOnlyChanged at least once.
    m_environment->network().set(true, true);
    QTRY_VERIFY(!screen()->isReadOnly());
    QVERIFY(readOnly.size() >= 1);
    QVERIFY(!screen()->headerViewFor(list)->isReadOnly());
    QVERIFY(!view->isReadOnly());
    QVERIFY(!screen()->beginDrag(view, { 10, 10 }, true));
}

// ---- Store notices ----

void TestScreensChecklists::noticesFromThisStore()
{
    PNPChecklist *list = checklist(u"B"_s, 32768, { u"a"_s, u"b"_s, u"c"_s });
    open<PNPChecklistsPhoneViewController>();
    QList<PNPChecklistItem *> items = list->allItems();

    // Position of an item: re-sorted.
    items.at(0)->setPos(60000);
    // Moving a to 60000 puts it after c at 49152.
    store()->save();
    QCOMPARE(namesOf(screen()->cachedSortedCheckItems(list)), (QStringList { u"b"_s, u"c"_s, u"a"_s }));
    // State: the header follows.
    items.at(1)->setChecked(true);
    // b checked makes one of three.
    store()->save();
    QCOMPARE(screen()->headerViewFor(list)->completionPercentText(), u"33%"_s);
    // Name: the row follows and grows.
    items.at(2)->setName(QString(30, u'z'));
    store()->save();
    QCOMPARE(screen()->viewFor(items.at(2))->name(), QString(30, u'z'));
    // The 30-character name needs two lines, so its row grows to 64.
    QCOMPARE(screen()->viewFor(items.at(2))->frame().height(), 64.0);
    // A checklist name, and a checklist moved before another.
    list->setName(u"Renamed"_s);
    // B at 32768 comes before A at 50000; A moved to 100 then comes first.
    PNPChecklist *other = checklist(u"A"_s, 50000);
    store()->save();
    QCOMPARE(screen()->headerViewFor(list)->name(), u"Renamed"_s);
    QCOMPARE(screen()->cachedSortedChecklists(), (QList<PNPChecklist *> { list, other }));
    other->setPos(100);
    store()->save();
    QCOMPARE(screen()->cachedSortedChecklists(), (QList<PNPChecklist *> { other, list }));
    // An item removed: its row goes and the percentage counts the rest.
    list->removeItemsObject(items.at(2));
    // Taken off the checklist and deleted, c loses its row and the header counts b checked of b
    // and a: 50%.
    store()->deleteObject(items.at(2));
    store()->save();
    QCOMPARE(namesOf(screen()->cachedSortedCheckItems(list)), (QStringList { u"b"_s, u"a"_s }));
    QVERIFY(!screen()->viewFor(items.at(2)));
    QCOMPARE(screen()->headerViewFor(list)->completionPercentText(), u"50%"_s);
}

void TestScreensChecklists::removalFromAnotherThreadDeletesTheItems()
{
    PNPChecklist *list = checklist(u"A"_s, 16384, { u"a"_s, u"b"_s });
    checklist(u"B"_s, 32768);
    open<PNPChecklistsPhoneViewController>();
    const QList<PNPChecklistItem *> items = list->allItems();
    const QString cardId = m_card->identifier();
    // Another context (the mapping thread) takes the checklist off the card and adds a new one with an item.
    std::unique_ptr<QThread> thread(QThread::create([cardId] {
        // A context for the worker thread, separate from the one the screen uses; its save reaches
        // the screen only after a merge, hence the QTRY waits below.
        PNPManagedObjectContext *background = PNPPersistentStore::defaultStore()->contextForCurrentThread();
        auto *card = background->objectWithIdentifier<PNPCard>(cardId);
        PNPChecklist *removed = background->objectWithIdentifier<PNPChecklist>(u"checklist-A"_s);
        card->removeChecklistsObject(removed);
        auto *added = background->insert<PNPChecklist>();
        added->setIdentifier(u"checklist-C"_s);
        added->setName(u"C"_s);
        added->setPos(65536);
        added->setCard(card);
        auto *item = background->insert<PNPChecklistItem>();
        item->setIdentifier(u"item-new"_s);
        item->setName(u"new"_s);
        item->setPos(16384);
        item->setChecklist(added);
        background->save();
    }));
    thread->start();
    // The worker finishes before the test goes on; only the merge is awaited.
    thread->wait();
    QTRY_VERIFY(screen()->cachedSortedChecklists().last()->name() == u"C"_s);
    QCOMPARE(screen()->cachedSortedChecklists().size(), 2);
    QCOMPARE(screen()->cachedSortedChecklists().first()->name(), u"B"_s);
    PNPChecklist *added = screen()->cachedSortedChecklists().last();
    QCOMPARE(added->name(), u"C"_s);
    QCOMPARE(namesOf(screen()->cachedSortedCheckItems(added)), QStringList { u"new"_s });
    // Checklist A loses its header, and its items are deleted, not just left without a checklist.
    QVERIFY(!screen()->headerViewFor(list));
    QVERIFY(items.at(0)->isDeleted() && items.at(1)->isDeleted());
    QTRY_VERIFY(!store()->hasChanges());
    QVERIFY(!store()->objectWithIdentifier<PNPChecklistItem>(u"item-a"_s));
}

// ---- Dragging ----

void TestScreensChecklists::dragWithinAChecklist()
{
    PNPChecklist *list = checklist(u"A"_s, 16384, { u"a"_s, u"b"_s, u"c"_s });
    open<PNPChecklistsPhoneViewController>();
    PNPCheckItemView *c = screen()->viewFor(list->allItems().at(2));
    // Rows: header 0–70, a 70–114, b 114–158, c 158–202. Held 20 points into the row.
    QVERIFY(screen()->beginDrag(c, { 100, 20 }, false));
    // While dragged, c's row moves to the end of the rows list.
    QVERIFY(c->isDragging());
    QCOMPARE(screen()->rows()->rows().last().view, c);
    // A second drag cannot start while one is in progress.
    QVERIFY(!screen()->beginDrag(screen()->viewFor(list->allItems().first()), { 10, 10 }, false));
    // With the grip 20 points down, c's top follows at 120 - 20 = 100, and b is pushed down to
    // 158.
    screen()->moveDrag({ 100, 120 }); // over b's upper part: c takes b's place
    QCOMPARE(namesOf(screen()->cachedSortedCheckItems(list)), (QStringList { u"a"_s, u"c"_s, u"b"_s }));
    QCOMPARE(c->frame().top(), 100.0);
    QCOMPARE(screen()->viewFor(list->allItems().at(1))->frame().top(), 158.0);
    // Notices about the dragged item wait.
    list->allItems().at(2)->setName(u"renamed meanwhile"_s);
    // The rename is saved to the store but not shown on the dragged row until the drag ends.
    store()->save();
    QCOMPARE(c->name(), u"c"_s);
    screen()->endDrag();
    QVERIFY(!c->isDragging());
    QVERIFY(!screen()->draggedCheckItemView());
    QCOMPARE(namesOf(list->allItems()), (QStringList { u"a"_s, u"renamed meanwhile"_s, u"b"_s }));
    // Dropped between a at 16384 and b at 32768, c gets their midpoint 24576, and its row settles
    // at 114.
    QCOMPARE(list->allItems().at(1)->pos(), 24576.0);
    QCOMPARE(c->frame().top(), 114.0);
    QVERIFY(!store()->hasChanges());
}

void TestScreensChecklists::dragIntoAnEmptyChecklist()
{
    PNPChecklist *first = checklist(u"A"_s, 16384, { u"a"_s, u"b"_s });
    PNPChecklist *empty = checklist(u"B"_s, 32768);
    open<PNPChecklistsPhoneViewController>();
    PNPChecklistItem *a = first->allItems().first();
    PNPCheckItemView *view = screen()->viewFor(a);
    // Rows: A 0–70, a 70–114, b 114–158, add 158–202, B 202–272, add 272–316.
    QVERIFY(screen()->beginDrag(view, { 100, 10 }, false));
    // The dragged item moves into B while it is still held.
    screen()->moveDrag({ 100, 285 }); // over B's add-item row
    QCOMPARE(screen()->cachedSortedCheckItems(empty), QList<PNPChecklistItem *> { a });
    QCOMPARE(screen()->cachedSortedCheckItems(first).size(), 1);
    screen()->endDrag();
    QCOMPARE(a->checklist(), empty);
    // Alone in B, a gets 16384; A keeps only b, unchecked, hence 0%, and a keeps the same row
    // view.
    QCOMPARE(a->pos(), 16384.0);
    QCOMPARE(screen()->headerViewFor(first)->completionPercentText(), u"0%"_s);
    QCOMPARE(namesOf(empty->allItems()), QStringList { u"a"_s });
    QCOMPARE(namesOf(first->allItems()), QStringList { u"b"_s });
    QCOMPARE(screen()->viewFor(a), view);
}

void TestScreensChecklists::cancelledDragRestoresTheOrder()
{
    PNPChecklist *first = checklist(u"A"_s, 16384, { u"a"_s, u"b"_s });
    PNPChecklist *second = checklist(u"B"_s, 32768, { u"x"_s });
    open<PNPChecklistsPhoneViewController>();
    PNPChecklistItem *b = first->allItems().last();
    QVERIFY(screen()->beginDrag(screen()->viewFor(b), { 100, 10 }, false));
    screen()->moveDrag({ 100, 60 }); // above a: first place
    QCOMPARE(namesOf(screen()->cachedSortedCheckItems(first)), (QStringList { u"b"_s, u"a"_s }));
    // Below everything: the last checklist, before its last item.
    screen()->moveDrag({ 100, 400 });
    // Below all rows, b is shown in the last checklist ahead of its item x.
    QCOMPARE(namesOf(screen()->cachedSortedCheckItems(second)), (QStringList { u"b"_s, u"x"_s }));
    // Cancelling puts b back in A at 32768 with its row at 114, and leaves nothing to save.
    screen()->cancelDrag();
    QCOMPARE(namesOf(screen()->cachedSortedCheckItems(first)), (QStringList { u"a"_s, u"b"_s }));
    QCOMPARE(namesOf(screen()->cachedSortedCheckItems(second)), QStringList { u"x"_s });
    QCOMPARE(b->pos(), 32768.0);
    QCOMPARE(b->checklist(), first);
    QCOMPARE(screen()->viewFor(b)->frame().top(), 114.0);
    QVERIFY(!store()->hasChanges());
}

void TestScreensChecklists::autoscrollWaitsForTheStartingDistance()
{
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names.append(u"item %1"_s.arg(i));
    PNPChecklist *list = checklist(u"A"_s, 16384, names);
    open<PNPChecklistsPhoneViewController>();
    // Scrolled so that item 10 (at 70 + 440 = 510) starts 10 points below the visible top.
    screen()->setViewport(500, 480, 0);
    PNPCheckItemView *view = screen()->viewFor(list->allItems().at(10));
    QVERIFY(screen()->beginDrag(view, { 100, 20 }, false));
    // Without a move the drag does not scroll, however long it waits.
    m_environment->clock().advance(200);
    QCOMPARE(screen()->contentOffset(), 500.0);
    // Closer than 10 points: the list eases up by an eighth of the way per tick (speed 10 - 4 = 6).
    screen()->moveDrag({ 100, 524 });
    // Grip at 20: 524 - 20 = 504, 4 points below the visible top at 500.
    QCOMPARE(view->frame().top(), 504.0);
    m_environment->clock().advance(PNPChecklistsViewController::autoScrollIntervalMs);
    // One tick moves the list up by 1 and the dragged row with it.
    QCOMPARE(screen()->contentOffset(), 499.0);
    QCOMPARE(view->frame().top(), 503.0);
    // Moved further than 44 points away: no scrolling, and the zone is 44 from now on.
    screen()->moveDrag({ 100, 620 });
    // The row top is now 600, 101 points from 499: outside the zone, so three ticks move nothing.
    m_environment->clock().advance(PNPChecklistsViewController::autoScrollIntervalMs * 3);
    QCOMPARE(screen()->contentOffset(), 499.0);
    screen()->moveDrag({ 100, 540 }); // 21 points from the top: inside the 44-point zone
    m_environment->clock().advance(PNPChecklistsViewController::autoScrollIntervalMs);
    QVERIFY(screen()->contentOffset() < 499.0);
    // Cancelling stops the scrolling: another second of ticks leaves the offset alone.
    screen()->cancelDrag();
    const qreal offset = screen()->contentOffset();
    m_environment->clock().advance(1000);
    QCOMPARE(screen()->contentOffset(), offset);
}

// ---- Large content ----

void TestScreensChecklists::hugeItemAndManyItems()
{
    QStringList names;
    for (int i = 0; i < 500; ++i)
        names.append(u"item %1"_s.arg(i));
    PNPChecklist *many = checklist(u"Many"_s, 16384, names);
    PNPChecklist *huge = checklist(u"Huge"_s, 32768);
    open<PNPChecklistsPhoneViewController>();
    QCOMPARE(screen()->cachedSortedCheckItems(many).size(), 500);
    // Header, 500 rows of 44 and an add row for Many, then header and add row for Huge, plus the
    // 64.
    QCOMPARE(screen()->contentHeight(), 70 + 500 * 44.0 + 44 + 70 + 44 + 64);

    // 10,000 characters in lines of 234 points (23.4 characters): 428 lines.
    const QString text(10000, u'w');
    screen()->addItemReturnPressed(screen()->addViewFor(huge), text);
    PNPChecklistItem *item = huge->allItems().first();
    QCOMPARE(item->name(), text);
    // The single item row is 428 lines of 20 plus 24.
    QCOMPARE(screen()->viewFor(item)->frame().height(), 428 * 20.0 + 24);
    QCOMPARE(screen()->contentHeight(), 70 + 500 * 44.0 + 44 + 70 + 428 * 20.0 + 24 + 44 + 64);
    // Checking the only item gives 100%.
    screen()->didTapCheckButton(screen()->viewFor(item));
    QCOMPARE(screen()->headerViewFor(huge)->completionPercentText(), u"100%"_s);
}

QTEST_MAIN(TestScreensChecklists)
#include "tst_screens_checklists.moc"
