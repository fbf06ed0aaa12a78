#pragma once

#include "EndpointFamily.h"

// POST /1/login: the API sign-in with user name (or e-mail) and password.
class LoginEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse logIn(RequestContext &context);
};
