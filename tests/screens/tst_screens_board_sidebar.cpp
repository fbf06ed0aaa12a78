// The board's sidebar and header without rendering: where the panel goes when a drag ends, how it follows
// the finger, its shadow and dongle, and the header's buttons placed right to left beside the title.
#include "FixedTextMeasurer.h"
#include "PNPBoardHeaderLayout.h"
#include "PNPBoardMembersModel.h"
#include "PNPBoardSidebar.h"
#include "PNPScreenContext.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// The panel is hidden when its x equals the view width, and shown at shownX.
constexpr qreal viewWidth = 1024;
constexpr qreal shownX = viewWidth - PNPBoardSidebar::defaultPanelWidth; // 704
} // namespace

// Each test gets a new sidebar at view width 1024, under a shared screen context whose text
// measurer gives fixed widths.
class TestScreensBoardSidebar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void releaseRules_data();
    void releaseRules();
    void dragFollowsTheFingerWithinBounds();
    void showAndHide();
    void unavailableBoardHidesThePanelAndIgnoresDrags();
    void turningKeepsTheRevealedAmount();
    void headerButtons_data();
    void headerButtons();

private:
    std::unique_ptr<PNPBoardSidebar> m_sidebar;
    // init installs this context as the shared one, and cleanup puts back whichever was current
    // before.
    PNPScreenContext m_context;
    PNPScreenContext *m_previous = nullptr;
    // Fixed-width measuring, 10 points a character per headerButtons_data, makes the header's
    // button widths exact numbers.
    FixedTextMeasurer m_measurer;
};

void TestScreensBoardSidebar::init()
{
    m_previous = PNPScreenContext::current();
    m_context.textMeasurer = &m_measurer;
    PNPScreenContext::setShared(&m_context);
    m_sidebar = std::make_unique<PNPBoardSidebar>(new PNPBoardMembersModel);
    m_sidebar->setViewWidth(viewWidth);
}

void TestScreensBoardSidebar::cleanup()
{
    m_sidebar.reset();
    PNPScreenContext::setShared(m_previous);
}

// Worked example: the panel is 320 wide. A flick right at 1600 from shownX has 320 to go, so 320 /
// 1600 s = 200 ms. A flick left at 2000 from 20 out has 300 to go, giving 150 ms.
void TestScreensBoardSidebar::releaseRules_data()
{
    QTest::addColumn<qreal>("x");
    QTest::addColumn<qreal>("velocity");
    QTest::addColumn<bool>("showing");
    QTest::addColumn<int>("durationMs");

    // A flick goes its way in the time the rest of the way takes at its speed.
    QTest::newRow("flick right from shown") << shownX << 1600.0 << false << 200;
    QTest::newRow("flick left from nearly hidden") << viewWidth - 20 << -2000.0 << true << 150;
    // Speed 1000 is the boundary that counts as a flick. With 160 to go either way, each direction
    // takes 160 ms.
    QTest::newRow("exactly the flick speed hides") << shownX + 160 << 1000.0 << false << 160;
    QTest::newRow("exactly the flick speed shows") << shownX + 160 << -1000.0 << true << 160;
    // Slower releases go to the nearer side in the usual time.
    QTest::newRow("slow, less than half out of place") << shownX + 159 << 999.0 << true << 250;
    QTest::newRow("slow, half out of place") << shownX + 160 << -999.0 << false << 250;
    QTest::newRow("still, near hidden") << viewWidth - 1 << 0.0 << false << 250;
}

