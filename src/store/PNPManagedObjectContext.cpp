/*
 * Keeps one thread's in-memory graph of managed objects over an SQLite file: each row read is
 * registered once by id and reused, local edits accumulate in a changed set, and `save` writes
 * them in one immediate transaction before telling observers and the store. Reads first drain an
 * inbox of change records that other contexts' saves deliver through `enqueue`, and `mergeChanges`
 * folds those records into registered objects. To-many relationships load lazily; notes taken in
 * `noteRelationshipChange` let a late load account for unsaved edits made from the other side.
 * Observer callbacks get prior and post notices built from `PendingChange` lists, whether the
 * change comes from a save or a merge.
 */
#include "PNPManagedObjectContext.h"

#include "PNPInternalInconsistencyException.h"
#include "PNPPersistentStore.h"
#include "PNPSqliteConnection.h"
#include "PNPStatementPipeline.h"
#include "PNPStoreLogging.h"
#include "PNPStoreSchema.h"

#include <QMetaObject>

#include <algorithm>
#include <type_traits>

// One property change of one object, as announced to observers. Attributes and to-one
// relationships use oldValue/newValue; to-many relationships set toMany and list the member ids
// that left and joined.
struct PNPManagedObjectContext::PendingChange {
    qint64 objectId = 0;
    int index = -1;
    bool toMany = false;
    PNPAttributeValue oldValue; // attributes and to-one ids
    PNPAttributeValue newValue;
    PNPObjectIdList removed; // to-many
    PNPObjectIdList added;
};

namespace {
// From this many changed objects on, a save's statements run on a writer thread while the rest are prepared.
constexpr qsizetype kObjectsForThreadedSave = 512;
// Identifiers looked up by one query.
constexpr int kIdentifiersPerQuery = 256;

// Runs `selectWhere` followed by an IN list over `keys`, a fixed number of keys per query so that one
// prepared statement serves them all (the last key fills the places left over), and hands each row to `take`.
template <typename Key, typename Take>
void selectInBatches(PNPSqliteConnection &connection, const QString &selectWhere, const QList<Key> &keys,
    int keysPerQuery, Take take)
{
    // The statement text is built once with a fixed number of placeholders, so every batch uses
    // the same SQL.
    const QString sql = selectWhere
        + QStringLiteral(" IN (%1)").arg(QStringList(keysPerQuery, QStringLiteral("?")).join(u','));
    // With no keys the loop never runs and `take` is never called.
    for (qsizetype start = 0; start < keys.size(); start += keysPerQuery) {
        PNPSqliteStatement rows = connection.prepare(sql);
        for (int i = 0; i < keysPerQuery; ++i) {
            // A short last batch repeats its final key into the spare slots. With 5 keys and 4 per
            // query the batches are k0..k3 and k4,k4,k4,k4. A row matches an IN list once however
            // often its key appears, so the padding adds no duplicate rows.
            const Key &key = keys.at(qMin(start + i, keys.size() - 1));
            if constexpr (std::is_same_v<Key, QString>)
                rows.bindText(i, key);
            else
                rows.bindInteger(i, key);
        }
        while (rows.step())
            take(rows);
    }
}

// Appends to `bindings` and returns an SQL fragment that limits rows of the shared hierarchy table
// to this entity and each entry of its subEntities. For the root entity it returns an empty string
// and binds nothing, so every row of the table qualifies.
QString entityFilter(const PNPEntityDescription &entity, QVariantList &bindings)
{
    // A root is compared by address with what root() returns.
    if (&entity == entity.root())
        return {};
    QStringList marks { QStringLiteral("?") };
    bindings.append(entity.code);
    for (const PNPEntityDescription *sub : entity.subEntities) {
        marks.append(QStringLiteral("?"));
        bindings.append(sub->code);
    }
    return QStringLiteral(" AND \"entity\" IN (%1)").arg(marks.join(u','));
}

// Placeholders are bound by position, so `bindings` must be in the same order as the ? marks in
// the SQL.
void bindAll(PNPSqliteStatement &statement, const QVariantList &bindings)
{
    for (int i = 0; i < bindings.size(); ++i)
        statement.bindVariant(i, bindings.at(i));
}

// Returns -1, 0 or 1. An invalid (unset) value sorts before any valid one: invalid against valid
// gives 0 - 1 = -1, and two invalid values tie. Values that QVariant cannot order also count as
// equal.
int compareForSort(const QVariant &a, const QVariant &b)
{
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    const QPartialOrdering order = QVariant::compare(a, b);
    return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
}
} // namespace

PNPManagedObjectContext::PNPManagedObjectContext(
    PNPPersistentStore *store, std::unique_ptr<PNPSqliteConnection> connection)
    : m_store(store)
    , m_connection(std::move(connection))
{
}

// The context owns every object it registered, including those released by saves and merges, and
// frees them only here.
PNPManagedObjectContext::~PNPManagedObjectContext()
{
    qDeleteAll(m_objects);
    qDeleteAll(m_released);
}

// Throws when no default store is open. Otherwise the store hands out the context that belongs to
// the calling thread.
PNPManagedObjectContext *PNPManagedObjectContext::current()
{
    PNPPersistentStore *store = PNPPersistentStore::defaultStore();
    if (!store)
        throw PNPInternalInconsistencyException(QStringLiteral("No store is open"));
    return store->contextForCurrentThread();
}

PNPManagedObject *PNPManagedObjectContext::registered(qint64 objectId) const
{
    // Returns null for an id that has not been registered in this context.
    return m_objects.value(objectId);
}

// The new object gets a fresh id from the store and goes straight into the changed set, so the
// next save inserts it. Its identifier is not indexed here.
PNPManagedObject *PNPManagedObjectContext::insertObject(const PNPEntityDescription &entity)
{
    PNPManagedObject *object = entity.make();
    object->m_entity = &entity;
    object->m_context = this;
    object->m_objectId = m_store->allocateObjectId();
    object->m_inserted = true;
    object->m_values.resize(entity.properties.size());
    object->m_changed.resize(entity.properties.size());
    object->m_toMany.resize(entity.toManyCount);
    for (auto &state : object->m_toMany)
        state.loaded = true; // a new object has no stored relationships
    m_objects.insert(object->m_objectId, object);
    m_changed.insert(object);
    return object;
}

// Turns a selected row into an object, where column 0 is the id and column 1 the entity code. An
// id that is already registered returns the existing object unchanged, so unsaved local edits are
// never overwritten by a read.
PNPManagedObject *PNPManagedObjectContext::registerRow(
    const PNPEntityDescription &hierarchy, const PNPSqliteStatement &row)
{
    const qint64 id = row.integer(0);
    if (PNPManagedObject *existing = registered(id))
        return existing;
    const PNPEntityDescription *entity = m_store->model().entityForCode(int(row.integer(1)));
    // An unknown code, or a code from another hierarchy, falls back to the hierarchy's root
    // entity.
    if (!entity || entity->root() != hierarchy.root())
        entity = hierarchy.root();
    const QList<int> &columns = m_store->schema().columnsOf(entity);
    PNPManagedObject *object = entity->make();
    object->m_entity = entity;
    object->m_context = this;
    object->m_objectId = id;
    object->m_values.resize(entity->properties.size());
    for (const PNPPropertyDescription &p : entity->properties) {
        // columnsOf gives -1 for a property with no column in this table. -1 + 2 = 1 fails the
        // test below, so such values stay unset.
        const int column = columns.at(p.index) + 2; // after "id" and "entity"; -1 + 2 for none
        if (column >= 2)
            object->m_values[std::size_t(p.index)] = PNPStoreSchema::readValue(p, row, column);
    }
    object->m_changed.resize(entity->properties.size());
    object->m_toMany.resize(entity->toManyCount);
    // Only a row from the file reaches here, so objects read from the file are indexed by
    // identifier at once.
    m_objects.insert(id, object);
    indexIdentifier(object);
    return object;
}

