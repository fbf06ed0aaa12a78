/*
 * Classifies a due date by the seconds left until it, measured against PNPModelClock so that tests
 * can fix the time; the three bands share two thresholds and do not overlap.
 */
#include "PNPDueDate.h"

#include "PNPModelClock.h"

#include <optional>

namespace {
constexpr qint64 wayOverdueSeconds = 36 * 3600;
constexpr qint64 dueSoonSeconds = 24 * 3600;

// Seconds from now until the date (to the millisecond); none for an absent date.
std::optional<double> secondsUntil(const QDateTime &due)
{
    if (!due.isValid())
        return std::nullopt;
    return PNPModelClock::now().msecsTo(due) / 1000.0;
}
} // namespace

bool PNPDueDate::isWayOverdue(const QDateTime &due)
{
    const auto t = secondsUntil(due);
    return t && *t <= -wayOverdueSeconds;
}

bool PNPDueDate::isOverdue(const QDateTime &due)
{
    const auto t = secondsUntil(due);
    // A date 30 h past gives t = -108000, above -129600, so overdue; a date due exactly now (t =
    // 0) is overdue, not due soon.
    return t && *t > -wayOverdueSeconds && *t <= 0;
}

bool PNPDueDate::isDueSoon(const QDateTime &due)
{
    const auto t = secondsUntil(due);
    return t && *t > 0 && *t <= dueSoonSeconds;
}
