/*
 * Builds the plain English sentence for an action, such as "Ann moved Card from To Do to Done",
 * from its type and the names copied onto it. The type selects a template whose "%@" slots the
 * local format helper fills in order. Board updates choose among rename, description, closed,
 * preference and self-join sentences. The result is cached on the action and later styled by the
 * attributed-text code, which searches it for the same names. A member missing from the store is
 * reported to the crash reporter and shown as "(unknown member)"; a missing creator becomes
 * "[deleted account]".
 */
#include "PNPAction.h"
#include "PNPDateFormatter.h"
#include "PNPMember.h"

#include "PNPCrashReporter.h"

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {
const QString deletedAccount = u"[deleted account]"_s;
const QString unknownMember = u"(unknown member)"_s;

// Fills each "%@" of the template with the next argument. Arguments are inserted as they are, so names
// that contain "%" or "%@" stay intact.
QString format(QStringView sentence, std::initializer_list<QString> arguments)
{
    QString result;
    auto argument = arguments.begin();
    qsizetype from = 0;
    // Each match copies the literal text since the previous slot, then the next argument. If there
    // are more slots than arguments, the extra slots stay empty; extra arguments are ignored.
    // Example: "%@ on %@" with {Ann, Plan} gives "Ann on Plan".
    for (qsizetype at = sentence.indexOf(u"%@"); at >= 0; at = sentence.indexOf(u"%@", from)) {
        result += sentence.mid(from, at - from);
        if (argument != arguments.end())
            result += *argument++;
        // Skips the two characters of "%@" so the next search starts after this slot. Searching
        // runs on the template only, so inserted names are never scanned.
        from = at + 2;
    }
    // Appends the tail after the last slot, or the whole template when it has no slots.
    return result + sentence.mid(from);
}

QString fullNameOr(const PNPMember *member, const QString &fallback)
{
    // A member whose full name is null is treated like no member at all; an empty but non-null
    // name is kept.
    return member && !member->fullName().isNull() ? member->fullName() : fallback;
}

// The name of a member the sentence is about; one the store does not know is reported and shown as unknown.
QString subjectName(const PNPAction &action, const PNPMember *member)
{
    if (member && !member->fullName().isNull())
        return member->fullName();
    // The report does not stop the sentence; the placeholder name is still returned.
    PNPCrashReporter::reportHandledException(u"NSInternalInconsistencyException"_s,
        u"'%1' action %2 names a member that is not in the store"_s.arg(action.type(), action.identifier()));
    return unknownMember;
}

// Who a board's audience preference names, as the end of "made voting on X available to ...".
QString audience(const QString &setting)
{
    if (setting == u"members" || setting == u"private")
        return u"its members"_s;
    if (setting == u"org")
        return u"org"_s;
    if (setting == u"public")
        return u"the public"_s;
    if (setting == u"admins")
        return u"its admins"_s;
    if (setting == u"observers")
        return u"its members and observers"_s;
    // Settings not listed above yield a null string.
    return QString();
}

QString preferenceSentence(const QString &newValue, const QString &creator, const QString &boardName,
    const QString &enabledText, const QString &disabledText, const QString &adjective)
{
    // Either value means the feature is off and gets the short sentence, e.g. {Ann, "disabled
    // voting on", Plan} gives "Ann disabled voting on Plan". Otherwise "members" gives "Ann made
    // voting on Plan available to its members".
    if (newValue == u"disabled" || newValue == u"none")
        return format(u"%@ %@ %@", { creator, disabledText, boardName });
    return format(u"%@ %@ %@ %@ to %@", { creator, enabledText, boardName, adjective, audience(newValue) });
}

QString boardUpdateSentence(const PNPAction &action, const QString &creator)
{
    const QString board = action.boardName();
    // Checks run in a fixed order and the first match wins, so an update carrying both an old name
    // and an old preference is described only as a rename.
    if (action.isNameChangeAction())
        return format(u"%@ renamed %@ (from %@)", { creator, board, action.oldName() });
    if (action.isDescChangeAction())
        return format(u"%@ changed description of %@", { creator, board });
    if (action.isClosedChangeAction())
        return format(u"%@ %@ %@", { creator, action.boardClosed() ? u"closed"_s : u"re-opened"_s, board });
    // A preference change is detected by its old value being non-null; the sentence then describes
    // the new value.
    if (!action.oldPrefsVoting().isNull())
        return preferenceSentence(action.boardPrefsVoting(), creator, board, u"made voting on"_s,
            u"disabled voting on"_s, u"available"_s);
    if (!action.oldPrefsComments().isNull())
        return preferenceSentence(action.boardPrefsComments(), creator, board, u"made commenting on"_s,
            u"disabled commenting on"_s, u"available"_s);
    if (!action.oldPrefsInvitations().isNull())
        return preferenceSentence(action.boardPrefsInvitations(), creator, board, u"made inviting on"_s,
            u"disabled inviting on"_s, u"available"_s);
    if (!action.oldPrefsPermissionLevel().isNull())
        return preferenceSentence(
            action.boardPrefsPermissionLevel(), creator, board, u"made"_s, u"hid"_s, u"visible"_s);
    // Self join is tested by key presence rather than null-ness, and the sentence reflects the new
    // boolean.
    if (action.hasValue(PNPAction::oldPrefsSelfJoinKey))
        return format(u"%@ %@ self join on %@",
            { creator, action.boardPrefsSelfJoin() ? u"enabled"_s : u"disabled"_s, board });
    // Used when no recognised old value is present.
    return format(u"%@ changed %@", { creator, board });
}
} // namespace

