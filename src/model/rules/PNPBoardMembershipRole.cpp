/*
 * Works out a board member's role, the permission level that follows from it, and its display
 * text. The stored member type string gives the role, except that an organization admin is made a
 * board admin when the organization has super admins. permissionLevel, humanReadableRole and
 * humanReadableDisplayString all start from role(), so that rule reaches all three.
 */
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPMember.h"
#include "PNPOrganization.h"

#include <QHash>

#include <array>

using namespace Qt::StringLiterals;

namespace {
// Indexed by PNPBoardRole.
const std::array<QString, 3> &memberTypes()
{
    // The strings the service uses for member types; the array position is the role's value.
    static const std::array<QString, 3> types { u"normal"_s, u"admin"_s, u"observer"_s };
    return types;
}

const QHash<QString, PNPBoardRole> &rolesByMemberType()
{
    // Reverse map of memberTypes(), built from the same strings so the two lookups cannot drift
    // apart.
    static const QHash<QString, PNPBoardRole> roles {
        { memberTypes()[PNPBoardRoleNormal], PNPBoardRoleNormal },
        { memberTypes()[PNPBoardRoleAdmin], PNPBoardRoleAdmin },
        { memberTypes()[PNPBoardRoleObserver], PNPBoardRoleObserver },
    };
    return roles;
}
} // namespace

PNPBoardRole PNPBoardMembership::role() const
{
    const PNPBoard *board = this->board();
    const PNPOrganization *organization = board ? board->organization() : nullptr;
    const PNPMember *member = this->member();
    // The override needs the board, its organization and the member to all be present. Missing any
    // of them falls back to the stored member type.
    if (organization && member && organization->hasSuperAdmins()
        && member->permissionLevelOnOrganization(organization) == PNPOrganizationStandingAdmin)
        return PNPBoardRoleAdmin;
    // An unknown or empty member type reads as Normal.
    return rolesByMemberType().value(memberType(), PNPBoardRoleNormal);
}

void PNPBoardMembership::setRole(quint32 role)
{
    // A role outside the three known values is ignored rather than stored as an unknown member
    // type.
    if (role < memberTypes().size())
        setMemberType(memberTypes().at(role));
}

PNPPermissionLevel PNPBoardMembership::permissionLevel() const
{
    switch (role()) {
    case PNPBoardRoleAdmin:
        return PNPPermissionLevelAdmins;
    case PNPBoardRoleObserver:
        return PNPPermissionLevelObservers;
    case PNPBoardRoleNormal:
        break;
    }
    return PNPPermissionLevelMembers;
}

QString PNPBoardMembership::humanReadableRole() const
{
    switch (role()) {
    case PNPBoardRoleAdmin:
        return u"Admin"_s;
    case PNPBoardRoleObserver:
        return u"Observer"_s;
    case PNPBoardRoleNormal:
        break;
    }
    return u"Normal"_s;
}

QString PNPBoardMembership::humanReadableDisplayString() const
{
    // A deactivated membership shows as deactivated before the ghost or role checks, even for a
    // ghost member.
    if (isDeactivated())
        return u"(deactivated)"_s;
    if (member() && member()->isGhost())
        return u"(virtual)"_s;
    return humanReadableRole();
}
