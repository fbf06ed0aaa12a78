/*
 * Declares the handler family for card relations: registerRoutes binds the six routes to the
 * private handlers. The three helpers build the member and label answers and record member
 * changes.
 */
#pragma once

#include "EndpointFamily.h"

// Only references to CardRecord appear in this header, so a forward declaration is enough.
struct CardRecord;

// A card's members, votes and labels.
class CardRelationEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse addMember(RequestContext &context);
    ApiResponse removeMember(RequestContext &context);
    ApiResponse addVote(RequestContext &context);
    ApiResponse removeVote(RequestContext &context);
    ApiResponse addLabel(RequestContext &context);
    ApiResponse removeLabel(RequestContext &context);

    ApiResponse cardMembers(const QString &cardId);
    ApiResponse cardLabels(const CardRecord &card);
    void recordMemberChange(const QString &type, const QString &notification, RequestContext &context,
        const CardRecord &card, const QString &memberId);
};
