/*
 * Turns rows of the actions and notifications tables into the client's JSON entries. The query
 * methods build SQL with positional ? placeholders and append bound values in the same order as
 * the placeholders. Each result row is read into a Row, and render looks up every referenced
 * member in one MemberJson::many call before building the objects. Results are newest first by
 * date, then rowid, so entries with the same date keep a stable order. one, notification and build
 * reuse the same rendering for a single entry.
 */
#include "ActionJson.h"

#include "ActionTypes.h"
#include "ApiRequest.h"
#include "Database.h"
#include "Identifiers.h"
#include "MemberJson.h"
#include "QueryOptions.h"

#include <QJsonDocument>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

// One stored entry before rendering. unread is set only for notifications, so only those get an
// "unread" key.
struct Row {
    QString id, type, date, creator;
    QJsonObject data;
    std::optional<bool> unread;
};

QJsonArray render(Database &database, const QList<Row> &rows)
{
    // Collects the creator and the members named in data, each once, so a single lookup serves all
    // rows; empty ids are skipped.
    QStringList memberIds;
    for (const Row &row : rows) {
        for (const QString &id : { row.creator, row.data.value(u"idMember"_s).toString(),
                 row.data.value(u"idMemberAdded"_s).toString() }) {
            if (!id.isEmpty() && !memberIds.contains(id))
                memberIds.append(id);
        }
    }
    const auto members = MemberJson::many(database, memberIds);
    QJsonArray result;
    for (const Row &row : rows) {
        // idMemberCreator is JSON null rather than an empty string when the row has no creator.
        QJsonObject action { { u"id"_s, row.id }, { u"type"_s, row.type }, { u"date"_s, row.date },
            { u"data"_s, row.data },
            { u"idMemberCreator"_s, row.creator.isEmpty() ? QJsonValue() : QJsonValue(row.creator) } };
        // Member objects are added only for ids the lookup returned, so an id it did not return
        // leaves the key out.
        if (members.contains(row.creator))
            action.insert(u"memberCreator"_s, members.value(row.creator));
        const QString member = row.data.value(u"idMember"_s).toString();
        if (members.contains(member))
            action.insert(u"member"_s, members.value(member));
        const QString added = row.data.value(u"idMemberAdded"_s).toString();
        if (members.contains(added))
            action.insert(u"memberAdded"_s, members.value(added));
        if (row.unread)
            action.insert(u"unread"_s, *row.unread);
        result.append(action);
    }
    return result;
}

QJsonObject parseData(const QVariant &text)
{
    // Text that is not a JSON object yields an empty object, so a malformed data column renders as
    // {}.
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

} // namespace

QString ActionJson::typeCondition(const QStringList &types, QVariantList &values)
{
    // An empty list yields the condition "0", which is false, so the query returns no rows.
    if (types.isEmpty())
        return u"0"_s;
    QString plain;
    QString detailed;
    QVariantList plainValues;
    QVariantList detailedValues;
    for (const QString &type : types) {
        // Types with a colon are sub-types matched against type_detail, the rest against type. For
        // example, createCard and updateCard:idList give a.type IN (?) OR a.type_detail IN (?).
        if (type.contains(u':')) {
            detailed += detailed.isEmpty() ? u"?"_s : u",?"_s;
            detailedValues.append(type);
        } else {
            plain += plain.isEmpty() ? u"?"_s : u",?"_s;
            plainValues.append(type);
        }
    }
    // Plain values are bound before detailed ones to match the order of the two IN lists. Both go
    // after whatever the caller already put in values, so the returned text must follow the
    // caller's own placeholders.
    values += plainValues;
    values += detailedValues;
    // An empty group becomes IN (NULL), which matches no row, so the other group alone decides.
    return u"(a.type IN ("_s + (plain.isEmpty() ? u"NULL"_s : plain) + u") OR a.type_detail IN ("_s
        + (detailed.isEmpty() ? u"NULL"_s : detailed) + u"))"_s;
}

