// The shared controls' rules: the grid's columns, centring, frames and height; the slide button's
// clamping, fading and firing; the table cell's reports.
#include "PNPGridViewLayout.h"
#include "PNPReasonableTableViewCellState.h"
#include "PNPSlideButtonModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Records, in order, each highlighted-or-selected value that the cell reports to its delegate.
class CellWatcher : public QObject, public PNPReasonableTableViewCellDelegate {
public:
    QList<bool> reports;
    void tableViewCellDidChangeHighlightedOrSelected(PNPReasonableTableViewCellState *, bool value) override
    {
        reports.append(value);
    }
};
} // namespace

class TestScreensControls : public QObject {
    Q_OBJECT

private slots:
    void gridColumnsAndShift_data();
    void gridColumnsAndShift();
    void gridFramesAndHeight();
    void gridWithoutCentring();
    void slideButtonFollowsAndFades();
    void slideButtonFiresOnlyAtTheEnd();
    void disabledSlideButtonIgnoresDrags();
    void cellReportsEverySetting();
};

// The rows imply a default cell width of 100: three cells and two 10-point gaps fill 320 exactly,
// so the shift is 0. At 300, two cells take 210 and half of the remaining 90 gives a shift of 45.
// At 60 one column is still used, and the shift is (60 - 100) / 2 = -20. At 301, half of 91 is
// 45.5, which floors to 45.
void TestScreensControls::gridColumnsAndShift_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("spacing");
    QTest::addColumn<qreal>("left");
    QTest::addColumn<qreal>("right");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("shift");
    QTest::newRow("300 wide, spacing 10") << 300.0 << 10.0 << 0.0 << 0.0 << 2 << 45.0;
    QTest::newRow("narrower than a cell") << 60.0 << 10.0 << 0.0 << 0.0 << 1 << -20.0;
    QTest::newRow("exactly three") << 320.0 << 10.0 << 0.0 << 0.0 << 3 << 0.0;
    QTest::newRow("padding") << 330.0 << 10.0 << 20.0 << 0.0 << 2 << 50.0;
    QTest::newRow("odd remainder floors") << 301.0 << 10.0 << 0.0 << 0.0 << 2 << 45.0;
}

void TestScreensControls::gridColumnsAndShift()
{
    QFETCH(qreal, width);
    QFETCH(qreal, spacing);
    QFETCH(qreal, left);
    QFETCH(qreal, right);
    QFETCH(int, columns);
    QFETCH(qreal, shift);
    PNPGridViewLayout grid;
    // The same value is used for both spacings; only the horizontal one affects columns and shift.
    grid.setSpacing(spacing, spacing);
    grid.setPadding(0, left, 0, right);
    QCOMPARE(grid.columnsForWidth(width), columns);
    QCOMPARE(grid.shiftForWidth(width), shift);
}

// Worked through: two columns at 300 leave a 45-point shift. Cell 1 sits at 45 + 100 + 10 = 155.
// Cell 2 wraps to the second row at y = 5 + 80 + 6 = 91, which shows that the second spacing value
// is the vertical one. An empty grid measures 0 height, not just its top and bottom padding.
void TestScreensControls::gridFramesAndHeight()
{
    PNPGridViewLayout grid;
    grid.setCellSize(100, 80);
    grid.setSpacing(10, 6);
    grid.setPadding(5, 0, 7, 0);
    QCOMPARE(grid.frameForCell(0, 300), QRectF(45, 5, 100, 80));
    QCOMPARE(grid.frameForCell(1, 300), QRectF(155, 5, 100, 80));
    QCOMPARE(grid.frameForCell(2, 300), QRectF(45, 91, 100, 80));
    QCOMPARE(grid.rowsForCount(3, 300), 2);
    QCOMPARE(grid.heightThatFits(3, 300), 5 + 2 * 80 + 6 + 7.0);
    QCOMPARE(grid.heightThatFits(0, 300), 0.0);
}

