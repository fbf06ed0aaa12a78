/*
 * Serves the card routes: read, update, delete, listing activity and adding a comment. Each
 * handler first resolves the :card parameter through CardAccess, which also checks read or edit
 * rights. updateCard writes each field it is given, keeps the old values of the fields that really
 * changed, then records one updateCard action per change and notifies card members. Updates and
 * comments end by publishing the card's new state on its board's channel, while a delete sends
 * only a deletion with the id.
 */
#include "CardEndpoints.h"

#include "ActionJson.h"
#include "ApiError.h"
#include "CardAccess.h"
#include "CardDetails.h"
#include "CardJson.h"
#include "FieldValues.h"
#include "Identifiers.h"
#include "Router.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

void CardEndpoints::registerRoutes(Router &router)
{
    using Method = ApiRequest::Method;
    router.add(Method::Get, u"/1/cards/:card"_s, [this](RequestContext &c) { return getCard(c); });
    router.add(Method::Put, u"/1/cards/:card"_s, [this](RequestContext &c) { return updateCard(c); });
    router.add(Method::Delete, u"/1/cards/:card"_s, [this](RequestContext &c) { return deleteCard(c); });
    router.add(
        Method::Get, u"/1/cards/:card/actions"_s, [this](RequestContext &c) { return cardActions(c); });
    router.add(Method::Post, u"/1/cards/:card/actions/comments"_s,
        [this](RequestContext &c) { return addComment(c); });
}

ApiResponse CardEndpoints::getCard(RequestContext &context)
{
    // The parameter may be an id or a short link; card.id passes the resolved id on to the
    // builder.
    const CardRecord card = CardAccess::readable(m_server, context.memberId, context.params.value(u"card"_s));
    return ApiResponse::json(CardDetails::build(m_server, context.request, card.id, context.memberId));
}

