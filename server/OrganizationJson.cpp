/*
 * Builds the JSON for one organization from its organizations row, trimmed to the caller's field
 * selection, and on request adds its memberships (all or admins only) and the member objects of
 * everyone in it. fieldNames lists the names a field selection may use. one reads the row first
 * and drops the keys that were not selected. It then appends memberships and members after that
 * filtering, so the filter never removes them. An unknown id gives an empty object.
 */
#include "OrganizationJson.h"

#include "Database.h"
#include "MemberJson.h"
#include "QueryOptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

const QStringList &OrganizationJson::fieldNames()
{
    static const QStringList names = { u"id"_s, u"name"_s, u"displayName"_s, u"prefs"_s, u"logoHash"_s,
        u"premiumFeatures"_s, u"memberships"_s, u"desc"_s, u"url"_s };
    return names;
}

QJsonObject OrganizationJson::one(Database &database, const QString &organizationId,
    const FieldSelection &fields, Memberships memberships, bool withMembers)
{
    QSqlQuery query
        = database.exec(u"SELECT id, name, display_name, logo_hash, permission_level, "
                        u"external_members_disabled, restrict_private, "
                        "restrict_org, restrict_public, premium_features FROM organizations WHERE id = ?"_s,
            { organizationId });
    // With no row for the id, the result is an empty object and no membership or member query
    // runs.
    if (!query.next())
        return {};
    QJsonObject organization {
        { u"id"_s, query.value(0).toString() },
        { u"name"_s, query.value(1).toString() },
        { u"displayName"_s, query.value(2).toString() },
        { u"logoHash"_s, query.value(3).isNull() ? QJsonValue() : QJsonValue(query.value(3).toString()) },
        { u"prefs"_s,
            QJsonObject {
                { u"permissionLevel"_s, query.value(4).toString() },
                { u"externalMembersDisabled"_s, query.value(5).toBool() },
                { u"boardVisibilityRestrict"_s,
                    QJsonObject { { u"private"_s, query.value(6).toString() },
                        { u"org"_s, query.value(7).toString() },
                        { u"public"_s, query.value(8).toString() } } },
            } },
        { u"premiumFeatures"_s, QJsonDocument::fromJson(query.value(9).toString().toUtf8()).array() },
    };
    // keys() returns a copied list, so removing keys from the object does not disturb this loop.
    for (const QString &key : organization.keys()) {
        if (!fields.includes(key))
            organization.remove(key);
    }
    if (memberships != Memberships::None && fields.includes(u"memberships"_s)) {
        // The second parameter switches the admin filter. Admins binds 1, so only 'admin' rows
        // match. All binds 0, so the "? = 0" test passes every row. Deactivated memberships are
        // listed too, marked by their deactivated flag.
        QSqlQuery rows = database.exec(u"SELECT id, id_member, member_type, deactivated FROM "
                                       u"organization_memberships WHERE id_organization = ? "
                                       "AND (? = 0 OR member_type = 'admin') ORDER BY id"_s,
            { organizationId, memberships == Memberships::Admins ? 1 : 0 });
        QJsonArray list;
        while (rows.next()) {
            list.append(QJsonObject { { u"id"_s, rows.value(0).toString() },
                { u"idMember"_s, rows.value(1).toString() }, { u"memberType"_s, rows.value(2).toString() },
                { u"deactivated"_s, rows.value(3).toBool() } });
        }
        organization.insert(u"memberships"_s, list);
    }
    // "members" is not checked against the field selection: it is added whenever withMembers is
    // set.
    if (withMembers) {
        QSqlQuery rows = database.exec(
            u"SELECT id_member FROM organization_memberships WHERE id_organization = ? ORDER BY id"_s,
            { organizationId });
        QStringList ids;
        while (rows.next())
            ids.append(rows.value(0).toString());
        // Members are fetched in one batch and then looked up by id, so the array follows the
        // memberships' id order.
        const auto members = MemberJson::many(database, ids);
        QJsonArray list;
        for (const QString &id : std::as_const(ids))
            list.append(members.value(id));
        organization.insert(u"members"_s, list);
    }
    return organization;
}
