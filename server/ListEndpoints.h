#pragma once

#include "EndpointFamily.h"

// Lists: PUT /1/lists/:list and POST /1/lists/:list/cards (new cards).
class ListEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse updateList(RequestContext &context);
    ApiResponse createCard(RequestContext &context);
};
