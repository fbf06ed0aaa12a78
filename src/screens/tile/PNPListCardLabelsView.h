#pragma once

#include "PNPHorizontallyFlowingView.h"
#include "PNPLabelView.h"

#include <QList>

class PNPTextMeasurer;

// The label strip of a card tile: the card's labels as chips flowing in rows 4 apart, rows 5 apart.
class PNPListCardLabelsView {
public:
    static PNPHorizontallyFlowingView::Metrics metrics(bool renderCompact)
    {
        return { PNPLabelView::labelHeightWithRenderCompact(renderCompact), 4, 5 };
    }
    static QSizeF sizeForLabels(
        const QList<PNPLabel> &labels, bool renderCompact, qreal maxWidth, const PNPTextMeasurer &measurer);
    // The chips of the labels, in order, placed in a strip of that width.
    static QList<PNPLabelView> labelViews(
        const QList<PNPLabel> &labels, bool renderCompact, qreal width, const PNPTextMeasurer &measurer);
};
