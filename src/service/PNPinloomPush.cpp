// The service context's side of push notifications: the device token, the device's registration with the
// service while someone is signed in, and the platform's push callbacks.
#include "PNPinloom.h"

#include "PNPCrashReporter.h"
#include "PNPRequest.h"
#include "PNPServiceLogging.h"

#include <QSysInfo>

PNPRequest *PNPinloom::deviceRequest(PNPRequestMethod method)
{
    return requestWithResourcePath(method, urlForDevice());
}

PNPRequest *PNPinloom::registerForPush()
{
    // Returns null and sends nothing until both a device token and a signed-in member exist.
    if (m_deviceToken.isEmpty() || !isAuthorized())
        return nullptr;
    PNPRequest *request = deviceRequest(PNPRequestMethod::Put);
    request->setFormFields({ { QStringLiteral("type"), QStringLiteral("iOS") },
        { QStringLiteral("name"), QSysInfo::machineHostName() },
        { QStringLiteral("token"), m_authorization->token } });
    // The request is unregistered, so no callback runs, and the returned request is the caller's
    // only handle.
    sendUnregistered(request);
    return request;
}

void PNPinloom::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken)
{
    // The token bytes become lowercase hex, for example bytes 0x0a 0xff give "0aff", and
    // registration is tried at once.
    setDeviceToken(QString::fromLatin1(deviceToken.toHex()));
    registerForPush();
}

void PNPinloom::applicationDidFailToRegisterForRemoteNotificationsWithError(const QString &error)
{
    qCWarning(lcService, "Push registration error: %s", qUtf8Printable(error));
    PNPCrashReporter::reportHandledException(
        QStringLiteral("Unable to register for push notifications."), error);
}

void PNPinloom::applicationDidReceiveRemoteNotification(const QVariantMap &payload, bool openedApplication)
{
    // Which signal fires depends only on whether the notification opened the application.
    if (openedApplication)
        emit didOpenAppFromRemoteNotification(payload);
    else
        emit didReceiveRemoteNotification(payload);
}
