/*
 * Declares the action kinds the model recognises and the kinds of entity they concern. The
 * PNPActionType numbers are fixed because actions cache them, and because they index the 42-entry
 * entity table in PNPActionTypes.cpp, which must stay in step with this enum. Several service
 * strings can map to one value.
 */
#pragma once

#include <QtGlobal>

// What an action did, from its service type string (PNPAction::actionTypesDictionary()).
enum PNPActionType : qint32 {
    PNPActionTypeCreateCard = 0, // "createCard", "emailCard", "createdCard"
    PNPActionTypeCommentCard = 1,
    PNPActionTypeUpdateCard = 2, // "updateCard", "changeCard"
    // A separate value from PNPActionTypeUpdateCard, chosen only for the suffixed service string.
    // A plain "updateCard" that moves a card stays PNPActionTypeUpdateCard and is told apart by
    // its old list ids.
    PNPActionTypeMoveCardToList = 3, // "updateCard:idList"
    PNPActionTypeArchiveCard = 4, // "updateCard:closed"
    PNPActionTypeUpdateCardDesc = 5, // "updateCard:desc"
    PNPActionTypeRenameCard = 6, // "updateCard:name"
    PNPActionTypeAddMemberToCard = 7, // "addMemberToCard", "addedMemberToCard"
    PNPActionTypeRemoveMemberFromCard = 8, // "removeMemberFromCard", "removedMemberFromCard"
    PNPActionTypeUpdateCheckItemStateOnCard = 9,
    PNPActionTypeAddAttachmentToCard = 10,
    PNPActionTypeRemoveAttachmentFromCard = 11,
    PNPActionTypeAddChecklistToCard = 12,
    PNPActionTypeRemoveChecklistFromCard = 13,
    PNPActionTypeCreateList = 14,
    PNPActionTypeUpdateList = 15,
    PNPActionTypeCreateBoard = 16,
    PNPActionTypeUpdateBoard = 17,
    PNPActionTypeAddMemberToBoard = 18,
    PNPActionTypeRemoveMemberFromBoard = 19,
    PNPActionTypeAddToOrganizationBoard = 20,
    PNPActionTypeRemoveFromOrganizationBoard = 21,
    PNPActionTypeCreateOrganization = 22,
    PNPActionTypeUpdateOrganization = 23,
    PNPActionTypeAddedToBoard = 24,
    PNPActionTypeAddedToCard = 25,
    PNPActionTypeAddedToOrganization = 26,
    PNPActionTypeCloseBoard = 27,
    PNPActionTypeRemovedFromBoard = 28,
    PNPActionTypeRemovedFromCard = 29,
    PNPActionTypeRemovedFromOrganization = 30,
    PNPActionTypeMentionedOnCard = 31,
    PNPActionTypeAddBoardsPinnedToMember = 32,
    PNPActionTypeCopyBoard = 33,
    PNPActionTypeCopyCard = 34,
    PNPActionTypeCopyCommentCard = 35,
    PNPActionTypeMoveCardToBoard = 36,
    PNPActionTypeMoveCardFromBoard = 37,
    PNPActionTypeConvertToCardFromCheckItem = 38,
    PNPActionTypeRemoveAdminFromBoard = 39,
    PNPActionTypeDeleteAttachmentFromCard = 40,
    // The highest value: actionType() clamps cached numbers into the range 0 to 41.
    PNPActionTypeCardDueSoon = 41,
};

// The kind of entity an action concerns.
enum PNPActionEntityType : qint32 {
    PNPActionEntityTypeCard = 0,
    PNPActionEntityTypeList = 1,
    PNPActionEntityTypeBoard = 2,
    PNPActionEntityTypeOrganization = 3,
};