ApiResponse CardEndpoints::updateCard(RequestContext &context)
{
    const ApiRequest &request = context.request;
    Database &db = m_server.database;
    const CardRecord card = CardAccess::editable(m_server, context.memberId, context.params.value(u"card"_s));
    // The current row is read before any write so that changes can hold the old values. editable()
    // has just found the card, so next() lands on its row.
    QSqlQuery currentRow
        = db.exec(u"SELECT name, description, closed, due, id_list FROM cards WHERE id = ?"_s, { card.id });
    currentRow.next();
    const QString oldName = currentRow.value(0).toString();
    const QString oldDesc = currentRow.value(1).toString();
    const bool oldClosed = currentRow.value(2).toBool();
    const QString oldDue = currentRow.value(3).toString();
    const QString oldList = currentRow.value(4).toString();

    // A field sent with its current value is still written but gets no key here, so it produces no
    // action or notification.
    QJsonObject changes; // field -> old value, for the activity
    if (request.hasField(u"name"_s)) {
        const QString name = FieldValues::requiredText(u"name"_s, request.field(u"name"_s));
        db.exec(u"UPDATE cards SET name = ? WHERE id = ?"_s, { name, card.id });
        if (name != oldName)
            changes.insert(u"name"_s, oldName);
    }
    if (request.hasField(u"desc"_s)) {
        const QString desc = FieldValues::optionalText(u"desc"_s, request.field(u"desc"_s));
        db.exec(u"UPDATE cards SET description = ? WHERE id = ?"_s, { desc, card.id });
        if (desc != oldDesc)
            changes.insert(u"desc"_s, oldDesc);
    }
    if (request.hasField(u"closed"_s)) {
        const bool closed = FieldValues::boolean(u"closed"_s, request.field(u"closed"_s));
        // closed is stored as 0 or 1.
        db.exec(u"UPDATE cards SET closed = ? WHERE id = ?"_s, { closed ? 1 : 0, card.id });
        if (closed != oldClosed)
            changes.insert(u"closed"_s, oldClosed);
    }
    if (request.hasField(u"due"_s)) {
        const auto due = FieldValues::optionalDate(u"due"_s, request.field(u"due"_s));
        // A missing date writes NULL and compares an empty text against oldDue. A date counts as
        // unchanged only when dateText produces exactly the stored string.
        const QString text = due ? Identifiers::dateText(*due) : QString();
        db.exec(u"UPDATE cards SET due = ? WHERE id = ?"_s, { due ? QVariant(text) : QVariant(), card.id });
        if (text != oldDue)
            changes.insert(u"due"_s, oldDue.isEmpty() ? QJsonValue() : QJsonValue(oldDue));
    }
    if (request.hasField(u"idList"_s)) {
        const QString listId = request.field(u"idList"_s);
        // The list must belong to the card's own board, so a move to another board's list is
        // refused with a bad request.
        if (!Identifiers::isId(listId)
            || !db.exists(u"SELECT 1 FROM lists WHERE id = ? AND id_board = ?"_s, { listId, card.board.id }))
            throw ApiError::badRequest(u"idList must name a list of the card's board"_s);
        db.exec(u"UPDATE cards SET id_list = ? WHERE id = ?"_s, { listId, card.id });
        if (listId != oldList)
            changes.insert(u"idList"_s, oldList);
    }
    if (request.hasField(u"pos"_s)) {
        // Position is written but never entered in changes, so reordering records no action and
        // notifies no one.
        const double pos = FieldValues::position(request.field(u"pos"_s), std::nullopt, std::nullopt);
        db.exec(u"UPDATE cards SET pos = ? WHERE id = ?"_s, { pos, card.id });
    }
    if (request.hasField(u"idAttachmentCover"_s)) {
        const QString cover = request.field(u"idAttachmentCover"_s);
        // An empty value clears the cover, stored as NULL. Any other value must name an attachment
        // of this same card.
        if (!cover.isEmpty()
            && (!Identifiers::isId(cover)
                || !db.exists(
                    u"SELECT 1 FROM attachments WHERE id = ? AND id_card = ?"_s, { cover, card.id })))
            throw ApiError::badRequest(u"idAttachmentCover must name an attachment of the card"_s);
        db.exec(u"UPDATE cards SET id_attachment_cover = ? WHERE id = ?"_s,
            { cover.isEmpty() ? QVariant() : QVariant(cover), card.id });
    }

    // The card is reloaded after the writes so that the action data carries its new name and list.
    const CardRecord updated = *CardAccess::load(m_server, card.id);
    QJsonObject cardData = updated.actionData();
    const QJsonObject boardData = ActivityLog::boardData(card.board);
    const QStringList cardMembers = CardAccess::memberIds(m_server, card.id);
    // Each changed field gives its own action. For example, a PUT that changes name and idList
    // records two updateCard actions, each holding only its own key under "old".
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        QJsonObject data { { u"board"_s, boardData },
            { u"old"_s, QJsonObject { { it.key(), it.value() } } } };
        QJsonObject actionCard = cardData;
        // A move records the lists before and after it, while other changes record only the card's
        // current list.
        if (it.key() == u"idList"_s) {
            data.insert(u"listBefore"_s, CardAccess::listData(m_server, oldList));
            data.insert(u"listAfter"_s, CardAccess::listData(m_server, updated.idList));
            actionCard.insert(u"idList"_s, updated.idList);
        } else {
            data.insert(u"list"_s, CardAccess::listData(m_server, updated.idList));
        }
        // changes holds the old closed value, so the card part gets its negation, the new value;
        // for example, old false gives closed true.
        if (it.key() == u"closed"_s)
            actionCard.insert(u"closed"_s, !it.value().toBool());
        if (it.key() == u"due"_s) {
            // Due is read again from the row so the action shows the stored text, or null once it
            // has been cleared.
            const QString due = db.scalar(u"SELECT due FROM cards WHERE id = ?"_s, { card.id }).toString();
            actionCard.insert(u"due"_s, due.isEmpty() ? QJsonValue() : QJsonValue(due));
        }
        data.insert(u"card"_s, actionCard);
        m_server.activity.record(u"updateCard"_s, context.memberId, card.board.id, card.id, data);
        // Renames and description edits are recorded as actions but are not sent to card members
        // as changeCard notifications.
        if (it.key() != u"name"_s && it.key() != u"desc"_s) {
            for (const QString &member : cardMembers)
                m_server.activity.notify(member, u"changeCard"_s, context.memberId, data);
        }
    }
    CardAccess::publish(m_server, card.id, true);
    // The response is built with the caller as viewer, so it carries the viewer badge keys that
    // the published copy leaves out.
    CardJson::Options options;
    options.viewer = context.memberId;
    return ApiResponse::json(CardJson::one(db, m_server.site, card.id, options));
}