// Maps the identifier string to the object's id under its hierarchy root. An unset identifier is
// not indexed, and entities without an identifier property are skipped.
void PNPManagedObjectContext::indexIdentifier(PNPManagedObject *object)
{
    const int index = object->m_entity->identifierIndex;
    if (index < 0)
        return;
    const PNPAttributeValue &identifier = object->attribute(index);
    if (identifier.isValid())
        m_identifiers[object->m_entity->root()].insert(identifier.toString(), object->m_objectId);
}

// Looks in the registry first and reads the file only on a miss. It returns null when neither
// holds the id. Rows are read from the hierarchy's table and registered through registerRow.
PNPManagedObject *PNPManagedObjectContext::resolve(const PNPEntityDescription &hierarchy, qint64 objectId)
{
    if (PNPManagedObject *object = registered(objectId))
        return object;
    const PNPStoreSchema::Table &table = m_store->schema().table(&hierarchy);
    PNPSqliteStatement row
        = m_connection->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE \"id\" = ?")
                                    .arg(table.selectColumns, PNPStoreSchema::quoted(table.name)));
    row.bindInteger(0, objectId);
    return row.step() ? registerRow(hierarchy, row) : nullptr;
}

// Pre-registers many objects with a few batched queries, so that later resolve calls find them in
// memory.
void PNPManagedObjectContext::resolveAll(
    const PNPEntityDescription &hierarchy, const PNPObjectIdList &objectIds)
{
    constexpr int idsPerQuery = 64;
    QList<qint64> missing;
    for (qint64 id : objectIds)
        if (!registered(id))
            missing.append(id);
    // With zero or one missing id nothing is read. A single object is left to resolve's own
    // single-row query.
    if (missing.size() < 2)
        return;
    const PNPStoreSchema::Table &table = m_store->schema().table(&hierarchy);
    selectInBatches(*m_connection,
        QStringLiteral("SELECT %1 FROM %2 WHERE \"id\"")
            .arg(table.selectColumns, PNPStoreSchema::quoted(table.name)),
        missing, idsPerQuery, [&](const PNPSqliteStatement &row) { registerRow(hierarchy, row); });
}

// Merged changes from other contexts are applied first. A deleted object, or one that is not of
// the requested entity or a sub-entity of it, yields null even though it stays registered.
PNPManagedObject *PNPManagedObjectContext::objectWithId(const PNPEntityDescription &entity, qint64 objectId)
{
    drainInbox();
    PNPManagedObject *object = resolve(entity, objectId);
    return object && !object->m_deleted && object->m_entity->isKindOf(&entity) ? object : nullptr;
}

// Tries the in-memory index first and then the file. A null string, or an entity with no
// identifier property, finds nothing.
PNPManagedObject *PNPManagedObjectContext::objectWithIdentifier(
    const PNPEntityDescription &entity, const QString &identifier)
{
    drainInbox();
    if (entity.identifierIndex < 0 || identifier.isNull())
        return nullptr;
    if (PNPManagedObject *object = registeredObjectWithIdentifier(entity, identifier))
        return object;

    const PNPStoreSchema::Table &table = m_store->schema().table(&entity);
    QVariantList bindings { identifier };
    const QString filter = entityFilter(entity, bindings);
    PNPSqliteStatement rows
        = m_connection->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE \"identifier\" = ?%3")
                                    .arg(table.selectColumns, PNPStoreSchema::quoted(table.name), filter));
    bindAll(rows, bindings);
    // registerRow may return an object that is already registered and whose unsaved identifier now
    // differs from the stored one, so each candidate is checked again against the in-memory state.
    while (rows.step()) {
        if (PNPManagedObject *object = registerRow(entity, rows);
            isLiveWithIdentifier(object, entity, identifier))
            return object;
    }
    return nullptr;
}

// True only when the hierarchy's root has an identifier property and its table has no row with a
// non-null identifier. LIMIT 1 stops the query at the first such row.
bool PNPManagedObjectContext::fileHoldsNoIdentifiedObjects(const PNPEntityDescription &hierarchy)
{
    const PNPEntityDescription &root = *hierarchy.root();
    if (root.identifierIndex < 0)
        return false;
    PNPSqliteStatement row
        = m_connection->prepare(QStringLiteral("SELECT 1 FROM %1 WHERE \"identifier\" IS NOT NULL LIMIT 1")
                                    .arg(PNPStoreSchema::quoted(m_store->schema().table(&root).name)));
    return !row.step();
}

// Warms the registry with every stored object whose identifier is in the list. `identifiers` is
// taken by value because the lookup path sorts it. The to-many indexes in `toMany` are bulk-loaded
// only on the full-scan path.
void PNPManagedObjectContext::registerObjectsWithIdentifiers(
    const PNPEntityDescription &hierarchy, QStringList identifiers, const QList<int> &toMany)
{
    const PNPEntityDescription &root = *hierarchy.root();
    if (root.identifierIndex < 0 || identifiers.isEmpty())
        return;
    drainInbox();
    const PNPStoreSchema::Table &table = m_store->schema().table(&root);
    const QString tableName = PNPStoreSchema::quoted(table.name);
    // The table is counted only when the list would fill at least one query.
    if (identifiers.size() >= kIdentifiersPerQuery) {
        PNPSqliteStatement count
            = m_connection->prepare(QStringLiteral("SELECT count(*) FROM %1").arg(tableName));
        // Example: 300 identifiers against a table of 500 rows gives 600 >= 500, so the table is
        // scanned once instead of looked up in two batches.
        if (count.step() && identifiers.size() * 2 >= count.integer(0)) {
            // Most rows are wanted: one pass over the table reads them all at a fraction of a lookup's cost.
            QSet<QByteArray> wanted;
            wanted.reserve(identifiers.size());
            for (const QString &identifier : std::as_const(identifiers))
                wanted.insert(identifier.toUtf8());
            // The identifier's column position in the row, shifted past "id" and "entity".
            const int identifierColumn = m_store->schema().columnsOf(&root).at(root.identifierIndex) + 2;
            QList<PNPManagedObject *> objects;
            {
                PNPSqliteStatement rows = m_connection->prepare(
                    QStringLiteral("SELECT %1 FROM %2").arg(table.selectColumns, tableName));
                while (rows.step()) {
                    // Stored identifiers are compared as UTF-8 bytes. fromRawData wraps the
                    // column's bytes for the set lookup without copying them.
                    const QByteArrayView identifier = rows.column(identifierColumn).bytes();
                    if (wanted.contains(QByteArray::fromRawData(identifier.data(), identifier.size())))
                        objects.append(registerRow(root, rows));
                }
            }
            for (int index : toMany)
                loadToManyOfAll(objects, index);
            return;
        }
    }
    // In order, each query reads neighbouring index entries, and rows saved together (identifiers grow with
    // time) from neighbouring pages; in hash order every query would roam the whole file.
    std::sort(identifiers.begin(), identifiers.end());
    selectInBatches(*m_connection,
        QStringLiteral("SELECT %1 FROM %2 WHERE \"identifier\"").arg(table.selectColumns, tableName),
        identifiers, kIdentifiersPerQuery, [&](const PNPSqliteStatement &row) { registerRow(root, row); });
}

