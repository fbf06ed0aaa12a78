// What the window draws for the phone's board: zoomed in, the margins beside the column area take
// touches too (a drag there pages the board, a tap there is one on the board's background), and the board
// and its card screen draw without binding loops.
#include "BoardContents.h"
#include "GuiWindow.h"
#include "PNPBoard.h"
#include "PNPBoardPhoneViewController.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPReasonableNavigationController.h"
#include "PNPWindowPresenter.h"
#include "PinloomShell.h"
#include "ScreenTestEnvironment.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each test builds a signed-in board with four lists and a phone board screen, then opens the
// window over it.
class TestGuiBoardPhone : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void marginsBesideTheColumnArea_data();
    void marginsBesideTheColumnArea();
    void cardScreenOpensAndClosesWithoutBindingLoops();
    void theLastListGoingWithoutBindingLoops_data();
    void theLastListGoingWithoutBindingLoops();

private:
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    std::unique_ptr<GuiWindow> m_gui;
    // Not deleted here; cleanup only forgets it.
    PNPBoardPhoneViewController *m_screen = nullptr; // belongs to the window's container
};

void TestGuiBoardPhone::initTestCase()
{
    PinloomShell::applyLook();
}

void TestGuiBoardPhone::init()
{
    // Any warning about a binding loop fails the current test, which is how the binding-loop tests
    // detect one.
    QTest::failOnWarning(QRegularExpression(u"[Bb]inding loop"_s));
    m_environment = std::make_unique<ScreenTestEnvironment>();
    m_environment->network().set(true, false);
    const BoardContents::SignedInBoard signedIn = BoardContents::signInAsBoardAdmin(m_environment->pinloom());
    QVERIFY(signedIn.board);
    // Lists "A" to "D" at positions 16384 to 65536, each with one card named after it in lower
    // case.
    for (int i = 0; i < 4; ++i) {
        const QString name = QString(QChar(u'A' + i));
        BoardContents::addCard(signedIn.board,
            BoardContents::addList(signedIn.board, name, 16384.0 * (i + 1)), name.toLower(), 16384);
    }
    signedIn.board->save();
    m_screen = new PNPBoardPhoneViewController(signedIn.board, signedIn.alice);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(m_screen));
    m_gui = std::make_unique<GuiWindow>(m_environment->screens());
    // Waits until a list column is drawn.
    QTRY_VERIFY(m_gui->visibleItem(u"listColumn"_s));
}

void TestGuiBoardPhone::cleanup()
{
    // The window goes first, while the screen facilities it draws over still exist.
    m_gui.reset();
    m_screen = nullptr;
    m_environment.reset();
}

void TestGuiBoardPhone::marginsBesideTheColumnArea_data()
{
    QTest::addColumn<int>("x"); // in the window, beside the area
    QTest::addColumn<int>("dragBy"); // 0: a tap
    QTest::addColumn<qreal>("offsetAfter");
    QTest::addColumn<bool>("zoomedOutAfter");

    // Rows with x = 6 press in the left margin and rows with x = 312 in the right. A 200-point
    // drag to the left moves the board to offset 278, a 60-point drag snaps back to 0, and a tap
    // (dragBy 0) zooms out.
    QTest::newRow("drag in the left margin: the next page") << 6 << -200 << 278.0 << false;
    QTest::newRow("short drag in the right margin: back to the page") << 312 << -60 << 0.0 << false;
    QTest::newRow("tap in the margin: the overview") << 6 << 0 << 0.0 << true;
}

void TestGuiBoardPhone::marginsBesideTheColumnArea()
{
    QFETCH(int, x);
    QFETCH(int, dragBy);
    QFETCH(qreal, offsetAfter);
    QFETCH(bool, zoomedOutAfter);

    // The margins are only tested zoomed in.
    m_screen->setZoomedOut(false);
    QQuickWindow *window = m_gui->window();
    // The hit frame appears once the zoomed-in layout is drawn.
    QTRY_COMPARE(m_gui->visibleItem(u"columnAreaHitFrame"_s) != nullptr, true);
    const int y = window->height() / 2;
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(x, y));
    // Ten moves, 16 ms apart, each reaching one tenth further: for dragBy -60 the first move goes
    // 6 points left. A tap skips the loop.
    for (int step = 1; dragBy != 0 && step <= 10; ++step)
        QTest::mouseMove(window, QPoint(x + dragBy * step / 10, y), 16);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(x + dragBy, y), 16);
    QTRY_COMPARE(m_screen->isZoomedOut(), zoomedOutAfter);
    // The offset is checked only when the board stays zoomed in.
    if (!zoomedOutAfter)
        QTRY_COMPARE(m_screen->columnAreaOffset(), offsetAfter);
}

void TestGuiBoardPhone::cardScreenOpensAndClosesWithoutBindingLoops()
{
    m_screen->setZoomedOut(false);
    m_screen->shouldDisplayCard(PNPCard::findByIdentifier(u"c-b"_s));
    QTRY_VERIFY(m_screen->currentCardController());
    // The fixed waits let the open, close and zoom animations run while binding-loop warnings
    // still fail the test.
    QTest::qWait(400); // grown
    m_screen->dismissCurrentCard();
    QTRY_VERIFY(!m_screen->currentCardController());
    m_screen->setZoomedOut(true);
    QTest::qWait(400);
}

void TestGuiBoardPhone::theLastListGoingWithoutBindingLoops_data()
{
    QTest::addColumn<bool>("zoomedOut");

    QTest::newRow("zoomed in") << false;
    QTest::newRow("zoomed out") << true;
}

void TestGuiBoardPhone::theLastListGoingWithoutBindingLoops()
{
    QFETCH(bool, zoomedOut);

    // Shown at the right end, the board gets narrower: the view pulls its offset back within the content.
    m_screen->setZoomedOut(zoomedOut);
    PNPList *last = PNPList::findByIdentifier(u"l-D"_s);
    m_screen->scrollToRightAnimated(false);
    // A positive offset confirms the board really sits at its right end before the last list goes.
    QTRY_VERIFY(m_screen->columnAreaOffset() > 0);
    m_screen->archiveList(last);
    // With the last list archived, the offset has to fall back within the narrower content.
    QTRY_VERIFY(m_screen->columnAreaOffset() <= m_screen->contentWidth() - m_screen->visibleWidth());
    // Leaves time for the re-layout to draw while binding-loop warnings are still watched.
    QTest::qWait(400);
}

QTEST_MAIN(TestGuiBoardPhone)
#include "tst_gui_board_phone.moc"
