/*
 * Reads the socket's messages for one board and writes their deltas into the store.
 * receivedMessage checks the message's shape and update index, then sends the deltas to one
 * handler chosen by event and type name. For each delta, a handler checks it with accepts and
 * confirms it belongs to this board. It then records the object's prior state, maps the delta onto
 * the stored object or a new one, tells the delegate, and saves. Deltas are handled one at a time,
 * so a refused delta skips only itself. The delegate may be null, in which case only the store
 * changes.
 */
#include "PNPBoardUpdateReceiver.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardDeltaChecks.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPChecklist.h"
#include "PNPJSONDocument.h"
#include "PNPJSONParser.h"
#include "PNPList.h"
#include "PNPManagedObjectContext.h"
#include "PNPMappingProvider.h"
#include "PNPMember.h"
#include "PNPObjectMapper.h"
#include "PNPScreensLogging.h"

using Kind = PNPBoardDeltaChecks::Kind;

namespace {

// How much of a refused delta a log line shows.
constexpr qsizetype loggedDeltaLength = 300;

// Single-line JSON text used in log lines.
QString compactText(PNPJSONValue value)
{
    return QString::fromUtf8(PNPJSONParser::stringFromObject(value.toVariant()));
}

QString compactText(const QVariantMap &value)
{
    return QString::fromUtf8(PNPJSONParser::stringFromObject(value));
}

// An empty identifier finds nothing and is not looked up.
template <class Entity> Entity *stored(const QString &identifier, PNPManagedObjectContext *context)
{
    return identifier.isEmpty() ? nullptr : Entity::findByIdentifier(identifier, context);
}

PNPBoard *boardOfCard(const PNPCard *card)
{
    // A card in a list belongs to that list's board. A card without a list falls back to its own
    // board.
    return card->list() ? card->list()->board() : card->board();
}

// A copy of the delta without the members that must not reach the store through this path.
QVariantMap withoutMembers(PNPJSONValue delta, std::initializer_list<QString> keys)
{
    // The copy is separate from the delta, so the delta that is checked and logged stays whole.
    QVariantMap copy = delta.toVariant().toMap();
    for (const QString &key : keys)
        copy.remove(key);
    return copy;
}

} // namespace

PNPBoardUpdateReceiver::PNPBoardUpdateReceiver(PNPBoard *board, PNPBoardUpdateReceiverDelegate *delegate)
    : m_board(board)
    , m_delegate(delegate)
{
}

PNPManagedObjectContext *PNPBoardUpdateReceiver::context() const
{
    return m_board->managedObjectContext();
}

QString PNPBoardUpdateReceiver::identifierOfDelta(PNPJSONValue delta)
{
    // The identifier is read from "_id" only when "id" is absent altogether.
    const PNPJSONValue id = delta["id"];
    return id.isMissing() ? delta["_id"].toString() : id.toString();
}

void PNPBoardUpdateReceiver::receivedMessage(const PNPJSONDocument &message)
{
    const PNPJSONValue notify = message.root()["notify"];
    const PNPJSONValue deltas = notify["deltas"];
    // A message without a notify object that has a deltas array changes nothing and leaves the
    // update index alone.
    if (!notify.isObject() || !deltas.isArray())
        return;
    // Each message carries the board's update index: one not after the last applied is older news (a
    // repeat from a catch-up, or a late arrival) and would undo newer changes.
    const PNPJSONValue index = message.root()["ixLastUpdateChannel"];
    // The index may be a number or a string of digits. A string that is not a number reads as 0. A
    // message without an index is applied and leaves the last index unchanged. For example, with
    // 41 last applied, 40 and 41 are dropped, while 42 is applied and becomes the last.
    if (index.isNumber() || index.isString()) {
        const qint64 value = index.isNumber() ? index.toInteger() : index.toString().toLongLong();
        if (value <= m_lastUpdateIndex) {
            qCInfo(lcScreens, "ignoring update %lld, not after the last applied update %lld", value,
                m_lastUpdateIndex);
            return;
        }
        m_lastUpdateIndex = value;
    }
    const std::string_view event = notify["event"].utf8();
    const std::string_view typeName = notify["typeName"].utf8();
    // Only updates of these six types, and deletes of cards and checklists, reach the store. Every
    // other message is only logged.
    if (event == "updateModels") {
        if (typeName == "Card")
            receivedCardUpdates(deltas);
        else if (typeName == "Action")
            receivedActionUpdates(deltas);
        else if (typeName == "List")
            receivedListUpdates(deltas);
        else if (typeName == "Board")
            receivedBoardUpdates(deltas);
        else if (typeName == "Member")
            receivedMemberUpdates(deltas);
        else if (typeName == "Checklist")
            receivedChecklistUpdates(deltas);
        else
            qCInfo(lcScreens, "ignoring updateModels for typeName: %s",
                qUtf8Printable(notify["typeName"].toString()));
    } else if (event == "deleteModels") {
        if (typeName == "Card")
            receivedCardDeletes(deltas);
        else if (typeName == "Checklist")
            receivedChecklistDeletes(deltas);
        else
            qCInfo(lcScreens, "ignoring deleteModels for typeName: %s",
                qUtf8Printable(notify["typeName"].toString()));
    } else {
        qCInfo(lcScreens, "ignoring event %s for typeName %s", qUtf8Printable(notify["event"].toString()),
            qUtf8Printable(notify["typeName"].toString()));
    }
}

