#pragma once

class PNPinloom;

// The application icon's badge: the number of the signed-in member's unread notifications in the store,
// 0 when nobody is signed in.
namespace PNPApplicationBadge {
int notificationsBadgeNumber(PNPinloom *pinloom);
void setNotificationsBadge(PNPinloom *pinloom);
} // namespace PNPApplicationBadge
