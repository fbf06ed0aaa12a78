/*
 * Builds the due row's text, picking one of three date formats by the distance in seconds between
 * now and the due date.
 */
#include "PNPCardDueText.h"

#include "PNPDateFormatter.h"
#include "PNPRelativeDateFormatter.h"

namespace {
constexpr qint64 ninetyDays = 7776000;
constexpr qint64 thirtyDays = 2592000;
} // namespace

namespace PNPCardDueText {

QString textForDueDate(const QDateTime &due, const QDateTime &now)
{
    // The formatters are made once and then shared by every call.
    static const PNPDateFormatter withYear(QStringLiteral("MMM d yyyy"));
    static const PNPDateFormatter monthAndDay(QStringLiteral("MMM d"));
    static const PNPDateFormatter time = PNPDateFormatter::shortTimeStyle();
    if (!due.isValid())
        return QString();
    // The distance counts in both directions. A due date 45 days ago or 45 days ahead is over
    // thirty days and not over ninety, so it shows month and day, for example "Due Mar 4 at 5:00
    // PM".
    const qint64 distance = qAbs(now.secsTo(due));
    const QString day = distance > ninetyDays ? withYear.stringFromDate(due)
        : distance > thirtyDays               ? monthAndDay.stringFromDate(due)
                                              : PNPRelativeDateFormatter::stringForDate(due, now);
    return QStringLiteral("Due %1 at %2").arg(day, time.stringFromDate(due));
}

} // namespace PNPCardDueText
