#pragma once

#include <QString>
#include <array>
#include <optional>

class Database;

// One row of the boards table.
struct BoardRecord {
    QString id;
    QString name;
    QString desc;
    bool closed = false;
    bool pinned = false;
    QString idOrganization; // empty when the board has none
    QString permissionLevel; // "private", "org" or "public"
    QString prefComments;
    QString prefVoting;
    QString prefInvitations;
    bool selfJoin = false;
    std::array<QString, 6> labelNames; // in the order of labelColors()
    QString shortLink;
    qint64 ixLastUpdate = 1;

    static const std::array<QString, 6> &labelColors(); // green, yellow, orange, red, purple, blue
    static std::optional<BoardRecord> load(Database &database, const QString &id);
    // Column list matching fromQuery(), for SELECTs over "boards b".
    static QString columns();
    static BoardRecord fromQuery(const class QSqlQuery &query, int firstColumn = 0);
};
