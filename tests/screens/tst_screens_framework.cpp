// The screen framework: the window presenter's appearance events and their order, queued changes, what
// goes away when; the containers (tap-to-dismiss veto, modal close button); the alert queue; the device.
#include "PNPAlertQueue.h"
#include "PNPListModel.h"
#include "PNPModalNavigationController.h"
#include "PNPNavigationController.h"
#include "PNPPresentation.h"
#include "PNPReasonableNavigationController.h"
#include "PNPTapToDismissNavigationController.h"
#include "PNPViewController.h"
#include "PNPWindowPresenter.h"
#include "ScreenTestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// A screen that writes its appearance events to a shared log, and can act during one of them.
class RecordingScreen : public PNPViewController {
public:
    // The log is not owned; it points at the test's m_log, which outlives every screen.
    RecordingScreen(const QString &name, QStringList *log)
        : m_name(name)
        , m_log(log)
    {
    }

    void viewDidLoad() override
    {
        PNPViewController::viewDidLoad();
        // Each event is logged after the base class call, as "name:event".
        m_log->append(m_name + QStringLiteral(":load"));
    }
    void viewWillAppear(bool animated) override
    {
        PNPViewController::viewWillAppear(animated);
        m_log->append(m_name + QStringLiteral(":willAppear"));
        // The action is cleared before it runs, so it fires only on the first willAppear. A later
        // appearance of the same screen does not repeat it.
        if (onWillAppear)
            std::exchange(onWillAppear, {})();
    }
    void viewDidAppear(bool animated) override
    {
        PNPViewController::viewDidAppear(animated);
        m_log->append(m_name + QStringLiteral(":didAppear"));
    }
    void viewWillDisappear(bool animated) override
    {
        PNPViewController::viewWillDisappear(animated);
        m_log->append(m_name + QStringLiteral(":willDisappear"));
    }
    void viewDidDisappear(bool animated) override
    {
        PNPViewController::viewDidDisappear(animated);
        m_log->append(m_name + QStringLiteral(":didDisappear"));
    }

    // Optional action run during the next viewWillAppear; it is empty by default.
    std::function<void()> onWillAppear;

private:
    QString m_name;
    QStringList *m_log;
};

// Counts how often the container asks whether it may dismiss, and answers with answer each time.
class Veto : public QObject, public PNPTapToDismissNavigationControllerDelegate {
public:
    bool answer = false;
    int asked = 0;
    bool shouldDismissNavigationController(PNPTapToDismissNavigationController *) override
    {
        ++asked;
        return answer;
    }
};

// Rows "a1", "b2": a key letter and a value, told apart by the letter.
class KeyedRows : public PNPListModel {
    Q_OBJECT
public:
    QStringList rows;
    void setRows(const QStringList &next)
    {
        // Rows are matched between old and new by their first letter, so "b2" and "b5" count as
        // the same row with a new value.
        updateRows(rows, next, [](const QString &row) { return row.front(); });
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: only the invisible root has children.
        return parent.isValid() ? 0 : int(rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rows.at(index.row())) : QVariant();
    }
};

// Counts close-button taps that the modal container passes to its delegate.
class CloseHandler : public QObject, public PNPModalNavigationControllerDelegate {
public:
    int taps = 0;
    void modalNavigationControllerDidTapDismiss(PNPModalNavigationController *) override { ++taps; }
};
} // namespace

class TestScreensFramework : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rootScreenAppears();
    void listModelChangesRowByRow_data();
    void listModelChangesRowByRow();
    void keptDepthTellsWhatStays();
    void pushAndPopRunEventsInOrder();
    void poppedScreensGoAway();
    void changesDuringAnEventWaitTheirTurn();
    void fullScreenPresentationHidesTheScreenBelow();
    void formSheetLeavesTheScreenBelowShowing();
    void presentationFrames_data();
    void presentationFrames();
    void dismissTakesWhatWasPresentedOverIt();
    void dismissFromTheScreenBelowDismissesWhatItPresented();
    void returnToRootScreen();
    void tapOutsideDismissesUnlessVetoed();
    void modalCloseButton();
    void alertQueueAnswersInOrder();
    void actionSheetAnswer();
    void deviceProfile();

