/*
 * Writes analytics calls only as log lines in the pinloom.analytics category: tracker setup at
 * debug level, and events and screen views at info level, so they appear when that category is
 * enabled.
 */
#include "PNPAnalytics.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAnalytics, "pinloom.analytics")

void PNPAnalytics::setDispatchInterval(int seconds)
{
    qCDebug(lcAnalytics, "dispatch interval %d s", seconds);
}

void PNPAnalytics::startTracker(const QString &trackingIdentifier)
{
    qCDebug(lcAnalytics, "tracker %s", qUtf8Printable(trackingIdentifier));
}

void PNPAnalytics::sendEvent(const QString &category, const QString &action, const QString &label)
{
    qCInfo(lcAnalytics, "event %s / %s / %s", qUtf8Printable(category), qUtf8Printable(action), qUtf8Printable(label));
}

void PNPAnalytics::sendView(const QString &screenName)
{
    qCInfo(lcAnalytics, "view %s", qUtf8Printable(screenName));
}
