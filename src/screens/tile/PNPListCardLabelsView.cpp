/*
 * Lays out the label strip: each label's chip width comes from PNPLabelView, then the shared flow
 * rules give the strip's size or each chip's frame.
 */
#include "PNPListCardLabelsView.h"

namespace {
QList<qreal> chipWidths(const QList<PNPLabel> &labels, bool renderCompact, const PNPTextMeasurer &measurer)
{
    QList<qreal> widths;
    widths.reserve(labels.size());
    for (const PNPLabel &label : labels)
        widths.append(PNPLabelView::sizeForLabel(label, renderCompact, measurer).width());
    return widths;
}
} // namespace

QSizeF PNPListCardLabelsView::sizeForLabels(
    const QList<PNPLabel> &labels, bool renderCompact, qreal maxWidth, const PNPTextMeasurer &measurer)
{
    return PNPHorizontallyFlowingView::sizeForItemWidths(
        chipWidths(labels, renderCompact, measurer), metrics(renderCompact), maxWidth);
}

QList<PNPLabelView> PNPListCardLabelsView::labelViews(
    const QList<PNPLabel> &labels, bool renderCompact, qreal width, const PNPTextMeasurer &measurer)
{
    // Both functions build the widths the same way, so for the same width the frames fall within
    // the size that sizeForLabels reports.
    const QList<QRectF> frames = PNPHorizontallyFlowingView::framesForItemWidths(
        chipWidths(labels, renderCompact, measurer), metrics(renderCompact), width);
    QList<PNPLabelView> views;
    views.reserve(labels.size());
    for (qsizetype i = 0; i < labels.size(); ++i)
        views.append(PNPLabelView(labels.at(i), renderCompact, frames.at(i)));
    return views;
}
