#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"
#include "PNPPermissionLevel.h"

// A member's membership of a board, with his role on it.
#define PNP_BOARDMEMBERSHIP_ATTRIBUTES(A)                                                                    \
    A(String, identifier, Identifier)                                                                        \
    A(String, idMember, IdMember) A(String, memberType, MemberType) A(Boolean, deactivated, Deactivated)

#define PNP_BOARDMEMBERSHIP_RELATIONSHIPS(R)                                                                 \
    R(ToOne, board, Board, PNPBoard, memberships) R(ToOne, member, Member, PNPMember, boardMemberships)

class PNPBoardMembership : public PNPManagedObject {
    PNP_ENTITY(PNPBoardMembership, PNPManagedObject, PNP_BOARDMEMBERSHIP_ATTRIBUTES,
        PNP_BOARDMEMBERSHIP_RELATIONSHIPS)

    // ---- Roles (rules/PNPBoardMembershipRole.cpp) ----
    // Admin for an admin of a premium organization owning the board, else from `memberType` (normal
    // when absent or unknown).
    PNPBoardRole role() const;
    // Writes "normal", "admin" or "observer"; other values change nothing.
    void setRole(quint32 role);
    PNPPermissionLevel permissionLevel() const;
    QString humanReadableRole() const;
    // "(deactivated)", "(virtual)" for a ghost, else the role.
    QString humanReadableDisplayString() const;
    bool isDeactivated() const { return deactivated(); }

    // Memberships whose board let go of them (an answer or update listed the board's members anew) are
    // deleted from the context; not saved.
    static void deleteMembershipsWithoutBoard(PNPManagedObjectContext *context);
    void setIsDeactivated(bool deactivated) { setDeactivated(deactivated); }
};
