#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// One event of board, list or card activity; a notification when memberNotified is set.
#define PNP_ACTION_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, type, Type) A(Date, date, Date) A(Boolean, unread, Unread) \
    A(String, commentText, CommentText) A(String, boardId, BoardId) A(String, boardName, BoardName) \
    A(Boolean, boardClosed, BoardClosed) A(String, boardPrefsPermissionLevel, BoardPrefsPermissionLevel) \
    A(String, boardPrefsComments, BoardPrefsComments) A(String, boardPrefsVoting, BoardPrefsVoting) \
    A(String, boardPrefsInvitations, BoardPrefsInvitations) A(Boolean, boardPrefsSelfJoin, BoardPrefsSelfJoin) \
    A(String, boardSourceId, BoardSourceId) A(String, boardSourceName, BoardSourceName) \
    A(String, cardId, CardId) A(String, cardName, CardName) A(Date, cardDueDate, CardDueDate) \
    A(String, cardSourceId, CardSourceId) A(String, cardSourceName, CardSourceName) \
    A(String, cardSourceIdShort, CardSourceIdShort) A(String, checklistId, ChecklistId) \
    A(String, checklistName, ChecklistName) A(String, checkItemId, CheckItemId) \
    A(String, checkItemName, CheckItemName) A(String, checkItemState, CheckItemState) \
    A(String, listId, ListId) A(String, listName, ListName) A(String, listAfterId, ListAfterId) \
    A(String, listAfterName, ListAfterName) A(String, listBeforeId, ListBeforeId) \
    A(String, listBeforeName, ListBeforeName) A(String, memberId, MemberId) A(String, memberAddedId, MemberAddedId) \
    A(String, attachmentId, AttachmentId) A(String, attachmentName, AttachmentName) \
    A(String, attachmentUrl, AttachmentUrl) A(String, organizationId, OrganizationId) \
    A(String, organizationName, OrganizationName) A(String, oldName, OldName) A(String, oldDesc, OldDesc) \
    A(Boolean, oldClosed, OldClosed) A(String, oldPrefsPermissionLevel, OldPrefsPermissionLevel) \
    A(String, oldPrefsComments, OldPrefsComments) A(String, oldPrefsVoting, OldPrefsVoting) \
    A(String, oldPrefsInvitations, OldPrefsInvitations) A(Boolean, oldPrefsSelfJoin, OldPrefsSelfJoin) \
    A(Integer, cachedActionType, CachedActionType) A(String, cachedActionText, CachedActionText) \
    A(AttributedText, cachedAttributedActionText, CachedAttributedActionText) \
    A(AttributedText, cachedAttributedCommentText, CachedAttributedCommentText)

#define PNP_ACTION_RELATIONSHIPS(R) \
    R(ToOne, board, Board, PNPBoard, actions) R(ToOne, list, List, PNPList, actions) \
    R(ToOne, card, Card, PNPCard, actions) R(ToOne, member, Member, PNPMember, actions) \
    R(ToOne, memberAdded, MemberAdded, PNPMember, actionsAddedBy) \
    R(ToOne, memberCreator, MemberCreator, PNPMember, actionsCreated) \
    R(ToOne, memberNotified, MemberNotified, PNPMember, notifications) \
    R(ToOne, localComment, LocalComment, PNPLocalComment, action)

class PNPAction : public PNPManagedObject {
    PNP_ENTITY(PNPAction, PNPManagedObject, PNP_ACTION_ATTRIBUTES, PNP_ACTION_RELATIONSHIPS)
};
