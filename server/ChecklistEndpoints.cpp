/*
 * Handles the routes that create, change and delete a card's checklists and check items, and that
 * turn a check item into a new card. Each handler first resolves and authorizes the owning card.
 * It uses cardOfChecklist when the path names only a checklist, and cardAndChecklist plus
 * checkItemOf when the path names card, checklist and item. A checklist or item reached through
 * another card is therefore rejected as not found. After writing, handlers push the fresh
 * checklist to board listeners with publishChecklist, and usually the card with
 * CardAccess::publish. New checklists, items and cards go 16384 past the current maximum position.
 */
#include "ChecklistEndpoints.h"

#include "ApiError.h"
#include "CardAccess.h"
#include "CardJson.h"
#include "ChecklistJson.h"
#include "FieldValues.h"
#include "Identifiers.h"
#include "Router.h"

#include <QJsonArray>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

// The two update routes and the create-checklist route use the short shapes, while the item routes
// under a card carry card, checklist and item ids. The helpers below match those two shapes.
void ChecklistEndpoints::registerRoutes(Router &router)
{
    using Method = ApiRequest::Method;
    router.add(Method::Post, u"/1/cards/:card/checklists"_s,
        [this](RequestContext &c) { return createChecklist(c); });
    router.add(
        Method::Put, u"/1/checklists/:checklist"_s, [this](RequestContext &c) { return updateChecklist(c); });
    router.add(Method::Delete, u"/1/cards/:card/checklists/:checklist"_s,
        [this](RequestContext &c) { return deleteChecklist(c); });
    router.add(Method::Post, u"/1/checklists/:checklist/checkItems"_s,
        [this](RequestContext &c) { return createCheckItem(c); });
    router.add(Method::Put, u"/1/cards/:card/checklist/:checklist/checkItem/:item"_s,
        [this](RequestContext &c) { return updateCheckItem(c); });
    router.add(Method::Delete, u"/1/cards/:card/checklist/:checklist/checkItem/:item"_s,
        [this](RequestContext &c) { return deleteCheckItem(c); });
    router.add(Method::Post, u"/1/cards/:card/checklist/:checklist/checkItem/:item/convertToCard"_s,
        [this](RequestContext &c) { return convertToCard(c); });
}

// Looks up the checklist's card. A missing row leaves scalar's QVariant invalid and gives
// not-found. Otherwise the card must be editable by the caller, or CardAccess::editable throws.
CardRecord ChecklistEndpoints::cardOfChecklist(RequestContext &context, const QString &checklistId)
{
    const QVariant cardId
        = m_server.database.scalar(u"SELECT id_card FROM checklists WHERE id = ?"_s, { checklistId });
    if (!cardId.isValid())
        throw ApiError::notFound(u"checklist"_s);
    return CardAccess::editable(m_server, context.memberId, cardId.toString());
}

// Returns the card as the result and the checklist id through the out-parameter. The card's edit
// check runs first, so a caller without edit rights gets that error before the checklist is looked
// at. The out-parameter is written before the ownership check, so after a throw it may hold the
// path's id.
CardRecord ChecklistEndpoints::cardAndChecklist(RequestContext &context, QString *checklistId)
{
    const CardRecord card = CardAccess::editable(m_server, context.memberId, context.params.value(u"card"_s));
    *checklistId = context.id(u"checklist"_s, u"checklist"_s);
    if (!m_server.database.exists(
            u"SELECT 1 FROM checklists WHERE id = ? AND id_card = ?"_s, { *checklistId, card.id }))
        throw ApiError::notFound(u"checklist"_s);
    return card;
}

// The item must belong to the given checklist. Callers pass a checklist already tied to the card,
// which chains card to checklist to item.
QString ChecklistEndpoints::checkItemOf(RequestContext &context, const QString &checklistId)
{
    const QString itemId = context.id(u"item"_s, u"check item"_s);
    if (!m_server.database.exists(
            u"SELECT 1 FROM check_items WHERE id = ? AND id_checklist = ?"_s, { itemId, checklistId }))
        throw ApiError::notFound(u"check item"_s);
    return itemId;
}

// Sends the whole checklist, with all its items, as one updated model to the board's listeners.
void ChecklistEndpoints::publishChecklist(const QString &boardId, const QString &checklistId)
{
    m_server.events.updateModels(
        boardId, u"Checklist"_s, QJsonArray { ChecklistJson::one(m_server.database, checklistId) });
}

