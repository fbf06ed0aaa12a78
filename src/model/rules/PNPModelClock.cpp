#include "PNPClock.h"

namespace {
QDateTime &fixedNow()
{
    static QDateTime now;
    return now;
}
} // namespace

QDateTime PNPClock::now()
{
    return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTimeUtc();
}

void PNPClock::setNow(const QDateTime &now)
{
    fixedNow() = now.toUTC();
}

void PNPClock::reset()
{
    fixedNow() = QDateTime();
}
