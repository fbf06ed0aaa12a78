/*
 * Lays out a model in the store file: each root entity gets a table that its sub-entities share,
 * with one column for each distinct attribute or foreign-key name, and each owned many-to-many
 * relationship gets a join table. The constructor computes that layout once. migrate brings an
 * existing file up to it without dropping data, and reconciles the indexes by their SQL text.
 * storedValue and readValue convert values to and from their stored form, with passStoredValue as
 * the single place that picks the stored form for writing.
 */
#include "PNPStoreSchema.h"

#include "PNPListValueCodec.h"
#include "PNPSqliteConnection.h"
#include "PNPValueTransformer.h"

#include <QCborValue>
#include <QDateTime>
#include <QSet>

namespace {
bool storedInColumn(const PNPPropertyDescription &p)
{
    // Join-table relationships have no column; attributes and foreign-key to-ones do.
    return !p.isRelationship || p.storage == PNPRelationshipStorage::ForeignKey;
}

QString columnType(const PNPPropertyDescription &p)
{
    // A to-one column holds the target's object id, whatever the destination entity.
    if (p.isRelationship)
        return QStringLiteral("INTEGER");
    switch (p.type) {
    case PNPAttributeType::String:
        return QStringLiteral("TEXT");
    case PNPAttributeType::Boolean:
    case PNPAttributeType::Integer:
    case PNPAttributeType::Date:
        return QStringLiteral("INTEGER");
    case PNPAttributeType::Double:
        return QStringLiteral("REAL");
    case PNPAttributeType::Binary:
    case PNPAttributeType::List:
    case PNPAttributeType::Transformable:
        return QStringLiteral("BLOB");
    }
    // Reached only for a type value outside the listed cases.
    return QStringLiteral("BLOB");
}
} // namespace

PNPStoreSchema::PNPStoreSchema(const PNPModel &model)
    : m_model(model)
{
    QSet<QString> joinTablesSeen;
    for (const PNPEntityDescription *entity : model.entities()) {
        Table &table = m_tables[entity->root()];
        table.name = entity->root()->name;
        QList<int> &columns = table.columnOfProperty[entity];
        for (const PNPPropertyDescription &p : entity->properties) {
            int column = -1;
            if (storedInColumn(p)) {
                // A property name already in the table reuses its column: if the root Action has
                // column "card" at 0 and a sub-entity also declares "card", both map to 0.
                column = int(table.columns.indexOf(p.name));
                if (column < 0) {
                    column = int(table.columns.size());
                    table.columns.append(p.name);
                }
            }
            // Appended for every property, so the list stays parallel to the entity's properties,
            // with -1 where a property has no column.
            columns.append(column);
            // A join table is listed once, by its owning side, even when more than one property
            // names it.
            if (p.storage == PNPRelationshipStorage::JoinTable && p.ownsJoinTable && p.isRelationship
                && !joinTablesSeen.contains(p.joinTable)) {
                joinTablesSeen.insert(p.joinTable);
                m_joinTables.append(&p);
            }
        }
    }
    for (Table &table : m_tables) {
        // The id and entity columns come first, so a statement selecting these puts column i of
        // columns at position i + 2.
        QStringList names { quoted(QStringLiteral("id")), quoted(QStringLiteral("entity")) };
        for (const QString &c : std::as_const(table.columns))
            names.append(quoted(c));
        table.selectColumns = names.join(u',');
    }
}

QList<QPair<QString, QString>> PNPStoreSchema::columnsReferencing(const PNPEntityDescription *root) const
{
    QList<QPair<QString, QString>> result;
    for (const PNPEntityDescription *entity : m_model.entities())
        for (const PNPPropertyDescription &p : entity->properties)
            if (p.isRelationship && p.storage == PNPRelationshipStorage::ForeignKey
                && p.destination->root() == root) {
                const QPair<QString, QString> column(entity->root()->name, p.name);
                // A column reached through several entities of one hierarchy is listed once.
                if (!result.contains(column))
                    result.append(column);
            }
    return result;
}

