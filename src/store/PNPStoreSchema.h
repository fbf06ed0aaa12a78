#pragma once

#include "PNPAttributeValue.h"
#include "PNPEntityDescription.h"
#include "PNPValueTransformer.h"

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

    // Hands a property's value to `sink` in the form the file stores it: null(), integer(qint64) for
    // booleans, integers, dates (milliseconds) and to-one ids, real(double), text(QByteArrayView) with UTF-8,
    // or blob(QByteArrayView) for binary values, lists and transformed values.
    template <class Sink>
    static void passStoredValue(
        const PNPPropertyDescription &property, const PNPAttributeValue &value, Sink &&sink)
    {
        using Kind = PNPAttributeValue::Kind;
        switch (value.kind()) {
        case Kind::None:
            return sink.null();
        case Kind::String:
            return sink.text(QByteArrayView(value.bytes()));
        case Kind::Double:
            return sink.real(value.real());
        case Kind::Binary:
        case Kind::List:
            return sink.blob(QByteArrayView(value.bytes()));
        case Kind::Other:
            return sink.blob(
                QByteArrayView(PNPValueTransformer::valueTransformerForName(property.valueTransformerName)
                                   .transformedValue(value.toVariant())));
        default:
            return sink.integer(value.integer());
        }
    }
    // The stored form of a plain value, for binding to a statement.
    static QVariant storedValue(const PNPPropertyDescription &property, const QVariant &value);
    // A property's value from a statement's column, read without an intermediate value.
    static PNPAttributeValue readValue(
        const PNPPropertyDescription &property, const PNPSqliteStatement &statement, int column);

    static QString quoted(const QString &identifier) { return u'"' + identifier + u'"'; }

private:
    const PNPModel &m_model;
    QHash<const PNPEntityDescription *, Table> m_tables;
    QList<const PNPPropertyDescription *> m_joinTables;
};
