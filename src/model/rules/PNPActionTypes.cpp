/*
 * Maps service action-type strings to PNPActionType, classifies each type by entity, and links an
 * action to the card, list, board, member and attachment it names. The type is looked up once from
 * the string dictionary and cached on the action, so later calls read the stored number. Related
 * objects are resolved by identifier in the action's managed object context. When no object
 * exists, a stub carrying the name copied onto the action is inserted and stored on the action.
 * The remaining predicates decide which kind of change an update recorded from which old values
 * are present.
 */
#include "PNPAction.h"
#include "PNPAttachment.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPMember.h"
#include "PNPModelClock.h"

#include "PNPCrashReporter.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {
// Indexed by PNPActionType.
constexpr std::array<PNPActionEntityType, 42> entityTypes {
    PNPActionEntityTypeCard, PNPActionEntityTypeCard, PNPActionEntityTypeCard, PNPActionEntityTypeCard, // 0-3
    PNPActionEntityTypeCard, PNPActionEntityTypeCard, PNPActionEntityTypeCard, PNPActionEntityTypeCard, // 4-7
    PNPActionEntityTypeCard, PNPActionEntityTypeCard, PNPActionEntityTypeCard,
    PNPActionEntityTypeCard, // 8-11
    PNPActionEntityTypeCard, PNPActionEntityTypeCard, PNPActionEntityTypeList,
    PNPActionEntityTypeList, // 12-15
    PNPActionEntityTypeBoard, PNPActionEntityTypeBoard, PNPActionEntityTypeBoard,
    PNPActionEntityTypeBoard, // 16-19
    PNPActionEntityTypeBoard, PNPActionEntityTypeBoard, PNPActionEntityTypeBoard,
    PNPActionEntityTypeBoard, // 20-23
    PNPActionEntityTypeBoard, PNPActionEntityTypeCard, PNPActionEntityTypeOrganization,
    PNPActionEntityTypeBoard, // 24-27
    PNPActionEntityTypeBoard, PNPActionEntityTypeCard, PNPActionEntityTypeOrganization,
    PNPActionEntityTypeCard, // 28-31
    PNPActionEntityTypeBoard, PNPActionEntityTypeBoard, PNPActionEntityTypeCard,
    PNPActionEntityTypeCard, // 32-35
    PNPActionEntityTypeCard, PNPActionEntityTypeCard, PNPActionEntityTypeCard,
    PNPActionEntityTypeBoard, // 36-39
    PNPActionEntityTypeCard, PNPActionEntityTypeCard, // 40-41
};

// The object of the entity with that identifier, or a new one named after the action's copy of its name.
template <class T>
T *findOrMakeStub(PNPManagedObjectContext *context, const QString &identifier, const QString &name)
{
    // Reusing an existing object keeps repeated lookups from inserting duplicates. A new stub is
    // inserted into the context.
    if (T *existing = T::findByIdentifier(identifier, context))
        return existing;
    T *stub = T::insertNew(context);
    stub->setIdentifier(identifier);
    stub->setName(name);
    return stub;
}

bool dictionaryContains(const QVariant &dictionary, const QString &key)
{
    // Service data may arrive as either map kind. A value that is neither converts to an empty
    // container, so the check reports false.
    return dictionary.toMap().contains(key) || dictionary.toHash().contains(key);
}
} // namespace

