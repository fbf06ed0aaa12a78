#pragma once

#include "EndpointFamily.h"

// Push device registration: stored and logged; nothing is ever sent.
class DeviceEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse registerDevice(RequestContext &context);
    ApiResponse removeDevice(RequestContext &context);
    static QString deviceToken(RequestContext &context);
};