// Fills one to-many relationship for many objects with a single query over the whole relationship,
// instead of one query per object.
void PNPManagedObjectContext::loadToManyOfAll(const QList<PNPManagedObject *> &objects, int index)
{
    // Objects whose relationship changed on the other side since the last save load one by one, which takes
    // those changes into account; so do objects of another entity and those loaded already.
    const PNPPropertyDescription *p = nullptr;
    QHash<qint64, PNPManagedObject::ToManyState *> states; // by owner
    for (PNPManagedObject *object : objects) {
        const PNPPropertyDescription &property = object->m_entity->properties.at(index);
        PNPManagedObject::ToManyState &state = object->m_toMany[property.toManySlot];
        // The first eligible object fixes the property; later objects whose property has another
        // name are skipped and load on their own later.
        if ((p && property.name != p->name) || object->m_inserted || state.loaded
            || m_relationshipChanges.contains(object->m_objectId))
            continue;
        p = &property;
        states.insert(object->m_objectId, &state);
    }
    // Fewer than two objects left is not worth a full read of the relationship; loadToMany handles
    // them on access.
    if (states.size() < 2)
        return;
    QString sql;
    QVariantList bindings;
    // In either branch column 0 is the owner's id and column 1 the member's id, and members come
    // ordered by id, the same order loadToMany uses.
    if (p->storage == PNPRelationshipStorage::InverseForeignKey) {
        const QString inverse = PNPStoreSchema::quoted(p->destination->properties.at(p->inverseIndex).name);
        sql = QStringLiteral("SELECT %1, \"id\" FROM %2 WHERE %1 IS NOT NULL%3 ORDER BY \"id\"")
                  .arg(inverse, PNPStoreSchema::quoted(m_store->schema().table(p->destination).name),
                      entityFilter(*p->destination, bindings));
    } else {
        // `ORDER BY 2` orders by the second selected column, which is the member side.
        // ownsJoinTable decides whether this side is stored as "owner" or as "target".
        sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY 2")
                  .arg(p->ownsJoinTable ? u"\"owner\", \"target\"" : u"\"target\", \"owner\"",
                      PNPStoreSchema::quoted(p->joinTable));
    }
    PNPSqliteStatement rows = m_connection->prepare(sql);
    bindAll(rows, bindings);
    // Every row of the relationship is read, and rows whose owner is not among the collected
    // objects are dropped here.
    while (rows.step())
        if (const auto state = states.constFind(rows.integer(0)); state != states.constEnd())
            (*state)->ids.append(rows.integer(1));
    // The loaded list also becomes the committed baseline that saves and change notices diff
    // against.
    for (PNPManagedObject::ToManyState *state : std::as_const(states)) {
        state->committed = state->ids;
        state->loaded = true;
    }
}

bool PNPManagedObjectContext::isLiveWithIdentifier(
    const PNPManagedObject *object, const PNPEntityDescription &entity, const QString &identifier)
{
    // Checks the object's current identifier rather than the stored one, because the in-memory
    // index and the rows read may both be out of date.
    return object && !object->m_deleted && object->m_entity->isKindOf(&entity)
        && object->hasIdentifier(identifier);
}

// Returns a registered object for the identifier only if it is still live, of the requested kind,
// and still holds that identifier. A stale index entry yields null.
PNPManagedObject *PNPManagedObjectContext::registeredObjectWithIdentifier(
    const PNPEntityDescription &entity, const QString &identifier) const
{
    const auto identifiers = m_identifiers.constFind(entity.root());
    if (entity.identifierIndex < 0 || identifiers == m_identifiers.constEnd())
        return nullptr;
    const auto known = identifiers->constFind(identifier);
    PNPManagedObject *object = known != identifiers->constEnd() ? registered(*known) : nullptr;
    return isLiveWithIdentifier(object, entity, identifier) ? object : nullptr;
}

// Combines the file's rows with unsaved local state: objects changed locally are tested against
// the predicate in memory, and unchanged ones trust the SQL.
QList<PNPManagedObject *> PNPManagedObjectContext::executeFetchRequest(const PNPFetchRequest &request)
{
    drainInbox();
    if (!request.entity)
        throw PNPInternalInconsistencyException(QStringLiteral("A fetch request needs an entity"));
    const PNPEntityDescription &entity = *request.entity;
    const PNPStoreSchema::Table &table = m_store->schema().table(&entity);

    QVariantList bindings;
    // The predicate is written against the hierarchy's root, whose table holds the rows of every
    // entity in it. entityFilter then narrows them to this entity.
    const QString where = request.predicate.sql(entity.root() == &entity ? entity : *entity.root(), bindings);
    const QString filter = entityFilter(entity, bindings);
    QList<PNPManagedObject *> result;
    QSet<qint64> seen;
    {
        PNPSqliteStatement rows = m_connection->prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3%4")
                .arg(table.selectColumns, PNPStoreSchema::quoted(table.name), where, filter));
        bindAll(rows, bindings);
        while (rows.step()) {
            PNPManagedObject *object = registerRow(entity, rows);
            // Ids seen in the file keep the loop over the changed set below from listing an object
            // twice.
            seen.insert(object->m_objectId);
            // A locally changed object's row holds stored values, so its match is decided by
            // evaluating the predicate in memory.
            if (!object->m_deleted && (!m_changed.contains(object) || request.predicate.evaluate(*object)))
                result.append(object);
        }
    }
    // Unsaved objects and unsaved changes count as well as what the file holds.
    for (PNPManagedObject *object : std::as_const(m_changed))
        if (!seen.contains(object->m_objectId) && !object->m_deleted && object->m_entity->isKindOf(&entity)
            && request.predicate.evaluate(*object))
            result.append(object);

    // Sorting by id first gives a fixed base order, which the stable sort keeps for objects whose
    // sort keys tie.
    std::sort(result.begin(), result.end(),
        [](const PNPManagedObject *a, const PNPManagedObject *b) { return a->m_objectId < b->m_objectId; });
    if (!request.sortDescriptors.isEmpty()) {
        QList<int> keys;
        for (const PNPSortDescriptor &sort : request.sortDescriptors) {
            const PNPPropertyDescription *p = entity.property(sort.key);
            // Only attributes can be sort keys; a relationship or an unknown key throws.
            if (!p || p->isRelationship)
                throw PNPInternalInconsistencyException(
                    QStringLiteral("%1 has no attribute %2").arg(entity.name, sort.key));
            keys.append(p->index);
        }
        std::stable_sort(
            result.begin(), result.end(), [&](const PNPManagedObject *a, const PNPManagedObject *b) {
                for (int i = 0; i < keys.size(); ++i) {
                    const int c = compareForSort(a->value(keys[i]), b->value(keys[i]));
                    if (c != 0)
                        return request.sortDescriptors[i].ascending ? c < 0 : c > 0;
                }
                return false;
            });
    }
    // The limit is applied after sorting, in memory. A negative limit means no limit.
    if (request.fetchLimit >= 0 && result.size() > request.fetchLimit)
        result.resize(request.fetchLimit);
    return result;
}