private:
    // Creates a screen that logs into m_log; the test does not delete it.
    RecordingScreen *screen(const QString &name) { return new RecordingScreen(name, &m_log); }
    PNPNavigationController *showRoot(RecordingScreen *root);

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    QStringList m_log;
};

void TestScreensFramework::init()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
    m_log.clear();
}

void TestScreensFramework::cleanup()
{
    m_environment.reset();
}

// The log is cleared after the root has appeared, so later checks see only events caused by the
// step under test.
PNPNavigationController *TestScreensFramework::showRoot(RecordingScreen *root)
{
    auto *container = new PNPReasonableNavigationController(root);
    m_environment->presenter()->setRootNavigationController(container);
    m_log.clear();
    return container;
}

void TestScreensFramework::rootScreenAppears()
{
    RecordingScreen *root = screen(QStringLiteral("root"));
    QVERIFY(!root->isVisible());
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(root));
    QCOMPARE(m_log, QStringList({ u"root:load"_s, u"root:willAppear"_s, u"root:didAppear"_s }));
    QVERIFY(root->isVisible());
    QVERIFY(root->navigationController()->isOnScreen());
}

// changed is the number of dataChanged signals. Inserts, removals and moves are expected to emit
// none, and no case may reset the model. In the last row, "a1" becomes "a7" under the same key and
// emits the one change, while "b2" moves, "d4" is inserted and "c3" is removed.
void TestScreensFramework::listModelChangesRowByRow_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("changed");
    const QStringList abc { u"a1"_s, u"b2"_s, u"c3"_s };
    QTest::newRow("first rows") << QStringList() << abc << 0;
    QTest::newRow("all gone") << abc << QStringList() << 0;
    QTest::newRow("one inserted, one removed") << abc << QStringList { u"a1"_s, u"x9"_s, u"c3"_s } << 0;
    QTest::newRow("reversed") << abc << QStringList { u"c3"_s, u"b2"_s, u"a1"_s } << 0;
    QTest::newRow("a value changed") << abc << QStringList { u"a1"_s, u"b5"_s, u"c3"_s } << 1;
    QTest::newRow("moved, inserted and changed") << abc << QStringList { u"b2"_s, u"d4"_s, u"a7"_s } << 1;
}

void TestScreensFramework::listModelChangesRowByRow()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, changed);
    KeyedRows model;
    model.setRows(before);
    // Attached before the update so the tester checks every signal setRows emits against the
    // model's row counts.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.setRows(after);
    QCOMPARE(model.rows, after);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(changes.count(), changed);
}

