#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// A member's membership of a board, with his role on it.
#define PNP_BOARDMEMBERSHIP_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, idMember, IdMember) A(String, memberType, MemberType) \
    A(Boolean, deactivated, Deactivated)

#define PNP_BOARDMEMBERSHIP_RELATIONSHIPS(R) \
    R(ToOne, board, Board, PNPBoard, memberships) R(ToOne, member, Member, PNPMember, boardMemberships)

class PNPBoardMembership : public PNPManagedObject {
    PNP_ENTITY(PNPBoardMembership, PNPManagedObject, PNP_BOARDMEMBERSHIP_ATTRIBUTES, PNP_BOARDMEMBERSHIP_RELATIONSHIPS)
};
