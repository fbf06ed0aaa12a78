#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"
#include "PNPPermissionLevel.h"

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

    // ---- Permissions and visibility (rules/PNPOrganizationPermissions.cpp) ----
    // A board-visibility restriction: "none" 0, "admin" 1, "org" 2; anything else 0 (nobody).
    static quint32 permissionLevelFromString(const QString &restriction);
    // The restriction for creating boards of the visibility (3, 4, 5); 0 for any other value.
    quint32 minimumPermissionLevelForBoardVisibility(quint32 visibility) const;
    bool isPrivate() const;
    bool isPublic() const;
    // Any premium feature makes the organization's admins admins of all its boards.
    bool hasSuperAdmins() const;
    bool allowsExternalMembers() const;
    // "public-color.png", "private-color.png", or a null string.
    QString visibilityImageURL() const;
};
