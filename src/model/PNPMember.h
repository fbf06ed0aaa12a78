#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"
#include "PNPPermissionLevel.h"

// A member of the service: names, picture, and his boards, organizations, cards and notifications.
#define PNP_MEMBER_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, username, Username) A(String, fullName, FullName) \
    A(String, initials, Initials) A(String, email, Email) A(String, bio, Bio) A(String, avatarHash, AvatarHash) \
    A(String, memberType, MemberType) A(String, status, Status) \
    A(Date, dateNewestNotification, DateNewestNotification) A(Date, dateOldestNotification, DateOldestNotification)

#define PNP_MEMBER_RELATIONSHIPS(R) \
    R(ToMany, boards, Boards, PNPBoard, members) R(ToMany, organizations, Organizations, PNPOrganization, members) \
    R(ToMany, boardMemberships, BoardMemberships, PNPBoardMembership, member) \
    R(ToMany, organizationMemberships, OrganizationMemberships, PNPOrganizationMembership, member) \
    R(ToMany, cards, Cards, PNPCard, members) R(ToMany, cardsVoted, CardsVoted, PNPCard, membersVoted) \
    R(ToMany, actions, Actions, PNPAction, member) R(ToMany, actionsAddedBy, ActionsAddedBy, PNPAction, memberAdded) \
    R(ToMany, actionsCreated, ActionsCreated, PNPAction, memberCreator) \
    R(ToMany, notifications, Notifications, PNPAction, memberNotified)

class PNPMember : public PNPManagedObject {
    PNP_ENTITY(PNPMember, PNPManagedObject, PNP_MEMBER_ATTRIBUTES, PNP_MEMBER_RELATIONSHIPS)

    // ---- Permissions, roles and visibility (rules/PNPMemberPermissions.cpp) ----
    // The member judged is the receiver, normally the signed-in member.
    // His level on the board: 1 admin (also as an admin of a premium organization owning it), 2 normal,
    // 3 observer, 4 member of its organization, 5 anyone else.
    PNPPermissionLevel permissionLevelOnBoard(const PNPBoard *board) const;
    PNPOrganizationStanding permissionLevelOnOrganization(const PNPOrganization *organization) const;
    bool isAdminOfBoard(const PNPBoard *board) const;
    bool isMemberOfBoard(const PNPBoard *board) const;
    bool isMemberOfOrganization(const PNPOrganization *organization) const;
    // No other admin membership of the board is known.
    bool isOnlyAdminOfBoard(const PNPBoard *board) const;
    bool canAddMembersToBoard(const PNPBoard *board) const;
    bool canAddCommentsToCard(const PNPCard *card) const;
    bool canVoteOnCard(const PNPCard *card) const;
    bool canChangePropertiesOfCard(const PNPCard *card) const;
    bool canRenameLabelsOnBoard(const PNPBoard *board) const;
    bool canAddBoardsToOrganization(const PNPOrganization *organization) const;
    // The visibilities he may give a board of the organization (or a personal board), ascending.
    QList<PNPPermissionLevel> permittedBoardVisibilitiesForOrganization(const PNPOrganization *organization) const;
    // Those of the board's organization plus the board's current visibility.
    QList<PNPPermissionLevel> permittedBoardVisibilitiesForBoard(const PNPBoard *board) const;
    // Org, else private, else public, as permitted; throws PNPInternalInconsistencyException when none is.
    PNPPermissionLevel defaultBoardVisibilityForBoardInOrganization(const PNPOrganization *organization) const;
    bool canChangeRoleOfBoardMembership(const PNPBoardMembership *membership) const;
    bool canRemoveBoardMembership(const PNPBoardMembership *membership) const;
    bool hasVotedOnCard(const PNPCard *card) const;
    // An invited person without an account.
    bool isGhost() const;
    bool hasAvatar() const;

    // ---- Member queries (rules/PNPMemberQueries.cpp) ----
    QList<PNPBoard *> openBoards() const; // by name
    // His boards of the organization (or without one when none is given) that are closed or open, by name.
    QList<PNPBoard *> boardsForOrganization(const PNPOrganization *organization, bool closed) const;
    QList<PNPBoard *> openBoardsForOrganization(const PNPOrganization *organization) const;
    QList<PNPBoard *> closedBoardsForOrganization(const PNPOrganization *organization) const;
    // His open boards opened on this device, most recently viewed first, without the excluded one.
    QList<PNPBoard *> recentBoardsWithCount(int count, const PNPBoard *excluding) const;
    QList<PNPOrganization *> allOrganizations() const; // by name
    QList<PNPAction *> allActions() const; // newest first
    QList<PNPAction *> allNotifications() const; // newest first
    // Unread notifications, within the loaded span of notifications when it is known; newest first.
    QList<PNPAction *> unreadNotifications() const;
};
