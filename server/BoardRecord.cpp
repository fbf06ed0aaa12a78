/*
 * Maps rows of the boards table to BoardRecord values. columns() gives the select list and
 * fromQuery() reads it back by position from a starting column, so the two must change together.
 * load() combines them for one board by id, and other queries can put columns() after their own
 * columns and pass that offset.
 */
#include "BoardRecord.h"

#include "Database.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

const std::array<QString, 6> &BoardRecord::labelColors()
{
    // The six colors follow the order of the label_* columns in columns(), so index i here matches
    // labelNames[i].
    static const std::array<QString, 6> colors
        = { u"green"_s, u"yellow"_s, u"orange"_s, u"red"_s, u"purple"_s, u"blue"_s };
    return colors;
}

QString BoardRecord::columns()
{
    return u"b.id, b.name, b.description, b.closed, b.pinned, b.id_organization, b.permission_level, "
           "b.pref_comments, b.pref_voting, b.pref_invitations, b.pref_self_join, b.label_green, "
           "b.label_yellow, "
           "b.label_orange, b.label_red, b.label_purple, b.label_blue, b.short_link, b.ix_last_update"_s;
}

// c is the index of b.id in the query; for example, after six card columns c is 6 and
// ix_last_update is read from column 24.
BoardRecord BoardRecord::fromQuery(const QSqlQuery &query, int c)
{
    BoardRecord board;
    board.id = query.value(c + 0).toString();
    board.name = query.value(c + 1).toString();
    board.desc = query.value(c + 2).toString();
    board.closed = query.value(c + 3).toBool();
    board.pinned = query.value(c + 4).toBool();
    board.idOrganization = query.value(c + 5).toString();
    board.permissionLevel = query.value(c + 6).toString();
    board.prefComments = query.value(c + 7).toString();
    board.prefVoting = query.value(c + 8).toString();
    board.prefInvitations = query.value(c + 9).toString();
    board.selfJoin = query.value(c + 10).toBool();
    // Columns c+11 to c+16 are label_green through label_blue, the same order as labelColors().
    for (int i = 0; i < 6; ++i)
        board.labelNames[i] = query.value(c + 11 + i).toString();
    board.shortLink = query.value(c + 17).toString();
    board.ixLastUpdate = query.value(c + 18).toLongLong();
    return board;
}

std::optional<BoardRecord> BoardRecord::load(Database &database, const QString &id)
{
    QSqlQuery query = database.exec(u"SELECT "_s + columns() + u" FROM boards b WHERE b.id = ?"_s, { id });
    // No row means no board with that id, and the caller gets nullopt instead of an empty record.
    if (!query.next())
        return std::nullopt;
    return fromQuery(query);
}
