// The add-list form in the drawn board against a private local service: the add-list button opens it with
// the keyboard in its editor, typing and Return create the list, and after a failure the name is back in
// the editor, which keeps the keyboard while the alert shows, for another try.
#include "GuiWindow.h"
#include "PNPAddListView.h"
#include "PNPAlertQueue.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardPadViewController.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPReasonableNavigationController.h"
#include "PNPWindowPresenter.h"
#include "PinloomShell.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Idiom = PNPDeviceProfile::Idiom;

namespace {
constexpr int timeoutMs = 30000;

// Clicks the item's centre once it has come to rest inside the window (scrolling and transitions done).
void click(QQuickWindow *window, QQuickItem *item)
{
    // Leaves the test at once when the item was not found.
    QVERIFY(item);
    // Recomputed on each call, because the item moves while the view scrolls or animates.
    const auto centre = [item] { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
    // An impossible point, so the first poll never counts as resting.
    QPointF last(-1, -1);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QPointF now = centre();
            // At rest means the same centre on two polls in a row, inside the window.
            const bool resting = now == last && QRectF(QPointF(0, 0), window->size()).contains(now);
            last = now;
            return resting;
        }(),
        timeoutMs);
    QTest::mouseMove(window, centre().toPoint());
    // Each press and release waits 20 ms, so the view sees a separate move, press and release.
    QTest::mousePress(window, Qt::LeftButton, {}, centre().toPoint(), 20);
    QTest::mouseRelease(window, Qt::LeftButton, {}, centre().toPoint(), 20);
}
} // namespace

class TestGuiBoardLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void addingAListWithTheKeyboard_data();
    void addingAListWithTheKeyboard();
};

void TestGuiBoardLists::initTestCase()
{
    PinloomShell::applyLook();
}

void TestGuiBoardLists::addingAListWithTheKeyboard_data()
{
    QTest::addColumn<Idiom>("idiom");
    QTest::newRow("phone") << Idiom::Phone;
    QTest::newRow("tablet") << Idiom::Tablet;
}

void TestGuiBoardLists::addingAListWithTheKeyboard()
{
    QFETCH(Idiom, idiom);

    PinoraServerProcess server;
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    options.siteUrl = server.baseUrl().toString();
    ScreenTestEnvironment environment(options);
    environment.network().set(true, true);
    const QString token = server.logInDemo(u"alice"_s);
    PNPMember *member = ServiceSession::signIn(environment, token);
    QVERIFY(member);
    // Only the board's identifier and name are set locally. The wait below for four list views
    // relies on the screen's reload from the service.
    auto *board = PNPManagedObjectContext::current()->insert<PNPBoard>();
    board->setIdentifier(ServerTestData::boardId(ServerTestClient(server, token), u"Product Roadmap"_s));
    board->setName(u"Product Roadmap"_s);

    GuiWindow gui(environment.screens());
    QQuickWindow *window = gui.window();
    QVERIFY(window);
    auto *screen = new PNPBoardPadViewController(board, member);
    environment.presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    QTRY_VERIFY_WITH_TIMEOUT(
        screen->columns() && screen->columns()->listViews().size() == 4 && !screen->isReloading(), timeoutMs);
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // click waits until the add-list button is inside the window, so the board is first moved to
    // its right end without animation.
    screen->scrollToRightAnimated(false);
    click(window, gui.visibleItem(u"addListButton"_s));
    PNPAddListView *form = screen->addListView();
    QVERIFY(screen->isAddingList());
    QQuickItem *editor = gui.visibleItem(u"addListNameEditor"_s);
    QVERIFY(editor);
    // Focus can arrive after the form opens, so it is polled.
    QTRY_VERIFY(editor->hasActiveFocus());
    QVERIFY(form->textViewHasKeyboard());

    // Refused once (the phone's banner, the tablet's alert): the name is back in the editor, which keeps
    // the keyboard.
    QVERIFY(server.failNext(u"^/1/boards/%1/lists$"_s.arg(board->identifier()), 500));
    // The byte array's characters are typed one key click at a time.
    for (const char key : "Drawn list"_ba)
        QTest::keyClick(window, key);
    QCOMPARE(form->text(), u"Drawn list"_s);
    QTest::keyClick(window, Qt::Key_Return);
    const bool tablet = idiom == Idiom::Tablet;
    // The phone shows the failure in an error view, the tablet in an alert.
    QTRY_VERIFY_WITH_TIMEOUT(
        tablet ? environment.alerts()->isAlertShowing() : screen->isErrorViewShown(), timeoutMs);
    QTRY_VERIFY(editor->isVisible() && editor->hasActiveFocus());
    // Dismisses the tablet's alert, so the next Return goes to the editor.
    if (tablet)
        environment.alerts()->answerAlert(0);
    QVERIFY(screen->isAddingList());
    QCOMPARE(form->state(), PNPAddListView::State::Editing);
    QCOMPARE(editor->property("text").toString(), u"Drawn list"_s);
    QVERIFY(form->textViewHasKeyboard());

    // Retries with the name still in the editor.
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isAddingList(), timeoutMs);
    // Four lists from the demo board plus the new one, added at the end.
    QCOMPARE(screen->columns()->listViews().size(), 5);
    QCOMPARE(screen->columns()->listViews().last()->name(), u"Drawn list"_s);
    // Passes whether the editor has gone or only given up focus.
    QVERIFY(!editor->isVisible() || !editor->hasActiveFocus());
}

QTEST_MAIN(TestGuiBoardLists)
#include "tst_gui_board_lists.moc"
