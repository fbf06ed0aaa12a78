#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// An organization: its boards, members and preferences.
#define PNP_ORGANIZATION_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, name, Name) A(String, displayName, DisplayName) \
    A(String, logoHash, LogoHash) A(String, prefsPermissionLevel, PrefsPermissionLevel) \
    A(Boolean, prefsExternalMembersDisabled, PrefsExternalMembersDisabled) \
    A(String, prefsBoardVisibilityRestrictPublic, PrefsBoardVisibilityRestrictPublic) \
    A(String, prefsBoardVisibilityRestrictOrg, PrefsBoardVisibilityRestrictOrg) \
    A(String, prefsBoardVisibilityRestrictPrivate, PrefsBoardVisibilityRestrictPrivate) \
    A(List, premiumFeatures, PremiumFeatures)

#define PNP_ORGANIZATION_RELATIONSHIPS(R) \
    R(ToMany, boards, Boards, PNPBoard, organization) R(ToMany, members, Members, PNPMember, organizations) \
    R(ToMany, memberships, Memberships, PNPOrganizationMembership, organization)

class PNPOrganization : public PNPManagedObject {
    PNP_ENTITY(PNPOrganization, PNPManagedObject, PNP_ORGANIZATION_ATTRIBUTES, PNP_ORGANIZATION_RELATIONSHIPS)
};
