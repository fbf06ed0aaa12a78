/*
 * Computes row-wrapped layouts for strips of fixed-width items: one function gives the strip's
 * size, the other each item's rectangle, and both use the same wrap test so the two agree.
 */
#include "PNPHorizontallyFlowingView.h"

QSizeF PNPHorizontallyFlowingView::sizeForItemWidths(
    const QList<qreal> &widths, const Metrics &metrics, qreal maxWidth)
{
    if (widths.isEmpty())
        return QSizeF(0, 0);
    int rows = 1;
    qreal rowWidth = 0;
    for (const qreal width : widths) {
        const qreal offset = rowWidth > 0 ? rowWidth + metrics.horizontalMargin : 0;
        if (width + offset > maxWidth) {
            ++rows;
            rowWidth = width;
        } else {
            rowWidth = width + offset;
        }
    }
    // For example, widths 30, 40 and 50 with margin 4 and max 100 give 30 + 4 + 40 = 74, then 50
    // wraps: the width is 100 and the height is two rows plus one vertical margin.
    return { rows == 1 ? rowWidth : maxWidth,
        metrics.rowHeight * rows + metrics.verticalMargin * (rows - 1) };
}

QList<QRectF> PNPHorizontallyFlowingView::framesForItemWidths(
    const QList<qreal> &widths, const Metrics &metrics, qreal width)
{
    QList<QRectF> frames;
    frames.reserve(widths.size());
    qreal x = 0;
    qreal y = 0;
    for (const qreal itemWidth : widths) {
        if (x + itemWidth > width) {
            y += metrics.verticalMargin + metrics.rowHeight;
            x = 0;
        }
        frames.append(QRectF(x, y, itemWidth, metrics.rowHeight));
        x += itemWidth + metrics.horizontalMargin;
    }
    return frames;
}
