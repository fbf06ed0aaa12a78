/*
 * Declares the list JSON builders; the order of Filter's enumerators matters, because ofBoard's
 * SQL compares its integer value with 2 to mean All.
 */
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class Database;
struct FieldSelection;

// List objects: {"id","name","closed","pos","idBoard"}.
class ListJson {
public:
    enum class Filter { Open, Closed, All };

    static const QStringList &fieldNames();
    static QJsonObject one(Database &database, const QString &listId);
    static QJsonArray ofBoard(
        Database &database, const QString &boardId, Filter filter, const FieldSelection &fields);
};
