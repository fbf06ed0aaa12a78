/*
 * Serves two list routes: updating a list and creating a card in it. Each handler loads the list,
 * requires the member to read and edit its board, and applies the change with SQL. It then records
 * an activity, sends the changed models to the affected boards through m_server.events, and
 * answers with the JSON of the list or the new card. Cards take their short number from the
 * board's next_id_short counter, which is read and then incremented, both when a card is created
 * and when its list moves to another board.
 */
#include "ListEndpoints.h"

#include "ApiError.h"
#include "CardAccess.h"
#include "CardJson.h"
#include "FieldValues.h"
#include "Identifiers.h"
#include "ListJson.h"
#include "Router.h"

#include <QJsonArray>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

// The list row as loadList reads it; idBoard is the board before any move.
struct ListRecord {
    QString id;
    QString name;
    bool closed;
    double pos;
    QString idBoard;
};

ListRecord loadList(Database &database, const QString &listId)
{
    QSqlQuery query
        = database.exec(u"SELECT id, name, closed, pos, id_board FROM lists WHERE id = ?"_s, { listId });
    // A missing list throws not-found, so the handlers proceed only with an existing row.
    if (!query.next())
        throw ApiError::notFound(u"list"_s);
    return { query.value(0).toString(), query.value(1).toString(), query.value(2).toBool(),
        query.value(3).toDouble(), query.value(4).toString() };
}

} // namespace

void ListEndpoints::registerRoutes(Router &router)
{
    // The handlers capture this, so the endpoints must outlive the router's use of them.
    router.add(
        ApiRequest::Method::Put, u"/1/lists/:list"_s, [this](RequestContext &c) { return updateList(c); });
    router.add(ApiRequest::Method::Post, u"/1/lists/:list/cards"_s,
        [this](RequestContext &c) { return createCard(c); });
}

ApiResponse ListEndpoints::updateList(RequestContext &context)
{
    const ApiRequest &request = context.request;
    Database &db = m_server.database;
    const ListRecord list = loadList(db, context.id(u"list"_s, u"list"_s));
    const BoardRecord board = m_server.permissions.readableBoard(context.memberId, list.idBoard);
    m_server.permissions.requireEdit(context.memberId, board);
    // old collects the previous values of fields that really change. When it stays empty no
    // activity is recorded, though the update events are still sent.
    QJsonObject old;
    if (request.hasField(u"name"_s)) {
        const QString name = FieldValues::requiredText(u"name"_s, request.field(u"name"_s));
        if (name != list.name)
            old.insert(u"name"_s, list.name);
        // The name is written even when unchanged; only the activity depends on the comparison.
        db.exec(u"UPDATE lists SET name = ? WHERE id = ?"_s, { name, list.id });
    }
    if (request.hasField(u"closed"_s)) {
        const bool closed = FieldValues::boolean(u"closed"_s, request.field(u"closed"_s));
        if (closed != list.closed)
            old.insert(u"closed"_s, list.closed);
        db.exec(u"UPDATE lists SET closed = ? WHERE id = ?"_s, { closed ? 1 : 0, list.id });
    }
    if (request.hasField(u"pos"_s)) {
        // These are the bounds of the other lists on the board, excluding this one. min is NULL
        // when the list is alone, and then no bounds are passed.
        QSqlQuery bounds = db.exec(u"SELECT min(pos), max(pos) FROM lists WHERE id_board = ? AND id <> ?"_s,
            { list.idBoard, list.id });
        bounds.next();
        const bool others = !bounds.value(0).isNull();
        const double pos = FieldValues::position(request.field(u"pos"_s),
            others ? std::optional(bounds.value(0).toDouble()) : std::nullopt,
            others ? std::optional(bounds.value(1).toDouble()) : std::nullopt);
        db.exec(u"UPDATE lists SET pos = ? WHERE id = ?"_s, { pos, list.id });
    }
    QString targetBoard = list.idBoard;
    // Only a different board starts a move, and the new id's format is checked before any
    // permission lookup.
    if (request.hasField(u"idBoard"_s) && request.field(u"idBoard"_s) != list.idBoard) {
        targetBoard = request.field(u"idBoard"_s);
        if (!Identifiers::isId(targetBoard))
            throw ApiError::badRequest(u"invalid value for idBoard"_s);
        const BoardRecord target = m_server.permissions.readableBoard(context.memberId, targetBoard);
        m_server.permissions.requireEdit(context.memberId, target);
        // Cards keep their numbers unique within their board.
        QSqlQuery cards = db.exec(u"SELECT id FROM cards WHERE id_list = ? ORDER BY id_short"_s, { list.id });
        // Cards are renumbered in their old order from the target board's counter. With
        // next_id_short at 7, cards numbered 1, 2 and 5 become 7, 8 and 9, and the counter ends at
        // 10.
        while (cards.next()) {
            const qint64 number
                = db.scalar(u"SELECT next_id_short FROM boards WHERE id = ?"_s, { targetBoard }).toLongLong();
            db.exec(u"UPDATE boards SET next_id_short = next_id_short + 1 WHERE id = ?"_s, { targetBoard });
            db.exec(u"UPDATE cards SET id_board = ?, id_short = ? WHERE id = ?"_s,
                { targetBoard, number, cards.value(0).toString() });
        }
        // The list moves only after its cards, which keep their id_list.
        db.exec(u"UPDATE lists SET id_board = ? WHERE id = ?"_s, { targetBoard, list.id });
        old.insert(u"idBoard"_s, list.idBoard);
    }
    // The list is read after every change, so the answer and the events show the final state.
    const QJsonObject json = ListJson::one(db, list.id);
    if (!old.isEmpty()) {
        // The activity goes to the list's original board.
        m_server.activity.record(u"updateList"_s, context.memberId, list.idBoard, QString(),
            { { u"board"_s, ActivityLog::boardData(board) },
                { u"list"_s, QJsonObject { { u"id"_s, list.id }, { u"name"_s, json.value(u"name"_s) } } },
                { u"old"_s, old } });
    }
    m_server.events.updateModels(list.idBoard, u"List"_s, QJsonArray { json });
    // After a move, both boards receive the list and its cards, with attachments.
    if (targetBoard != list.idBoard) {
        m_server.events.updateModels(targetBoard, u"List"_s, QJsonArray { json });
        CardJson::Options options;
        options.withAttachments = true;
        const QJsonArray cards
            = CardJson::select(db, m_server.site, u"c.id_list = ?"_s, { list.id }, options);
        m_server.events.updateModels(list.idBoard, u"Card"_s, cards);
        m_server.events.updateModels(targetBoard, u"Card"_s, cards);
    }
    return ApiResponse::json(json);
}

