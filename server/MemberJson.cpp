/*
 * Turns member rows into JSON. one and many share the column list and fromQuery; one can include
 * the e-mail, many never does, and select cuts an object down to a field selection.
 */
#include "MemberJson.h"

#include "Database.h"
#include "QueryOptions.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

// Column order must match the indexes fromQuery reads, with email last at index 7.
const QString memberColumns = u"id, username, full_name, initials, avatar_hash, member_type, bio, email"_s;

QJsonObject fromQuery(const QSqlQuery &query, bool withEmail)
{
    QJsonObject member {
        { u"id"_s, query.value(0).toString() },
        { u"username"_s, query.value(1).toString() },
        { u"fullName"_s, query.value(2).toString() },
        { u"initials"_s, query.value(3).toString() },
        { u"avatarHash"_s, query.value(4).isNull() ? QJsonValue() : QJsonValue(query.value(4).toString()) },
        { u"memberType"_s, query.value(5).toString() },
        { u"bio"_s, query.value(6).toString() },
    };
    // The e-mail is added only on request; a NULL e-mail becomes null.
    if (withEmail)
        member.insert(
            u"email"_s, query.value(7).isNull() ? QJsonValue() : QJsonValue(query.value(7).toString()));
    return member;
}

} // namespace

const QStringList &MemberJson::fieldNames()
{
    static const QStringList names = { u"id"_s, u"username"_s, u"fullName"_s, u"initials"_s, u"avatarHash"_s,
        u"memberType"_s, u"bio"_s, u"email"_s, u"url"_s, u"status"_s };
    return names;
}

QJsonObject MemberJson::one(Database &database, const QString &memberId, bool withEmail)
{
    QSqlQuery query
        = database.exec(u"SELECT "_s + memberColumns + u" FROM members WHERE id = ?"_s, { memberId });
    return query.next() ? fromQuery(query, withEmail) : QJsonObject();
}

QHash<QString, QJsonObject> MemberJson::many(Database &database, const QStringList &memberIds)
{
    QHash<QString, QJsonObject> members;
    // An empty id list returns at once, which also avoids sending "IN ()" to the database.
    if (memberIds.isEmpty())
        return members;
    QString placeholders;
    QVariantList values;
    // One placeholder per id: three ids give "?,?,?". Ids with no row are simply absent from the
    // returned hash.
    for (const QString &id : memberIds) {
        placeholders += placeholders.isEmpty() ? u"?"_s : u",?"_s;
        values.append(id);
    }
    QSqlQuery query = database.exec(
        u"SELECT "_s + memberColumns + u" FROM members WHERE id IN ("_s + placeholders + u")"_s, values);
    while (query.next()) {
        QJsonObject member = fromQuery(query, false);
        members.insert(member.value(u"id"_s).toString(), member);
    }
    return members;
}

QJsonObject MemberJson::select(const QJsonObject &member, const FieldSelection &fields)
{
    // With all fields selected the object is returned unchanged.
    if (fields.all)
        return member;
    QJsonObject selected;
    for (auto it = member.constBegin(); it != member.constEnd(); ++it) {
        if (fields.includes(it.key()))
            selected.insert(it.key(), it.value());
    }
    return selected;
}
