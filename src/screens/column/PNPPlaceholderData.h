#pragma once

#include <QPointF>
#include <QtGlobal>

#include <optional>

class PNPCard;
class PNPDragSnapshot;
class PNPList;
class PNPListView;

// What stands in a board's lists or a column's cards for an item being dragged: the position the item
// would take there (`fakePos`), ordered among the real items' `pos`, and the drag's own bookkeeping.
class PNPPlaceholderData {
public:
    // The gap between neighbours' positions and a new end position; the position in an empty column.
    static constexpr double positionStep = 16384;

    // The position between two neighbours (either may be missing): their midpoint, half of the first when
    // there is nothing before it, the last plus one step when there is nothing after it, one step alone.
    static double positionBetween(std::optional<double> before, std::optional<double> after);

    virtual ~PNPPlaceholderData() = default;
    double fakePos = 0;
    // Where the finger first touched, in the snapshot's own coordinates.
    QPointF touchOffset;
    // When the item last changed place (or was picked up), in media milliseconds.
    qint64 lastMovedTimeStampMs = 0;
    PNPDragSnapshot *placeholderView = nullptr; // the drag controller's
    // Fly-home animations started; only the latest one's end acts.
    int animationCount = 0;
    // Put back or taken away: the placeholder is not moved again.
    bool removed = false;
    // How far the item may stick out past the column area's left and right edges without scrolling it.
    qreal tolerableLeftOverlap = 0;
    qreal tolerableRightOverlap = 0;
};

// A list's place held during a drag.
class PNPListPlaceholderData : public PNPPlaceholderData {
public:
    PNPList *list = nullptr;
};

// A card's place held in a column during a drag: an invisible row as high as the card's tile.
class PNPCardPlaceholderData : public PNPPlaceholderData {
public:
    qreal cellHeight = 0;
    PNPCard *card = nullptr;
    PNPListView *listView = nullptr; // the column the placeholder is in
};