// Appends after the highest item. For example, items at 16384 and 49152 give 65536. An empty
// checklist gives 16384, because max() over no rows returns NULL.
double ChecklistEndpoints::nextItemPosition(const QString &checklistId)
{
    const QVariant last = m_server.database.scalar(
        u"SELECT max(pos) FROM check_items WHERE id_checklist = ?"_s, { checklistId });
    return last.isNull() ? 16384 : last.toDouble() + 16384;
}

ApiResponse ChecklistEndpoints::createChecklist(RequestContext &context)
{
    const CardRecord card = CardAccess::editable(m_server, context.memberId, context.params.value(u"card"_s));
    // A name, if sent, must pass requiredText; without one the checklist is called "Checklist".
    const QString name = context.request.hasField(u"name"_s)
        ? FieldValues::requiredText(u"name"_s, context.request.field(u"name"_s))
        : u"Checklist"_s;
    // Uses the same placement rule as nextItemPosition, applied to the card's checklists.
    const QVariant last
        = m_server.database.scalar(u"SELECT max(pos) FROM checklists WHERE id_card = ?"_s, { card.id });
    const QString checklistId = Identifiers::newId();
    m_server.database.exec(u"INSERT INTO checklists (id, id_card, name, pos) VALUES (?, ?, ?, ?)"_s,
        { checklistId, card.id, name, last.isNull() ? 16384 : last.toDouble() + 16384 });
    m_server.activity.record(u"addChecklistToCard"_s, context.memberId, card.board.id, card.id,
        { { u"checklist"_s, QJsonObject { { u"id"_s, checklistId }, { u"name"_s, name } } },
            { u"card"_s, card.actionData() }, { u"board"_s, ActivityLog::boardData(card.board) } });
    // Only the checklist model is published here; this handler does not republish the card.
    publishChecklist(card.board.id, checklistId);
    return ApiResponse::json(ChecklistJson::one(m_server.database, checklistId));
}

ApiResponse ChecklistEndpoints::updateChecklist(RequestContext &context)
{
    // Each field present is written by its own statement, and absent fields leave their columns
    // unchanged. A request with neither field still publishes and returns the checklist.
    const QString checklistId = context.id(u"checklist"_s, u"checklist"_s);
    const CardRecord card = cardOfChecklist(context, checklistId);
    const ApiRequest &request = context.request;
    if (request.hasField(u"name"_s)) {
        m_server.database.exec(u"UPDATE checklists SET name = ? WHERE id = ?"_s,
            { FieldValues::requiredText(u"name"_s, request.field(u"name"_s)), checklistId });
    }
    if (request.hasField(u"pos"_s)) {
        m_server.database.exec(u"UPDATE checklists SET pos = ? WHERE id = ?"_s,
            { FieldValues::position(request.field(u"pos"_s), std::nullopt, std::nullopt), checklistId });
    }
    publishChecklist(card.board.id, checklistId);
    return ApiResponse::json(ChecklistJson::one(m_server.database, checklistId));
}

ApiResponse ChecklistEndpoints::deleteChecklist(RequestContext &context)
{
    QString checklistId;
    const CardRecord card = cardAndChecklist(context, &checklistId);
    // The name is read before the row is deleted, so the activity record can still show it.
    const QString name
        = m_server.database.scalar(u"SELECT name FROM checklists WHERE id = ?"_s, { checklistId }).toString();
    m_server.database.exec(u"DELETE FROM checklists WHERE id = ?"_s, { checklistId });
    m_server.activity.record(u"removeChecklistFromCard"_s, context.memberId, card.board.id, card.id,
        { { u"checklist"_s, QJsonObject { { u"id"_s, checklistId }, { u"name"_s, name } } },
            { u"card"_s, card.actionData() }, { u"board"_s, ActivityLog::boardData(card.board) } });
    // Listeners get a delete message carrying only the id, and then the card is republished.
    m_server.events.deleteModels(
        card.board.id, u"Checklist"_s, QJsonArray { QJsonObject { { u"id"_s, checklistId } } });
    CardAccess::publish(m_server, card.id);
    return ApiResponse::deleted();
}

