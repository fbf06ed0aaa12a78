/*
 * Computes the height of a queued local comment's row: the comment box measured as an action's
 * comment box, the gap after it and one truncated status line, inside the row's paddings.
 */
#include "PNPLocalCommentCell.h"

#include "PNPActionView.h"
#include "PNPTextMeasurer.h"

namespace PNPLocalCommentCell {

QString reuseIdentifier()
{
    return QStringLiteral("local comment");
}

QString statusText()
{
    return QStringLiteral("queued");
}

qreal heightForText(const QString &text, qreal width, const PNPActionCellMetrics &metrics)
{
    const qreal column = metrics.textColumnWidth(width);
    // The status is laid out on one truncated line in a practically unbounded height, so this is
    // one line of the date font.
    const qreal status = PNPTextMeasurer::current()
                             .sizeOfText(statusText(), PNPFonts::systemFont(metrics.dateFontSize),
                                 { column, 1e9 }, PNPTextMeasurer::Wrapping::SingleLineTruncated)
                             .height();
    const qreal content
        = PNPActionView::commentBoxHeight(text, column, metrics) + metrics.gapAfterComment + status;
    // The picture sets a floor, so a short comment still gets a row as tall as the avatar.
    return metrics.topPadding + qMax(content, metrics.avatarSize) + metrics.bottomPadding;
}

} // namespace PNPLocalCommentCell
