/*
 * Hands out the registration given to setInstance, or a default object when none is set or null
 * was given. The default only logs its registration calls to pinloom.push, and it stores the badge
 * number for applicationBadgeNumber to return.
 */
#include "PNPPushRegistration.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPush, "pinloom.push")

namespace {
PNPPushRegistration *current = nullptr;
}

PNPPushRegistration *PNPPushRegistration::instance()
{
    static PNPPushRegistration none;
    return current ? current : &none;
}

void PNPPushRegistration::setInstance(PNPPushRegistration *registration)
{
    current = registration;
}

void PNPPushRegistration::registerForRemoteNotifications(int types)
{
    qCDebug(lcPush, "no push service here; registration for types %d ignored", types);
}

void PNPPushRegistration::unregisterForRemoteNotifications()
{
    qCDebug(lcPush, "no push service here; nothing to unregister");
}

void PNPPushRegistration::setApplicationBadgeNumber(int number)
{
    m_badge = number;
}
