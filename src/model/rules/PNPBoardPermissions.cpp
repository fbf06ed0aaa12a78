/*
 * Converts a board's permission and visibility preferences, stored as the service's setting
 * strings, to and from permission levels, with display texts for each. Unknown strings are
 * reported as handled exceptions and read as the most restrictive value. Invalid levels passed to
 * the setters throw. Changing visibility runs cascadePermissionsAfterVisibilityChange, which
 * lowers commenting, voting and inviting to levels the new visibility still allows. A change of
 * organization runs cascadeVisibilityAfterOrgChangeForMember, which picks a visibility the member
 * may set.
 */
#include "PNPBoard.h"
#include "PNPMember.h"
#include "PNPOrganization.h"

#include "PNPCrashReporter.h"
#include "PNPInternalInconsistencyException.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {
struct PermissionLevelTexts {
    QString setting;
    QString shortText;
    QString longText;
};

// Indexed by PNPPermissionLevel.
const std::array<PermissionLevelTexts, 6> &permissionLevels()
{
    // Rows follow the level values: disabled 0, admins 1, members 2, observers 3, org 4, public 5.
    static const std::array<PermissionLevelTexts, 6> levels { {
        { u"disabled"_s, u"Disabled"_s, u"Disabled"_s },
        { u"admins"_s, u"Admins"_s, u"Board Admins"_s },
        { u"members"_s, u"Members"_s, u"Board Members"_s },
        { u"observers"_s, u"Observers"_s, u"Board Members and Observers"_s },
        { u"org"_s, u"Organization"_s, u"Organization Members"_s },
        { u"public"_s, u"Public"_s, u"Public"_s },
    } };
    return levels;
}

struct VisibilityTexts {
    QString setting;
    QString text;
    QString description;
};

const VisibilityTexts &visibilityTexts(quint32 visibility)
{
    static const std::array<VisibilityTexts, 3> visibilities { {
        { u"private"_s, u"Private"_s, u"Only members of the board will be able to view it."_s },
        { u"org"_s, u"Organization"_s,
            u"Any members of the board or its organization will be able to view it."_s },
        { u"public"_s, u"Public"_s, u"Anyone will be able to view the board."_s },
    } };
    // Only levels from Observers to Public are visibilities; they map in order to private, org and
    // public. Any other value throws.
    if (visibility < PNPPermissionLevelObservers || visibility > PNPPermissionLevelPublic)
        throw PNPInternalInconsistencyException(u"invalid permission level"_s);
    return visibilities.at(visibility - PNPPermissionLevelObservers);
}

const QString inconsistencyExceptionName = u"NSInternalInconsistencyException"_s;
} // namespace

PNPPermissionLevel PNPBoard::getPermissionLevel(const QString &setting)
{
    // A preference the service has not sent (yet) denies everyone without being an error.
    if (setting.isNull())
        return PNPPermissionLevelDisabled;
    // A non-null string that matches no level, the empty string included, is reported before
    // falling back to Disabled.
    for (quint32 level = 0; level < permissionLevels().size(); ++level)
        if (permissionLevels().at(level).setting == setting)
            return PNPPermissionLevel(level);
    PNPCrashReporter::reportHandledException(
        inconsistencyExceptionName, u"'%1' is not a valid permission"_s.arg(setting));
    return PNPPermissionLevelDisabled;
}

QString PNPBoard::settingForPermissionLevel(quint32 level)
{
    // Throws rather than store a setting string the service would not recognise.
    if (level >= permissionLevels().size())
        throw PNPInternalInconsistencyException(u"invalid permission level"_s);
    return permissionLevels().at(level).setting;
}

QString PNPBoard::humanReadableShortStringForPermissionLevel(quint32 level)
{
    return level < permissionLevels().size() ? permissionLevels().at(level).shortText : QString();
}

QString PNPBoard::humanReadableLongStringForPermissionLevel(quint32 level)
{
    return level < permissionLevels().size() ? permissionLevels().at(level).longText : QString();
}

QString PNPBoard::humanReadableShortStringForVisibility(quint32 visibility)
{
    return visibilityTexts(visibility).text;
}

QString PNPBoard::humanReadableLongStringForVisibility(quint32 visibility)
{
    return visibilityTexts(visibility).text;
}

QString PNPBoard::humanReadableDescriptionForVisibility(quint32 visibility)
{
    return visibilityTexts(visibility).description;
}

PNPPermissionLevel PNPBoard::lowestPermissionLevelInSet(PNPPermissionLevelSet set, quint32 lessThanOrEqualTo)
{
    // Walks down from the limit, capped at 31, and returns the first level whose bit is in the
    // set, which is the highest allowed level not above the limit. A limit of 0 skips the loop and
    // gives Disabled.
    for (quint32 level = qMin<quint32>(lessThanOrEqualTo, 31); level >= 1; --level)
        if (set & permissionLevelBit(level))
            return PNPPermissionLevel(level);
    return PNPPermissionLevelDisabled;
}

PNPBoard *PNPBoard::boardWithName(
    const QString &name, PNPOrganization *organization, quint32 visibility, PNPManagedObjectContext *context)
{
    // Without a context, the board goes into its organization's context.
    if (!context && organization)
        context = organization->managedObjectContext();
    PNPBoard *board = insertNew(context);
    board->setOrganization(organization);
    board->setName(name);
    // The defaults must come before the visibility, because they set the visibility preference to
    // private and would overwrite a visibility set earlier.
    board->setDefaults();
    board->setVisibilityPermissionLevel(visibility);
    // Organization visibility starts with self-join allowed; the defaults leave it off for the
    // others.
    if (visibility == PNPPermissionLevelOrg)
        board->setAllowsOrgSelfJoin(true);
    return board;
}

