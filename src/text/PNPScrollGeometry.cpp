/*
 * Pure arithmetic on a scroll view's metrics: the offsets that reach the right or bottom edge, how
 * much content lies below the visible part, and the smallest move that brings a span into view.
 * offsetToShowBand feeds offsetToShowSpan with the vertical metrics and uses
 * offsetForScrollToBottom as the upper limit. Nothing is stored between calls.
 */
#include "PNPScrollGeometry.h"

#include <algorithm>

namespace PNPScrollGeometry {

QPointF offsetForScrollToRight(const PNPScrollMetrics &metrics)
{
    const qreal right = metrics.contentSize.width() + metrics.contentInsets.left()
        + metrics.contentInsets.right() - metrics.visibleSize.width();
    return { std::max<qreal>(0, right), metrics.contentOffset.y() };
}

QPointF offsetForScrollToBottom(const PNPScrollMetrics &metrics)
{
    const qreal bottom = metrics.contentSize.height() + metrics.contentInsets.top()
        + metrics.contentInsets.bottom() - metrics.visibleSize.height();
    return { metrics.contentOffset.x(), std::max<qreal>(0, bottom) };
}

qreal amountOfContentScrolledOffBottom(const PNPScrollMetrics &metrics)
{
    const qreal visibleBottom = metrics.contentOffset.y() + metrics.visibleSize.height();
    // Example: content 1000 tall, offset 300 and visible height 500 leave 200 below.
    return std::max<qreal>(0, metrics.contentSize.height() - visibleBottom);
}

qreal offsetToShowSpan(
    qreal offset, qreal visibleLength, qreal maxOffset, qreal start, qreal end, qreal spare)
{
    // The end is fitted first and the start second, so the start wins when the span is too long.
    // With offset 0, visible 100, start 150, end 300 and spare 10, the first step gives 210. The
    // second sees 140 < 210 and gives 140.
    if (end + spare > offset + visibleLength)
        offset = end + spare - visibleLength;
    if (start - spare < offset)
        offset = start - spare;
    // qMax keeps the upper bound at least 0, since std::clamp needs its low bound not above its
    // high bound.
    return std::clamp<qreal>(offset, 0, qMax<qreal>(0, maxOffset));
}

qreal offsetToShowBand(const PNPScrollMetrics &metrics, qreal top, qreal bottom, qreal spare)
{
    return offsetToShowSpan(metrics.contentOffset.y(), metrics.visibleSize.height(),
        offsetForScrollToBottom(metrics).y(), top, bottom, spare);
}

} // namespace PNPScrollGeometry
