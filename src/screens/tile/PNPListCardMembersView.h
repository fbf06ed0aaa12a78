#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

// The members block of a card tile: 40-point pictures 2 apart, as many columns as the width holds, filled
// from the top right leftwards, row by row.
class PNPListCardMembersView {
public:
    static constexpr qreal pictureSize = 40;
    static constexpr qreal gap = 2;
    static constexpr qreal pitch = pictureSize + gap;

    // Zero for no members. The width must hold one picture; less is a programming error ("cols > 0").
    static QSizeF sizeForViewWithMemberCount(qsizetype count, qreal maxWidth);
    // The top left corner of each of `count` pictures in a block of that width.
    static QList<QPointF> pictureOrigins(qsizetype count, qreal blockWidth);
};
