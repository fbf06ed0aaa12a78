#pragma once

#include <QDateTime>
#include <QString>

// Phrases the largest non-zero calendar difference between a date and now (years, months, weeks, days,
// hours, minutes, seconds) as a future phrase ("in 3 days") or a past one ("2 hours ago"), or "now".
namespace PNPRelativeDateFormatter {

QString stringForDate(const QDateTime &date, const QDateTime &now);

} // namespace PNPRelativeDateFormatter
