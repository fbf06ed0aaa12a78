#pragma once

#include "PNPActionCellMetrics.h"

#include <QString>

class PNPAction;
class PNPDateFormatter;

// One action as an activity row shows it: the creator's picture, the sentence (whose links are its only
// tappable parts), the comment in its box, the date, the due-soon icon of the service's due notices and the
// unread background; and the height all that takes at a width.
namespace PNPActionView {

// Hidden for actions without a creator.
bool avatarShown(PNPAction *action);
// The due-soon notices of the service: a due date and no creator.
bool dueSoonIconShown(PNPAction *action);
bool unreadBackgroundShown(PNPAction *action);
// The comment of a comment action; empty otherwise.
QString commentText(PNPAction *action);
QString dateText(PNPAction *action, const PNPDateFormatter &dateFormatter);

// The comment box's height: its text wrapped in the text column, rounded up, plus its padding.
qreal commentBoxHeight(const QString &comment, qreal width, const PNPActionCellMetrics &metrics);
// max(top + sentence + (comment box + gap) + date + bottom, top + avatar + bottom).
qreal heightForWidth(PNPAction *action, qreal width, const PNPDateFormatter &dateFormatter,
    const PNPActionCellMetrics &metrics);

} // namespace PNPActionView
