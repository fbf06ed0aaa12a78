#pragma once

#include <QObject>
#include <QString>

// The platform's push notification service. A desktop has none: the default implementation registers
// nothing, never receives a device token and shows the badge nowhere; payloads still arrive through
// deliver() (for example from a command-line option) so that their handling stays testable.
class PNPPushRegistration : public QObject {
    Q_OBJECT
public:
    enum NotificationType { Badge = 1, Sound = 2, Alert = 4 };

    static PNPPushRegistration *instance();
    // Replaces the process-wide registration (a platform with push, or a test's recorder).
    static void setInstance(PNPPushRegistration *registration);

    virtual void registerForRemoteNotifications(int types);
    virtual void unregisterForRemoteNotifications();
    virtual void setApplicationBadgeNumber(int number);
    int applicationBadgeNumber() const { return m_badge; }

signals:
    void didRegisterWithDeviceToken(const QByteArray &token);
    void didFailToRegister(const QString &error);
    void didReceiveRemoteNotification(const QVariantMap &payload, bool openedApplication);

protected:
    int m_badge = 0;
};
