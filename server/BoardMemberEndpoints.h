#pragma once

#include "EndpointFamily.h"

struct BoardRecord;

// Board membership: adding a member or changing his role (PUT /1/boards/:board/members/:member),
// inviting by e-mail (PUT /1/boards/:board/members) and removing (DELETE …/members/:member).
class BoardMemberEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse putMember(RequestContext &context);
    ApiResponse inviteByEmail(RequestContext &context);
    ApiResponse removeMember(RequestContext &context);

    void addMember(
        RequestContext &context, const BoardRecord &board, const QString &memberId, const QString &type);
    void changeRole(
        RequestContext &context, const BoardRecord &board, const QString &memberId, const QString &type);
    ApiResponse boardAnswer(const QString &boardId);
};
