#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Draws a rounded rectangle filled and bordered inside its bounds, as the tiles draw their box, chips and
// member pictures. A rectangle on whole device pixels is drawn from a kept picture of its corners, with
// its sides and inside filled as plain rectangles: a fraction of what rasterising its outline costs. Any
// other goes through the outline.
namespace PNPRoundedBoxPainter {
// `border` may be transparent (no border), and so may `fill` (a border alone).
void draw(QPainter *painter, const QRectF &rect, qreal radius, const QColor &fill,
    const QColor &border = Qt::transparent, qreal borderWidth = 1);
} // namespace PNPRoundedBoxPainter