PNPPermissionLevel PNPBoard::visibilityPermissionLevel() const
{
    const QString setting = prefsPermissionLevel();
    for (quint32 visibility : { visibilityPrivate(), visibilityOrg(), visibilityPublic() })
        if (visibilityTexts(visibility).setting == setting)
            return PNPPermissionLevel(visibility);
    // A missing preference falls back to private silently; only an unrecognised one is reported.
    if (!setting.isNull())
        PNPCrashReporter::reportHandledException(
            inconsistencyExceptionName, u"'%1' is not a valid visibility"_s.arg(setting));
    return visibilityPrivate();
}

void PNPBoard::setVisibilityPermissionLevel(quint32 visibility)
{
    setPrefsPermissionLevel(visibilityTexts(visibility).setting);
}

PNPPermissionLevel PNPBoard::votingPermissionLevel() const
{
    return getPermissionLevel(prefsVoting());
}

void PNPBoard::setVotingPermissionLevel(quint32 level)
{
    setPrefsVoting(settingForPermissionLevel(level));
}

PNPPermissionLevel PNPBoard::commentingPermissionLevel() const
{
    return getPermissionLevel(prefsComments());
}

void PNPBoard::setCommentingPermissionLevel(quint32 level)
{
    setPrefsComments(settingForPermissionLevel(level));
}

PNPPermissionLevel PNPBoard::invitingPermissionLevel() const
{
    return getPermissionLevel(prefsInvitations());
}

void PNPBoard::setInvitingPermissionLevel(quint32 level)
{
    setPrefsInvitations(settingForPermissionLevel(level));
}

bool PNPBoard::allowsOrgSelfJoin() const
{
    return prefsSelfJoin() == u"true";
}

void PNPBoard::setAllowsOrgSelfJoin(bool allows)
{
    setPrefsSelfJoin(allows ? u"true"_s : u"false"_s);
}

bool PNPBoard::isObserverRoleEnabled() const
{
    const PNPOrganization *org = organization();
    // Needs the organization to hold the premium-features attribute as well as "observers" among
    // its features.
    return org && org->hasValue(PNPOrganization::premiumFeaturesKey)
        && org->premiumFeatures().contains(QVariant(u"observers"_s));
}

bool PNPBoard::isCachedLocally() const
{
    return dateLastViewed().isValid();
}

bool PNPBoard::isEditableByMember(const PNPMember *member) const
{
    // Only levels below Observers in the level order count as editing levels, and a null member
    // cannot edit.
    return member && member->permissionLevelOnBoard(this) < PNPPermissionLevelObservers;
}

void PNPBoard::cascadePermissionsAfterVisibilityChange()
{
    const quint32 visibility = visibilityPermissionLevel();
    PNPPermissionLevelSet allowed = 0;
    // The allowed set runs from Admins up to the visibility's own level. Observers are then added
    // or removed by the premium feature, and Org is removed for a board without an organization.
    // For example, Org visibility (4) on a board with no organization and no observer role leaves
    // Admins and Members, and a commenting level of Public (5) drops to Members.
    for (quint32 level = PNPPermissionLevelAdmins; level <= visibility; ++level)
        allowed |= permissionLevelBit(level);
    if (isObserverRoleEnabled())
        allowed |= permissionLevelBit(PNPPermissionLevelObservers);
    else
        allowed &= ~permissionLevelBit(PNPPermissionLevelObservers);
    if (!organization())
        allowed &= ~permissionLevelBit(PNPPermissionLevelOrg);

    // A level that is already allowed stays put. A Disabled level stays Disabled because the walk
    // starts at 0.
    setCommentingPermissionLevel(lowestPermissionLevelInSet(allowed, commentingPermissionLevel()));
    setVotingPermissionLevel(lowestPermissionLevelInSet(allowed, votingPermissionLevel()));
    setInvitingPermissionLevel(lowestPermissionLevelInSet(allowed, invitingPermissionLevel()));

    // Self-join only makes sense for an organization board visible beyond private; otherwise it is
    // turned off.
    if (allowsOrgSelfJoin() && !(organization() && visibility > visibilityPrivate()))
        setAllowsOrgSelfJoin(false);
}

void PNPBoard::cascadeVisibilityAfterOrgChangeForMember(const PNPMember *member)
{
    // Without a member the permitted list is empty, and the loop below finds nothing, so the call
    // throws.
    const QList<PNPPermissionLevel> permitted = member
        ? member->permittedBoardVisibilitiesForOrganization(organization())
        : QList<PNPPermissionLevel>();
    const PNPPermissionLevel current = visibilityPermissionLevel();
    std::optional<PNPPermissionLevel> picked;
    // The current visibility is kept when it is permitted. Otherwise the order of preference is
    // org, private and then public.
    for (PNPPermissionLevel candidate :
        { current, visibilityOrg(), visibilityPrivate(), visibilityPublic() }) {
        if (permitted.contains(candidate)) {
            picked = candidate;
            break;
        }
    }
    if (!picked)
        throw PNPInternalInconsistencyException(u"don't have permission to change this org"_s);

    if (allowsOrgSelfJoin() && !organization())
        setAllowsOrgSelfJoin(false);
    // The permissions are only cascaded when the visibility actually changes.
    if (*picked != current) {
        setVisibilityPermissionLevel(*picked);
        cascadePermissionsAfterVisibilityChange();
    }
}

// Sets all five preferences, overwriting any values already on the board.
void PNPBoard::setDefaults()
{
    setPrefsPermissionLevel(u"private"_s);
    setPrefsVoting(u"members"_s);
    setPrefsComments(u"members"_s);
    setPrefsInvitations(u"members"_s);
    setPrefsSelfJoin(u"false"_s);
}