const QHash<QString, PNPActionType> &PNPAction::actionTypesDictionary()
{
    // Built on first use. Legacy spellings map to the same type as their current names, and
    // lookups are case-sensitive.
    static const QHash<QString, PNPActionType> types {
        { u"createCard"_s, PNPActionTypeCreateCard },
        { u"emailCard"_s, PNPActionTypeCreateCard },
        { u"createdCard"_s, PNPActionTypeCreateCard },
        { u"commentCard"_s, PNPActionTypeCommentCard },
        { u"updateCard"_s, PNPActionTypeUpdateCard },
        { u"changeCard"_s, PNPActionTypeUpdateCard },
        { u"updateCard:idList"_s, PNPActionTypeMoveCardToList },
        { u"updateCard:closed"_s, PNPActionTypeArchiveCard },
        { u"updateCard:desc"_s, PNPActionTypeUpdateCardDesc },
        { u"updateCard:name"_s, PNPActionTypeRenameCard },
        { u"addMemberToCard"_s, PNPActionTypeAddMemberToCard },
        { u"addedMemberToCard"_s, PNPActionTypeAddMemberToCard },
        { u"removeMemberFromCard"_s, PNPActionTypeRemoveMemberFromCard },
        { u"removedMemberFromCard"_s, PNPActionTypeRemoveMemberFromCard },
        { u"updateCheckItemStateOnCard"_s, PNPActionTypeUpdateCheckItemStateOnCard },
        { u"addAttachmentToCard"_s, PNPActionTypeAddAttachmentToCard },
        { u"removeAttachmentFromCard"_s, PNPActionTypeRemoveAttachmentFromCard },
        { u"addChecklistToCard"_s, PNPActionTypeAddChecklistToCard },
        { u"removeChecklistFromCard"_s, PNPActionTypeRemoveChecklistFromCard },
        { u"createList"_s, PNPActionTypeCreateList },
        { u"updateList"_s, PNPActionTypeUpdateList },
        { u"createBoard"_s, PNPActionTypeCreateBoard },
        { u"updateBoard"_s, PNPActionTypeUpdateBoard },
        { u"addMemberToBoard"_s, PNPActionTypeAddMemberToBoard },
        { u"removeMemberFromBoard"_s, PNPActionTypeRemoveMemberFromBoard },
        { u"addToOrganizationBoard"_s, PNPActionTypeAddToOrganizationBoard },
        { u"removeFromOrganizationBoard"_s, PNPActionTypeRemoveFromOrganizationBoard },
        { u"createOrganization"_s, PNPActionTypeCreateOrganization },
        { u"updateOrganization"_s, PNPActionTypeUpdateOrganization },
        { u"addedToBoard"_s, PNPActionTypeAddedToBoard },
        { u"addedToCard"_s, PNPActionTypeAddedToCard },
        { u"addedToOrganization"_s, PNPActionTypeAddedToOrganization },
        { u"closeBoard"_s, PNPActionTypeCloseBoard },
        { u"removedFromBoard"_s, PNPActionTypeRemovedFromBoard },
        { u"removedFromCard"_s, PNPActionTypeRemovedFromCard },
        { u"removedFromOrganization"_s, PNPActionTypeRemovedFromOrganization },
        { u"mentionedOnCard"_s, PNPActionTypeMentionedOnCard },
        { u"addBoardsPinnedToMember"_s, PNPActionTypeAddBoardsPinnedToMember },
        { u"copyBoard"_s, PNPActionTypeCopyBoard },
        { u"copyCard"_s, PNPActionTypeCopyCard },
        { u"copyCommentCard"_s, PNPActionTypeCopyCommentCard },
        { u"moveCardToBoard"_s, PNPActionTypeMoveCardToBoard },
        { u"moveCardFromBoard"_s, PNPActionTypeMoveCardFromBoard },
        { u"convertToCardFromCheckItem"_s, PNPActionTypeConvertToCardFromCheckItem },
        { u"removeAdminFromBoard"_s, PNPActionTypeRemoveAdminFromBoard },
        { u"deleteAttachmentFromCard"_s, PNPActionTypeDeleteAttachmentFromCard },
        { u"cardDueSoon"_s, PNPActionTypeCardDueSoon },
    };
    return types;
}

PNPActionEntityType PNPAction::entityTypeForActionType(qint64 actionType)
{
    // Out-of-range numbers fall back to card; for example, 42 or -1 give PNPActionEntityTypeCard.
    return actionType >= 0 && actionType < qint64(entityTypes.size()) ? entityTypes.at(actionType)
                                                                      : PNPActionEntityTypeCard;
}

bool PNPAction::isValidActionType(const QString &type, const QVariantMap &data)
{
    if (!actionTypesDictionary().contains(type))
        return false;
    // Of the plain card updates only moves and archive changes are shown as they happen.
    if (type == u"updateCard") {
        const QVariant old = data.value(u"old"_s);
        return dictionaryContains(old, u"idList"_s) || dictionaryContains(old, u"closed"_s);
    }
    return true;
}

PNPAction *PNPAction::commentActionForCard(PNPCard *card, PNPMember *member, const QString &text)
{
    // Without a card, the action is inserted with a null context and gets no card, board or card
    // names.
    PNPAction *action = insertNew(card ? card->managedObjectContext() : nullptr);
    action->setCommentText(text);
    action->setCard(card);
    if (card) {
        action->setCardName(card->name());
        action->setCardId(card->identifier());
        action->setBoard(card->boardOfList());
    }
    action->setType(u"commentCard"_s);
    action->setMemberCreator(member);
    // Stamped with the model clock's current time.
    action->setDate(PNPModelClock::now());
    return action;
}