void PNPStoreSchema::migrate(PNPSqliteConnection &connection) const
{
    QHash<QString, QString> expected; // quoted index name -> "ON table (columns) ..."
    for (const PNPEntityDescription *entity : m_model.entities()) {
        // Each root is handled once; its sub-entities are covered by the member loop below.
        if (entity->superEntity)
            continue;
        const Table &t = table(entity);
        connection.execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS %1 (\"id\" INTEGER PRIMARY KEY, \"entity\" INTEGER NOT NULL)")
                               .arg(quoted(t.name)));
        QSet<QString> existing;
        {
            PNPSqliteStatement info
                = connection.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
            info.bindText(0, t.name);
            while (info.step())
                existing.insert(info.text(0));
        }
        for (const PNPEntityDescription *member : m_model.entities()) {
            if (member->root() != entity)
                continue;
            for (const PNPPropertyDescription &p : member->properties) {
                if (!storedInColumn(p) || existing.contains(p.name))
                    continue;
                existing.insert(p.name);
                connection.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                       .arg(quoted(t.name), quoted(p.name), columnType(p)));
            }
            QStringList indexed = member->indexedAttributes;
            if (member->identifierIndex >= 0)
                indexed.append(QStringLiteral("identifier"));
            for (const QString &column : std::as_const(indexed))
                expected.insert(quoted(t.name + u'_' + column),
                    QStringLiteral("ON %1 (%2)").arg(quoted(t.name), quoted(column)));
            // Most foreign keys of a row are empty (an action names a card or a list, rarely both); their
            // indexes leave those out, so a row written updates only the indexes of the keys it has. Queries
            // compare keys with `=`, which lets SQLite use such a partial index.
            for (const PNPPropertyDescription &p : member->properties)
                if (p.isRelationship && p.storage == PNPRelationshipStorage::ForeignKey)
                    expected.insert(quoted(t.name + u'_' + p.name),
                        QStringLiteral("ON %1 (%2) WHERE %2 IS NOT NULL")
                            .arg(quoted(t.name), quoted(p.name)));
        }
    }
    // The composite primary key serves lookups by owner; the separate target index serves lookups
    // from the other side.
    for (const PNPPropertyDescription *p : m_joinTables) {
        connection.execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS %1 (\"owner\" INTEGER NOT NULL, \"target\" INTEGER NOT NULL, "
            "PRIMARY KEY (\"owner\", \"target\")) WITHOUT ROWID")
                               .arg(quoted(p->joinTable)));
        expected.insert(quoted(p->joinTable + QStringLiteral("_target")),
            QStringLiteral("ON %1 (\"target\")").arg(quoted(p->joinTable)));
    }
    // An index of an older layout that differs from the one wanted goes; missing ones are made.
    QStringList obsolete;
    {
        // Indexes with no SQL text, which SQLite creates itself for keys, are left alone.
        PNPSqliteStatement existing = connection.prepare(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        while (existing.step()) {
            const QString name = quoted(existing.text(0));
            // An index absent from expected compares against an empty definition and never
            // matches, so any index not wanted here is dropped.
            if (existing.text(1) != QStringLiteral("CREATE INDEX %1 %2").arg(name, expected.value(name)))
                obsolete.append(name);
        }
    }
    for (const QString &name : std::as_const(obsolete))
        connection.execute(QStringLiteral("DROP INDEX %1").arg(name));
    // IF NOT EXISTS skips the indexes that matched and were kept.
    for (auto index = expected.cbegin(); index != expected.cend(); ++index)
        connection.execute(
            QStringLiteral("CREATE INDEX IF NOT EXISTS %1 %2").arg(index.key(), index.value()));
}

// Converts a plain value by way of the same sink path used for writing, so bound parameters match
// stored rows; integers come out as qlonglong.
QVariant PNPStoreSchema::storedValue(const PNPPropertyDescription &property, const QVariant &value)
{
    struct ToVariant {
        QVariant &out;
        void null() { out = QVariant(); }
        void integer(qint64 value) { out = qlonglong(value); }
        void real(double value) { out = value; }
        void text(QByteArrayView utf8) { out = QString::fromUtf8(utf8); }
        void blob(QByteArrayView bytes) { out = bytes.toByteArray(); }
    };
    QVariant stored;
    passStoredValue(property, PNPAttributeValue::fromVariant(property, value), ToVariant { stored });
    return stored;
}

PNPAttributeValue PNPStoreSchema::readValue(
    const PNPPropertyDescription &property, const PNPSqliteStatement &statement, int column)
{
    const PNPSqliteColumn value = statement.column(column);
    // A NULL column gives an empty value for every property type.
    if (value.isNull())
        return {};
    if (property.isRelationship)
        return PNPAttributeValue::integer(value.integer());
    switch (property.type) {
    case PNPAttributeType::String:
        return PNPAttributeValue::string(value.bytes().toByteArray());
    case PNPAttributeType::Boolean:
        return PNPAttributeValue::boolean(value.integer() != 0);
    case PNPAttributeType::Integer:
        return PNPAttributeValue::integer(value.integer());
    case PNPAttributeType::Double:
        return PNPAttributeValue::real(value.real());
    case PNPAttributeType::Date:
        return PNPAttributeValue::date(value.integer());
    case PNPAttributeType::Binary:
        return PNPAttributeValue::binary(value.bytes().toByteArray());
    case PNPAttributeType::List:
        // The encoded bytes are kept as they are and decoded later, when the list is read.
        return PNPAttributeValue::list(value.bytes().toByteArray()); // decoded when read
    case PNPAttributeType::Transformable:
        // The transformer is looked up by name on each read, falling back to CBOR when none is
        // registered.
        return PNPAttributeValue::other(
            PNPValueTransformer::valueTransformerForName(property.valueTransformerName)
                .reverseTransformedValue(value.bytes().toByteArray()));
    }
    // Reached only for a type value outside the listed cases.
    return {};
}
