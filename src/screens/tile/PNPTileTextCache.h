#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// Short texts the tiles draw again and again (badge numbers and dates, icon glyphs), laid out once per
// text, font and room and kept: drawing a laid-out text costs a fraction of laying it out again.
namespace PNPTileTextCache {
// Drawn as QPainter::drawText(rect, horizontal | Qt::AlignVCenter, text) draws it, in the painter's pen;
// elided to the rectangle's width as asked.
void drawText(QPainter *painter, const QRectF &rect, Qt::Alignment horizontal, const QString &text,
    const QFont &font, Qt::TextElideMode elide);
} // namespace PNPTileTextCache
