#pragma once

#include "PNPBadgeView.h"
#include "PNPHorizontallyFlowingView.h"

#include <QList>

class PNPTextMeasurer;

// The badge strip of a card tile: the card's badges as chips flowing in rows 5 apart both ways; compact
// rows are 18 high with unpadded chips, full rows 22 with a padding of 3.
class PNPListCardBadgesView {
public:
    static constexpr qreal maximumBadgeWidth = 200;

    static PNPHorizontallyFlowingView::Metrics metrics(bool renderCompact)
    {
        return { renderCompact ? 18.0 : 22.0, 5, 5 };
    }
    static qreal badgePadding(bool renderCompact) { return renderCompact ? 0 : 3; }
    static QSizeF sizeForBadges(
        const QList<PNPBadge> &badges, qreal maxWidth, bool renderCompact, const PNPTextMeasurer &measurer);
    // The chips of the badges, in order, placed in a strip of that width.
    static QList<PNPBadgeView> badgeViews(
        const QList<PNPBadge> &badges, qreal width, bool renderCompact, const PNPTextMeasurer &measurer);
};
