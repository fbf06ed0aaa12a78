#pragma once

#include <QObject>
#include <QVariantMap>

class PNPinloom;

// The application's life-cycle and push events, in one place for the screens: going inactive and active
// again, and push notifications that opened the application or arrived while it was in front.
class PNPAppEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Follows QGuiApplication's state: Active is "became active", anything else "will resign active".
    void followApplicationState();
    // Forwards the service context's push notices.
    void followPushNotifications(PNPinloom *pinloom);

signals:
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    void didOpenAppFromRemoteNotification(const QVariantMap &payload);
    void didReceiveRemoteNotification(const QVariantMap &payload);
};