bool PNPBoardUpdateReceiver::accepts(PNPJSONValue delta, Kind kind, const char *what)
{
    QString problem;
    // The checks run in order (an object, then an identifier, then the field types), and only the
    // first problem found is logged.
    if (!delta.isObject())
        problem = QStringLiteral("not an object");
    else if (identifierOfDelta(delta).isEmpty())
        problem = QStringLiteral("no identifier");
    else
        problem = PNPBoardDeltaChecks::wronglyTypedField(delta, kind);
    if (!problem.isEmpty())
        ignore(what, problem, delta);
    return problem.isEmpty();
}

void PNPBoardUpdateReceiver::ignore(const char *what, const QString &reason, PNPJSONValue delta)
{
    qCInfo(lcScreens, "ignoring %s delta (%s): %s", what, qUtf8Printable(reason),
        qUtf8Printable(compactText(delta).left(loggedDeltaLength)));
}

PNPManagedObject *PNPBoardUpdateReceiver::map(const PNPEntityDescription &entity, PNPJSONValue delta,
    PNPManagedObject *target, const char *what, const QVariantMap *changed)
{
    const PNPObjectMapping *mapping = PNPMappingProvider::shared().mappingForEntity(entity);
    PNPJSONDocument rewritten;
    // When a rewritten copy is given, the copy is what gets mapped. It is turned into a JSON
    // document kept in rewritten for the whole call, because body points into it. The original
    // delta is still what is checked and logged.
    PNPJSONValue body = delta;
    if (changed) {
        rewritten = PNPJSONParser::objectFromString(PNPJSONParser::stringFromObject(*changed));
        body = rewritten.root();
    }
    PNPMappingResult result;
    if (!delta.isObject())
        result.errorMessage = QStringLiteral("the delta is not an object");
    else if (!mapping)
        result.errorMessage = QStringLiteral("no mapping for %1").arg(entity.name);
    else
        result = PNPObjectMapper(context()).map(body, *mapping, target);
    // Success counts only when exactly one object was mapped. Any other count is logged as naming
    // no object, and nullptr is returned.
    if (result.succeeded() && result.objects.size() == 1)
        return result.objects.first();
    if (result.succeeded())
        result.errorMessage = QStringLiteral("the delta names no object");
    if (changed)
        qCWarning(lcScreens, "%s mapping error: %s for delta: %s original: %s", what,
            qUtf8Printable(result.errorMessage), qUtf8Printable(compactText(*changed)),
            qUtf8Printable(compactText(delta)));
    else
        qCWarning(lcScreens, "%s mapping error: %s for delta: %s", what, qUtf8Printable(result.errorMessage),
            qUtf8Printable(compactText(delta)));
    return nullptr;
}