// The numbers expected here: one push gives keptDepth 1 and two pushes give 2. After popping to
// the root it is 1 again, and index 1 is empty.
void TestScreensFramework::keptDepthTellsWhatStays()
{
    PNPNavigationController *container = showRoot(screen(QStringLiteral("root")));
    container->pushViewController(screen(QStringLiteral("second")), false);
    QCOMPARE(container->keptDepth(), 1);
    QCOMPARE(container->viewControllerAt(1), container->topViewController());
    container->pushViewController(screen(QStringLiteral("third")), false);
    QCOMPARE(container->keptDepth(), 2);
    container->popToRootViewControllerAnimated(false);
    QCOMPARE(container->keptDepth(), 1);
    QVERIFY(!container->viewControllerAt(1));

    // The views' list of presentations follows the presenter's.
    PNPWindowPresenter *presenter = m_environment->presenter();
    // The presenter's presentationRows model must grow by one row for the form sheet and return to
    // 0 when the presenter goes back to the root screen.
    QAbstractItemModelTester tester(
        presenter->presentationRows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    container->rootViewController()->presentViewController(
        new PNPReasonableNavigationController(screen(QStringLiteral("sheet"))),
        PNPPresentationStyle::FormSheet, false);
    QCOMPARE(presenter->presentationRows()->rowCount(), 1);
    presenter->returnToRootScreen(false);
    QCOMPARE(presenter->presentationRows()->rowCount(), 0);
}

// For a push, the leaving screen's willDisappear comes first, then the new screen loads and gets
// willAppear, and each side's "did" event follows. A pop keeps the same interleaving.
// lastChangeAnimated follows the flag of the most recent change.
void TestScreensFramework::pushAndPopRunEventsInOrder()
{
    RecordingScreen *root = screen(QStringLiteral("root"));
    PNPNavigationController *container = showRoot(root);
    RecordingScreen *second = screen(QStringLiteral("second"));
    container->pushViewController(second, true);
    QCOMPARE(m_log,
        QStringList({ u"root:willDisappear"_s, u"second:load"_s, u"second:willAppear"_s,
            u"root:didDisappear"_s, u"second:didAppear"_s }));
    QCOMPARE(container->topViewController(), second);
    QVERIFY(container->lastChangeAnimated());
    QVERIFY(!root->isVisible());
    QCOMPARE(second->navigationController(), container);

    m_log.clear();
    container->popViewControllerAnimated(false);
    QCOMPARE(m_log,
        QStringList({ u"second:willDisappear"_s, u"root:willAppear"_s, u"second:didDisappear"_s,
            u"root:didAppear"_s }));
    QCOMPARE(container->depth(), 1);
    QVERIFY(!container->lastChangeAnimated());
    QVERIFY(root->isVisible());
}

// Popped screens are deleted, but not necessarily during the pop. QTRY_VERIFY runs the event loop
// until both QPointers clear.
void TestScreensFramework::poppedScreensGoAway()
{
    PNPNavigationController *container = showRoot(screen(QStringLiteral("root")));
    QPointer<RecordingScreen> second = screen(QStringLiteral("second"));
    QPointer<RecordingScreen> third = screen(QStringLiteral("third"));
    container->pushViewController(second, false);
    container->pushViewController(third, false);
    QCOMPARE(container->depth(), 3);
    container->popToRootViewControllerAnimated(false);
    QCOMPARE(container->depth(), 1);
    QTRY_VERIFY(!second && !third);
}

// The push requested inside root's willAppear does not start at once. Root first finishes its own
// didAppear, and then the push's events run in their usual order.
void TestScreensFramework::changesDuringAnEventWaitTheirTurn()
{
    RecordingScreen *root = screen(QStringLiteral("root"));
    RecordingScreen *next = screen(QStringLiteral("next"));
    root->onWillAppear = [root, next] { root->navigationController()->pushViewController(next, false); };
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(root));
    QCOMPARE(m_log,
        QStringList({ u"root:load"_s, u"root:willAppear"_s, u"root:didAppear"_s, u"root:willDisappear"_s,
            u"next:load"_s, u"next:willAppear"_s, u"root:didDisappear"_s, u"next:didAppear"_s }));
}

// A full-screen presentation takes the root screen off screen with the same event order as a push.
// The completion has already run when presentViewController returns, even though the presentation
// is animated. Afterwards the modal is the only visible screen.
void TestScreensFramework::fullScreenPresentationHidesTheScreenBelow()
{
    RecordingScreen *root = screen(QStringLiteral("root"));
    showRoot(root);
    RecordingScreen *modal = screen(QStringLiteral("modal"));
    bool completed = false;
    root->presentViewController(new PNPModalNavigationController(modal), PNPPresentationStyle::FullScreen,
        true, [&completed] { completed = true; });
    QCOMPARE(m_log,
        QStringList({ u"root:willDisappear"_s, u"modal:load"_s, u"modal:willAppear"_s, u"root:didDisappear"_s,
            u"modal:didAppear"_s }));
    QVERIFY(completed);
    QVERIFY(!m_environment->presenter()->rootNavigationController()->isOnScreen());
    QCOMPARE(m_environment->presenter()->visibleViewControllers(), QList<PNPViewController *>({ modal }));
}

// A form sheet sends no disappear events to the screen below it. Both are visible, listed bottom
// first.
void TestScreensFramework::formSheetLeavesTheScreenBelowShowing()
{
    RecordingScreen *root = screen(QStringLiteral("root"));
    showRoot(root);
    RecordingScreen *sheet = screen(QStringLiteral("sheet"));
    root->presentViewController(
        new PNPTapToDismissNavigationController(sheet), PNPPresentationStyle::FormSheet, true);
    QCOMPARE(m_log, QStringList({ u"sheet:load"_s, u"sheet:willAppear"_s, u"sheet:didAppear"_s }));
    QVERIFY(root->isVisible());
    QCOMPARE(
        m_environment->presenter()->visibleViewControllers(), QList<PNPViewController *>({ root, sheet }));
    QVERIFY(m_environment->presenter()->presentations().constFirst()->isFormSheet());
}