ApiResponse ChecklistEndpoints::createCheckItem(RequestContext &context)
{
    const QString checklistId = context.id(u"checklist"_s, u"checklist"_s);
    const CardRecord card = cardOfChecklist(context, checklistId);
    // A name is required. Without pos, the item goes after the checklist's last item.
    const QString name = FieldValues::requiredText(u"name"_s, context.request.field(u"name"_s));
    const double pos = context.request.hasField(u"pos"_s)
        ? FieldValues::position(context.request.field(u"pos"_s), std::nullopt, std::nullopt)
        : nextItemPosition(checklistId);
    const QString itemId = Identifiers::newId();
    m_server.database.exec(u"INSERT INTO check_items (id, id_checklist, name, pos) VALUES (?, ?, ?, ?)"_s,
        { itemId, checklistId, name, pos });
    // Both the checklist and the card are republished.
    publishChecklist(card.board.id, checklistId);
    CardAccess::publish(m_server, card.id);
    return ApiResponse::json(ChecklistJson::item(m_server.database, itemId));
}

ApiResponse ChecklistEndpoints::updateCheckItem(RequestContext &context)
{
    QString checklistId;
    const CardRecord card = cardAndChecklist(context, &checklistId);
    const QString itemId = checkItemOf(context, checklistId);
    const ApiRequest &request = context.request;
    // This snapshot taken before any write lets the state change be detected further down.
    const QJsonObject before = ChecklistJson::item(m_server.database, itemId);
    QString targetChecklist = checklistId;
    // Moving an item is allowed only to a checklist of the same card; any other target is a
    // bad-request error. The source checklist is still the one named in the path and is
    // republished below, together with the target.
    if (request.hasField(u"idChecklist"_s)) {
        targetChecklist = request.field(u"idChecklist"_s);
        if (!Identifiers::isId(targetChecklist)
            || !m_server.database.exists(
                u"SELECT 1 FROM checklists WHERE id = ? AND id_card = ?"_s, { targetChecklist, card.id }))
            throw ApiError::badRequest(u"idChecklist must name a checklist of the card"_s);
        m_server.database.exec(
            u"UPDATE check_items SET id_checklist = ? WHERE id = ?"_s, { targetChecklist, itemId });
    }
    if (request.hasField(u"name"_s)) {
        m_server.database.exec(u"UPDATE check_items SET name = ? WHERE id = ?"_s,
            { FieldValues::requiredText(u"name"_s, request.field(u"name"_s)), itemId });
    }
    if (request.hasField(u"pos"_s)) {
        m_server.database.exec(u"UPDATE check_items SET pos = ? WHERE id = ?"_s,
            { FieldValues::position(request.field(u"pos"_s), std::nullopt, std::nullopt), itemId });
    }
    // Only "complete" and "incomplete" are accepted. The activity entry and the notifications are
    // written only when the new state differs from the snapshot, so sending the current state
    // again writes the column but logs nothing.
    if (request.hasField(u"state"_s)) {
        const QString state = FieldValues::preference(
            u"state"_s, request.field(u"state"_s), { u"complete"_s, u"incomplete"_s });
        m_server.database.exec(u"UPDATE check_items SET state = ? WHERE id = ?"_s, { state, itemId });
        if (state != before.value(u"state"_s).toString()) {
            const QJsonObject item = ChecklistJson::item(m_server.database, itemId);
            // The checklist name is read from the target checklist, since the item may have moved
            // in this same request.
            const QJsonObject checklist = ChecklistJson::one(m_server.database, targetChecklist);
            const QJsonObject data {
                { u"checkItem"_s,
                    QJsonObject {
                        { u"id"_s, itemId }, { u"name"_s, item.value(u"name"_s) }, { u"state"_s, state } } },
                { u"checklist"_s,
                    QJsonObject { { u"id"_s, targetChecklist }, { u"name"_s, checklist.value(u"name"_s) } } },
                { u"card"_s, card.actionData() },
                { u"board"_s, ActivityLog::boardData(card.board) },
            };
            m_server.activity.record(
                u"updateCheckItemStateOnCard"_s, context.memberId, card.board.id, card.id, data);
            // Each member on the card gets a notification built from the same data.
            for (const QString &member : CardAccess::memberIds(m_server, card.id))
                m_server.activity.notify(member, u"updateCheckItemStateOnCard"_s, context.memberId, data);
        }
    }
    // The source checklist is always republished. The target is also republished when the item
    // moved, and then the card.
    publishChecklist(card.board.id, checklistId);
    if (targetChecklist != checklistId)
        publishChecklist(card.board.id, targetChecklist);
    CardAccess::publish(m_server, card.id);
    return ApiResponse::json(ChecklistJson::item(m_server.database, itemId));
}

