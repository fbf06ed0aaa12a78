/*
 * Builds checklist JSON from one joined query. Each checklist is left-joined to its items and
 * ordered by checklist position and then item position, and the flat rows are folded back into
 * nested objects. one and ofCard differ only in their WHERE condition. item reads a single
 * check-item row with the same column mapping.
 */
#include "ChecklistJson.h"

#include "Database.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

// Reads five consecutive columns starting at c. The same mapping therefore serves the joined
// query, whose items start at column 5, and the single-item query, which starts at column 0.
QJsonObject itemFromQuery(const QSqlQuery &query, int c)
{
    return { { u"id"_s, query.value(c).toString() }, { u"name"_s, query.value(c + 1).toString() },
        { u"pos"_s, query.value(c + 2).toDouble() }, { u"state"_s, query.value(c + 3).toString() },
        { u"idChecklist"_s, query.value(c + 4).toString() } };
}

// Checklists matching the condition over "checklists cl", each with its complete items.
QJsonArray select(Database &database, const QString &condition, const QVariantList &values)
{
    // The condition text is joined into the SQL, and only the values are bound. Both callers in
    // this file pass fixed conditions.
    QSqlQuery query = database.exec(u"SELECT cl.id, cl.name, cl.pos, cl.id_card, c.id_board, ci.id, ci.name, "
                                    u"ci.pos, ci.state, ci.id_checklist "
                                    "FROM checklists cl JOIN cards c ON c.id = cl.id_card LEFT JOIN "
                                    "check_items ci ON ci.id_checklist = cl.id "
                                    "WHERE "_s
            + condition + u" ORDER BY cl.pos, cl.id, ci.pos, ci.id"_s,
        values);
    QJsonArray checklists;
    QJsonObject current;
    QJsonArray items;
    // Appends the checklist in progress with its collected items and resets both. It does nothing
    // when no checklist has begun, so a query with no rows yields an empty array.
    const auto flush = [&] {
        if (current.isEmpty())
            return;
        current.insert(u"checkItems"_s, items);
        checklists.append(current);
        current = {};
        items = {};
    };
    while (query.next()) {
        const QString id = query.value(0).toString();
        // Rows arrive grouped by checklist because of the ORDER BY, so a changed id starts a new
        // object. For example, the rows (A,i1), (A,i2), (B,null) give A with two items and B with
        // none.
        if (current.value(u"id"_s).toString() != id) {
            flush();
            current = { { u"id"_s, id }, { u"name"_s, query.value(1).toString() },
                { u"pos"_s, query.value(2).toDouble() }, { u"idCard"_s, query.value(3).toString() },
                { u"idBoard"_s, query.value(4).toString() } };
        }
        // The left join fills the item columns with NULL for a checklist without items, so no item
        // is added for that row.
        if (!query.value(5).isNull())
            items.append(itemFromQuery(query, 5));
    }
    flush();
    return checklists;
}

} // namespace

QJsonObject ChecklistJson::one(Database &database, const QString &checklistId)
{
    // A checklist that is not found gives an empty object rather than an error.
    const QJsonArray found = select(database, u"cl.id = ?"_s, { checklistId });
    return found.isEmpty() ? QJsonObject() : found.first().toObject();
}

QJsonArray ChecklistJson::ofCard(Database &database, const QString &cardId)
{
    return select(database, u"cl.id_card = ?"_s, { cardId });
}

QJsonObject ChecklistJson::item(Database &database, const QString &checkItemId)
{
    QSqlQuery query = database.exec(
        u"SELECT id, name, pos, state, id_checklist FROM check_items WHERE id = ?"_s, { checkItemId });
    return query.next() ? itemFromQuery(query, 0) : QJsonObject();
}
