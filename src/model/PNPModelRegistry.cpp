/*
 * Builds the store's entity model once, on the first call, and returns that same instance to every
 * later caller.
 */
#include "PNPModelRegistry.h"

#include "PNPAttributedString.h"

const PNPModel &PNPModelRegistry::model()
{
    // Initialising a function-local static runs the lambda exactly once, even across threads. The
    // model is never deleted, so it outlives every store that uses it.
    static const PNPModel *theModel = [] {
        // Stored styled text is read as soon as a store loads rows, so its transformer comes first.
        PNPAttributedString::registerValueTransformer();
        auto *model = new PNPModel;
        // Adds indexes on the stored id strings that tie boards to organizations, and lists and
        // cards to boards and lists.
        add<PNPBoard>(*model).index(QStringLiteral("idOrganization"));
        add<PNPList>(*model).index(QStringLiteral("idBoard"));
        PNPEntityBuilder card = add<PNPCard>(*model);
        card.index(QStringLiteral("idBoard"));
        card.index(QStringLiteral("idList"));
        // Naming the card entity as its parent makes local cards a sub-entity of cards, matching
        // PNPLocalCard deriving from PNPCard.
        add<PNPLocalCard>(*model, PNPCard::entityName());
        add<PNPMember>(*model);
        PNPEntityBuilder action = add<PNPAction>(*model);
        action.index(QStringLiteral("boardId"));
        action.index(QStringLiteral("cardId"));
        add<PNPChecklist>(*model);
        add<PNPChecklistItem>(*model);
        add<PNPAttachment>(*model);
        add<PNPAttachmentPreview>(*model);
        add<PNPBoardLabels>(*model);
        add<PNPBoardMembership>(*model);
        add<PNPOrganization>(*model);
        add<PNPOrganizationMembership>(*model);
        add<PNPLocalComment>(*model);
        add<PNPBoardPreferences>(*model);
        model->finalize();
        return model;
    }();
    return *theModel;
}