ApiResponse ListEndpoints::createCard(RequestContext &context)
{
    const ApiRequest &request = context.request;
    Database &db = m_server.database;
    const ListRecord list = loadList(db, context.id(u"list"_s, u"list"_s));
    const BoardRecord board = m_server.permissions.readableBoard(context.memberId, list.idBoard);
    m_server.permissions.requireEdit(context.memberId, board);
    const QString name = FieldValues::requiredText(u"name"_s, request.field(u"name"_s));
    const QString desc = FieldValues::optionalText(u"desc"_s, request.field(u"desc"_s));
    const auto due = FieldValues::optionalDate(u"due"_s, request.field(u"due"_s));
    QSqlQuery bounds
        = db.exec(u"SELECT min(pos), max(pos) FROM cards WHERE id_list = ? AND closed = 0"_s, { list.id });
    bounds.next();
    const bool hasCards = !bounds.value(0).isNull();
    const double pos = FieldValues::position(request.field(u"pos"_s),
        hasCards ? std::optional(bounds.value(0).toDouble()) : std::nullopt,
        hasCards ? std::optional(bounds.value(1).toDouble()) : std::nullopt);
    // Reading and then incrementing the board counter gives the card the next short number.
    const qint64 number
        = db.scalar(u"SELECT next_id_short FROM boards WHERE id = ?"_s, { board.id }).toLongLong();
    db.exec(u"UPDATE boards SET next_id_short = next_id_short + 1 WHERE id = ?"_s, { board.id });
    const QString cardId = Identifiers::newId();
    // A due date is stored as wire-format text, or as NULL when absent.
    db.exec(u"INSERT INTO cards (id, id_board, id_list, id_short, short_link, name, description, due, pos, "
            u"created) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { cardId, board.id, list.id, number, Identifiers::newShortLink(), name, desc,
            due ? QVariant(Identifiers::dateText(*due)) : QVariant(), pos, Identifiers::nowText() });
    // The card was just inserted, so the result of load is dereferenced without a check.
    const CardRecord card = *CardAccess::load(m_server, cardId);
    CardAccess::publish(m_server, cardId, true);
    m_server.activity.record(u"createCard"_s, context.memberId, board.id, cardId,
        { { u"board"_s, ActivityLog::boardData(board) },
            { u"list"_s, QJsonObject { { u"id"_s, list.id }, { u"name"_s, list.name } } },
            { u"card"_s, card.actionData() } });
    CardJson::Options options;
    options.viewer = context.memberId;
    // The answer is built with the requesting member as viewer.
    return ApiResponse::json(CardJson::one(db, m_server.site, cardId, options));
}
