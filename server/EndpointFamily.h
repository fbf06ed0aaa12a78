#pragma once

#include "ApiResponse.h"
#include "ServerContext.h"

class Router;

// A group of routes with one job (boards, cards, sign-in pages, …).
class EndpointFamily {
public:
    explicit EndpointFamily(ServerContext &server)
        : m_server(server)
    {
    }
    virtual ~EndpointFamily() = default;
    virtual void registerRoutes(Router &router) = 0;

protected:
    ServerContext &m_server;
};
