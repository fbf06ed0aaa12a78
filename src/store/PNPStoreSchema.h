#pragma once

#include "PNPEntityDescription.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

class PNPSqliteConnection;
class PNPSqliteStatement;

// Where each entity's objects live in the store file: one table per entity hierarchy (a sub-entity shares
// its root's table; the `entity` column tells them apart), one column per attribute and per to-one
// relationship, and one join table per many-to-many relationship.
class PNPStoreSchema {
public:
    struct Table {
        QString name;
        QStringList columns; // after "id" and "entity"
        QString selectColumns; // "id","entity",... for SELECT
        // Per entity of the hierarchy: column position (0-based among `columns`) of each property, -1 if
        // none.
        QHash<const PNPEntityDescription *, QList<int>> columnOfProperty;
    };

    explicit PNPStoreSchema(const PNPModel &model);

    const PNPModel &model() const { return m_model; }
    const Table &table(const PNPEntityDescription *entity) const
    {
        return *m_tables.constFind(entity->root());
    }
    const QList<int> &columnsOf(const PNPEntityDescription *entity) const
    {
        return *table(entity).columnOfProperty.constFind(entity);
    }
    const QList<const PNPPropertyDescription *> &joinTables() const { return m_joinTables; }
    // Foreign-key columns that point into the given root table: (table, column).
    QList<QPair<QString, QString>> columnsReferencing(const PNPEntityDescription *root) const;

    // Names the model and the way this class lays it out; a file written under another one is migrated.
    QString fingerprint() const { return m_model.fingerprint() + QStringLiteral("/layout-2"); }
    // Creates missing tables, columns and indexes and drops indexes of an older layout (data is kept); runs
    // in the caller's transaction.
    void migrate(PNPSqliteConnection &connection) const;

    // Conversions between a property's value in memory and in the file.
    static QVariant storedValue(const PNPPropertyDescription &property, const QVariant &value);
    static QVariant readValue(
        const PNPPropertyDescription &property, const PNPSqliteStatement &statement, int column);
    // Whether two values in memory are the same (an invalid value equals only an invalid one); the kinds
    // most values have are compared directly rather than through QVariant's type-erased comparison.
    static bool sameValue(const QVariant &a, const QVariant &b);
    // The canonical in-memory form of an attribute value (invalid stays invalid).
    static QVariant canonicalValue(const PNPPropertyDescription &property, const QVariant &value);

    static QString quoted(const QString &identifier) { return u'"' + identifier + u'"'; }

private:
    const PNPModel &m_model;
    QHash<const PNPEntityDescription *, Table> m_tables;
    QList<const PNPPropertyDescription *> m_joinTables;
};
