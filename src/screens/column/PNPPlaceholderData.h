#pragma once

#include <QtGlobal>

// What stands in a board's lists or a column's cards for an item being dragged: the position the item
// would take there (`fakePos`), ordered among the real items' `pos`.
class PNPPlaceholderData {
public:
    virtual ~PNPPlaceholderData() = default;
    double fakePos = 0;
};

// A list's place held during a drag.
class PNPListPlaceholderData : public PNPPlaceholderData { };

// A card's place held in a column during a drag: an invisible row as high as the card's tile.
class PNPCardPlaceholderData : public PNPPlaceholderData {
public:
    qreal cellHeight = 0;
};
