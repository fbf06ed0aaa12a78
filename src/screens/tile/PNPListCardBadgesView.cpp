/*
 * Lays out the badge strip by turning each badge into its chip width, measured with the compact or
 * full padding within maximumBadgeWidth by one row's height. Those widths then go to the shared
 * flow rules, which give either the strip's size or each chip's frame.
 */
#include "PNPListCardBadgesView.h"

namespace {
QList<qreal> chipWidths(const QList<PNPBadge> &badges, bool renderCompact, const PNPTextMeasurer &measurer)
{
    // The row height bounds each badge's measured height, so a compact chip is measured within 18
    // points and a full one within 22.
    const QSizeF constraint(
        PNPListCardBadgesView::maximumBadgeWidth, PNPListCardBadgesView::metrics(renderCompact).rowHeight);
    QList<qreal> widths;
    widths.reserve(badges.size());
    for (const PNPBadge &badge : badges)
        widths.append(PNPBadgeView::sizeForBadge(
            badge, constraint, PNPListCardBadgesView::badgePadding(renderCompact), measurer)
                          .width());
    return widths;
}
} // namespace

QSizeF PNPListCardBadgesView::sizeForBadges(
    const QList<PNPBadge> &badges, qreal maxWidth, bool renderCompact, const PNPTextMeasurer &measurer)
{
    return PNPHorizontallyFlowingView::sizeForItemWidths(
        chipWidths(badges, renderCompact, measurer), metrics(renderCompact), maxWidth);
}

QList<PNPBadgeView> PNPListCardBadgesView::badgeViews(
    const QList<PNPBadge> &badges, qreal width, bool renderCompact, const PNPTextMeasurer &measurer)
{
    // The frames come one per width, and the widths one per badge, so badges.at(i) and
    // frames.at(i) always pair up.
    const QList<QRectF> frames = PNPHorizontallyFlowingView::framesForItemWidths(
        chipWidths(badges, renderCompact, measurer), metrics(renderCompact), width);
    QList<PNPBadgeView> views;
    views.reserve(badges.size());
    for (qsizetype i = 0; i < badges.size(); ++i)
        views.append(PNPBadgeView(badges.at(i), badgePadding(renderCompact), frames.at(i)));
    return views;
}
