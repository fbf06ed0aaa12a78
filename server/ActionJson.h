#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class Database;

// Action objects (activity entries) and notifications: {"id","type","date",
// "idMemberCreator","memberCreator","data",…}, plus "member"/"memberAdded" when the data
// names them and "unread" for notifications.
class ApiRequest;

class ActionJson {
public:
    // Appends a condition selecting the given types (with "updateCard:…" sub-types) over
    // "actions a" and its bound values. An empty list selects nothing.
    static QString typeCondition(const QStringList &types, QVariantList &values);
    // Actions matching the condition over "actions a", newest first, strictly before
    // `before` when given, at most `limit`.
    static QJsonArray select(Database &database, const QString &condition, const QVariantList &values,
        const std::optional<QDateTime> &before, int limit);
    // The activity of one board or card (`ownerColumn` "a.id_board" or "a.id_card") as the request's
    // "filter", "before" and "limit" ask: every type without a filter, 50 and at most 1,000 entries.
    static QJsonArray forRequest(
        Database &database, const ApiRequest &request, const QString &ownerColumn, const QString &ownerId);
    static QJsonObject one(Database &database, const QString &actionId);
    // The member's notifications of the given types, newest first, older than the
    // notification `beforeId` when given.
    static QJsonArray notifications(Database &database, const QString &memberId, const QStringList &types,
        const QString &beforeId, int limit);
    static QJsonObject notification(Database &database, const QString &notificationId);
    // Builds one entry from its stored parts; member objects are looked up.
    static QJsonObject build(Database &database, const QString &id, const QString &type, const QString &date,
        const QString &creatorId, const QJsonObject &data);
};
