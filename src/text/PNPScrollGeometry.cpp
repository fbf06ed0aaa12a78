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
    return std::max<qreal>(0, metrics.contentSize.height() - visibleBottom);
}

qreal offsetToShowBand(const PNPScrollMetrics &metrics, qreal top, qreal bottom, qreal spare)
{
    const qreal visibleHeight = metrics.visibleSize.height();
    qreal offset = metrics.contentOffset.y();
    if (bottom + spare > offset + visibleHeight)
        offset = bottom + spare - visibleHeight;
    if (top - spare < offset)
        offset = top - spare;
    return std::clamp<qreal>(offset, 0, offsetForScrollToBottom(metrics).y());
}

} // namespace PNPScrollGeometry
