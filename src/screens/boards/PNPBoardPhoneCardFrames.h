#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

// Where the phone's card screen grows out of and shrinks back into: the card's tile, a little inside its
// edges, or a small square in the middle of the board when the tile does not show.
namespace PNPBoardPhoneCardFrames {
constexpr qreal tileInset = 5;
constexpr qreal fallbackSide = 20;

// A tile's place: its column on the board (content coordinates), where the column's rows start below
// the column's top and how high they show, the tile's top among the rows and its height, and how far
// the rows are scrolled.
struct Tile {
    QRectF column;
    qreal rowsTop = 0;
    qreal rowsHeight = 0;
    qreal rowTop = 0;
    qreal rowHeight = 0;
    qreal rowsOffset = 0;
};
// The column area: its frame in the board's view, how far it is scrolled, and the scale it is drawn at.
struct ColumnArea {
    QRectF frame;
    qreal offset = 0;
    qreal scale = 1;
};

// The tile's frame in the board's view when some of it shows in its column's rows and in the column
// area; none otherwise.
std::optional<QRectF> tileFrameOnScreen(const Tile &tile, const ColumnArea &area);
// The tile's frame inset on each side, or the small square centred in the board's view.
QRectF frameForCard(const std::optional<QRectF> &tileFrame, const QSizeF &boardView);
// The scale at which the card screen, laid out at the board's full width, covers `frame`.
qreal scaleForFrame(const QRectF &frame, qreal boardViewWidth);
} // namespace PNPBoardPhoneCardFrames