void PNPBoardUpdateReceiver::receivedCardUpdates(PNPJSONValue deltas)
{
    for (PNPJSONValue delta : deltas.elements()) {
        if (!accepts(delta, Kind::Card, "card"))
            continue;
        PNPCard *card = stored<PNPCard>(identifierOfDelta(delta), context());
        const PNPList *list = stored<PNPList>(delta["idList"].toString(), context());
        // A card is taken only if the card itself or the list the delta puts it in is already
        // stored.
        if (!card && !list) {
            ignore("card", QStringLiteral("an unknown card in no known list"), delta);
            continue;
        }
        // The card belongs here if it was on this board, if the delta names this board, or if its
        // new list is on this board.
        const bool wasShown = card && boardOfCard(card) == m_board;
        if (!wasShown && !m_board->hasIdentifier(delta["idBoard"].toString())
            && !(list && list->board() == m_board)) {
            ignore("card", QStringLiteral("another board's card"), delta);
            continue;
        }
        bool isNew = !card;
        // The prior state is read before mapping overwrites it.
        const double previousPos = card ? card->pos() : 0;
        PNPList *previousList = card ? card->list() : nullptr;
        const bool wasArchived = card && card->isArchived();
        card = static_cast<PNPCard *>(map(PNPCard::entityDescription(), delta, card, "card"));
        if (!card)
            continue;
        // A card that had no list, or came from another board's list, is new to this screen even
        // though it was already stored.
        if (!previousList || previousList->board() != m_board)
            isNew = true;
        // The delegate sees the mapped card before it is saved, together with its old position,
        // list and archived state.
        if (m_delegate)
            m_delegate->reloadCard(card, isNew, wasArchived, previousPos, previousList);
        card->save();
    }
}

void PNPBoardUpdateReceiver::receivedCardDeletes(PNPJSONValue deltas)
{
    for (PNPJSONValue delta : deltas.elements()) {
        PNPCard *card = stored<PNPCard>(identifierOfDelta(delta), context());
        // Deletes skip accepts. Only stored cards of this board are deleted.
        if (!card || boardOfCard(card) != m_board) {
            ignore("card delete",
                card ? QStringLiteral("another board's card") : QStringLiteral("an unknown card"), delta);
            continue;
        }
        // The delegate is told while the card still exists and still has its list.
        if (m_delegate)
            m_delegate->willDeleteCard(card);
        context()->deleteObject(card);
        context()->save();
    }
}

void PNPBoardUpdateReceiver::receivedActionUpdates(PNPJSONValue deltas)
{
    for (PNPJSONValue delta : deltas.elements()) {
        const PNPJSONValue type = delta["type"];
        // Action types that are not handled are skipped without a log line, before accepts could
        // log them.
        if (!type.isString()
            || !PNPAction::isValidActionType(type.toString(), delta["data"].toVariant().toMap()))
            continue;
        if (!accepts(delta, Kind::Action, "action"))
            continue;
        // An action belongs here only when its data names this board.
        if (!m_board->hasIdentifier(delta.valueAtKeyPath("data.board.id").toString())) {
            ignore("action", QStringLiteral("another board's action"), delta);
            continue;
        }
        const QString identifier = identifierOfDelta(delta);
        PNPAction *action = stored<PNPAction>(identifier, context());
        const bool isNew = !action;

        // The socket names the member of a card membership change differently from the service's answers.
        QVariantMap copy = delta.toVariant().toMap();
        // The member identifier is copied to the key the mapping reads: idMemberAdded for an added
        // member, or a member object for a removed one.
        if (delta["data"].isObject()) {
            QVariantMap data = copy.value(QStringLiteral("data")).toMap();
            const QVariant member = data.value(QStringLiteral("idMember"));
            if (type.utf8() == "addMemberToCard")
                data.insert(QStringLiteral("idMemberAdded"), member);
            else if (type.utf8() == "removeMemberFromCard")
                data.insert(QStringLiteral("member"), QVariantMap { { QStringLiteral("id"), member } });
            copy.insert(QStringLiteral("data"), data);
        }
        // The copy always carries "id", so a delta named only by "_id" maps under the same
        // identifier.
        copy.insert(QStringLiteral("id"), identifier);
        action
            = static_cast<PNPAction *>(map(PNPAction::entityDescription(), delta, action, "action", &copy));
        if (!action)
            continue;
        // Who acted and on whom, when the store knows them.
        if (PNPMember *creator = stored<PNPMember>(delta["idMemberCreator"].toString(), context()))
            action->setMemberCreator(creator);
        // The member an action is about is its added member when it has one, and otherwise its
        // member.
        const QString memberId
            = !action->memberAddedId().isEmpty() ? action->memberAddedId() : action->memberId();
        if (PNPMember *member = stored<PNPMember>(memberId, context()))
            action->setMember(member);
        // Only actions whose mapped board is this board reach the delegate. A changed action drops
        // its cached comment text so the text is built again from the new data.
        if (action->board() == m_board) {
            if (!isNew)
                action->setCachedAttributedCommentText({});
            if (m_delegate)
                m_delegate->receivedAction(action, isNew);
        }
        action->save();
    }
}

