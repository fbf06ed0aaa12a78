/*
 * Measures and describes an activity row: which parts it shows, its comment and date texts, and
 * its height. The row's text column holds the action text, an optional comment box and the
 * single-line date.
 */
#include "PNPActionView.h"

#include "PNPAction.h"
#include "PNPDateFormatter.h"
#include "PNPTextMeasurer.h"

#include <QtMath>

namespace {
// A height limit large enough that wrapped text is never cut off.
constexpr qreal unbounded = 1e9;

qreal wrappedHeight(const QString &text, const QFont &font, qreal width)
{
    return PNPTextMeasurer::current()
        .sizeOfText(text, font, { width, unbounded }, PNPTextMeasurer::Wrapping::WordWrap)
        .height();
}
} // namespace

namespace PNPActionView {

bool avatarShown(PNPAction *action)
{
    return action->memberCreator() != nullptr;
}

bool dueSoonIconShown(PNPAction *action)
{
    // The due-soon icon appears only for an action with a due date and no creator, so it never
    // shows beside an avatar.
    return action->cardDueDate().isValid() && !action->memberCreator();
}

bool unreadBackgroundShown(PNPAction *action)
{
    return action->unread();
}

QString commentText(PNPAction *action)
{
    return action->hasComment() ? action->commentText() : QString();
}

QString dateText(PNPAction *action, const PNPDateFormatter &dateFormatter)
{
    return dateFormatter.relativeTimeStringFromDate(action->date());
}

qreal commentBoxHeight(const QString &comment, qreal width, const PNPActionCellMetrics &metrics)
{
    const qreal textWidth = qMax<qreal>(0, width - 2 * metrics.commentHorizontalInset);
    // The comment is wrapped in the box's width less its side insets, rounded up, plus the top and
    // bottom insets. With the card screens' metrics a 260 column gives text 244 wide and adds 12.
    return std::ceil(wrappedHeight(comment, PNPFonts::systemFont(metrics.commentFontSize), textWidth))
        + 2 * metrics.commentVerticalInset;
}

qreal heightForWidth(PNPAction *action, qreal width, const PNPDateFormatter &dateFormatter,
    const PNPActionCellMetrics &metrics)
{
    const qreal column = metrics.textColumnWidth(width);
    qreal text = wrappedHeight(action->actionText(), PNPFonts::systemFont(metrics.labelFontSize), column);
    if (action->hasComment())
        text += commentBoxHeight(action->commentText(), column, metrics) + metrics.gapAfterComment;
    text += PNPTextMeasurer::current()
                .sizeOfText(dateText(action, dateFormatter), PNPFonts::systemFont(metrics.dateFontSize),
                    { column, unbounded }, PNPTextMeasurer::Wrapping::SingleLineTruncated)
                .height();
    // A row is never shorter than the avatar with its padding: 10 + 30 + 10 = 50 with the card
    // screens' metrics.
    return qMax(metrics.topPadding + text + metrics.bottomPadding,
        metrics.topPadding + metrics.avatarSize + metrics.bottomPadding);
}

} // namespace PNPActionView