void TestScreensBoardSidebar::releaseRules()
{
    QFETCH(qreal, x);
    QFETCH(qreal, velocity);
    QFETCH(bool, showing);
    QFETCH(int, durationMs);

    // The sidebar starts hidden at viewWidth. Panning by the difference lands it exactly on the
    // row's x.
    m_sidebar->didPanSidebar(x - m_sidebar->x());
    QCOMPARE(m_sidebar->x(), x);
    // The spy is made after the pan, so only the release's emission is counted.
    QSignalSpy translated(m_sidebar.get(), &PNPBoardSidebar::sidebarTranslated);
    m_sidebar->didEndPanningSidebar(velocity);

    QCOMPARE(m_sidebar->isSidebarShowing(), showing);
    QCOMPARE(m_sidebar->x(), showing ? shownX : viewWidth);
    QCOMPARE(m_sidebar->animationMs(), durationMs);
    // The columns make room for what the panel reveals.
    QCOMPARE(translated.size(), 1);
    QCOMPARE(translated.first().first().toReal(), showing ? PNPBoardSidebar::defaultPanelWidth : 0.0);
}

void TestScreensBoardSidebar::dragFollowsTheFingerWithinBounds()
{
    m_sidebar->didPanSidebar(-20);
    QCOMPARE(m_sidebar->x(), viewWidth - 20);
    QCOMPARE(m_sidebar->revealedAmount(), 20.0);
    // The shadow ramps up over the first 40 points revealed: 20 revealed gives half of the full
    // 0.33.
    QCOMPARE(m_sidebar->shadowOpacity(), 0.33 * 20 / 40);
    QVERIFY(m_sidebar->isSidebarShowing());
    QVERIFY(m_sidebar->scrollsToTop());

    // Drags past either end are clamped between shownX and viewWidth. The dongle turns 180 degrees
    // when shown and 0 when hidden.
    m_sidebar->didPanSidebar(-5000);
    QCOMPARE(m_sidebar->x(), shownX);
    QCOMPARE(m_sidebar->shadowOpacity(), 0.33);
    QCOMPARE(m_sidebar->dongleRotation(), 180.0);

    m_sidebar->didPanSidebar(5000);
    QCOMPARE(m_sidebar->x(), viewWidth);
    QVERIFY(!m_sidebar->isSidebarShowing());
    QVERIFY(!m_sidebar->scrollsToTop());
    QCOMPARE(m_sidebar->dongleRotation(), 0.0);
}

void TestScreensBoardSidebar::showAndHide()
{
    QVERIFY(!m_sidebar->isSidebarShowing()); // hidden when the board appears
    m_sidebar->didTapDongle();
    QVERIFY(m_sidebar->isSidebarShowing());
    QCOMPARE(m_sidebar->animationMs(), PNPBoardSidebar::moveMs);
    QCOMPARE(m_sidebar->shadowOpacity(), 0.33);

    // Hiding keeps the shadow until the panel is out of sight.
    m_sidebar->didTapDongle();
    QVERIFY(!m_sidebar->isSidebarShowing());
    // Right after hiding starts, the shadow is still full. QTRY_COMPARE waits for it to reach 0
    // once the move ends.
    QCOMPARE(m_sidebar->shadowOpacity(), 0.33);
    QTRY_COMPARE(m_sidebar->shadowOpacity(), 0.0);

    // Unanimated show and hide report a zero duration, and hiding then drops the shadow at once.
    m_sidebar->showSidebarAnimated(false);
    QCOMPARE(m_sidebar->animationMs(), 0);
    m_sidebar->hideSidebarAnimated(false);
    QCOMPARE(m_sidebar->animationMs(), 0);
    QCOMPARE(m_sidebar->shadowOpacity(), 0.0);
}

void TestScreensBoardSidebar::unavailableBoardHidesThePanelAndIgnoresDrags()
{
    m_sidebar->showSidebarAnimated(true);
    // Making the board unavailable hides a shown panel without animation. The drag and flick after
    // it leave x at viewWidth.
    m_sidebar->setAvailable(false);
    QVERIFY(!m_sidebar->isSidebarShowing());
    QCOMPARE(m_sidebar->animationMs(), 0);
    m_sidebar->didPanSidebar(-100);
    m_sidebar->didEndPanningSidebar(-2000);
    QCOMPARE(m_sidebar->x(), viewWidth);
}

