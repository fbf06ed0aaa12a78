/*
 * Defines the board membership entity and a sweep that deletes memberships left without a board.
 */
#include "PNPBoardMembership.h"

#include "PNPManagedObjectContext.h"
#include "PNPModelRegistry.h"
#include "PNPPredicate.h"

#define PNP_CLASS PNPBoardMembership
PNP_DEFINE_ENTITY(PNPBoardMembership, PNP_BOARDMEMBERSHIP_ATTRIBUTES, PNP_BOARDMEMBERSHIP_RELATIONSHIPS)

void PNPBoardMembership::deleteMembershipsWithoutBoard(PNPManagedObjectContext *context)
{
    // An empty QVariant matches memberships whose board is null. The deletions are only marked in
    // the context until it is saved.
    for (PNPBoardMembership *membership :
        findAll(PNPPredicate::equal(QStringLiteral("board"), QVariant()), {}, context))
        context->deleteObject(membership);
}
