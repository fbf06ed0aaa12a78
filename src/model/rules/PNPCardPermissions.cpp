/*
 * Decides whether a member may edit a card: editing needs a level below observers on the board of
 * the card's list, and isEditableByMember also refuses archived cards.
 */
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPMember.h"

bool PNPCard::isEditableByMemberEvenIfArchived(const PNPMember *member) const
{
    const PNPBoard *board = boardOfList();
    return member && board && member->permissionLevelOnBoard(board) < PNPPermissionLevelObservers;
}

bool PNPCard::isEditableByMember(const PNPMember *member) const
{
    return !isArchived() && isEditableByMemberEvenIfArchived(member);
}