// Worked from the rows: in a large window the sheet is 540 by 620 and centred, at ((1024 - 540) /
// 2, (768 - 620) / 2) = (242, 74). In a small window it keeps 20 points on every side. A popover
// is centred on its anchor and placed 8 points below it: 450 - 160 = 290 and 20 + 40 + 8 = 68. It
// is kept 10 points inside the window edges, which gives x = 1024 - 10 - 320 = 694, a height of
// 768 - 48 - 10 = 710, and a width of 300 - 20 = 280.
void TestScreensFramework::presentationFrames_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QRectF>("sheet");
    QTest::addColumn<QSizeF>("popoverSize");
    QTest::addColumn<QRectF>("anchor");
    QTest::addColumn<QRectF>("popover");

    QTest::newRow("large window: full sizes, popover under its anchor")
        << QSizeF(1024, 768) << QRectF(242, 74, 540, 620) << QSizeF(320, 480) << QRectF(400, 20, 100, 40)
        << QRectF(290, 68, 320, 480);
    QTest::newRow("small window: the sheet keeps 20 points clear")
        << QSizeF(400, 600) << QRectF(20, 20, 360, 560) << QSizeF(320, 480) << QRectF(0, 0, 40, 40)
        << QRectF(10, 48, 320, 480);
    QTest::newRow("anchor at the right edge, tall menu trimmed to the window")
        << QSizeF(1024, 768) << QRectF(242, 74, 540, 620) << QSizeF(320, 1100) << QRectF(990, 10, 30, 30)
        << QRectF(694, 48, 320, 710);
    QTest::newRow("window narrower than the popover")
        << QSizeF(300, 500) << QRectF(20, 20, 260, 460) << QSizeF(320, 100) << QRectF(100, 0, 20, 20)
        << QRectF(10, 28, 280, 100);
}

void TestScreensFramework::presentationFrames()
{
    QFETCH(QSizeF, window);
    QFETCH(QRectF, sheet);
    QFETCH(QSizeF, popoverSize);
    QFETCH(QRectF, anchor);
    QFETCH(QRectF, popover);

    QCOMPARE(PNPPresentation::sheetFrame(window), sheet);
    QCOMPARE(PNPPresentation::popoverFrame(popoverSize, anchor, window), popover);

    // A presented container takes the window its view measures, and follows its anchor.
    RecordingScreen *root = screen(QStringLiteral("root"));
    showRoot(root);
    auto *container = new PNPTapToDismissNavigationController(screen(QStringLiteral("popover")));
    // Waits until the container has a presentation anchored at the given rectangle before
    // measuring it.
    m_environment->presenter()->presentPopover(container, nullptr, anchor, 1, false);
    QTRY_VERIFY(container->presentation() && container->presentation()->anchor() == anchor);
    PNPPresentation *presentation = container->presentation();
    QSignalSpy frameChanges(presentation, &PNPPresentation::frameChanged);
    // Setting the window size recomputes the frame, with exactly one frameChanged. A container
    // with no size of its own is expected to use defaultPopoverSize.
    presentation->setWindowSize(window);
    QCOMPARE(frameChanges.size(), 1);
    QCOMPARE(presentation->frame(),
        PNPPresentation::popoverFrame(PNPPresentation::defaultPopoverSize, anchor, window));
}

// Dismissing the first container also removes the second one that was presented over it. Only
// second and root log events; first, hidden under second, gets none. Afterwards no presentations
// remain, and the first container is later deleted.
void TestScreensFramework::dismissTakesWhatWasPresentedOverIt()
{
    RecordingScreen *root = screen(QStringLiteral("root"));
    showRoot(root);
    RecordingScreen *first = screen(QStringLiteral("first"));
    RecordingScreen *second = screen(QStringLiteral("second"));
    root->presentViewController(
        new PNPModalNavigationController(first), PNPPresentationStyle::FullScreen, false);
    QPointer<PNPNavigationController> firstContainer = first->navigationController();
    first->presentViewController(
        new PNPModalNavigationController(second), PNPPresentationStyle::FullScreen, false);
    m_log.clear();
    m_environment->presenter()->dismissNavigationController(firstContainer, false);
    QCOMPARE(m_log,
        QStringList({ u"second:willDisappear"_s, u"root:willAppear"_s, u"second:didDisappear"_s,
            u"root:didAppear"_s }));
    QVERIFY(m_environment->presenter()->presentations().isEmpty());
    QTRY_VERIFY(!firstContainer);
}

