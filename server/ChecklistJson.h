/*
 * Declares static readers that turn checklist and check-item rows into the JSON shapes described
 * below. Each reader queries the Database it is given.
 */
#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class Database;

// Checklist objects {"id","name","pos","idCard","idBoard","checkItems":[…]} and check items
// {"id","name","pos","state","idChecklist"}.
class ChecklistJson {
public:
    static QJsonObject one(Database &database, const QString &checklistId);
    static QJsonArray ofCard(Database &database, const QString &cardId);
    static QJsonObject item(Database &database, const QString &checkItemId);
};
