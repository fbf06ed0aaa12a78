#pragma once

#include <QMarginsF>

// The board screen's metrics on the tablet: wide columns with room for long list names. The phone's board
// uses them as well until it has metrics of its own.
struct PNPBoardTabletMetrics {
    static constexpr qreal listWidth = 268;
    static constexpr QMarginsF padding { 22, 22, 22, 22 };
    static constexpr qreal maxListNameHeight = 110;
    static constexpr qreal titleButtonIconWidth = 0;
};
