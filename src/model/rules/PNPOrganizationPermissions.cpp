/*
 * Interprets an organization's stored preference strings: which standing each board visibility
 * needs, whether the organization is private or public, and whether it has premium features, which
 * make its admins super admins.
 */
#include "PNPOrganization.h"

using namespace Qt::StringLiterals;

// The number is compared with PNPOrganizationStanding: "admin" (1) admits only admins, and "org"
// (2) admits admins and members.
quint32 PNPOrganization::permissionLevelFromString(const QString &restriction)
{
    if (restriction == u"admin")
        return 1;
    if (restriction == u"org")
        return 2;
    return 0; // "none", absent or unknown: nobody
}

quint32 PNPOrganization::minimumPermissionLevelForBoardVisibility(quint32 visibility) const
{
    switch (visibility) {
    case PNPPermissionLevelObservers:
        return permissionLevelFromString(prefsBoardVisibilityRestrictPrivate());
    case PNPPermissionLevelOrg:
        return permissionLevelFromString(prefsBoardVisibilityRestrictOrg());
    case PNPPermissionLevelPublic:
        return permissionLevelFromString(prefsBoardVisibilityRestrictPublic());
    // Other levels have no restriction preference and admit nobody.
    default:
        return 0;
    }
}

bool PNPOrganization::isPrivate() const
{
    return prefsPermissionLevel() == u"private";
}

bool PNPOrganization::isPublic() const
{
    return prefsPermissionLevel() == u"public";
}

bool PNPOrganization::hasSuperAdmins() const
{
    // Any premium feature at all turns on super admins.
    return !premiumFeatures().isEmpty();
}

bool PNPOrganization::allowsExternalMembers() const
{
    return !prefsExternalMembersDisabled();
}

QString PNPOrganization::visibilityImageURL() const
{
    if (isPublic())
        return u"public-color.png"_s;
    if (isPrivate())
        return u"private-color.png"_s;
    return QString();
}
