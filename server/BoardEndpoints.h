#pragma once

#include "BoardJson.h"
#include "EndpointFamily.h"

// Boards: the member's boards, one board with its content, creating and changing a
// board, its activity, archived cards and lists, new lists and cards by number.
class BoardEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse memberBoards(RequestContext &context);
    ApiResponse getBoard(RequestContext &context);
    ApiResponse createBoard(RequestContext &context);
    ApiResponse updateBoard(RequestContext &context);
    ApiResponse boardActions(RequestContext &context);
    ApiResponse boardCards(RequestContext &context);
    ApiResponse boardLists(RequestContext &context);
    ApiResponse createList(RequestContext &context);
    ApiResponse cardByNumber(RequestContext &context);

    BoardJson::Options boardOptions(const ApiRequest &request, const QString &viewer) const;
    // Validates and applies the preference fields of a create ("prefs_x") or update ("prefs/x") body.
    void checkVisibility(const QString &memberId, const QString &organizationId, const QString &visibility,
        const QString &currentVisibility) const;
};
