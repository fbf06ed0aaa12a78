// What the window does with the tablet card's toolbar: a drag on it moves the header, and its release docks
// the toolbar by the drag's speed, as the card screen decides.
#include "BoardContents.h"
#include "GuiWindow.h"
#include "PNPBoard.h"
#include "PNPBoardPadViewController.h"
#include "PNPCardPadViewController.h"
#include "PNPReasonableNavigationController.h"
#include "PNPWindowPresenter.h"
#include "PinloomShell.h"
#include "ScreenTestEnvironment.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Each test runs with a fresh tablet environment that init builds: a board with one list holding
// one card, with that card's screen already open. cleanup tears it down again.
class TestGuiCardPad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void draggingTheToolbar_data();
    void draggingTheToolbar();

private:
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    std::unique_ptr<GuiWindow> m_gui;
    PNPBoardPadViewController *m_board = nullptr; // belongs to the window's container
    // The card screen's controller, taken from the board after the card is displayed. Like m_board
    // it is not owned here and is only cleared in cleanup.
    PNPCardPadViewController *m_card = nullptr;
};

void TestGuiCardPad::initTestCase()
{
    PinloomShell::applyLook();
}

void TestGuiCardPad::init()
{
    // Set in init so it holds for each data row: any warning matching this pattern during the test
    // makes the test fail.
    QTest::failOnWarning(QRegularExpression(u"[Bb]inding loop"_s));
    ScreenTestEnvironment::Options options;
    options.idiom = PNPDeviceProfile::Idiom::Tablet;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, false);
    const BoardContents::SignedInBoard signedIn = BoardContents::signInAsBoardAdmin(m_environment->pinloom());
    QVERIFY(signedIn.board);
    PNPCard *card = BoardContents::addCard(signedIn.board,
        BoardContents::addList(signedIn.board, u"To do"_s, 16384), u"Write the plan"_s, 16384);
    signedIn.board->save();
    m_board = new PNPBoardPadViewController(signedIn.board, signedIn.alice);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(m_board));
    m_gui = std::make_unique<GuiWindow>(m_environment->screens());
    // The card is displayed only once the board's column shows, so the card screen opens over a
    // drawn board.
    QTRY_VERIFY(m_gui->visibleItem(u"listColumn"_s));
    m_board->displayCard(card, true);
    QTRY_VERIFY(m_gui->visibleItem(u"cardToolbar"_s));
    // The cast gives null if the board's current card controller is not the tablet kind, and the
    // QVERIFY below then fails init.
    m_card = dynamic_cast<PNPCardPadViewController *>(m_board->currentCardController());
    QVERIFY(m_card);
}

void TestGuiCardPad::cleanup()
{
    // The window goes before the environment whose screens it was built from. The two controller
    // pointers belong to containers that go with the environment, so they are only nulled.
    m_gui.reset();
    m_board = nullptr;
    m_card = nullptr;
    m_environment.reset();
}

void TestGuiCardPad::draggingTheToolbar_data()
{
    QTest::addColumn<int>("dragBy");
    QTest::addColumn<int>("msPerStep");
    QTest::addColumn<bool>("fullScreen");
    // 150 px in ten 15 px moves 5 ms apart is a quick pull. The second row is ten 6 px moves 100
    // ms apart.
    QTest::newRow("a fast pull down docks at the bottom") << 150 << 5 << true;
    QTest::newRow("a slow short pull down stays") << 60 << 100 << false;
}

void TestGuiCardPad::draggingTheToolbar()
{
    QFETCH(int, dragBy);
    QFETCH(int, msPerStep);
    QFETCH(bool, fullScreen);
    QQuickWindow *window = m_gui->window();
    QQuickItem *toolbar = m_gui->visibleItem(u"cardToolbar"_s);
    const qreal startHeight = m_card->headerHeight();
    QVERIFY(startHeight > 0);
    // The toolbar's middle, between the header buttons and the tabs.
    const QPoint start = toolbar->mapToScene(QPointF(toolbar->width() / 2, toolbar->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, start + QPoint(0, dragBy * step / 10), msPerStep);
    // The header follows the drag before the button is released.
    QVERIFY(m_card->headerHeight() > startHeight);
    // The release comes msPerStep after the last move, so the drag's speed at the end matches its
    // steps.
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, dragBy), msPerStep);
    // Retried because the docking may take effect after the release returns.
    QTRY_COMPARE(m_card->headerViewWantsFullScreen(), fullScreen);
    if (!fullScreen)
        QVERIFY(m_card->headerHeight() > startHeight);
    // A press and drag on the toolbar must not start editing the description.
    QVERIFY(!m_card->isEditingDescription());
}

QTEST_MAIN(TestGuiCardPad)
#include "tst_gui_card_pad.moc"