QJsonArray ActionJson::select(Database &database, const QString &condition, const QVariantList &values,
    const std::optional<QDateTime> &before, int limit)
{
    // A copy, so the before date and the limit can follow the condition's values in placeholder
    // order.
    QVariantList bound = values;
    QString sql
        = u"SELECT a.id, a.type, a.date, a.id_member_creator, a.data FROM actions a WHERE "_s + condition;
    if (before) {
        sql += u" AND a.date < ?"_s;
        bound.append(Identifiers::dateText(*before));
    }
    // rowid breaks ties between actions of the same date, so paging order is stable.
    sql += u" ORDER BY a.date DESC, a.rowid DESC LIMIT ?"_s;
    bound.append(limit);
    QSqlQuery query = database.exec(sql, bound);
    QList<Row> rows;
    while (query.next()) {
        rows.append({ query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString(), parseData(query.value(4)), std::nullopt });
    }
    return render(database, rows);
}

QJsonArray ActionJson::forRequest(
    Database &database, const ApiRequest &request, const QString &ownerColumn, const QString &ownerId)
{
    // The owner id is bound first because "ownerColumn = ?" comes before the type condition's
    // placeholders.
    QVariantList values { ownerId };
    const QStringList types = request.hasQuery(QStringLiteral("filter"))
        ? QueryOptions::actionTypes(request, QStringLiteral("filter"))
        : ActionTypes::all();
    const QString condition = ownerColumn + QStringLiteral(" = ? AND ") + typeCondition(types, values);
    // Passes 50 as the default limit and 1000 as the cap for the request's "limit".
    return select(database, condition, values, QueryOptions::beforeDate(request),
        QueryOptions::limit(request, QStringLiteral("limit"), 50, 1000));
}

QJsonObject ActionJson::one(Database &database, const QString &actionId)
{
    const QJsonArray found = select(database, u"a.id = ?"_s, { actionId }, std::nullopt, 1);
    // An empty object when no action has this id.
    return found.isEmpty() ? QJsonObject() : found.first().toObject();
}

QJsonArray ActionJson::notifications(
    Database &database, const QString &memberId, const QStringList &types, const QString &beforeId, int limit)
{
    QVariantList values { memberId };
    QString sql = u"SELECT a.id, a.type, a.date, a.id_member_creator, a.data, a.unread FROM notifications a "
                  "WHERE a.id_member = ? AND a.type IN ("_s;
    // One placeholder per type; with no types the list becomes IN (NULL) and nothing matches.
    for (qsizetype i = 0; i < types.size(); ++i) {
        sql += i == 0 ? u"?"_s : u",?"_s;
        values.append(types.at(i));
    }
    if (types.isEmpty())
        sql += u"NULL"_s;
    sql += u")"_s;
    if (!beforeId.isEmpty()) {
        // Row-value comparison pages strictly after the given notification in date-then-rowid
        // order. The subquery only finds that notification among the member's own, and beforeId
        // and memberId are bound in that order.
        sql += u" AND (a.date, a.rowid) < (SELECT date, rowid FROM notifications WHERE id = ? AND id_member = ?)"_s;
        values += { beforeId, memberId };
    }
    sql += u" ORDER BY a.date DESC, a.rowid DESC LIMIT ?"_s;
    values.append(limit);
    QSqlQuery query = database.exec(sql, values);
    QList<Row> rows;
    while (query.next()) {
        rows.append({ query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
            query.value(3).toString(), parseData(query.value(4)), query.value(5).toBool() });
    }
    return render(database, rows);
}

QJsonObject ActionJson::notification(Database &database, const QString &notificationId)
{
    QSqlQuery query = database.exec(
        u"SELECT id, type, date, id_member_creator, data, unread FROM notifications WHERE id = ?"_s,
        { notificationId });
    // An empty object when no notification has this id.
    if (!query.next())
        return {};
    const Row row { query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
        query.value(3).toString(), parseData(query.value(4)), query.value(5).toBool() };
    // render returns one entry per row, so first() is the only entry.
    return render(database, { row }).first().toObject();
}

QJsonObject ActionJson::build(Database &database, const QString &id, const QString &type, const QString &date,
    const QString &creatorId, const QJsonObject &data)
{
    // The row is given no unread value, so the entry has no "unread" key.
    return render(database, { Row { id, type, date, creatorId, data, std::nullopt } }).first().toObject();
}
