/*
 * Declares the membership entity through two macro lists, one of four attributes and one of two
 * to-one relationships. PNP_ENTITY expands both lists here, and PNP_DEFINE_ENTITY expands them in
 * the source file, so the declaration and the definition come from the same lists.
 */
#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// A member's membership of an organization.
#define PNP_ORGANIZATIONMEMBERSHIP_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, idMember, IdMember) A(String, memberType, MemberType) \
    A(Boolean, deactivated, Deactivated)

#define PNP_ORGANIZATIONMEMBERSHIP_RELATIONSHIPS(R) \
    R(ToOne, member, Member, PNPMember, organizationMemberships) \
    R(ToOne, organization, Organization, PNPOrganization, memberships)

class PNPOrganizationMembership : public PNPManagedObject {
    PNP_ENTITY(PNPOrganizationMembership, PNPManagedObject, PNP_ORGANIZATIONMEMBERSHIP_ATTRIBUTES, PNP_ORGANIZATIONMEMBERSHIP_RELATIONSHIPS)
};