PNPActionType PNPAction::actionType()
{
    // The cached number is clamped into 0 to 41, so a stored 99 reads as PNPActionTypeCardDueSoon.
    if (hasValue(cachedActionTypeKey))
        return PNPActionType(qBound<qint64>(0, cachedActionType(), qint64(entityTypes.size()) - 1));
    const auto found = actionTypesDictionary().constFind(type());
    // Only non-null unknown strings are reported; a null type quietly becomes
    // PNPActionTypeCreateCard.
    if (found == actionTypesDictionary().cend() && !type().isNull())
        PNPCrashReporter::reportHandledException(
            u"NSInternalInconsistencyException"_s, u"'%1' is not a valid action type"_s.arg(type()));
    const PNPActionType actionType
        = found == actionTypesDictionary().cend() ? PNPActionTypeCreateCard : *found;
    // Cached so later calls skip the dictionary lookup and the report.
    setCachedActionType(actionType);
    return actionType;
}

PNPActionEntityType PNPAction::entityType()
{
    return entityTypeForActionType(actionType());
}

bool PNPAction::hasComment()
{
    const PNPActionType type = actionType();
    return type == PNPActionTypeCommentCard || type == PNPActionTypeMentionedOnCard;
}

bool PNPAction::hasAttachment() const
{
    // Tests for null, whereas attachment() also requires the id to be non-empty.
    return !attachmentId().isNull();
}

PNPAttachment *PNPAction::attachment()
{
    if (attachmentId().isEmpty())
        return nullptr;
    PNPAttachment *attachment
        = findOrMakeStub<PNPAttachment>(managedObjectContext(), attachmentId(), attachmentName());
    // Only fills in a missing URL, so an existing attachment keeps its own.
    if (attachment->url().isNull())
        attachment->setUrl(attachmentUrl());
    return attachment;
}

PNPCard *PNPAction::relatedCard()
{
    // The relation is resolved only when it is unset and an id was copied. The result is stored,
    // so the next call returns it directly.
    if (!card() && !cardId().isEmpty())
        setCard(findOrMakeStub<PNPCard>(managedObjectContext(), cardId(), cardName()));
    return card();
}

PNPList *PNPAction::relatedList()
{
    if (!list() && !listId().isEmpty())
        setList(findOrMakeStub<PNPList>(managedObjectContext(), listId(), listName()));
    return list();
}

PNPBoard *PNPAction::relatedBoard()
{
    if (!board() && !boardId().isEmpty())
        setBoard(findOrMakeStub<PNPBoard>(managedObjectContext(), boardId(), boardName()));
    return board();
}

PNPMember *PNPAction::relatedMember()
{
    if (!member() && !memberId().isEmpty()) {
        // A member stub gets only the identifier, because the action copies no member name for it.
        PNPMember *related = PNPMember::findByIdentifier(memberId(), managedObjectContext());
        if (!related) {
            related = PNPMember::insertNew(managedObjectContext());
            related->setIdentifier(memberId());
        }
        setMember(related);
    }
    return member();
}

bool PNPAction::memberCreatorIsMember() const
{
    const PNPMember *creator = memberCreator(), *subject = member();
    // The two are the same when they are the same object or share a non-null identifier. Two
    // distinct members with null ids never match.
    return creator && subject
        && (creator == subject
            || (!creator->identifier().isNull() && creator->identifier() == subject->identifier()));
}

bool PNPAction::memberCreatorIsMemberAdded() const
{
    const PNPMember *creator = memberCreator();
    // A null added-member id never matches, even against a creator whose identifier is also null.
    return creator && !memberAddedId().isNull() && memberAddedId() == creator->identifier();
}

bool PNPAction::checklistItemIsComplete() const
{
    return checkItemState() == u"complete";
}

bool PNPAction::isCardMoveAction() const
{
    // Both list ids must be present; a single one does not count as a move.
    return !listBeforeId().isNull() && !listAfterId().isNull();
}

bool PNPAction::isNameChangeAction() const
{
    return !oldName().isNull();
}

bool PNPAction::isDescChangeAction() const
{
    return !oldDesc().isNull();
}

bool PNPAction::isClosedChangeAction() const
{
    // Tests key presence because the old closed value is a boolean, and false is a meaningful
    // value.
    return hasValue(oldClosedKey);
}

QString PNPAction::unreadString() const
{
    // Text form of the unread flag: "true" or "false".
    return unread() ? u"true"_s : u"false"_s;
}