// Counts by running the full fetch, so unsaved inserts, edits and deletions count as well.
qsizetype PNPManagedObjectContext::countForFetchRequest(const PNPFetchRequest &request)
{
    return executeFetchRequest(request).size();
}

// Being in the changed set only makes an object a candidate for the next save; its own change bits
// decide what is written.
void PNPManagedObjectContext::objectDidChange(PNPManagedObject *object)
{
    m_changed.insert(object);
}

// Records that `other` altered its side of a relationship with `objectId`, so that a later load of
// that object's to-many lists applies the edit over the file. Ids that are not registered still
// get notes, since such objects could be read and loaded before the next save, which clears all
// notes.
void PNPManagedObjectContext::noteRelationshipChange(qint64 objectId, PNPManagedObject *other)
{
    // Only loading a to-many relationship reads these notes: an object here with all of them loaded
    // (every new object, for one) never needs them.
    if (const PNPManagedObject *object = registered(objectId); object
        && std::all_of(object->m_toMany.cbegin(), object->m_toMany.cend(),
            [](const auto &state) { return state.loaded; }))
        return;
    m_relationshipChanges[objectId].insert(other);
}

// Reads the stored members of one to-many relationship and then overlays unsaved edits made from
// the other side. The stored list becomes `committed`, and the result becomes `ids`. A new object
// reads nothing from the file.
void PNPManagedObjectContext::loadToMany(PNPManagedObject *object, int index)
{
    const PNPPropertyDescription &p = object->m_entity->properties.at(index);
    PNPManagedObject::ToManyState &state = object->m_toMany[p.toManySlot];
    QList<qint64> stored;
    if (!object->m_inserted) {
        QString sql;
        // The owner's id is bound first. entityFilter appends entity codes after it in the
        // inverse-key branch.
        QVariantList bindings { object->m_objectId };
        if (p.storage == PNPRelationshipStorage::InverseForeignKey) {
            const PNPStoreSchema::Table &table = m_store->schema().table(p.destination);
            const QString inverse = p.destination->properties.at(p.inverseIndex).name;
            sql = QStringLiteral("SELECT \"id\" FROM %1 WHERE %2 = ?%3 ORDER BY \"id\"")
                      .arg(PNPStoreSchema::quoted(table.name), PNPStoreSchema::quoted(inverse),
                          entityFilter(*p.destination, bindings));
        } else {
            // The join table's columns are used in the reverse of loadToManyOfAll: select the far
            // side and filter on this side.
            sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY 1")
                      .arg(p.ownsJoinTable ? u"\"target\"" : u"\"owner\"",
                          PNPStoreSchema::quoted(p.joinTable),
                          p.ownsJoinTable ? u"\"owner\"" : u"\"target\"");
        }
        PNPSqliteStatement rows = m_connection->prepare(sql);
        bindAll(rows, bindings);
        while (rows.step())
            stored.append(rows.integer(0));
    }
    PNPObjectIdList ids(stored);
    // Unsaved changes on the other side decide membership over what the file holds.
    const QSet<PNPManagedObject *> related = m_relationshipChanges.value(object->m_objectId);
    for (PNPManagedObject *other : related) {
        // Notes can come from objects related through another relationship; only objects of this
        // property's destination entity take part.
        if (!other->m_entity->isKindOf(p.destination))
            continue;
        bool belongs;
        bool decided = true;
        if (other->m_deleted) {
            belongs = false;
        } else if (p.storage == PNPRelationshipStorage::InverseForeignKey) {
            // With an inverse foreign key, membership is simply whether the other object's to-one
            // currently holds this object's id.
            belongs = other->attribute(p.inverseIndex) == PNPAttributeValue::integer(object->m_objectId);
        } else {
            const auto &inverse = other->m_toMany[other->m_entity->properties.at(p.inverseIndex).toManySlot];
            // For many-to-many the other side's inverse list decides. If that list is not loaded,
            // the note is skipped and the stored membership stands.
            decided = inverse.loaded;
            belongs = inverse.ids.contains(object->m_objectId);
        }
        if (!decided)
            continue;
        if (belongs)
            ids.append(other->m_objectId);
        else
            ids.remove(other->m_objectId);
    }
    state.ids = ids;
    state.committed = PNPObjectIdList(stored);
    state.loaded = true;
}

// Sets a to-one relationship and updates the inverse side. A null target clears it. Setting the
// value it already holds does nothing.
void PNPManagedObjectContext::setToOneWithInverse(
    PNPManagedObject *object, int index, PNPManagedObject *target)
{
    if (target && target->m_context != this)
        throw PNPInternalInconsistencyException(
            QStringLiteral("Objects of different contexts cannot be related"));
    const PNPPropertyDescription &p = object->m_entity->properties.at(index);
    const PNPAttributeValue oldId = object->attribute(index);
    const PNPAttributeValue newId
        = target ? PNPAttributeValue::integer(target->m_objectId) : PNPAttributeValue();
    if (oldId == newId)
        return;
    object->assign(index, newId);
    // Both the old and the new target get a note, so either one's to-many lists, when loaded
    // later, reflect this edit.
    for (const PNPAttributeValue *id : { &oldId, &newId })
        if (id->isValid())
            noteRelationshipChange(id->integer(), object);

    const PNPPropertyDescription &inverse = p.destination->properties.at(p.inverseIndex);
    PNPManagedObject *oldTarget = oldId.isValid() ? registered(oldId.integer()) : nullptr;
    // With a to-many inverse only lists already in memory are patched. Unloaded ones pick up the
    // edit through the notes above when they load.
    if (inverse.toMany) {
        if (oldTarget && oldTarget->m_toMany[inverse.toManySlot].loaded) {
            oldTarget->m_toMany[inverse.toManySlot].ids.remove(object->m_objectId);
            objectDidChange(oldTarget);
        }
        if (target && target->m_toMany[inverse.toManySlot].loaded) {
            target->m_toMany[inverse.toManySlot].ids.append(object->m_objectId);
            objectDidChange(target);
        }
        return;
    }
    // One-to-one: both sides keep a column, so both are brought in line.
    if (oldId.isValid() && !oldTarget)
        oldTarget = resolve(*p.destination, oldId.integer());
    const PNPAttributeValue objectId = PNPAttributeValue::integer(object->m_objectId);
    // The old target's back-pointer is cleared only if it still points at this object.
    if (oldTarget && oldTarget->attribute(inverse.index) == objectId)
        oldTarget->assign(inverse.index, {});
    if (target) {
        const PNPAttributeValue previous = target->attribute(inverse.index);
        // If the new target was paired with a different object, that object's to-one is cleared,
        // so that two objects never claim the same partner.
        if (previous.isValid() && previous != objectId) {
            if (PNPManagedObject *displaced = resolve(*inverse.destination, previous.integer()))
                displaced->assign(index, {});
        }
        target->assign(inverse.index, objectId);
    }
}

