#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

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
};
