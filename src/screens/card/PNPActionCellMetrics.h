#pragma once

#include <QtGlobal>

// The layout numbers of activity rows; each screen that lists actions owns one record.
struct PNPActionCellMetrics {
    qreal topPadding;
    qreal bottomPadding;
    qreal leftMargin;
    // From the left margin to the text column: the avatar and the gap after it.
    qreal textColumnOffset;
    qreal rightMargin;
    qreal labelFontSize;
    qreal commentFontSize;
    qreal dateFontSize;
    qreal gapAfterComment;
    qreal avatarSize;
    // The comment box's padding around its text, above and below, and on either side.
    qreal commentVerticalInset;
    qreal commentHorizontalInset;

    qreal textColumnLeft() const { return leftMargin + textColumnOffset; }
    qreal textColumnWidth(qreal rowWidth) const
    {
        return qMax<qreal>(0, rowWidth - textColumnLeft() - rightMargin);
    }

    // The card screens' rows (phone and tablet).
    static constexpr PNPActionCellMetrics cardScreens()
    {
        return { 10, 10, 10, 40, 10, 15, 14, 12, 6, 30, 6, 8 };
    }
};
