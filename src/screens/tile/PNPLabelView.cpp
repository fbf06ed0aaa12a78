/*
 * Measures a label chip: fixed in compact mode, else the name measured on one truncated line in
 * the bold label font plus an inset on each side, never narrower than minimumWidth.
 */
#include "PNPLabelView.h"

#include "PNPTextMeasurer.h"

#include <QtMath>

QSizeF PNPLabelView::sizeForLabel(const PNPLabel &label, bool renderCompact, const PNPTextMeasurer &measurer)
{
    const qreal height = labelHeightWithRenderCompact(renderCompact);
    if (renderCompact)
        return { compactWidth, height };
    if (label.name().isEmpty())
        return { minimumWidth, height };
    const qreal textWidth = measurer
                                .sizeOfText(label.name(), labelFont(), QSizeF(maximumTextWidth, height),
                                    PNPTextMeasurer::Wrapping::SingleLineTruncated)
                                .width();
    // For example, a name 20 wide gives 20 + 12 = 32, which is raised to 44.
    return { qMax(minimumWidth, textWidth + 2 * textInsetWidth), height };
}

QFont PNPLabelView::labelFont()
{
    return PNPFonts::boldSystemFont(13);
}
