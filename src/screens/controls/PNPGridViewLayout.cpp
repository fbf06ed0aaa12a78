/*
 * Computes the geometry of a grid of equal cells from a cell size, spacing, padding and a centring
 * flag: how many columns fit a width, how many rows a count needs, each cell's frame and the total
 * height. Each setter stores its values and emits layoutChanged so the view asks again. The
 * queries keep no state of their own and depend only on the stored fields and the width passed in.
 * columnsForWidth is the base that rowsForCount, shiftForWidth and frameForCell each call again.
 */
#include "PNPGridViewLayout.h"

#include <QtMath>

#include <algorithm>

PNPGridViewLayout::PNPGridViewLayout(QObject *parent)
    : QObject(parent)
{
}

void PNPGridViewLayout::setCellSize(qreal width, qreal height)
{
    m_cellWidth = width;
    m_cellHeight = height;
    emit layoutChanged();
}

void PNPGridViewLayout::setSpacing(qreal horizontal, qreal vertical)
{
    m_horizontalSpacing = horizontal;
    m_verticalSpacing = vertical;
    emit layoutChanged();
}

void PNPGridViewLayout::setPadding(qreal top, qreal left, qreal bottom, qreal right)
{
    m_paddingTop = top;
    m_paddingLeft = left;
    m_paddingBottom = bottom;
    m_paddingRight = right;
    emit layoutChanged();
}

void PNPGridViewLayout::setShouldCenterContent(bool center)
{
    m_shouldCenterContent = center;
    emit layoutChanged();
}

int PNPGridViewLayout::columnsForWidth(qreal width) const
{
    const qreal pitch = m_cellWidth + m_horizontalSpacing;
    // A zero or negative pitch would divide by zero or flip the sign, so one column is used
    // instead.
    if (pitch <= 0)
        return 1;
    // One spacing is added back because n columns need only n − 1 gaps. For example, width 330
    // with no padding, cell 100 and spacing 10 gives (330 + 10) / 110 = 3.09, which is 3 columns.
    const int columns = qFloor((width - m_paddingLeft - m_paddingRight + m_horizontalSpacing) / pitch);
    // A width narrower than one cell still gives one column, so cells overflow rather than vanish.
    return std::max(1, columns);
}

int PNPGridViewLayout::rowsForCount(int cellCount, qreal width) const
{
    if (cellCount <= 0)
        return 0;
    const int columns = columnsForWidth(width);
    // Ceiling division: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    return (cellCount + columns - 1) / columns;
}

qreal PNPGridViewLayout::shiftForWidth(qreal width) const
{
    if (!m_shouldCenterContent)
        return 0;
    const int columns = columnsForWidth(width);
    const qreal block = columns * m_cellWidth + (columns - 1) * m_horizontalSpacing;
    // Width 350 with 3 columns of 100 and spacing 10 gives a block of 320 and a shift of floor(30
    // / 2) = 15. The shift is negative when a single column is wider than the space.
    return qFloor((width - m_paddingLeft - m_paddingRight - block) / 2);
}

QRectF PNPGridViewLayout::frameForCell(int index, qreal width) const
{
    const int columns = columnsForWidth(width);
    // Cells fill rows left to right, so index 4 in 3 columns lands at row 1, column 1, with x =
    // left + shift + 110 for cell 100 and spacing 10.
    const int row = index / columns;
    const int column = index % columns;
    return QRectF(m_paddingLeft + shiftForWidth(width) + column * (m_cellWidth + m_horizontalSpacing),
        m_paddingTop + row * (m_cellHeight + m_verticalSpacing), m_cellWidth, m_cellHeight);
}

qreal PNPGridViewLayout::heightThatFits(int cellCount, qreal width) const
{
    const int rows = rowsForCount(cellCount, width);
    if (rows == 0)
        return 0;
    // Spacing appears only between rows, so 3 rows of 100 with spacing 10 and no padding give 320.
    return m_paddingTop + rows * m_cellHeight + (rows - 1) * m_verticalSpacing + m_paddingBottom;
}
