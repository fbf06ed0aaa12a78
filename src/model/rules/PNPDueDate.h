#pragma once

#include <QDateTime>

// The states of a due date D, from the seconds t = D - now: way overdue (t <= -36 h), overdue
// (-36 h < t <= 0) and due soon (0 < t <= 24 h). At most one holds; a date further ahead or an absent
// date is in none of them.
namespace PNPDueDate {
bool isWayOverdue(const QDateTime &due);
bool isOverdue(const QDateTime &due);
bool isDueSoon(const QDateTime &due);
} // namespace PNPDueDate
