/*
 * Holds an optional fixed time in one function-local static; while the stored time is invalid,
 * now() reads the real UTC clock.
 */
#include "PNPModelClock.h"

namespace {
QDateTime &fixedNow()
{
    static QDateTime now;
    return now;
}
} // namespace

QDateTime PNPModelClock::now()
{
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTimeUtc();
}

void PNPModelClock::setNow(const QDateTime &now)
{
    fixedNow() = now.toUTC();
}

void PNPModelClock::reset()
{
    fixedNow() = QDateTime();
}