// Adds `target` to a to-many relationship and adds `object` to the inverse on the target. Throws
// for objects of different contexts.
void PNPManagedObjectContext::addToManyWithInverse(
    PNPManagedObject *object, int index, PNPManagedObject *target)
{
    if (target->m_context != this)
        throw PNPInternalInconsistencyException(
            QStringLiteral("Objects of different contexts cannot be related"));
    const PNPPropertyDescription &p = object->m_entity->properties.at(index);
    // A one-to-many stored as a foreign key on the members is changed entirely through the
    // member's to-one.
    if (p.storage == PNPRelationshipStorage::InverseForeignKey) {
        setToOneWithInverse(target, p.inverseIndex, object);
        return;
    }
    const PNPPropertyDescription &inverse = target->m_entity->properties.at(p.inverseIndex);
    auto &mine = object->loadedToMany(index);
    auto &theirs = target->loadedToMany(inverse.index);
    mine.ids.append(target->m_objectId);
    theirs.ids.append(object->m_objectId);
    objectDidChange(object);
    objectDidChange(target);
    // Both sides get notes, since either object's lists may be loaded by other objects or contexts
    // that read this relationship later.
    noteRelationshipChange(object->m_objectId, target);
    noteRelationshipChange(target->m_objectId, object);
}

// Removes `target` from the to-many relationship and drops `object` from the inverse side.
void PNPManagedObjectContext::removeFromManyWithInverse(
    PNPManagedObject *object, int index, PNPManagedObject *target)
{
    const PNPPropertyDescription &p = object->m_entity->properties.at(index);
    if (p.storage == PNPRelationshipStorage::InverseForeignKey) {
        // Clears the target's to-one only when it points at this object; a target held by someone
        // else is left alone.
        if (target->attribute(p.inverseIndex) == PNPAttributeValue::integer(object->m_objectId))
            setToOneWithInverse(target, p.inverseIndex, nullptr);
        return;
    }
    const PNPPropertyDescription &inverse = target->m_entity->properties.at(p.inverseIndex);
    // An object is marked changed only if its list really lost the member.
    if (object->loadedToMany(index).ids.remove(target->m_objectId))
        objectDidChange(object);
    if (target->loadedToMany(inverse.index).ids.remove(object->m_objectId))
        objectDidChange(target);
    noteRelationshipChange(object->m_objectId, target);
    noteRelationshipChange(target->m_objectId, object);
}

// Marks the object deleted after detaching it from all relationships held in memory. Null or an
// object already deleted is ignored; an object of another context throws. Rows that reference it
// on disk but are not registered are handled when the deletion is written.
void PNPManagedObjectContext::deleteObject(PNPManagedObject *object)
{
    if (!object || object->m_deleted)
        return;
    if (object->m_context != this)
        throw PNPInternalInconsistencyException(
            QStringLiteral("An object can only be deleted from its own context"));
    // Relationships are nullified: the object leaves every set and every to-one that held it.
    for (const PNPPropertyDescription &p : object->m_entity->properties) {
        if (!p.isRelationship)
            continue;
        if (!p.toMany) {
            setToOneWithInverse(object, p.index, nullptr);
        } else if (p.storage == PNPRelationshipStorage::InverseForeignKey) {
            // Iterates a copy, because setToOneWithInverse can resolve objects from the file and
            // so add to m_objects during the loop.
            const QList<PNPManagedObject *> objects = m_objects.values();
            for (PNPManagedObject *other : objects)
                if (other->m_entity->isKindOf(p.destination)
                    && other->attribute(p.inverseIndex) == PNPAttributeValue::integer(object->m_objectId))
                    setToOneWithInverse(other, p.inverseIndex, nullptr);
        } else {
            // A copy of the members, since removeFromManyWithInverse shrinks the list being
            // walked.
            const QList<PNPManagedObject *> targets = object->toMany(p.index);
            for (PNPManagedObject *target : targets)
                removeFromManyWithInverse(object, p.index, target);
        }
    }
    object->m_deleted = true;
    m_changed.insert(object);
}

// The changed set can hold objects whose edits came to nothing, so each object's own hasChanges
// decides.
bool PNPManagedObjectContext::hasChanges() const
{
    for (const PNPManagedObject *object : m_changed)
        if (object->hasChanges())
            return true;
    return false;
}

// Frees every registered object and forgets all per-object state, including observers. Objects
// released earlier stay owned until destruction, and the cached SQL text survives.
void PNPManagedObjectContext::reset()
{
    qDeleteAll(m_objects);
    m_objects.clear();
    m_identifiers.clear();
    m_changed.clear();
    m_relationshipChanges.clear();
    m_observers.clear();
}

// Builds the notices for a save by diffing each observed, changed, live object against its
// committed state. It must run before that state is advanced to the saved one.
QList<PNPManagedObjectContext::PendingChange> PNPManagedObjectContext::pendingChangesOfSave() const
{
    QList<PendingChange> changes;
    for (const PNPManagedObject *object : m_changed) {
        // Only observers are told of changes: unobserved objects need no record of them.
        if (object->m_deleted || !m_observers.contains(object->m_objectId))
            continue;
        for (const PNPPropertyDescription &p : object->m_entity->properties) {
            PendingChange change;
            change.objectId = object->m_objectId;
            change.index = p.index;
            // Only to-many lists that are loaded are diffed. An unloaded list cannot have changed
            // locally.
            if (p.isRelationship && p.toMany) {
                const auto &state = object->m_toMany[p.toManySlot];
                if (!state.loaded)
                    continue;
                for (qint64 id : state.committed)
                    if (!state.ids.contains(id))
                        change.removed.append(id);
                for (qint64 id : state.ids)
                    if (!state.committed.contains(id))
                        change.added.append(id);
                if (change.removed.isEmpty() && change.added.isEmpty())
                    continue;
                change.toMany = true;
            } else {
                // Attributes and to-one ids are reported only when their change bit is set.
                if (!object->m_changed.testBit(p.index))
                    continue;
                change.oldValue = object->committedValue(p.index);
                change.newValue = object->attribute(p.index);
            }
            changes.append(change);
        }
    }
    return changes;
}

