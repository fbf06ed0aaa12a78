/*
 * Produces absolute and relative date text. Absolute text converts the date into the formatter's
 * time zone or local time, then formats it with the pattern or, without one, formats the time
 * alone in the locale's style. Relative text measures the time since the date against
 * PNPModelClock and falls back to the absolute text from three days on.
 */
#include "PNPDateFormatter.h"

#include "PNPModelClock.h"

#include <cmath>

using namespace Qt::StringLiterals;

PNPDateFormatter::PNPDateFormatter(const QString &pattern)
    : m_pattern(pattern)
{
}

PNPDateFormatter::PNPDateFormatter(const QString &pattern, const QTimeZone &timeZone)
    : m_pattern(pattern)
    , m_timeZone(timeZone)
{
}

PNPDateFormatter::PNPDateFormatter(const QString &pattern, QLocale::FormatType style)
    : m_pattern(pattern)
    , m_style(style)
{
}

PNPDateFormatter PNPDateFormatter::shortTimeStyle()
{
    // The empty pattern is what makes stringFromDate format in the locale style.
    return PNPDateFormatter(QString(), QLocale::ShortFormat);
}

QString PNPDateFormatter::stringFromDate(const QDateTime &date) const
{
    if (!date.isValid())
        return QString();
    // QLocale() is the user's locale unless a default was set (tests set one).
    const QDateTime local = m_timeZone ? date.toTimeZone(*m_timeZone) : date.toLocalTime();
    return m_pattern.isEmpty() ? QLocale().toString(local.time(), m_style)
                               : QLocale().toString(local, m_pattern);
}

QString PNPDateFormatter::relativeTimeStringFromDate(const QDateTime &date) const
{
    if (!date.isValid())
        return QString();
    constexpr double minute = 60, hour = 3600, day = 86400;
    // Seconds elapsed since the date; a future date gives a negative value, which falls into "just
    // now".
    const double elapsed = date.msecsTo(PNPModelClock::now()) / 1000.0;
    // Whole units, halves rounded away from zero.
    const auto units = [elapsed](double unit) { return int(std::lround(elapsed / unit)); };
    const auto phrase = [](int n, QStringView unit) {
        return n == 1 ? u"%1 %2 ago"_s.arg(n).arg(unit) : u"%1 %2s ago"_s.arg(n).arg(unit);
    };
    if (elapsed < 10)
        return u"just now"_s;
    if (elapsed < minute)
        return u"a minute ago"_s;
    // e.g. 90 s gives lround(1.5) = 2, "2 minutes ago"; 3570 s rounds to "60 minutes ago".
    if (elapsed < hour)
        return phrase(units(minute), u"minute");
    if (elapsed < day)
        return phrase(units(hour), u"hour");
    if (elapsed < 2 * day)
        return u"yesterday"_s;
    // e.g. 2.5 days rounds to 3, "3 days ago".
    if (elapsed < 3 * day)
        return phrase(units(day), u"day");
    return stringFromDate(date);
}
