#pragma once

#include "EndpointFamily.h"

// Cards: GET, PUT and DELETE /1/cards/:card (id or short link), the card's activity and
// new comments.
class CardEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse getCard(RequestContext &context);
    ApiResponse updateCard(RequestContext &context);
    ApiResponse deleteCard(RequestContext &context);
    ApiResponse cardActions(RequestContext &context);
    ApiResponse addComment(RequestContext &context);
};