// Called on the screen below, dismissal removes what that screen presented and runs the completion
// before returning. Called on a presented screen with nothing over it, the second call removes
// that screen's own container.
void TestScreensFramework::dismissFromTheScreenBelowDismissesWhatItPresented()
{
    RecordingScreen *root = screen(QStringLiteral("root"));
    showRoot(root);
    root->presentViewController(new PNPModalNavigationController(screen(QStringLiteral("modal"))),
        PNPPresentationStyle::FullScreen, false);
    bool completed = false;
    root->dismissViewControllerAnimated(false, [&completed] { completed = true; });
    QVERIFY(completed);
    QVERIFY(m_environment->presenter()->presentations().isEmpty());
    QVERIFY(root->isVisible());

    // With nothing presented, a presented screen dismisses its own container.
    RecordingScreen *sheet = screen(QStringLiteral("sheet"));
    root->presentViewController(
        new PNPTapToDismissNavigationController(sheet), PNPPresentationStyle::FormSheet, false);
    sheet->dismissViewControllerAnimated(false);
    QVERIFY(m_environment->presenter()->presentations().isEmpty());
}

// Returning to the root screen both dismisses the modal and pops "second". Only the modal and the
// root log events, because "second" was already hidden under the modal.
void TestScreensFramework::returnToRootScreen()
{
    RecordingScreen *root = screen(QStringLiteral("root"));
    PNPNavigationController *container = showRoot(root);
    container->pushViewController(screen(QStringLiteral("second")), false);
    container->topViewController()->presentViewController(
        new PNPModalNavigationController(screen(QStringLiteral("modal"))), PNPPresentationStyle::FullScreen,
        false);
    m_log.clear();
    m_environment->presenter()->returnToRootScreen(false);
    QCOMPARE(m_log,
        QStringList({ u"modal:willDisappear"_s, u"root:willAppear"_s, u"modal:didDisappear"_s,
            u"root:didAppear"_s }));
    QCOMPARE(container->depth(), 1);
    QVERIFY(m_environment->presenter()->presentations().isEmpty());
}

// Every outside tap asks the delegate. A false answer keeps the sheet presented; a true answer
// dismisses it.
void TestScreensFramework::tapOutsideDismissesUnlessVetoed()
{
    RecordingScreen *root = screen(QStringLiteral("root"));
    showRoot(root);
    auto *sheet = new PNPTapToDismissNavigationController(screen(QStringLiteral("sheet")));
    Veto veto;
    sheet->setTapToDismissDelegate(&veto);
    root->presentViewController(sheet, PNPPresentationStyle::FormSheet, true);
    sheet->didTapOutside();
    QCOMPARE(veto.asked, 1);
    QCOMPARE(m_environment->presenter()->presentations().size(), 1);
    veto.answer = true;
    sheet->didTapOutside();
    QVERIFY(m_environment->presenter()->presentations().isEmpty());
    QVERIFY(!sheet->disablesAutomaticKeyboardDismissal());
}

// With style 1, the close button shows, and a tap only notifies the delegate, leaving the
// presentation in place. The plain modal has no delegate set, so its close tap dismisses it, and
// the count falls from 2 back to 1.
void TestScreensFramework::modalCloseButton()
{
    RecordingScreen *root = screen(QStringLiteral("root"));
    showRoot(root);
    auto *modal = new PNPModalNavigationController(screen(QStringLiteral("modal")), 1);
    QVERIFY(modal->showsCloseButton());
    QCOMPARE(modal->style(), 1);
    CloseHandler handler;
    modal->setModalDelegate(&handler);
    root->presentViewController(modal, PNPPresentationStyle::FullScreen, false);
    modal->didTapCloseButton();
    QCOMPARE(handler.taps, 1);
    QCOMPARE(m_environment->presenter()->presentations().size(), 1);

    auto *plain = new PNPModalNavigationController(screen(QStringLiteral("plain")));
    modal->topViewController()->presentViewController(plain, PNPPresentationStyle::FullScreen, false);
    plain->didTapCloseButton();
    QCOMPARE(m_environment->presenter()->presentations().size(), 1);
}

