/*
 * Counts the signed-in member's unread notifications and hands that number to the push
 * registration as the application badge.
 */
#include "PNPApplicationBadge.h"

#include "PNPMember.h"
#include "PNPPushRegistration.h"
#include "PNPinloom.h"

namespace PNPApplicationBadge {

int notificationsBadgeNumber(PNPinloom *pinloom)
{
    // A null pinloom or a session that is not authorized gives 0.
    PNPMember *member = pinloom && pinloom->isAuthorized() ? pinloom->authorizedMember() : nullptr;
    return member ? int(member->unreadNotifications().size()) : 0;
}

void setNotificationsBadge(PNPinloom *pinloom)
{
    PNPPushRegistration::instance()->setApplicationBadgeNumber(notificationsBadgeNumber(pinloom));
}

} // namespace PNPApplicationBadge
