#pragma once

#include "BoardRecord.h"
#include "CardJson.h"
#include "OrganizationJson.h"
#include "QueryOptions.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class Database;

// Board objects: scalar fields, "prefs", "labelNames", and on request the complete
// "lists", "cards", "members", "memberships" and "organization".
class BoardJson {
public:
    enum class Lists { None, Open, Closed, All };
    enum class Cards { None, Visible, Open, Closed, All };

    struct Options {
        FieldSelection fields;
        Lists lists = Lists::None;
        Cards cards = Cards::None;
        CardJson::Options cardOptions;
        bool members = false;
        FieldSelection memberFields;
        bool organization = false;
        FieldSelection organizationFields;
        OrganizationJson::Memberships organizationMemberships = OrganizationJson::Memberships::None;
    };

    static const QStringList &fieldNames();
    static QString boardUrl(const QString &site, const QString &shortLink);
    static QJsonObject core(const BoardRecord &board, const QString &site, const FieldSelection &fields);
    static QJsonArray memberships(Database &database, const QString &boardId);
    static QJsonArray members(Database &database, const QString &boardId, const FieldSelection &fields);
    static QJsonObject full(
        Database &database, const QString &site, const BoardRecord &board, const Options &options);
    // The board as written to socket deltas and returned by updates: scalars, prefs,
    // labels, members and memberships, never lists or cards.
    static QJsonObject withMemberships(Database &database, const QString &site, const BoardRecord &board);
};
