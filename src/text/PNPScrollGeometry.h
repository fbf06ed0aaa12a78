#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>

// What a scrolling view knows about its content, in points.
struct PNPScrollMetrics {
    QSizeF contentSize;
    QMarginsF contentInsets;
    QSizeF visibleSize;
    QPointF contentOffset;
};

namespace PNPScrollGeometry {

// The offset that shows the right end of the content; the vertical offset stays.
QPointF offsetForScrollToRight(const PNPScrollMetrics &metrics);

// The offset that shows the bottom of the content (0 when it all fits); the horizontal offset stays.
QPointF offsetForScrollToBottom(const PNPScrollMetrics &metrics);

// How much content lies below the visible area, never negative.
qreal amountOfContentScrolledOffBottom(const PNPScrollMetrics &metrics);

// Along one axis: the offset, moved as little as possible from `offset`, that shows `start` to `end` with
// `spare` points before and after (its start wins when it does not fit), kept between 0 and `maxOffset`.
qreal offsetToShowSpan(
    qreal offset, qreal visibleLength, qreal maxOffset, qreal start, qreal end, qreal spare);

// The vertical offset, moved as little as possible, that shows the band from `top` to `bottom` of the
// content with `spare` points above and below it (its top wins when the band does not fit), kept between 0
// and the offset that shows the bottom.
qreal offsetToShowBand(const PNPScrollMetrics &metrics, qreal top, qreal bottom, qreal spare);

} // namespace PNPScrollGeometry