// Queues the SQL for every changed object in id order and fills `record` with what was written,
// for other contexts to merge. It must run inside the write transaction that save opens.
void PNPManagedObjectContext::writeChanges(PNPStoreChanges &record)
{
    const PNPStoreSchema &schema = m_store->schema();
    QList<PNPManagedObject *> objects(m_changed.begin(), m_changed.end());
    std::sort(objects.begin(), objects.end(),
        [](const PNPManagedObject *a, const PNPManagedObject *b) { return a->m_objectId < b->m_objectId; });
    record.objects.reserve(objects.size());
    // One allocation for all values: growing a list of thousands of them copies it again and again.
    qsizetype valueCount = 0;
    // For inserts this counts set values and for updates changed bits. Both include properties
    // without columns, so the count is an upper bound of the values appended below.
    for (const PNPManagedObject *object : std::as_const(objects))
        valueCount += object->m_inserted ? std::count_if(object->m_values.cbegin(), object->m_values.cend(),
                          [](const PNPAttributeValue &v) { return v.isValid(); })
                                         : object->m_changed.count(true);
    record.values.reserve(valueCount);

    // The join statements' text, made once per join table rather than once per row.
    struct JoinSql {
        QString link, unlink;
    };
    QHash<const PNPPropertyDescription *, JoinSql> joinSql;
    // Returns the cached text for this join table, building it the first time a property is seen.
    const auto joinSqlFor = [&](const PNPPropertyDescription &p) -> const JoinSql & {
        JoinSql &sql = joinSql[&p];
        if (sql.link.isEmpty()) {
            const QString join = PNPStoreSchema::quoted(p.joinTable);
            sql.link
                = QStringLiteral("INSERT OR IGNORE INTO %1 (\"owner\", \"target\") VALUES (?, ?)").arg(join);
            sql.unlink = QStringLiteral("DELETE FROM %1 WHERE \"owner\" = ? AND \"target\" = ?").arg(join);
        }
        return sql;
    };

    // The pipeline runs statements on a writer thread only when at least kObjectsForThreadedSave
    // objects changed.
    PNPStatementPipeline pipeline(*m_connection, objects.size() >= kObjectsForThreadedSave);
    QBitArray columnsWritten;
    QList<const PNPPropertyDescription *> written;
    for (PNPManagedObject *object : std::as_const(objects)) {
        const PNPEntityDescription &entity = *object->m_entity;
        const QList<int> &columns = schema.columnsOf(&entity);

        if (object->m_deleted) {
            // An object both inserted and deleted before a save never reached the file, so nothing
            // is written and nothing is recorded.
            if (object->m_inserted)
                continue;
            writeDeletion(pipeline, entity, object->m_objectId);
            record.objects.append(
                { object->m_objectId, entity.code, PNPStoreChanges::Kind::Deleted, record.values.size(), 0 });
            continue;
        }

        PNPStoreChanges::ObjectChange change { object->m_objectId, entity.code,
            object->m_inserted ? PNPStoreChanges::Kind::Inserted : PNPStoreChanges::Kind::Updated,
            record.values.size(), 0 };
        // Reset for each object: the bits select which columns go into the statement, and
        // `written` keeps the same properties in the same order for binding.
        columnsWritten.fill(false, entity.properties.size());
        written.clear();
        for (const PNPPropertyDescription &p : entity.properties) {
            if (columns.at(p.index) < 0)
                continue;
            if (object->m_inserted ? !object->attribute(p.index).isValid()
                                   : !object->m_changed.testBit(p.index))
                continue;
            columnsWritten.setBit(p.index);
            written.append(&p);
            // For a relationship on an existing row, the committed target id goes into the record
            // so that merging contexts can fix the old target's inverse list. 0 means none.
            record.values.append({ p.index, object->attribute(p.index),
                p.isRelationship && !object->m_inserted ? object->committedValue(p.index).integer() : 0 });
        }
        change.valueCount = record.values.size() - change.firstValue;
        // An update whose changed properties all lack columns writes no row, but it is still
        // recorded as updated.
        if (object->m_inserted || !written.isEmpty()) {
            pipeline.beginRow(writeSql(entity, columnsWritten, object->m_inserted));
            // Values are bound in writeSql's column order: id and entity come first for an insert,
            // and the id comes last for an update's WHERE.
            if (object->m_inserted) {
                pipeline.addInteger(object->m_objectId);
                pipeline.addInteger(entity.code);
            }
            for (const PNPPropertyDescription *p : std::as_const(written))
                pipeline.addStoredValue(*p, object->attribute(p->index));
            if (!object->m_inserted)
                pipeline.addInteger(object->m_objectId);
        }

        for (const PNPPropertyDescription &p : entity.properties) {
            // Only the owning side writes join rows, so each pair is written once even though both
            // objects' lists changed.
            if (!p.isRelationship || p.storage != PNPRelationshipStorage::JoinTable || !p.ownsJoinTable)
                continue;
            const auto &state = object->m_toMany[p.toManySlot];
            if (!state.loaded)
                continue;
            // Pairs that are in `ids` but not in `committed` are linked, and pairs that are in
            // `committed` but not in `ids` are unlinked.
            for (qint64 id : state.ids) {
                if (state.committed.contains(id))
                    continue;
                pipeline.beginRow(joinSqlFor(p).link);
                pipeline.addInteger(object->m_objectId);
                pipeline.addInteger(id);
                record.joins.append({ entity.code, p.index, object->m_objectId, id, true });
            }
            for (qint64 id : state.committed) {
                if (state.ids.contains(id))
                    continue;
                pipeline.beginRow(joinSqlFor(p).unlink);
                pipeline.addInteger(object->m_objectId);
                pipeline.addInteger(id);
                record.joins.append({ entity.code, p.index, object->m_objectId, id, false });
            }
        }
        record.objects.append(change);
    }
    // Save commits right after this returns, so the pipeline is finished here first.
    pipeline.finish();
}

// Queues the deletion of one row, the clearing of every stored column that references the row's
// hierarchy, and the removal of every join row with the id on either side.
void PNPManagedObjectContext::writeDeletion(
    PNPStatementPipeline &pipeline, const PNPEntityDescription &entity, qint64 objectId)
{
    const PNPStoreSchema &schema = m_store->schema();
    // Cached per root entity, so all entities of a hierarchy share the first list built.
    QStringList &sql = m_deleteSql[entity.root()];
    if (sql.isEmpty()) {
        sql.append(QStringLiteral("DELETE FROM %1 WHERE \"id\" = ?")
                       .arg(PNPStoreSchema::quoted(schema.table(&entity).name)));
        for (const auto &[otherTable, column] : schema.columnsReferencing(entity.root()))
            sql.append(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?")
                           .arg(PNPStoreSchema::quoted(otherTable), PNPStoreSchema::quoted(column)));
        // ?1 names one parameter twice, so a single bound id serves both conditions.
        for (const PNPPropertyDescription *join : schema.joinTables())
            sql.append(QStringLiteral("DELETE FROM %1 WHERE \"owner\" = ?1 OR \"target\" = ?1")
                           .arg(PNPStoreSchema::quoted(join->joinTable)));
    }
    for (const QString &statement : std::as_const(sql)) {
        pipeline.beginRow(statement);
        pipeline.addInteger(objectId);
    }
}

// Returns cached text keyed by entity, the set of written columns and the insert flag. The
// reference stays valid because the cache owns the string.
const QString &PNPManagedObjectContext::writeSql(
    const PNPEntityDescription &entity, const QBitArray &columns, bool insert)
{
    QString &sql = m_writeSql[{ &entity, { columns, insert } }];
    if (sql.isEmpty()) {
        QStringList names;
        for (const PNPPropertyDescription &p : entity.properties)
            if (columns.testBit(p.index))
                names.append(PNPStoreSchema::quoted(p.name));
        const QString table = PNPStoreSchema::quoted(m_store->schema().table(&entity).name);
        if (insert) {
            names.prepend(QStringLiteral("\"entity\""));
            names.prepend(QStringLiteral("\"id\""));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(
                          table, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','));
        } else {
            // Joining with " = ?, " puts a placeholder after every column but the last, which gets
            // its own from the template. Columns "a" and "b" give UPDATE t SET "a" = ?, "b" = ?
            // WHERE "id" = ?.
            sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"id\" = ?")
                      .arg(table, names.join(QStringLiteral(" = ?, ")));
        }
    }
    return sql;
}

