/*
 * Builds list JSON objects from the lists table, either one list by id or the lists of one board
 * filtered by closed state and cut down to the requested fields. Both queries select the same five
 * columns in the order fromQuery reads them.
 */
#include "ListJson.h"

#include "Database.h"
#include "QueryOptions.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

// Columns are read by position, so every SELECT feeding this must list id, name, closed, pos,
// id_board in that order.
QJsonObject fromQuery(const QSqlQuery &query)
{
    return { { u"id"_s, query.value(0).toString() }, { u"name"_s, query.value(1).toString() },
        { u"closed"_s, query.value(2).toBool() }, { u"pos"_s, query.value(3).toDouble() },
        { u"idBoard"_s, query.value(4).toString() } };
}

} // namespace

const QStringList &ListJson::fieldNames()
{
    static const QStringList names
        = { u"id"_s, u"name"_s, u"closed"_s, u"pos"_s, u"idBoard"_s, u"subscribed"_s };
    return names;
}

QJsonObject ListJson::one(Database &database, const QString &listId)
{
    QSqlQuery query
        = database.exec(u"SELECT id, name, closed, pos, id_board FROM lists WHERE id = ?"_s, { listId });
    // An unknown id gives an empty object, which callers can test with isEmpty.
    return query.next() ? fromQuery(query) : QJsonObject();
}

QJsonArray ListJson::ofBoard(
    Database &database, const QString &boardId, Filter filter, const FieldSelection &fields)
{
    // The filter goes in as its enum value (Open 0, Closed 1, All 2): All makes "? = 2" true and
    // ignores closed; otherwise closed must be 1 for Closed and 0 for Open. For example, Open
    // binds (0 = 2 OR closed = 0). Sorting by id after pos keeps lists with equal positions in a
    // fixed order.
    QSqlQuery query = database.exec(u"SELECT id, name, closed, pos, id_board FROM lists WHERE id_board = ? "
                                    "AND (? = 2 OR closed = ?) ORDER BY pos, id"_s,
        { boardId, int(filter), filter == Filter::Closed ? 1 : 0 });
    QJsonArray lists;
    while (query.next()) {
        QJsonObject list = fromQuery(query);
        // keys() returns its own list, so removing keys inside the loop does not disturb the
        // iteration.
        for (const QString &key : list.keys()) {
            if (!fields.includes(key))
                list.remove(key);
        }
        lists.append(list);
    }
    return lists;
}