// With centring off, the shift is 0, and cell 1 starts at the default width 100 plus the 10-point
// spacing.
void TestScreensControls::gridWithoutCentring()
{
    PNPGridViewLayout grid;
    grid.setSpacing(10, 10);
    grid.setShouldCenterContent(false);
    QCOMPARE(grid.shiftForWidth(300), 0.0);
    QCOMPARE(grid.frameForCell(1, 300).x(), 110.0);
}

// A 262 track leaves a 62-point thumb and 200 points of travel. The label fades linearly over the
// first 100 points: it is 0.5 at 50 and fully gone by 150. The thumb offset is clamped to the
// range 0 to 200.
void TestScreensControls::slideButtonFollowsAndFades()
{
    PNPSlideButtonModel slide;
    slide.setTrackWidth(262); // 200 points of travel
    QCOMPARE(slide.thumbWidth(), 62.0);
    QCOMPARE(slide.labelOpacity(), 1.0);
    slide.dragTo(50);
    QCOMPARE(slide.thumbOffset(), 50.0);
    QCOMPARE(slide.labelOpacity(), 0.5);
    slide.dragTo(150);
    QCOMPARE(slide.labelOpacity(), 0.0);
    slide.dragTo(-30);
    QCOMPARE(slide.thumbOffset(), 0.0);
    slide.dragTo(900);
    QCOMPARE(slide.thumbOffset(), 200.0);
}

// Releasing at 199, one short of the end, fires nothing, and the thumb starts returning at full
// label opacity. Dragging to 250 clamps to 200, and that release calls the target action and emits
// triggered exactly once.
void TestScreensControls::slideButtonFiresOnlyAtTheEnd()
{
    PNPSlideButtonModel slide;
    slide.setTrackWidth(262);
    QObject target;
    QList<PNPSlideButtonModel *> fired;
    slide.setTargetAction(&target, [&fired](PNPSlideButtonModel *control) { fired.append(control); });
    QSignalSpy triggered(&slide, &PNPSlideButtonModel::triggered);

    slide.dragTo(199);
    slide.release();
    QVERIFY(fired.isEmpty());
    QCOMPARE(triggered.size(), 0);
    QVERIFY(slide.isReturning());
    QCOMPARE(slide.thumbOffset(), 0.0);
    QCOMPARE(slide.labelOpacity(), 1.0);

    slide.dragTo(250);
    slide.release();
    QCOMPARE(fired, QList<PNPSlideButtonModel *>({ &slide }));
    QCOMPARE(triggered.size(), 1);
}

// When disabled, the control is drawn at half opacity, ignores drags entirely and does not fire on
// release.
void TestScreensControls::disabledSlideButtonIgnoresDrags()
{
    PNPSlideButtonModel slide;
    slide.setTrackWidth(262);
    slide.setEnabled(false);
    QCOMPARE(slide.opacity(), 0.5);
    slide.dragTo(200);
    QCOMPARE(slide.thumbOffset(), 0.0);
    QSignalSpy triggered(&slide, &PNPSlideButtonModel::triggered);
    slide.release();
    QCOMPARE(triggered.size(), 0);
}

// The delegate gets the combined highlighted-or-selected value on every setter call, even when
// that value does not change. The third call clears highlighting but still reports true, because
// the cell is still selected. The cell's own signal is likewise emitted four times.
void TestScreensControls::cellReportsEverySetting()
{
    PNPReasonableTableViewCellState cell;
    CellWatcher watcher;
    cell.setDelegate(&watcher);
    QSignalSpy own(&cell, &PNPReasonableTableViewCellState::highlightedOrSelectedChanged);
    cell.setHighlighted(true, true);
    cell.setSelected(true);
    cell.setHighlighted(false);
    cell.setSelected(false, true);
    QCOMPARE(watcher.reports, QList<bool>({ true, true, true, false }));
    QCOMPARE(own.size(), 4);
}

QTEST_GUILESS_MAIN(TestScreensControls)
#include "tst_screens_controls.moc"