ApiResponse CardEndpoints::deleteCard(RequestContext &context)
{
    const CardRecord card = CardAccess::editable(m_server, context.memberId, context.params.value(u"card"_s));
    // Keys are read before the card row is deleted, because this query finds them through id_card.
    // The UNION covers attachment files and their preview files in one list and drops duplicate
    // keys.
    QSqlQuery files = m_server.database.exec(
        u"SELECT a.file_key FROM attachments a WHERE a.id_card = ? AND a.file_key IS NOT NULL UNION "
        "SELECT p.file_key FROM attachment_previews p JOIN attachments a ON a.id = p.id_attachment WHERE a.id_card = ?"_s,
        { card.id, card.id });
    QStringList keys;
    while (files.next())
        keys.append(files.value(0).toString());
    m_server.database.exec(u"DELETE FROM cards WHERE id = ?"_s, { card.id });
    // Stored files are removed only after the DELETE statement has run.
    for (const QString &key : std::as_const(keys))
        m_server.files.remove(key);
    m_server.events.deleteModels(
        card.board.id, u"Card"_s, QJsonArray { QJsonObject { { u"id"_s, card.id } } });
    return ApiResponse::deleted();
}

ApiResponse CardEndpoints::cardActions(RequestContext &context)
{
    // Read rights are enough to list a card's actions.
    const CardRecord card = CardAccess::readable(m_server, context.memberId, context.params.value(u"card"_s));
    return ApiResponse::json(
        ActionJson::forRequest(m_server.database, context.request, u"a.id_card"_s, card.id));
}

ApiResponse CardEndpoints::addComment(RequestContext &context)
{
    // Commenting needs read rights plus a separate comment check on the board, not edit rights.
    const CardRecord card = CardAccess::readable(m_server, context.memberId, context.params.value(u"card"_s));
    m_server.permissions.requireComment(context.memberId, card.board);
    const QString text = FieldValues::requiredText(u"text"_s, context.request.field(u"text"_s));
    const QJsonObject data { { u"text"_s, text }, { u"card"_s, card.actionData() },
        { u"board"_s, ActivityLog::boardData(card.board) },
        { u"list"_s, CardAccess::listData(m_server, card.idList) } };
    const QJsonObject action
        = m_server.activity.record(u"commentCard"_s, context.memberId, card.board.id, card.id, data);

    QStringList notified;
    // An @ followed by three or more lowercase letters, digits or underscores; for example,
    // "@bob_1 hi" captures "bob_1". An uppercase letter ends the name.
    static const QRegularExpression mention(u"@([a-z0-9_]{3,})"_s);
    auto mentions = mention.globalMatch(text);
    while (mentions.hasNext()) {
        const QString username = mentions.next().captured(1);
        // Only members of this board whose membership is not deactivated are matched by username.
        // A name that matches no such member is skipped.
        const QVariant member = m_server.database.scalar(
            u"SELECT m.id FROM members m JOIN board_memberships bm ON bm.id_member = m.id "
            "WHERE m.username = ? AND bm.id_board = ? AND bm.deactivated = 0"_s,
            { username, card.board.id });
        // notified stops repeats, so a member mentioned twice gets one mentionedOnCard.
        if (member.isValid() && !notified.contains(member.toString())) {
            notified.append(member.toString());
            m_server.activity.notify(member.toString(), u"mentionedOnCard"_s, context.memberId, data);
        }
    }
    // A card member who was already mentioned gets only the mention and not a commentCard
    // notification as well.
    for (const QString &member : CardAccess::memberIds(m_server, card.id)) {
        if (!notified.contains(member))
            m_server.activity.notify(member, u"commentCard"_s, context.memberId, data);
    }
    CardAccess::publish(m_server, card.id);
    // The response is the recorded comment action, not the card.
    return ApiResponse::json(action);
}
