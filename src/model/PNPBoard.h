#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"
#include "PNPLabel.h"
#include "PNPPermissionLevel.h"

// A board: its lists and cards, members and memberships, preferences and activity.
#define PNP_BOARD_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, name, Name) A(String, desc, Desc) A(Boolean, closed, Closed) \
    A(Boolean, pinned, Pinned) A(String, url, Url) A(String, idOrganization, IdOrganization) \
    A(Integer, listCount, ListCount) A(Integer, actionsSinceLastViewCount, ActionsSinceLastViewCount) \
    A(String, prefsPermissionLevel, PrefsPermissionLevel) A(String, prefsComments, PrefsComments) \
    A(String, prefsVoting, PrefsVoting) A(String, prefsInvitations, PrefsInvitations) \
    A(String, prefsSelfJoin, PrefsSelfJoin) A(Date, dateLastViewed, DateLastViewed) \
    A(Date, dateNewestAction, DateNewestAction) A(Date, dateOldestAction, DateOldestAction)

#define PNP_BOARD_RELATIONSHIPS(R) \
    R(ToMany, lists, Lists, PNPList, board) R(ToMany, cards, Cards, PNPCard, board) \
    R(ToMany, members, Members, PNPMember, boards) R(ToMany, memberships, Memberships, PNPBoardMembership, board) \
    R(ToOne, organization, Organization, PNPOrganization, boards) R(ToMany, actions, Actions, PNPAction, board) \
    R(ToOne, boardLabels, BoardLabels, PNPBoardLabels, board)

class PNPBoard : public PNPManagedObject {
    PNP_ENTITY(PNPBoard, PNPManagedObject, PNP_BOARD_ATTRIBUTES, PNP_BOARD_RELATIONSHIPS)

    // ---- Permissions, roles and visibility (rules/PNPBoardPermissions.cpp) ----
    // The preference string of a level ("disabled" ... "public") and back. An unknown string is reported
    // as a handled exception and reads as disabled; an absent one reads as disabled.
    static PNPPermissionLevel getPermissionLevel(const QString &setting);
    static QString settingForPermissionLevel(quint32 level);
    // "Members", "Board Members", ...; a null string for a value outside the scale.
    static QString humanReadableShortStringForPermissionLevel(quint32 level);
    static QString humanReadableLongStringForPermissionLevel(quint32 level);
    // Texts of a visibility (3...5); throw PNPInternalInconsistencyException for any other value.
    static QString humanReadableShortStringForVisibility(quint32 visibility);
    static QString humanReadableLongStringForVisibility(quint32 visibility);
    static QString humanReadableDescriptionForVisibility(quint32 visibility);
    static PNPPermissionLevel visibilityPrivate() { return PNPPermissionLevelObservers; }
    static PNPPermissionLevel visibilityOrg() { return PNPPermissionLevelOrg; }
    static PNPPermissionLevel visibilityPublic() { return PNPPermissionLevelPublic; }
    // The widest level of the set that is not wider than the limit; disabled when there is none.
    static PNPPermissionLevel lowestPermissionLevelInSet(PNPPermissionLevelSet set, quint32 lessThanOrEqualTo);
    // A new, unsaved board with the defaults, the organization (may be none) and the visibility.
    static PNPBoard *boardWithName(const QString &name, PNPOrganization *organization, quint32 visibility,
                                   PNPManagedObjectContext *context = nullptr);

    // From `prefsPermissionLevel`: private 3, org 4, public 5 (an unknown string is reported and reads as
    // private). Setting a value outside 3...5 throws PNPInternalInconsistencyException.
    PNPPermissionLevel visibilityPermissionLevel() const;
    void setVisibilityPermissionLevel(quint32 visibility);
    PNPPermissionLevel votingPermissionLevel() const;
    void setVotingPermissionLevel(quint32 level);
    PNPPermissionLevel commentingPermissionLevel() const;
    void setCommentingPermissionLevel(quint32 level);
    PNPPermissionLevel invitingPermissionLevel() const;
    void setInvitingPermissionLevel(quint32 level);
    bool allowsOrgSelfJoin() const;
    void setAllowsOrgSelfJoin(bool allows);
    bool isArchived() const { return closed(); }
    void setArchived(bool archived) { setClosed(archived); }
    // The board's organization has the "observers" premium feature.
    bool isObserverRoleEnabled() const;
    // The board has been opened (and its content loaded) on this device.
    bool isCachedLocally() const;
    // Admins and normal members may change the board.
    bool isEditableByMember(const PNPMember *member) const;
    // Narrows the commenting, voting and inviting preferences to what the visibility and organization allow.
    void cascadePermissionsAfterVisibilityChange();
    // Picks a visibility the member may choose in the board's new organization and cascades from it.
    void cascadeVisibilityAfterOrgChangeForMember(const PNPMember *member);
    // Private, members may vote, comment and invite, no self-join.
    void setDefaults();

    // ---- Board queries (rules/PNPBoardQueries.cpp) ----
    QList<PNPList *> openLists() const; // by position
    QList<PNPMember *> allMembers() const; // the memberships' members, by full name
    QList<PNPBoardMembership *> allMemberships() const; // by the member's full name
    QList<PNPAction *> allActions() const; // newest first
    QList<PNPCard *> archivedCards() const; // by name
    QList<PNPList *> archivedLists() const; // by name
    // The member's own membership first, then admins, normal members, observers, deactivated ones.
    QList<PNPBoardMembership *> allMembershipsWithSomeoneInFront(const PNPMember *member) const;

    // ---- Labels (rules/PNPBoardLabelNames.cpp) ----
    // The board's label of that colour with the name the board gives it (none when it has no name yet);
    // none for a colour outside 0...5.
    std::optional<PNPLabel> labelWithColor(qint32 color) const;

    // Sets `listCount` to the number of lists, then saves.
    bool save() override;
};
