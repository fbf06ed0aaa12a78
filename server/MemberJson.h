/*
 * Declares the member JSON builders: one leaves out the e-mail unless withEmail is set, and many
 * returns e-mail-free objects keyed by member id.
 */
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class Database;
struct FieldSelection;

// Member objects: {"id","username","fullName","initials","avatarHash","memberType","bio"}
// and, for the member himself only, "email".
class MemberJson {
public:
    static const QStringList &fieldNames();
    static QJsonObject one(Database &database, const QString &memberId, bool withEmail = false);
    static QHash<QString, QJsonObject> many(Database &database, const QStringList &memberIds);
    static QJsonObject select(const QJsonObject &member, const FieldSelection &fields);
};
