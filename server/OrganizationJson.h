#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class Database;
struct FieldSelection;

// Organization objects with their prefs, premium features and, on request, admin
// memberships and members.
class OrganizationJson {
public:
    enum class Memberships { None, Admins, All };

    static const QStringList &fieldNames();
    static QJsonObject one(Database &database, const QString &organizationId, const FieldSelection &fields,
        Memberships memberships, bool withMembers);
};
