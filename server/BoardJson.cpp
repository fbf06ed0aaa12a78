/*
 * Builds board JSON: core gives the scalar fields, prefs and labelNames pruned to a field
 * selection, and full adds memberships, members, lists, cards and organization as its Options ask,
 * delegating to ListJson, CardJson, MemberJson and OrganizationJson. withMemberships is a fixed
 * shape with the default selection plus members and memberships. Members and memberships both
 * follow the membership table's rowid order.
 */
#include "BoardJson.h"

#include "Database.h"
#include "ListJson.h"
#include "MemberJson.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

const QStringList &BoardJson::fieldNames()
{
    // Names a board field selection may contain; core builds only some of them, memberships is
    // added by full, and subscribed, starred and dateLastActivity are not built in this file.
    static const QStringList names = { u"id"_s, u"name"_s, u"desc"_s, u"closed"_s, u"pinned"_s, u"url"_s,
        u"shortUrl"_s, u"shortLink"_s, u"prefs"_s, u"labelNames"_s, u"memberships"_s, u"idOrganization"_s,
        u"subscribed"_s, u"starred"_s, u"dateLastActivity"_s };
    return names;
}

QString BoardJson::boardUrl(const QString &site, const QString &shortLink)
{
    // A site S and shortLink abc give S/b/abc; url and shortUrl below both use this same value.
    return site + u"/b/"_s + shortLink;
}

QJsonObject BoardJson::core(const BoardRecord &board, const QString &site, const FieldSelection &fields)
{
    QJsonObject labelNames;
    // Pairs each of the first six label colors with the name at the same index, so both
    // BoardRecord::labelColors() and board.labelNames must hold at least six entries.
    for (int i = 0; i < 6; ++i)
        labelNames.insert(BoardRecord::labelColors()[i], board.labelNames[i]);
    QJsonObject json {
        { u"id"_s, board.id },
        { u"name"_s, board.name },
        { u"desc"_s, board.desc },
        { u"closed"_s, board.closed },
        { u"pinned"_s, board.pinned },
        { u"url"_s, boardUrl(site, board.shortLink) },
        { u"shortUrl"_s, boardUrl(site, board.shortLink) },
        { u"shortLink"_s, board.shortLink },
        { u"idOrganization"_s,
            board.idOrganization.isEmpty() ? QJsonValue() : QJsonValue(board.idOrganization) },
        { u"prefs"_s,
            QJsonObject { { u"permissionLevel"_s, board.permissionLevel },
                { u"comments"_s, board.prefComments }, { u"voting"_s, board.prefVoting },
                { u"invitations"_s, board.prefInvitations }, { u"selfJoin"_s, board.selfJoin } } },
        { u"labelNames"_s, labelNames },
    };
    // The object is built in full and then pruned; looping over the list returned by keys() lets
    // entries be removed from json while iterating.
    for (const QString &key : json.keys()) {
        if (!fields.includes(key))
            json.remove(key);
    }
    return json;
}

QJsonArray BoardJson::memberships(Database &database, const QString &boardId)
{
    // The raw membership rows, one object per row in insertion order, with deactivated read as a
    // boolean.
    QSqlQuery rows = database.exec(u"SELECT id, id_member, member_type, deactivated FROM board_memberships "
                                   "WHERE id_board = ? ORDER BY rowid"_s,
        { boardId });
    QJsonArray list;
    while (rows.next()) {
        list.append(QJsonObject { { u"id"_s, rows.value(0).toString() },
            { u"idMember"_s, rows.value(1).toString() }, { u"memberType"_s, rows.value(2).toString() },
            { u"deactivated"_s, rows.value(3).toBool() } });
    }
    return list;
}

QJsonArray BoardJson::members(Database &database, const QString &boardId, const FieldSelection &fields)
{
    QSqlQuery rows = database.exec(
        u"SELECT id_member FROM board_memberships WHERE id_board = ? ORDER BY rowid"_s, { boardId });
    QStringList ids;
    while (rows.next())
        ids.append(rows.value(0).toString());
    // Members are loaded in one batch and then emitted in membership order; an id with no member
    // row is skipped, so this array can be shorter than memberships.
    const auto found = MemberJson::many(database, ids);
    QJsonArray list;
    for (const QString &id : std::as_const(ids)) {
        if (found.contains(id))
            list.append(MemberJson::select(found.value(id), fields));
    }
    return list;
}

QJsonObject BoardJson::full(
    Database &database, const QString &site, const BoardRecord &board, const Options &options)
{
    QJsonObject json = core(board, site, options.fields);
    // memberships is chosen through the field list, while members, lists, cards and organization
    // are switched on by their own Options flags.
    if (options.fields.includes(u"memberships"_s))
        json.insert(u"memberships"_s, memberships(database, board.id));
    if (options.members)
        json.insert(u"members"_s, members(database, board.id, options.memberFields));
    if (options.lists != Lists::None) {
        const ListJson::Filter filter = options.lists == Lists::Open ? ListJson::Filter::Open
            : options.lists == Lists::Closed                         ? ListJson::Filter::Closed
                                                                     : ListJson::Filter::All;
        // Lists use a default FieldSelection whatever options.fields holds; only the open or
        // closed filter comes from Options.
        json.insert(u"lists"_s, ListJson::ofBoard(database, board.id, filter, FieldSelection {}));
    }
    if (options.cards != Cards::None) {
        // The SQL condition uses ? placeholders and values must grow in step with them; Visible
        // adds a subquery with a second placeholder, hence the board id appended twice.
        QString condition = u"c.id_board = ?"_s;
        QVariantList values { board.id };
        switch (options.cards) {
        case Cards::Visible: // open cards in open lists
            condition
                += u" AND c.closed = 0 AND c.id_list IN (SELECT id FROM lists WHERE id_board = ? AND closed = 0)"_s;
            values.append(board.id);
            break;
        case Cards::Open:
            condition += u" AND c.closed = 0"_s;
            break;
        case Cards::Closed:
            condition += u" AND c.closed = 1"_s;
            break;
        // Cards::All keeps only the board condition, so open and closed cards are both returned.
        default:
            break;
        }
        json.insert(u"cards"_s, CardJson::select(database, site, condition, values, options.cardOptions));
    }
    // Asking for the organization of a board that has none adds no organization key at all.
    if (options.organization && !board.idOrganization.isEmpty()) {
        json.insert(u"organization"_s,
            OrganizationJson::one(database, board.idOrganization, options.organizationFields,
                options.organizationMemberships, false));
    }
    return json;
}

QJsonObject BoardJson::withMemberships(Database &database, const QString &site, const BoardRecord &board)
{
    QJsonObject json = core(board, site, FieldSelection {});
    json.insert(u"memberships"_s, memberships(database, board.id));
    json.insert(u"members"_s, members(database, board.id, FieldSelection {}));
    return json;
}