// Opens a read transaction so that several reads see one state of the file. Inside a transaction
// that is already open it does nothing, and its destructor then leaves that transaction alone.
PNPManagedObjectContext::ReadSnapshot::ReadSnapshot(PNPManagedObjectContext *context)
{
    if (context->m_connection->isInTransaction())
        return;
    context->m_connection->begin(); // deferred: the snapshot is taken by the first read
    m_connection = context->m_connection.get();
}

PNPManagedObjectContext::ReadSnapshot::~ReadSnapshot()
{
    if (m_connection)
        m_connection->rollback(); // nothing was written: only the snapshot ends
}

// Writes every pending change in one immediate transaction, then advances the objects' committed
// state, notifies observers and this context's listeners, and broadcasts the record to the store.
// It returns false with the error message on an SQLite failure, and the unsaved state is then left
// as it was.
bool PNPManagedObjectContext::save(QString *errorMessage)
{
    // Changes from other contexts are merged before writing, so this save's values are compared
    // with current data.
    drainInbox();
    if (m_changed.isEmpty())
        return true;

    auto record = std::make_shared<PNPStoreChanges>();
    record->origin = this;
    try {
        m_connection->rollback(); // ends a read snapshot: writing needs the file as it is now
        // An immediate transaction takes the write lock before any statement runs.
        m_connection->beginImmediate();
        writeChanges(*record);
        m_connection->commit();
    } catch (const PNPSqliteError &error) {
        m_connection->rollback();
        if (errorMessage)
            *errorMessage = error.message();
        return false;
    }

    // Computed after the commit but before didSave, while committed values still show the state
    // before this save.
    const QList<PendingChange> changes = pendingChangesOfSave();
    QList<qint64> inserted, updated;
    QList<PNPManagedObject *> deleted;
    for (PNPManagedObject *object : std::as_const(m_changed)) {
        if (object->m_deleted) {
            if (!object->m_inserted)
                deleted.append(object);
            m_objects.remove(object->m_objectId);
            // Deleted objects leave the registry but are not freed, so the pointers in the
            // notification below remain usable.
            m_released.append(object);
            continue;
        }
        (object->m_inserted ? inserted : updated).append(object->m_objectId);
        object->didSave();
        for (auto &state : object->m_toMany)
            state.committed = state.ids;
    }
    m_changed.clear();
    m_relationshipChanges.clear();

    // Prior notices go out first, then post notices, both after the commit.
    announce(changes, true);
    announce(changes, false);
    emit didSave(notificationFor(inserted, updated, deleted));
    m_store->broadcast(this, std::move(record));
    return true;
}

// Turns ids back into objects. Ids that are no longer registered are skipped, and deleted objects
// are passed in as pointers because they have already left the registry.
PNPSaveNotification PNPManagedObjectContext::notificationFor(const QList<qint64> &inserted,
    const QList<qint64> &updated, const QList<PNPManagedObject *> &deleted) const
{
    PNPSaveNotification notification;
    for (qint64 id : inserted)
        if (PNPManagedObject *o = registered(id))
            notification.inserted.append(o);
    for (qint64 id : updated)
        if (PNPManagedObject *o = registered(id))
            notification.updated.append(o);
    notification.deleted = deleted;
    return notification;
}

// Registers a callback for one property of one object and returns a token for removeObserver. With
// an owner, the observation ends by itself when the owner is destroyed. wantsPrior also asks for
// the notices sent before a change is applied.
int PNPManagedObjectContext::observe(PNPManagedObject *object, const QString &key, QObject *owner,
    PNPObservationCallback callback, bool wantsPrior)
{
    if (!object || object->m_context != this)
        throw PNPInternalInconsistencyException(
            QStringLiteral("Only objects of this context can be observed here"));
    const int index = object->m_entity->propertyIndex(key);
    if (index < 0)
        throw PNPInternalInconsistencyException(
            QStringLiteral("%1 has no property %2").arg(object->m_entity->name, key));
    const int token = m_nextObserverToken++;
    m_observers[object->m_objectId].append(
        { token, object->m_objectId, index, wantsPrior, owner, std::move(callback) });
    m_observedObjectByToken.insert(token, object->m_objectId);
    if (owner)
        connect(owner, &QObject::destroyed, this, [this, token] { removeObserver(token); });
    return token;
}

// An unknown or already removed token is ignored. The object's entry is dropped along with its
// last observer.
void PNPManagedObjectContext::removeObserver(int token)
{
    const auto found = m_observedObjectByToken.constFind(token);
    if (found == m_observedObjectByToken.constEnd())
        return;
    auto &list = m_observers[*found];
    list.removeIf([token](const Observer &o) { return o.token == token; });
    if (list.isEmpty())
        m_observers.remove(*found);
    m_observedObjectByToken.erase(found);
}

// Sends one notice per pending change to the matching observers. Changes for objects no longer
// registered are skipped.
void PNPManagedObjectContext::announce(const QList<PendingChange> &changes, bool prior)
{
    for (const PendingChange &change : changes) {
        if (!m_observers.contains(change.objectId))
            continue;
        PNPManagedObject *object = registered(change.objectId);
        if (!object)
            continue;
        const PNPPropertyDescription &p = object->m_entity->properties.at(change.index);
        PNPObjectChange notice;
        notice.object = object;
        notice.key = p.name;
        notice.isPrior = prior;
        // Related ids are turned into objects through resolve, which may read them from the file.
        const auto objectFor
            = [&](qint64 id) { return p.isRelationship ? resolve(*p.destination, id) : nullptr; };
        if (change.toMany) {
            // Only ids leaving gives Removal, only ids joining gives Insertion, and both give
            // Replacement.
            notice.kind = change.added.isEmpty() ? PNPObjectChange::Kind::Removal
                : change.removed.isEmpty()       ? PNPObjectChange::Kind::Insertion
                                                 : PNPObjectChange::Kind::Replacement;
            for (qint64 id : change.removed)
                if (PNPManagedObject *o = objectFor(id))
                    notice.oldObjects.append(o);
            for (qint64 id : change.added)
                if (PNPManagedObject *o = objectFor(id))
                    notice.newObjects.append(o);
        } else if (p.isRelationship) {
            PNPManagedObject *oldTarget
                = change.oldValue.isValid() ? objectFor(change.oldValue.integer()) : nullptr;
            PNPManagedObject *newTarget
                = change.newValue.isValid() ? objectFor(change.newValue.integer()) : nullptr;
            notice.oldValue = oldTarget ? QVariant::fromValue(oldTarget) : QVariant();
            notice.newValue = newTarget ? QVariant::fromValue(newTarget) : QVariant();
        } else {
            notice.oldValue = change.oldValue.toVariant();
            notice.newValue = change.newValue.toVariant();
        }
        // Callbacks may add or remove observers: walk a copy and skip the ones removed meanwhile.
        const QList<Observer> observers = m_observers.value(change.objectId);
        for (const Observer &observer : observers) {
            if (observer.propertyIndex != change.index || (prior && !observer.wantsPrior)
                || !m_observedObjectByToken.contains(observer.token))
                continue;
            observer.callback(notice);
        }
    }
}

// Hands a record to this context from another thread. The record is queued under the mutex, and a
// queued call drains it on this context's thread.
void PNPManagedObjectContext::enqueue(std::shared_ptr<const PNPStoreChanges> changes)
{
    {
        QMutexLocker lock(&m_inboxMutex);
        m_inbox.append(std::move(changes));
    }
    QMetaObject::invokeMethod(this, &PNPManagedObjectContext::drainInbox, Qt::QueuedConnection);
}

