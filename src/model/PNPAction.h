#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"
#include "PNPActionType.h"
#include "PNPAttributedString.h"

#include <QHash>
#include <QVariantMap>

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

    // ---- Action types and related entities (rules/PNPActionTypes.cpp) ----
    // The service's type strings and their action types.
    static const QHash<QString, PNPActionType> &actionTypesDictionary();
    static PNPActionEntityType entityTypeForActionType(qint64 actionType);
    // Whether the live update socket may insert an action of that type with that "data".
    static bool isValidActionType(const QString &type, const QVariantMap &data);
    // A new comment by the member on the card, dated now.
    static PNPAction *commentActionForCard(PNPCard *card, PNPMember *member, const QString &text);

    // From `type`, cached in `cachedActionType`; an unknown type is reported and reads as 0. The caching
    // operations below write to the action (unsaved); the caller's next save keeps the caches.
    PNPActionType actionType();
    PNPActionEntityType entityType();
    bool isCardAction() { return entityType() == PNPActionEntityTypeCard; }
    bool isListAction() { return entityType() == PNPActionEntityTypeList; }
    bool isBoardAction() { return entityType() == PNPActionEntityTypeBoard; }
    bool hasComment();
    bool hasAttachment() const;
    // The entities the action names, made as stubs from its identifiers and names when not in the store.
    PNPAttachment *attachment();
    PNPCard *relatedCard();
    PNPList *relatedList();
    PNPBoard *relatedBoard();
    PNPMember *relatedMember();
    bool memberCreatorIsMember() const;
    bool memberCreatorIsMemberAdded() const;
    bool checklistItemIsComplete() const;
    bool isCardMoveAction() const;
    bool isNameChangeAction() const;
    bool isDescChangeAction() const;
    bool isClosedChangeAction() const;
    QString unreadString() const;

    // ---- Action text (rules/PNPActionText.cpp) ----
    // The one-line sentence ("Alice moved Card from To Do to Done"), cached in `cachedActionText`.
    QString actionText();
    QString buildActionTextString();
    // "%@ at %@": the date as "MMM d" and the time in the short style of the user's locale.
    static QString formatDueDate(const QDateTime &date);

    // ---- Styled text (rules/PNPActionAttributedText.cpp) ----
    // The sentence in Helvetica 15 with the names bold and "[deleted account]" grey, cached in
    // `cachedAttributedActionText`.
    PNPAttributedString attributedActionText();
    PNPAttributedString buildAttributedActionTextString();
    // The comment in Helvetica 15, cached in `cachedAttributedCommentText`; none without comment text.
    std::optional<PNPAttributedString> attributedCommentText();
    std::optional<PNPAttributedString> buildAttributedCommentTextString();
};
