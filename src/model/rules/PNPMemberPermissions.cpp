/*
 * Answers what a member may do on boards and organizations. permissionLevelOnBoard reads
 * organization admin status, board membership records or organization membership into one
 * PNPPermissionLevel. Board preferences are compared with that level through preferenceAllows, and
 * editing needs a level below observers. Organization standing comes from admin membership records
 * in the same way and decides which board visibilities the member may pick.
 */
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPMember.h"
#include "PNPObjectValue.h"
#include "PNPOrganization.h"
#include "PNPOrganizationMembership.h"

#include "PNPInternalInconsistencyException.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// A preference of the board allows the member when it is at least his level on the board.
bool preferenceAllows(PNPPermissionLevel preference, const PNPMember *member, const PNPBoard *board)
{
    // e.g. a commenting preference of Members (2) allows a member at Members (2) or Admins (1) but
    // not an observer (3).
    return board && preference >= member->permissionLevelOnBoard(board);
}
} // namespace

PNPPermissionLevel PNPMember::permissionLevelOnBoard(const PNPBoard *board) const
{
    // A null board reads as Public, the level of someone with no standing.
    if (!board)
        return PNPPermissionLevelPublic;
    const PNPOrganization *organization = board->organization();
    // Admins of an organization with premium features are board admins whatever their board
    // membership says.
    if (organization && organization->hasSuperAdmins()
        && permissionLevelOnOrganization(organization) == PNPOrganizationStandingAdmin)
        return PNPPermissionLevelAdmins;

    const QList<PNPBoardMembership *> memberships
        = PNPBoardMembership::findAll(PNPPredicate::equal(u"board"_s, objectValue(board))
                && PNPPredicate::equal(u"member"_s, objectValue(this)),
            {}, board->managedObjectContext());
    // Duplicate records are as good as none: the member's standing is then unknown.
    if (memberships.size() == 1)
        return memberships.first()->permissionLevel();
    // Without a single membership record, an organization member gets Org and anyone else gets
    // Public.
    return organization && isMemberOfOrganization(organization) ? PNPPermissionLevelOrg
                                                                : PNPPermissionLevelPublic;
}

PNPOrganizationStanding PNPMember::permissionLevelOnOrganization(const PNPOrganization *organization) const
{
    if (!organization)
        return PNPOrganizationStandingNone;
    const QList<PNPOrganizationMembership *> adminMemberships
        = PNPOrganizationMembership::findAll(PNPPredicate::equal(u"organization"_s, objectValue(organization))
                && PNPPredicate::equal(u"member"_s, objectValue(this))
                && PNPPredicate::equal(u"memberType"_s, u"admin"_s),
            {}, organization->managedObjectContext());
    // Exactly one admin membership record is needed; none or several fall back to plain
    // membership.
    if (adminMemberships.size() == 1)
        return PNPOrganizationStandingAdmin;
    return isMemberOfOrganization(organization) ? PNPOrganizationStandingMember : PNPOrganizationStandingNone;
}

bool PNPMember::isAdminOfBoard(const PNPBoard *board) const
{
    return board && permissionLevelOnBoard(board) == PNPPermissionLevelAdmins;
}

bool PNPMember::isMemberOfBoard(const PNPBoard *board) const
{
    if (!board)
        return false;
    // Uses the board's loaded memberships rather than a fetch, comparing member pointers.
    const QList<PNPBoardMembership *> memberships = board->memberships();
    return std::any_of(memberships.begin(), memberships.end(),
        [this](const PNPBoardMembership *membership) { return membership->member() == this; });
}

bool PNPMember::isMemberOfOrganization(const PNPOrganization *organization) const
{
    return organization && organizations().contains(const_cast<PNPOrganization *>(organization));
}

bool PNPMember::isOnlyAdminOfBoard(const PNPBoard *board) const
{
    if (!board)
        return false;
    // True when no admin membership of the board belongs to another member, which also holds when
    // the fetch finds no admin memberships.
    const QList<PNPBoardMembership *> admins
        = PNPBoardMembership::findAll(PNPPredicate::equal(u"board"_s, objectValue(board))
                && PNPPredicate::equal(u"memberType"_s, u"admin"_s),
            {}, board->managedObjectContext());
    // A membership whose member object is not loaded is judged by its member identifier.
    return std::none_of(admins.begin(), admins.end(), [this](const PNPBoardMembership *membership) {
        return membership->member() ? membership->member() != this : membership->idMember() != identifier();
    });
}

bool PNPMember::canAddMembersToBoard(const PNPBoard *board) const
{
    return board && preferenceAllows(board->invitingPermissionLevel(), this, board);
}

bool PNPMember::canAddCommentsToCard(const PNPCard *card) const
{
    const PNPBoard *board = card ? card->boardOfList() : nullptr;
    return board && preferenceAllows(board->commentingPermissionLevel(), this, board);
}

