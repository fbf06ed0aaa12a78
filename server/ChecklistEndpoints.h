#pragma once

#include "EndpointFamily.h"

struct CardRecord;

// Checklists and check items of a card, and turning a check item into a card.
class ChecklistEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse createChecklist(RequestContext &context);
    ApiResponse updateChecklist(RequestContext &context);
    ApiResponse deleteChecklist(RequestContext &context);
    ApiResponse createCheckItem(RequestContext &context);
    ApiResponse updateCheckItem(RequestContext &context);
    ApiResponse deleteCheckItem(RequestContext &context);
    ApiResponse convertToCard(RequestContext &context);

    // The card of a checklist, editable by the member.
    CardRecord cardOfChecklist(RequestContext &context, const QString &checklistId);
    // The card named in the path, which must hold the checklist named in the path.
    CardRecord cardAndChecklist(RequestContext &context, QString *checklistId);
    QString checkItemOf(RequestContext &context, const QString &checklistId);
    void publishChecklist(const QString &boardId, const QString &checklistId);
    double nextItemPosition(const QString &checklistId);
};