QString PNPAction::actionText()
{
    // A null cache means the sentence has not been built yet. A null result for an unlisted type
    // leaves the cache null, so it is rebuilt on every call.
    if (cachedActionText().isNull())
        setCachedActionText(buildActionTextString());
    return cachedActionText();
}

QString PNPAction::buildActionTextString()
{
    // A creator the service no longer knows is a deleted account, in every sentence.
    const QString c = fullNameOr(memberCreator(), deletedAccount);
    const QString card = cardName();
    // Called only in branches that name the subject, so the unknown-member report fires only when
    // a sentence actually needs that member.
    const auto memberName = [this] { return subjectName(*this, member()); };

    switch (actionType()) {
    case PNPActionTypeCreateCard:
        return format(u"%@ added %@ to %@", { c, card, listName() });
    case PNPActionTypeCommentCard:
        return format(u"%@ on %@", { c, card });
    case PNPActionTypeUpdateCard:
        // Plain updates are told apart by which old values the action carries; a move needs both
        // list ids.
        if (isCardMoveAction())
            return format(u"%@ moved %@ from %@ to %@", { c, card, listBeforeName(), listAfterName() });
        if (isNameChangeAction())
            return format(u"%@ renamed %@ to %@", { c, oldName(), card });
        if (isDescChangeAction())
            return format(u"%@ changed the description of %@", { c, card });
        if (isClosedChangeAction())
            return oldClosed() ? format(u"%@ sent %@ back to the board", { c, card })
                               : format(u"%@ archived %@", { c, card });
        return format(u"%@ changed the card %@", { c, card });
    case PNPActionTypeMoveCardToList:
        return format(u"%@ moved %@ from %@ to %@", { c, card, listBeforeName(), listAfterName() });
    case PNPActionTypeArchiveCard:
        return format(u"%@ archived %@", { c, card });
    case PNPActionTypeUpdateCardDesc:
        return format(u"%@ changed the description of %@", { c, card });
    case PNPActionTypeRenameCard:
        return format(u"%@ renamed %@ to %@", { c, oldName(), card });
    case PNPActionTypeAddMemberToCard:
        // When the creator and the subject are the same member, the sentence reads as joining
        // rather than adding.
        return memberCreatorIsMember() ? format(u"%@ joined %@", { c, card })
                                       : format(u"%@ added %@ to %@", { c, memberName(), card });
    case PNPActionTypeRemoveMemberFromCard:
        return memberCreatorIsMember() ? format(u"%@ left %@", { c, card })
                                       : format(u"%@ removed %@ from %@", { c, memberName(), card });
    case PNPActionTypeUpdateCheckItemStateOnCard:
        return checklistItemIsComplete()
            ? format(u"%@ completed %@ on %@", { c, checkItemName(), card })
            : format(u"%@ marked %@ incomplete on %@", { c, checkItemName(), card });
    case PNPActionTypeAddAttachmentToCard:
        return format(u"%@ attached %@ to %@", { c, attachmentName(), card });
    case PNPActionTypeRemoveAttachmentFromCard:
        return format(u"%@ removed %@ from %@", { c, attachmentName(), card });
    case PNPActionTypeAddChecklistToCard:
        return format(u"%@ added %@ to %@", { c, checklistName(), card });
    case PNPActionTypeRemoveChecklistFromCard:
        return format(u"%@ removed %@ from %@", { c, checklistName(), card });
    case PNPActionTypeCreateList:
        return format(u"%@ added the list %@ to %@", { c, listName(), boardName() });
    case PNPActionTypeUpdateList:
        return format(u"%@ changed the list %@", { c, listName() });
    case PNPActionTypeCreateBoard:
        return format(u"%@ created %@", { c, boardName() });
    case PNPActionTypeUpdateBoard:
        return boardUpdateSentence(*this, c);
    case PNPActionTypeAddMemberToBoard:
        // Compares the creator against the added member's id rather than against a member object.
        return memberCreatorIsMemberAdded()
            ? format(u"%@ joined %@", { c, boardName() })
            : format(u"%@ added %@ to %@", { c, subjectName(*this, memberAdded()), boardName() });
    case PNPActionTypeRemoveMemberFromBoard:
        return memberCreatorIsMember() ? format(u"%@ left %@", { c, boardName() })
                                       : format(u"%@ removed %@ from %@", { c, memberName(), boardName() });
    case PNPActionTypeAddToOrganizationBoard:
        return format(u"%@ added %@ to %@", { c, boardName(), organizationName() });
    case PNPActionTypeRemoveFromOrganizationBoard:
        return format(u"%@ removed %@ from its organization", { c, boardName() });
    case PNPActionTypeCreateOrganization:
        return format(u"%@ created %@", { c, organizationName() });
    case PNPActionTypeUpdateOrganization:
        return format(u"%@ updated %@", { c, organizationName() });
    case PNPActionTypeAddedToBoard:
        return format(u"%@ added you to the board %@", { c, boardName() });
    case PNPActionTypeAddedToCard:
        return format(u"%@ added you to the card %@", { c, card });
    case PNPActionTypeAddedToOrganization:
        return format(u"%@ added you to the organization %@", { c, organizationName() });
    case PNPActionTypeCloseBoard:
        return format(u"%@ closed the board %@", { c, boardName() });
    case PNPActionTypeRemovedFromBoard:
        return format(u"%@ removed you from the board %@", { c, boardName() });
    case PNPActionTypeRemovedFromCard:
        return format(u"%@ removed you from the card %@", { c, card });
    case PNPActionTypeRemovedFromOrganization:
        return format(u"%@ removed you from the organization %@", { c, organizationName() });
    case PNPActionTypeMentionedOnCard:
        return format(u"%@ mentioned you on the card %@", { c, card });
    case PNPActionTypeAddBoardsPinnedToMember:
        return format(u"%@ pinned the board %@", { c, boardName() });
    case PNPActionTypeCopyBoard:
        return format(u"%@ copied this board from %@", { c, boardSourceName() });
    case PNPActionTypeCopyCard:
        return format(u"%@ copied %@ from %@ in list %@", { c, card, cardSourceName(), listName() });
    case PNPActionTypeCopyCommentCard:
        return format(
            u"%@ copied comment by %@ from %@ in list %@", { c, memberName(), cardSourceName(), listName() });
    case PNPActionTypeMoveCardToBoard:
        return format(u"%@ transferred %@ from %@",
            { c, card, boardSourceName().isNull() ? u"another board"_s : boardSourceName() });
    case PNPActionTypeMoveCardFromBoard:
        return format(u"%@ transferred %@ from %@",
            { c, card, boardName().isNull() ? u"another board"_s : boardName() });
    case PNPActionTypeConvertToCardFromCheckItem:
        return format(u"%@ converted %@ from a checklist item on %@", { c, card, cardSourceName() });
    case PNPActionTypeRemoveAdminFromBoard:
        return memberCreatorIsMember()
            ? format(u"%@ gave up ownership of %@", { c, boardName() })
            : format(u"%@ made %@ a normal user on %@", { c, memberName(), boardName() });
    case PNPActionTypeDeleteAttachmentFromCard:
        return format(u"%@ deleted %@", { c, attachmentName() });
    case PNPActionTypeCardDueSoon:
        // This is the only sentence not led by the creator; it starts with the card name.
        return format(u"%@ is due %@", { card, formatDueDate(cardDueDate()) });
    }
    // Reached only for a value outside the listed cases.
    return QString();
}

QString PNPAction::formatDueDate(const QDateTime &date)
{
    // The formatters are built once on first use and shared by all actions.
    static const PNPDateFormatter dayFormatter(u"MMM d"_s);
    static const PNPDateFormatter timeFormatter = PNPDateFormatter::shortTimeStyle();
    // An invalid date yields a null string without formatting anything.
    if (!date.isValid())
        return QString();
    // Joins the day and time parts as "<day> at <time>".
    return format(u"%@ at %@", { dayFormatter.stringFromDate(date), timeFormatter.stringFromDate(date) });
}