bool PNPMember::canVoteOnCard(const PNPCard *card) const
{
    const PNPBoard *board = card ? card->boardOfList() : nullptr;
    return board && preferenceAllows(board->votingPermissionLevel(), this, board);
}

bool PNPMember::canChangePropertiesOfCard(const PNPCard *card) const
{
    return card && card->isEditableByMemberEvenIfArchived(this);
}

bool PNPMember::canRenameLabelsOnBoard(const PNPBoard *board) const
{
    return board && board->isEditableByMember(this);
}

bool PNPMember::canAddBoardsToOrganization(const PNPOrganization *organization) const
{
    // Possible exactly when at least one visibility is permitted.
    return !permittedBoardVisibilitiesForOrganization(organization).isEmpty();
}

QList<PNPPermissionLevel> PNPMember::permittedBoardVisibilitiesForOrganization(
    const PNPOrganization *organization) const
{
    // Without an organization only private and public are offered.
    if (!organization)
        return { PNPBoard::visibilityPrivate(), PNPBoard::visibilityPublic() };
    const quint32 standing = permissionLevelOnOrganization(organization);
    QList<PNPPermissionLevel> permitted;
    // The organization's minimum for a visibility is compared with the member's standing (admin 1,
    // member 2, none 3): a minimum of 1 admits admins only, 2 admits admins and members, and 0
    // admits nobody.
    for (PNPPermissionLevel visibility :
        { PNPBoard::visibilityPrivate(), PNPBoard::visibilityOrg(), PNPBoard::visibilityPublic() })
        if (organization->minimumPermissionLevelForBoardVisibility(visibility) >= standing)
            permitted.append(visibility);
    return permitted;
}

QList<PNPPermissionLevel> PNPMember::permittedBoardVisibilitiesForBoard(const PNPBoard *board) const
{
    if (!board)
        return permittedBoardVisibilitiesForOrganization(nullptr);
    QList<PNPPermissionLevel> permitted = permittedBoardVisibilitiesForOrganization(board->organization());
    // The board's current visibility is added when it is not permitted, so it is always among the
    // returned choices; the list is then sorted by level.
    if (const PNPPermissionLevel current = board->visibilityPermissionLevel(); !permitted.contains(current)) {
        permitted.append(current);
        std::sort(permitted.begin(), permitted.end());
    }
    return permitted;
}

PNPPermissionLevel PNPMember::defaultBoardVisibilityForBoardInOrganization(
    const PNPOrganization *organization) const
{
    const QList<PNPPermissionLevel> permitted = permittedBoardVisibilitiesForOrganization(organization);
    // Prefers org, then private, then public among the permitted visibilities.
    for (PNPPermissionLevel visibility :
        { PNPBoard::visibilityOrg(), PNPBoard::visibilityPrivate(), PNPBoard::visibilityPublic() })
        if (permitted.contains(visibility))
            return visibility;
    // Reached only when nothing is permitted; canAddBoardsToOrganization tells callers beforehand
    // whether this can happen.
    throw PNPInternalInconsistencyException(u"Can't add boards to that org"_s);
}

bool PNPMember::canChangeRoleOfBoardMembership(const PNPBoardMembership *membership) const
{
    const PNPMember *member = membership ? membership->member() : nullptr;
    // Ghost members, deactivated memberships and memberships without a loaded member can't have
    // their role changed.
    if (!member || member->isGhost() || membership->isDeactivated())
        return false;
    const PNPBoard *board = membership->board();
    // The only admin's role is never changed, which keeps at least one admin on the board.
    if (member->isOnlyAdminOfBoard(board))
        return false;
    // Admins of a premium organization are admins of all its boards, whatever their membership says.
    const PNPOrganization *organization = board ? board->organization() : nullptr;
    if (organization && organization->hasSuperAdmins()
        && member->permissionLevelOnOrganization(organization) == PNPOrganizationStandingAdmin)
        return false;
    // Only after all the checks on the target member does the caller's own admin level decide.
    return isAdminOfBoard(board);
}

bool PNPMember::canRemoveBoardMembership(const PNPBoardMembership *membership) const
{
    const PNPMember *member = membership ? membership->member() : nullptr;
    // The only admin can't be removed, not even by himself; otherwise a member may remove himself
    // and an admin may remove anyone.
    if (!member || member->isOnlyAdminOfBoard(membership->board()))
        return false;
    return member == this || isAdminOfBoard(membership->board());
}

bool PNPMember::hasVotedOnCard(const PNPCard *card) const
{
    // Reads the card's voters relation, not the vote badge count.
    return card && card->membersVoted().contains(const_cast<PNPMember *>(this));
}

bool PNPMember::isGhost() const
{
    return memberType() == u"ghost";
}

bool PNPMember::hasAvatar() const
{
    return !avatarHash().isEmpty();
}