void TestScreensBoardSidebar::turningKeepsTheRevealedAmount()
{
    m_sidebar->didPanSidebar(-100);
    // At width 768 the 100 revealed is kept, so x = 768 - 100 = 668.
    m_sidebar->setViewWidth(768);
    QCOMPARE(m_sidebar->x(), 668.0);
    QCOMPARE(m_sidebar->revealedAmount(), 100.0);

    // On a screen too narrow for the panel and its dongle the panel narrows; a shown panel stays shown.
    m_sidebar->showSidebarAnimated(false);
    // At width 320 the panel narrows to leave 44 for the dongle: it becomes 276 wide and a shown
    // panel sits at x = 44.
    m_sidebar->setViewWidth(320);
    QCOMPARE(m_sidebar->panelWidth(), 320.0 - 44);
    QCOMPARE(m_sidebar->x(), 44.0);
    QCOMPARE(m_sidebar->dongleRotation(), 180.0);
}

void TestScreensBoardSidebar::headerButtons_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<qreal>("iconWidth");
    QTest::addColumn<QList<qreal>>("xs");
    QTest::addColumn<qreal>("titleWidth");

    const qreal width = 1024;
    // Worked example: with no buttons the title gets 1024 - 36 - 96 = 892. An icon 40 wide takes
    // 45 more, giving 847.
    const qreal left = 2 * PNPBoardHeaderLayout::dismissWidth + PNPBoardHeaderLayout::titleGap; // 96
    // Widths with 10-point characters: "Notifications" 10 + 130 + 10 = 150, "Boards" 80; a badge "3"
    // adds 10 + 10 (its width) + 10.
    QTest::newRow("no buttons") << QStringList() << QString() << 0.0 << QList<qreal>() << width - 36 - left;
    QTest::newRow("no buttons, a mark")
        << QStringList() << QString() << 40.0 << QList<qreal>() << width - 36 - left - 45;
    // Buttons are laid right to left from 988: Boards at 988 - 80 = 908, then Notifications at 908
    // - 150 = 758. That leaves the title 758 - 96 = 662.
    QTest::newRow("tablet") << QStringList { u"Notifications"_s, u"Boards"_s } << QString() << 0.0
                            << QList<qreal> { width - 36 - 80 - 150, width - 36 - 80 }
                            << width - 36 - 80 - 150 - left;
    // The badge "3" widens Notifications to 180, which moves it to 728 and shrinks the title to
    // 632.
    QTest::newRow("tablet, unread") << QStringList { u"Notifications"_s, u"Boards"_s } << u"3"_s << 0.0
                                    << QList<qreal> { width - 36 - 80 - 180, width - 36 - 80 }
                                    << width - 36 - 80 - 180 - left;
}

void TestScreensBoardSidebar::headerButtons()
{
    QFETCH(QStringList, titles);
    QFETCH(QString, badge);
    QFETCH(qreal, iconWidth);
    QFETCH(QList<qreal>, xs);
    QFETCH(qreal, titleWidth);

    PNPBoardHeaderLayout header;
    QList<PNPBoardHeaderButton *> buttons;
    for (const QString &title : titles)
        buttons.append(new PNPBoardHeaderButton(title, &header));
    header.setWidth(1024);
    header.setRightButtons(buttons);
    header.setIconWidth(iconWidth);
    // The badge goes on the first button after the layout is set. The expected positions show the
    // header lays itself out again when a badge changes.
    if (!buttons.isEmpty())
        buttons.first()->setBadgeText(badge);

    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->x(), xs.at(i));
        // Each button is 44 high and sits on the header's bottom edge.
        QCOMPARE(buttons.at(i)->y(), PNPBoardHeaderLayout::headerHeight - 44);
        QCOMPARE(buttons.at(i)->height(), 44.0);
    }
    if (!buttons.isEmpty())
        QCOMPARE(buttons.last()->x() + buttons.last()->width(), 1024.0 - 36);
    QCOMPARE(header.titleWidth(), titleWidth);
}

QTEST_GUILESS_MAIN(TestScreensBoardSidebar)
#include "tst_screens_board_sidebar.moc"
