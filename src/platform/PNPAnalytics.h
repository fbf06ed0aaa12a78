#pragma once

#include <QString>

// Stand-in for the analytics tracker: events and screen views go to the `pinloom.analytics` log category,
// nothing leaves the device.
class PNPAnalytics {
public:
    static void setDispatchInterval(int seconds);
    static void startTracker(const QString &trackingIdentifier);
    static void sendEvent(const QString &category, const QString &action, const QString &label);
    static void sendView(const QString &screenName);
};