// Alerts wait in a queue: the second shows only after the first is answered, and its callback
// receives the button index. An alert given without buttons gets a single "OK". alertsChanged
// fires once per show and once per real answer, 4 in total. The extra answer on an empty queue
// adds none.
void TestScreensFramework::alertQueueAnswersInOrder()
{
    PNPAlertQueue *alerts = m_environment->alerts();
    QSignalSpy changes(alerts, &PNPAlertQueue::alertsChanged);
    QList<int> answers;
    alerts->showAlert(PNPAlert { QStringLiteral("One"), QStringLiteral("first"),
        { QStringLiteral("Cancel"), QStringLiteral("Go") },
        [&answers](int index) { answers.append(index); } });
    alerts->showAlert(QStringLiteral("Two"), QStringLiteral("second"));
    QCOMPARE(alerts->alertTitle(), QStringLiteral("One"));
    QCOMPARE(alerts->alertButtons(), QStringList({ u"Cancel"_s, u"Go"_s }));
    alerts->answerAlert(1);
    QCOMPARE(answers, QList<int>({ 1 }));
    QCOMPARE(alerts->alertTitle(), QStringLiteral("Two"));
    QCOMPARE(alerts->alertButtons(), QStringList({ u"OK"_s }));
    alerts->answerAlert(0);
    QVERIFY(!alerts->isAlertShowing());
    alerts->answerAlert(0); // nothing left: no effect
    QCOMPARE(changes.size(), 4);
}

// The destructive and cancel indices come straight from the sheet's fields: 0 and 1 here.
// Answering passes the chosen index to the callback and hides the sheet.
void TestScreensFramework::actionSheetAnswer()
{
    PNPAlertQueue *sheets = m_environment->alerts();
    int chosen = -1;
    sheets->showActionSheet(
        PNPActionSheet { QStringLiteral("List"), { QStringLiteral("Archive"), QStringLiteral("Cancel") }, 0,
            1, [&chosen](int index) { chosen = index; } });
    QCOMPARE(sheets->destructiveButtonIndex(), 0);
    QCOMPARE(sheets->cancelButtonIndex(), 1);
    sheets->answerActionSheet(1);
    QCOMPARE(chosen, 1);
    QVERIFY(!sheets->isActionSheetShowing());
}

// Unknown idiom names such as "watch" are rejected by the name lookup. The phone starts in
// portrait and the tablet in landscape. rotate swaps width and height, updates the orientation
// name and emits windowSizeChanged exactly once.
void TestScreensFramework::deviceProfile()
{
    PNPDeviceProfile::Idiom idiom;
    QVERIFY(PNPDeviceProfile::idiomFromName(QStringLiteral("tablet"), &idiom));
    QCOMPARE(idiom, PNPDeviceProfile::Idiom::Tablet);
    QVERIFY(!PNPDeviceProfile::idiomFromName(QStringLiteral("watch"), &idiom));

    PNPDeviceProfile phone(PNPDeviceProfile::Idiom::Phone);
    QCOMPARE(phone.windowSize(), QSize(320, 568));
    QCOMPARE(phone.orientationName(), QStringLiteral("portrait"));
    QCOMPARE(phone.layoutName(), QStringLiteral("phone"));
    PNPDeviceProfile tablet(PNPDeviceProfile::Idiom::Tablet);
    QCOMPARE(tablet.windowSize(), QSize(1024, 768));
    QCOMPARE(tablet.orientationName(), QStringLiteral("landscape"));
    QSignalSpy rotated(&tablet, &PNPDeviceProfile::windowSizeChanged);
    tablet.rotate();
    QCOMPARE(tablet.windowSize(), QSize(768, 1024));
    QCOMPARE(tablet.orientationName(), QStringLiteral("portrait"));
    QCOMPARE(rotated.size(), 1);
    QCOMPARE(tablet.statusBarHeight(), 20);
    QCOMPARE(tablet.systemVersion(), QStringLiteral("7.0"));
}

QTEST_GUILESS_MAIN(TestScreensFramework)
#include "tst_screens_framework.moc"
