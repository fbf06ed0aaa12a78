/*
 * Lays out one list of rows in C side-by-side columns, with row k at column k mod C and position k
 * div C, and gives the view each column's x and each row's y, height and cell. Heights come from
 * the data source only in reloadData, which setWidth calls because heights depend on width. Every
 * other query reads the cached m_heights, so numberOfRows is the size of that cache, not a fresh
 * count. The selection is one index; reloads and column changes clear it, and a tap passes it to
 * the delegate.
 */
#include "PNPColumnTableView.h"

#include "PNPListCardTableViewCell.h"

#include <QVariantMap>
#include <QtMath>

PNPColumnTableView::PNPColumnTableView(QObject *parent)
    : QObject(parent)
{
}

void PNPColumnTableView::setColumnCount(int count)
{
    // A count below 1 becomes 1, so the divisions and modulo below never see zero. The selection
    // is dropped because each index lands in a different column once C changes.
    m_columnCount = qMax(1, count);
    m_selectedIndex = -1;
    emit layoutChanged();
}

void PNPColumnTableView::setPadding(const QMarginsF &padding)
{
    m_padding = padding;
    emit layoutChanged();
}

void PNPColumnTableView::setKeyboardInset(qreal inset)
{
    if (inset == m_keyboardInset)
        return;
    m_keyboardInset = inset;
    emit layoutChanged();
}

void PNPColumnTableView::setWidth(qreal width)
{
    // An unchanged width skips the reload, so repeated geometry reports do not ask for every
    // height again.
    if (width == m_width)
        return;
    m_width = width;
    // The rows' heights depend on the columns' width.
    reloadData();
}

qreal PNPColumnTableView::columnWidth() const
{
    // Example: width 700, left and right padding 10 each, 2 columns gives floor(680 / 2) = 340. A
    // width smaller than the padding yields 0, never a negative width.
    return std::floor(qMax<qreal>(0, m_width - m_padding.left() - m_padding.right()) / m_columnCount);
}

int PNPColumnTableView::numberOfRowsInColumn(int column) const
{
    const int n = numberOfRows();
    // Example: 7 rows in 3 columns gives 7 / 3 = 2 each, plus one more in column 0 because 7 mod 3
    // = 1. That makes 3, 2 and 2, holding rows 0,3,6, then 1,4, then 2,5.
    return n / m_columnCount + (column < n % m_columnCount ? 1 : 0);
}

qreal PNPColumnTableView::contentHeightOfColumn(int column) const
{
    qreal height = 0;
    for (int row = 0; row < numberOfRowsInColumn(column); ++row)
        height += m_heights.at(indexForRowInColumn(column, row));
    return height;
}

qreal PNPColumnTableView::contentHeight() const
{
    // Starts at 0, so a table with no rows has a content height of 0.
    qreal tallest = 0;
    for (int column = 0; column < m_columnCount; ++column)
        tallest = qMax(tallest, contentHeightOfColumn(column));
    return tallest;
}

QVariantList PNPColumnTableView::columns() const
{
    QVariantList columns;
    for (int column = 0; column < m_columnCount; ++column) {
        QVariantList rows;
        // y adds up within one column only, so each column stacks its rows from the top on its
        // own.
        qreal y = 0;
        for (int row = 0; row < numberOfRowsInColumn(column); ++row) {
            const int index = indexForRowInColumn(column, row);
            rows.append(QVariantMap { { QStringLiteral("index"), index }, { QStringLiteral("y"), y },
                { QStringLiteral("height"), m_heights.at(index) },
                { QStringLiteral("cell"), QVariant::fromValue(cellForRowAtIndex(index)) } });
            y += m_heights.at(index);
        }
        // Column x is the left padding plus whole column widths. With the 340 example, column 1
        // sits at 10 + 340 = 350.
        columns.append(QVariantMap { { QStringLiteral("x"), m_padding.left() + columnWidth() * column },
            { QStringLiteral("rows"), rows } });
    }
    return columns;
}

PNPListCardTableViewCell *PNPColumnTableView::cellForRowAtIndex(int index) const
{
    // A missing data source or an index out of range, including -1 for no selection, gives null
    // without asking the data source.
    return m_dataSource && index >= 0 && index < numberOfRows()
        ? m_dataSource->twoColumnTableViewCellForRowAtIndex(const_cast<PNPColumnTableView *>(this), index)
        : nullptr;
}

void PNPColumnTableView::reloadData()
{
    // The selection is cleared because the old index may now name a different row or none.
    m_heights.clear();
    m_selectedIndex = -1;
    // With no data source there are zero rows. The count is asked once, then each height is asked
    // in index order.
    const int n = m_dataSource ? m_dataSource->numberOfRowsInTwoColumnTableView(this) : 0;
    for (int index = 0; index < n; ++index)
        m_heights.append(m_dataSource->twoColumnTableViewHeightForRowAtIndex(this, index));
    emit layoutChanged();
}

void PNPColumnTableView::scrollToTop()
{
    emit scrollToTopRequested();
}

void PNPColumnTableView::didSelectRowAtIndex(int index)
{
    if (index < 0 || index >= numberOfRows())
        return;
    // Deselects the previous cell first. With no selection, the -1 index makes this a no-op
    // through cellForRowAtIndex.
    setCellSelected(m_selectedIndex, false, false);
    m_selectedIndex = index;
    setCellSelected(index, true, false);
    if (m_delegate)
        m_delegate->twoColumnTableViewDidSelectRowAtIndex(this, index);
}

void PNPColumnTableView::deselectSelectedRowAnimated(bool animated)
{
    // Safe to call with nothing selected; the -1 index finds no cell.
    setCellSelected(m_selectedIndex, false, animated);
    m_selectedIndex = -1;
}

void PNPColumnTableView::setCellSelected(int index, bool selected, bool animated) const
{
    if (PNPListCardTableViewCell *cell = cellForRowAtIndex(index))
        cell->setSelected(selected, animated);
}
