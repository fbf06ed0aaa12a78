#pragma once

#include "EndpointFamily.h"

// Members, organizations and member search: GET /1/members/:member (with his
// organizations), PUT /1/members/:member, POST /1/member/:member/avatar,
// GET /1/organizations/:organization, GET /1/search/members.
class MemberEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse getMember(RequestContext &context);
    ApiResponse updateMember(RequestContext &context);
    ApiResponse uploadAvatar(RequestContext &context);
    ApiResponse getOrganization(RequestContext &context);
    ApiResponse searchMembers(RequestContext &context);
    // The member himself; 401 when the path names anybody else.
    QString self(RequestContext &context) const;
    void publishMember(const QString &memberId);
};
