#pragma once

#include "EndpointFamily.h"

// The member's notifications: pages, marking one read or unread, marking all read.
class NotificationEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse listNotifications(RequestContext &context);
    ApiResponse updateNotification(RequestContext &context);
    ApiResponse markAllRead(RequestContext &context);
};