// Swaps the inbox out under the lock and merges outside it, so a merge never blocks an enqueue.
// Reads and saves call this too, so the queued call may find the inbox empty.
void PNPManagedObjectContext::drainInbox()
{
    QList<std::shared_ptr<const PNPStoreChanges>> inbox;
    {
        QMutexLocker lock(&m_inboxMutex);
        inbox.swap(m_inbox);
    }
    for (const auto &changes : std::as_const(inbox))
        mergeChanges(*changes);
}

// Applies another context's saved record to the objects registered here. Stored values and
// memberships replace unsaved local ones where they conflict. A record from this context is
// ignored, since its changes are already in place.
void PNPManagedObjectContext::mergeChanges(const PNPStoreChanges &changes)
{
    if (changes.origin == this)
        return;
    const PNPModel &model = m_store->model();
    QList<PendingChange> pending;
    // Each (object, property) pair gets at most one list change, so several edits to one list
    // collapse into one notice.
    QHash<QPair<qint64, int>, qsizetype> listChangeAt; // (object, property) -> position in `pending`

    // Records one member joining or leaving a loaded to-many list; unloaded lists read the file
    // later anyway. The id moves out of the opposite list, and it is recorded only if it changes
    // the list. If 7 is a member and a record removes then adds 7, the removal is recorded and
    // then cancelled by the add, leaving no change.
    const auto changeList = [&](PNPManagedObject *object, int index, qint64 id, bool add) {
        const auto &state = object->m_toMany[object->m_entity->properties.at(index).toManySlot];
        if (!state.loaded)
            return;
        const auto key = qMakePair(object->m_objectId, index);
        if (!listChangeAt.contains(key)) {
            listChangeAt.insert(key, pending.size());
            PendingChange change;
            change.objectId = object->m_objectId;
            change.index = index;
            change.toMany = true;
            pending.append(change);
        }
        PendingChange &change = pending[listChangeAt.value(key)];
        PNPObjectIdList &into = add ? change.added : change.removed;
        PNPObjectIdList &outOf = add ? change.removed : change.added;
        outOf.remove(id);
        if (state.ids.contains(id) != add)
            into.append(id);
    };
    const auto changeValue = [&](PNPManagedObject *object, int index, const PNPAttributeValue &value) {
        PendingChange change;
        change.objectId = object->m_objectId;
        change.index = index;
        change.oldValue = object->attribute(index);
        change.newValue = value;
        pending.append(change);
    };

    QList<qint64> inserted, updated;
    QList<PNPManagedObject *> deleted;
    for (const PNPStoreChanges::ObjectChange &change : changes.objects) {
        const PNPEntityDescription *entity = model.entityForCode(change.entityCode);
        if (!entity)
            continue;
        PNPManagedObject *object = registered(change.objectId);
        if (change.kind == PNPStoreChanges::Kind::Deleted) {
            // Everything here that still points at the deleted object lets go of it.
            for (PNPManagedObject *other : std::as_const(m_objects)) {
                for (const PNPPropertyDescription &p : other->m_entity->properties) {
                    if (!p.isRelationship || p.destination->root() != entity->root())
                        continue;
                    if (p.toMany)
                        changeList(other, p.index, change.objectId, false);
                    else if (other->attribute(p.index) == PNPAttributeValue::integer(change.objectId))
                        changeValue(other, p.index, {});
                }
            }
            if (object)
                deleted.append(object);
            continue;
        }
        (change.kind == PNPStoreChanges::Kind::Inserted ? inserted : updated).append(change.objectId);
        for (qsizetype i = change.firstValue; i < change.firstValue + change.valueCount; ++i) {
            const PNPStoreChanges::ValueChange &value = changes.values.at(i);
            const PNPPropertyDescription &p = entity->properties.at(value.propertyIndex);
            // Starts from the committed target carried in the record; 0 in the record means there
            // was none.
            PNPAttributeValue previousTarget = value.previousTarget
                ? PNPAttributeValue::integer(value.previousTarget)
                : PNPAttributeValue();
            // When the object is registered, its current local value replaces the recorded one, so
            // inverse lists are adjusted from what this context holds.
            if (object) {
                previousTarget = object->attribute(p.index);
                if (previousTarget != value.value)
                    changeValue(object, p.index, value.value);
                else {
                    // A local unsaved value that equals the stored one is no longer a change: it
                    // becomes the committed value and its change bit is cleared.
                    object->setCommittedValue(p.index, value.value);
                    object->m_changed.clearBit(p.index);
                }
            }
            if (!p.isRelationship)
                continue;
            const PNPPropertyDescription &inverse = p.destination->properties.at(p.inverseIndex);
            // A one-to-one inverse needs nothing here, because both sides keep a column and each
            // arrives as its own value change.
            if (!inverse.toMany || previousTarget == value.value)
                continue;
            if (PNPManagedObject *oldTarget
                = previousTarget.isValid() ? registered(previousTarget.integer()) : nullptr)
                changeList(oldTarget, inverse.index, change.objectId, false);
            if (PNPManagedObject *newTarget
                = value.value.isValid() ? registered(value.value.integer()) : nullptr)
                changeList(newTarget, inverse.index, change.objectId, true);
        }
    }
    // A join change touches the owner's list and the target's inverse list, each only when
    // registered and loaded.
    for (const PNPStoreChanges::JoinChange &join : changes.joins) {
        const PNPEntityDescription *ownerEntity = model.entityForCode(join.ownerEntityCode);
        if (!ownerEntity)
            continue;
        const PNPPropertyDescription &p = ownerEntity->properties.at(join.propertyIndex);
        if (PNPManagedObject *owner = registered(join.owner))
            changeList(owner, p.index, join.target, join.added);
        if (PNPManagedObject *target = registered(join.target))
            changeList(target, p.inverseIndex, join.owner, join.added);
    }

    // Nothing has changed yet when the prior notices go out, so observers still see the old state.
    announce(pending, true);
    for (const PendingChange &change : std::as_const(pending)) {
        PNPManagedObject *object = registered(change.objectId);
        if (!object)
            continue;
        if (change.toMany) {
            // The stored relationship wins over unsaved changes of the same members.
            auto &state = object->m_toMany[object->m_entity->properties.at(change.index).toManySlot];
            for (qint64 id : change.removed) {
                state.ids.remove(id);
                state.committed.remove(id);
            }
            for (qint64 id : change.added) {
                state.ids.append(id);
                state.committed.append(id);
            }
        } else {
            object->adoptStoredValue(change.index, change.newValue);
            if (change.index == object->m_entity->identifierIndex)
                indexIdentifier(object);
        }
    }
    // Deleted objects leave the registry only after all changes are applied, and their own post
    // notices are then skipped, since they are no longer registered.
    for (PNPManagedObject *object : std::as_const(deleted)) {
        object->m_deleted = true;
        m_objects.remove(object->m_objectId);
        m_changed.remove(object);
        m_released.append(object);
    }
    announce(pending, false);
    // Listeners get didMerge only when the record touched at least one object.
    if (!inserted.isEmpty() || !updated.isEmpty() || !deleted.isEmpty())
        emit didMerge(notificationFor(inserted, updated, deleted));
}
