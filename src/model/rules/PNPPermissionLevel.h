#pragma once

#include <QtGlobal>

// One scale for three purposes: the audience a board preference grants (who may comment, vote, invite), a
// member's standing on a board, and a board's visibility. A lower number is a narrower audience; a
// preference P allows a member exactly when P >= his level on the board.
enum PNPPermissionLevel : quint32 {
    PNPPermissionLevelDisabled = 0,
    PNPPermissionLevelAdmins = 1,
    PNPPermissionLevelMembers = 2,
    PNPPermissionLevelObservers = 3,
    PNPPermissionLevelOrg = 4,
    PNPPermissionLevelPublic = 5,
};

// A member's role on a board, stored in the membership's `memberType`.
enum PNPBoardRole : quint32 {
    PNPBoardRoleNormal = 0,
    PNPBoardRoleAdmin = 1,
    PNPBoardRoleObserver = 2,
};

// A member's standing on an organization.
enum PNPOrganizationStanding : quint32 {
    PNPOrganizationStandingAdmin = 1,
    PNPOrganizationStandingMember = 2,
    PNPOrganizationStandingNone = 3,
};

// A set of permission levels: bit (1 << level) for each level in the set.
using PNPPermissionLevelSet = quint32;

constexpr PNPPermissionLevelSet permissionLevelBit(quint32 level)
{
    return level < 32 ? PNPPermissionLevelSet(1) << level : 0;
}
