#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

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

    // Sets `listCount` to the number of lists, then saves.
    bool save() override;
};