void PNPBoardUpdateReceiver::receivedListUpdates(PNPJSONValue deltas)
{
    for (PNPJSONValue delta : deltas.elements()) {
        if (!accepts(delta, Kind::List, "list"))
            continue;
        PNPList *list = stored<PNPList>(identifierOfDelta(delta), context());
        // A list belongs here if it is stored on this board or the delta names this board.
        if (!(list && list->board() == m_board) && !m_board->hasIdentifier(delta["idBoard"].toString())) {
            ignore("list", QStringLiteral("another board's list"), delta);
            continue;
        }
        bool isNew = !list;
        const bool wasArchived = list && list->closed();
        const double previousPos = list ? list->pos() : 0;
        PNPBoard *previousBoard = list ? list->board() : nullptr;
        list = static_cast<PNPList *>(map(PNPList::entityDescription(), delta, list, "list"));
        if (!list)
            continue;
        // A list that comes from another board is new to this screen.
        if (previousBoard != m_board)
            isNew = true;
        if (m_delegate)
            m_delegate->reloadList(list, isNew, previousPos, wasArchived);
        list->save();
    }
}

void PNPBoardUpdateReceiver::receivedBoardUpdates(PNPJSONValue deltas)
{
    for (PNPJSONValue delta : deltas.elements()) {
        if (!accepts(delta, Kind::Board, "board"))
            continue;
        if (!m_board->hasIdentifier(identifierOfDelta(delta))) {
            ignore("board", QStringLiteral("another board"), delta);
            continue;
        }
        // The board's lists arrive as list updates of their own.
        const QVariantMap copy = withoutMembers(delta, { QStringLiteral("lists") });
        if (!map(PNPBoard::entityDescription(), delta, m_board, "board", &copy))
            continue;
        // Memberships that have no member are linked to a stored member by idMember, and
        // memberships left without a board are deleted.
        for (PNPBoardMembership *membership : PNPBoardMembership::findAll(
                 PNPPredicate::equal(QStringLiteral("member"), QVariant()), {}, context()))
            membership->setMember(stored<PNPMember>(membership->idMember(), context()));
        PNPBoardMembership::deleteMembershipsWithoutBoard(context());
        if (m_delegate)
            m_delegate->boardChanged();
        m_board->save();
    }
}

void PNPBoardUpdateReceiver::receivedMemberUpdates(PNPJSONValue deltas)
{
    for (PNPJSONValue delta : deltas.elements()) {
        if (!accepts(delta, Kind::Member, "member"))
            continue;
        // Presence and the member's boards are not the socket's to change.
        const QVariantMap copy
            = withoutMembers(delta, { QStringLiteral("status"), QStringLiteral("boards") });
        if (PNPManagedObject *member = map(PNPMember::entityDescription(), delta,
                stored<PNPMember>(identifierOfDelta(delta), context()), "member", &copy))
            member->save();
    }
}

void PNPBoardUpdateReceiver::receivedChecklistUpdates(PNPJSONValue deltas)
{
    for (PNPJSONValue delta : deltas.elements()) {
        if (!accepts(delta, Kind::Checklist, "checklist"))
            continue;
        // A checklist belongs here through its card, which must be stored and on this board.
        PNPCard *card = stored<PNPCard>(delta["idCard"].toString(), context());
        if (!card || boardOfCard(card) != m_board) {
            ignore("checklist",
                card ? QStringLiteral("another board's card") : QStringLiteral("an unknown card"), delta);
            continue;
        }
        PNPChecklist *checklist = stored<PNPChecklist>(identifierOfDelta(delta), context());
        const bool isNew = !checklist;
        checklist = static_cast<PNPChecklist *>(
            map(PNPChecklist::entityDescription(), delta, checklist, "checklist"));
        if (!checklist)
            continue;
        // Only a new checklist is added to its card. A known checklist keeps the card it had.
        if (isNew)
            card->addChecklistsObject(checklist);
        checklist->save();
    }
}

void PNPBoardUpdateReceiver::receivedChecklistDeletes(PNPJSONValue deltas)
{
    for (PNPJSONValue delta : deltas.elements()) {
        PNPChecklist *checklist = stored<PNPChecklist>(identifierOfDelta(delta), context());
        // A checklist without a card, or with a card on another board, is not deleted.
        if (!checklist || !checklist->card() || boardOfCard(checklist->card()) != m_board) {
            ignore("checklist delete",
                checklist ? QStringLiteral("another board's checklist")
                          : QStringLiteral("an unknown checklist"),
                delta);
            continue;
        }
        context()->deleteObject(checklist);
        context()->save();
    }
}
