/*
 * Turns a card's tile, given in board content coordinates, into a frame in the board's view for
 * the card screen to grow from or shrink into. The tile is placed within its column's scrolled
 * rows, rejected unless it overlaps both the rows' band and the horizontally scrolled column area,
 * then scaled. frameForCard insets that frame or falls back to a centred square, and scaleForFrame
 * gives the card screen's matching scale.
 */
#include "PNPBoardPhoneCardFrames.h"

namespace PNPBoardPhoneCardFrames {

std::optional<QRectF> tileFrameOnScreen(const Tile &tile, const ColumnArea &area)
{
    const qreal rowsTop = tile.column.top() + tile.rowsTop;
    const QRectF row(
        tile.column.left(), rowsTop + tile.rowTop - tile.rowsOffset, tile.column.width(), tile.rowHeight);
    const bool inRows = row.bottom() > rowsTop && row.top() < rowsTop + tile.rowsHeight;
    // The area's frame is in view points, so dividing by its scale gives how much content shows:
    // 300 wide at 0.6 shows 500.
    const qreal shownWidth = area.frame.width() / area.scale;
    const bool inArea = row.right() > area.offset && row.left() < area.offset + shownWidth;
    if (!inRows || !inArea || row.isEmpty())
        return std::nullopt;
    // The content point less the area's scroll offset, times the scale, plus the frame's corner.
    return QRectF(area.frame.topLeft() + (row.topLeft() - QPointF(area.offset, 0)) * area.scale,
        row.size() * area.scale);
}

QRectF frameForCard(const std::optional<QRectF> &tileFrame, const QSizeF &boardView)
{
    if (tileFrame)
        return tileFrame->adjusted(tileInset, tileInset, -tileInset, -tileInset);
    return { (boardView.width() - fallbackSide) / 2, (boardView.height() - fallbackSide) / 2, fallbackSide,
        fallbackSide };
}

qreal scaleForFrame(const QRectF &frame, qreal boardViewWidth)
{
    return boardViewWidth > 0 && frame.width() > 0 ? frame.width() / boardViewWidth : 1;
}

} // namespace PNPBoardPhoneCardFrames