ApiResponse ChecklistEndpoints::deleteCheckItem(RequestContext &context)
{
    QString checklistId;
    const CardRecord card = cardAndChecklist(context, &checklistId);
    const QString itemId = checkItemOf(context, checklistId);
    // Deleting an item records no activity; the checklist and the card are republished.
    m_server.database.exec(u"DELETE FROM check_items WHERE id = ?"_s, { itemId });
    publishChecklist(card.board.id, checklistId);
    CardAccess::publish(m_server, card.id);
    return ApiResponse::deleted();
}

ApiResponse ChecklistEndpoints::convertToCard(RequestContext &context)
{
    QString checklistId;
    const CardRecord source = cardAndChecklist(context, &checklistId);
    const QString itemId = checkItemOf(context, checklistId);
    const ApiRequest &request = context.request;
    // The optional idChecklist and idCheckItem body fields are checked only to see that they match
    // the path; they never choose what is converted.
    if ((request.hasField(u"idChecklist"_s) && request.field(u"idChecklist"_s) != checklistId)
        || (request.hasField(u"idCheckItem"_s) && request.field(u"idCheckItem"_s) != itemId))
        throw ApiError::badRequest(u"idChecklist and idCheckItem must match the address"_s);
    Database &db = m_server.database;
    // The item's name is read before the item is deleted, and it becomes the new card's name.
    const QString name = db.scalar(u"SELECT name FROM check_items WHERE id = ?"_s, { itemId }).toString();
    // The new card goes after the open cards of the source card's list; closed cards are ignored
    // when finding the maximum.
    const QVariant last
        = db.scalar(u"SELECT max(pos) FROM cards WHERE id_list = ? AND closed = 0"_s, { source.idList });
    // Reserves the board's next short number by reading the counter and then incrementing it. For
    // example, a counter of 42 gives the card 42 and leaves 43.
    const qint64 number
        = db.scalar(u"SELECT next_id_short FROM boards WHERE id = ?"_s, { source.board.id }).toLongLong();
    db.exec(u"UPDATE boards SET next_id_short = next_id_short + 1 WHERE id = ?"_s, { source.board.id });
    const QString cardId = Identifiers::newId();
    db.exec(u"INSERT INTO cards (id, id_board, id_list, id_short, short_link, name, pos, created) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { cardId, source.board.id, source.idList, number, Identifiers::newShortLink(), name,
            last.isNull() ? 16384 : last.toDouble() + 16384, Identifiers::nowText() });
    // The item is removed only after the card row exists, so its name has already been copied.
    db.exec(u"DELETE FROM check_items WHERE id = ?"_s, { itemId });
    // The dereference relies on the card that was just inserted being loadable.
    const CardRecord created = *CardAccess::load(m_server, cardId);
    CardAccess::publish(m_server, cardId, true);
    publishChecklist(source.board.id, checklistId);
    CardAccess::publish(m_server, source.id);
    // The activity entry is filed under the new card and names the source card as cardSource. The
    // checklist's name is read at this point.
    m_server.activity.record(u"convertToCardFromCheckItem"_s, context.memberId, source.board.id, cardId,
        { { u"card"_s, created.actionData() },
            { u"cardSource"_s,
                QJsonObject {
                    { u"id"_s, source.id }, { u"name"_s, source.name }, { u"idShort"_s, source.idShort } } },
            { u"checklist"_s,
                QJsonObject { { u"id"_s, checklistId },
                    { u"name"_s,
                        db.scalar(u"SELECT name FROM checklists WHERE id = ?"_s, { checklistId })
                            .toString() } } },
            { u"list"_s, CardAccess::listData(m_server, source.idList) },
            { u"board"_s, ActivityLog::boardData(source.board) } });
    // The answer is the new card as seen by the caller.
    CardJson::Options options;
    options.viewer = context.memberId;
    return ApiResponse::json(CardJson::one(db, m_server.site, cardId, options));
}
