/*
 * Formats the distance between a date and now by peeling off whole calendar years, then whole
 * months, then the largest fixed-length unit that fits the rest. Both dates are compared in local
 * time, with the earlier one as the start.
 */
#include "PNPRelativeDateFormatter.h"

#include <array>

namespace {
QString phrase(qint64 count, const char *unit, bool future)
{
    const QString amount = QStringLiteral("%1 %2%3")
                               .arg(count)
                               .arg(QString::fromLatin1(unit))
                               .arg(count == 1 ? QString() : QStringLiteral("s"));
    return future ? QStringLiteral("in %1").arg(amount) : QStringLiteral("%1 ago").arg(amount);
}
} // namespace

namespace PNPRelativeDateFormatter {

QString stringForDate(const QDateTime &date, const QDateTime &now)
{
    const bool future = date > now;
    QDateTime from = (future ? now : date).toLocalTime();
    const QDateTime to = (future ? date : now).toLocalTime();

    // The year difference overshoots by one when the later date falls earlier in its year. E.g.
    // from 15 December to 10 January of the next year gives 1, but adding a year passes `to`, so
    // it becomes 0.
    int years = to.date().year() - from.date().year();
    if (from.addYears(years) > to)
        --years;
    if (years > 0)
        return phrase(years, "year", future);
    from = from.addYears(years);
    int months = (to.date().year() - from.date().year()) * 12 + to.date().month() - from.date().month();
    if (from.addMonths(months) > to)
        --months;
    if (months > 0)
        return phrase(months, "month", future);
    from = from.addMonths(months);

    // What is left is under a month and is divided by the largest unit it reaches, so 90000
    // seconds reads "1 day". Anything under a second reads "now".
    const qint64 seconds = from.secsTo(to);
    const std::array<std::pair<qint64, const char *>, 5> units { { { 7 * 86400, "week" }, { 86400, "day" },
        { 3600, "hour" }, { 60, "minute" }, { 1, "second" } } };
    for (const auto &[length, unit] : units)
        if (seconds >= length)
            return phrase(seconds / length, unit, future);
    return QStringLiteral("now");
}

} // namespace PNPRelativeDateFormatter
