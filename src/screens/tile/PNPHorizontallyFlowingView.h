#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// Items of fixed widths flowing in rows of one height, left to right, a new row when the next item does not
// fit: the rule of the label and badge strips. An item wider than the strip opens a new row even when it is
// the first (the first row then stays empty); items are never shrunk.
class PNPHorizontallyFlowingView {
public:
    struct Metrics {
        qreal rowHeight = 0;
        qreal horizontalMargin = 0;
        qreal verticalMargin = 0;
    };

    // The strip's size for items of these widths within maxWidth: one row's own width, or maxWidth when the
    // items take more than one row.
    static QSizeF sizeForItemWidths(const QList<qreal> &widths, const Metrics &metrics, qreal maxWidth);
    // Where each item goes in a strip of that width, each as high as a row.
    static QList<QRectF> framesForItemWidths(const QList<qreal> &widths, const Metrics &metrics, qreal width);
};
