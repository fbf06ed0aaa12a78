/*
 * Keeps the state of one stored object. Attribute values and to-one ids are in m_values, the saved
 * value of each changed property in m_committed, one change bit per property in m_changed, and the
 * member ids of each to-many relationship in m_toMany, which the context loads on first use.
 * Attribute and to-one setters go through assign(), which keeps a property's first saved value and
 * marks it changed only while the current value differs from it. Relationship changes go to the
 * context, which keeps the inverse side in step. adoptStoredValue() and didSave() clear pending
 * state once values are stored, and generic key access maps a name to its property description.
 */
#include "PNPManagedObject.h"

#include "PNPInternalInconsistencyException.h"
#include "PNPManagedObjectContext.h"
#include "PNPStoreLogging.h"

#include <QSet>

#include <algorithm>

// Store warnings, such as failed saves, are logged under this category.
Q_LOGGING_CATEGORY(lcStore, "pinloom.store")

bool PNPManagedObject::hasChanges() const
{
    // To-many changes are not kept in m_changed; they count only once loaded, by comparing the
    // current ids with the committed ones.
    if (m_inserted || m_deleted || m_changed.count(true) > 0)
        return true;
    for (const ToManyState &state : m_toMany)
        if (state.loaded && !state.ids.hasSameMembers(state.committed))
            return true;
    return false;
}

const PNPPropertyDescription &PNPManagedObject::propertyForKey(const QString &key) const
{
    // An unknown name throws rather than giving an empty value, so a misspelt key fails at once.
    const PNPPropertyDescription *p = m_entity->property(key);
    if (!p)
        throw PNPInternalInconsistencyException(
            QStringLiteral("%1 has no property %2").arg(m_entity->name, key));
    return *p;
}

const PNPPropertyDescription &PNPManagedObject::relationshipAt(int index, bool toMany) const
{
    // Both the relationship flag and the to-one or to-many kind must match, so an attribute index
    // or the wrong kind throws before the context is touched.
    const PNPPropertyDescription &p = m_entity->properties.at(index);
    if (!p.isRelationship || p.toMany != toMany)
        throw PNPInternalInconsistencyException(
            QStringLiteral("%1.%2 is not a %3 relationship")
                .arg(m_entity->name, p.name, toMany ? u"to-many" : u"to-one"));
    return p;
}

QVariant PNPManagedObject::valueForKey(const QString &key) const
{
    const PNPPropertyDescription &p = propertyForKey(key);
    if (!p.isRelationship)
        return value(p.index);
    if (!p.toMany) {
        PNPManagedObject *target = toOne(p.index);
        // An empty to-one gives an invalid QVariant, not one holding nullptr.
        return target ? QVariant::fromValue(target) : QVariant();
    }
    return QVariant::fromValue(toMany(p.index));
}

void PNPManagedObject::setValueForKey(const QVariant &value, const QString &key)
{
    const PNPPropertyDescription &p = propertyForKey(key);
    if (!p.isRelationship)
        setValue(p.index, value);
    else if (!p.toMany)
        setToOne(p.index, value.value<PNPManagedObject *>());
    else
        setToMany(p.index, value.value<QList<PNPManagedObject *>>());
}

void PNPManagedObject::setValue(int index, const QVariant &value)
{
    // The property description at index decides which kind the QVariant is converted to.
    setAttribute(index, PNPAttributeValue::fromVariant(m_entity->properties.at(index), value));
}

void PNPManagedObject::setAttribute(int index, PNPAttributeValue value)
{
    const PNPPropertyDescription &p = m_entity->properties.at(index);
    if (p.isRelationship)
        throw PNPInternalInconsistencyException(
            QStringLiteral("%1.%2 is a relationship").arg(m_entity->name, p.name));
    // Setting an equal value does nothing: no change bit is set and the context is not told.
    if (m_values[std::size_t(index)] == value)
        return;
    assign(index, std::move(value).owned());
    // Changing the identifier attribute updates the context's identifier index for this object.
    if (index == m_entity->identifierIndex)
        m_context->indexIdentifier(this);
}

const PNPAttributeValue &PNPManagedObject::committedValue(int index) const
{
    // An inserted object has no saved state, so any property without an m_committed entry reports
    // the empty value; otherwise an unchanged property's saved value is its current one.
    static const PNPAttributeValue none;
    for (const auto &[changed, value] : m_committed)
        if (changed == index)
            return value;
    return m_inserted ? none : m_values[std::size_t(index)];
}

void PNPManagedObject::setCommittedValue(int index, const PNPAttributeValue &value)
{
    const auto entry = std::find_if(
        m_committed.begin(), m_committed.end(), [index](const auto &e) { return e.first == index; });
    // If the object is not newly inserted and the saved value equals the current one, the entry is
    // dropped, because the current value then stands for the saved one.
    if (!m_inserted && value == m_values[std::size_t(index)]) {
        if (entry != m_committed.end())
            m_committed.erase(entry);
    } else if (entry != m_committed.end()) {
        entry->second = value;
    } else {
        m_committed.emplace_back(index, value);
    }
}

void PNPManagedObject::adoptStoredValue(int index, const PNPAttributeValue &value)
{
    // The current value is set first, so setCommittedValue compares against it and drops the
    // m_committed entry.
    m_values[std::size_t(index)] = value;
    setCommittedValue(index, value);
    m_changed.clearBit(index);
}

void PNPManagedObject::assign(int index, PNPAttributeValue value)
{
    PNPAttributeValue &current = m_values[std::size_t(index)];
    // Keeps only the first saved value. For example, with saved 1, setting 2 records (index, 1)
    // and sets the bit; setting 1 again keeps that entry and clears the bit, because the current
    // value then matches.
    const bool kept = std::any_of(
        m_committed.cbegin(), m_committed.cend(), [index](const auto &e) { return e.first == index; });
    // An inserted object records no saved value, since it has none.
    if (!kept && !m_inserted)
        m_committed.emplace_back(index, std::move(current));
    current = std::move(value);
    m_changed.setBit(index, current != committedValue(index));
    // The context is told even when the property has returned to its saved value.
    m_context->objectDidChange(this);
}

void PNPManagedObject::didSave()
{
    // With m_committed empty and m_inserted false, committedValue() falls back to the current
    // values, so they count as saved.
    m_inserted = false;
    m_committed.clear();
    m_changed.fill(false);
}

PNPManagedObject *PNPManagedObject::toOne(int index) const
{
    const PNPPropertyDescription &p = relationshipAt(index, false);
    // A to-one shares its index with m_values and keeps the target's object id there, or an
    // invalid value when it is empty.
    const PNPAttributeValue &id = attribute(index);
    return id.isValid() ? m_context->resolve(*p.destination, id.integer()) : nullptr;
}

void PNPManagedObject::setToOne(int index, PNPManagedObject *target)
{
    relationshipAt(index, false);
    // The context stores the id and updates the inverse; the call above only checks the index.
    m_context->setToOneWithInverse(this, index, target);
}

PNPManagedObject::ToManyState &PNPManagedObject::loadedToMany(int index) const
{
    const PNPPropertyDescription &p = relationshipAt(index, true);
    ToManyState &state = m_toMany[p.toManySlot];
    // Loading waits until first access; the const_cast is needed because loadToMany takes a
    // non-const object while this method is const.
    if (!state.loaded)
        m_context->loadToMany(const_cast<PNPManagedObject *>(this), index);
    return state;
}

QList<PNPManagedObject *> PNPManagedObject::toMany(int index) const
{
    const ToManyState &state = loadedToMany(index);
    const PNPPropertyDescription &p = m_entity->properties.at(index);
    // resolveAll gets every id first, then each id is resolved; ids that resolve to nothing and
    // deleted objects are left out, so the result can be shorter than toManyCount().
    m_context->resolveAll(*p.destination, state.ids);
    QList<PNPManagedObject *> result;
    result.reserve(state.ids.size());
    for (qint64 id : state.ids)
        if (PNPManagedObject *o = m_context->resolve(*p.destination, id); o && !o->m_deleted)
            result.append(o);
    return result;
}

qsizetype PNPManagedObject::toManyCount(int index) const
{
    return loadedToMany(index).ids.size();
}

void PNPManagedObject::setToMany(int index, const QList<PNPManagedObject *> &targets)
{
    // Mostly the members are those held already (a mapping of what is stored): then nothing changes.
    PNPObjectIdList targetIds;
    // The loop stops at the first null, deleted or other-context object; targetIds is then shorter
    // than targets, and the shortcut below is skipped.
    for (const PNPManagedObject *o : targets) {
        if (!o || o->m_deleted || o->m_context != m_context)
            break;
        targetIds.append(o->m_objectId);
    }
    // Returns early only when every target qualified and the members match the loaded ones.
    if (targetIds.size() == targets.size() && targetIds.hasSameMembers(loadedToMany(index).ids))
        return;
    const QList<PNPManagedObject *> current = toMany(index);
    QSet<PNPManagedObject *> wanted(targets.begin(), targets.end());
    // Removals go first, then additions, each through the context so inverses follow; null targets
    // are skipped.
    for (PNPManagedObject *o : current)
        if (!wanted.contains(o))
            m_context->removeFromManyWithInverse(this, index, o);
    const QSet<PNPManagedObject *> present(current.begin(), current.end());
    for (PNPManagedObject *o : targets)
        if (o && !present.contains(o))
            m_context->addToManyWithInverse(this, index, o);
}

void PNPManagedObject::addToMany(int index, PNPManagedObject *target)
{
    relationshipAt(index, true);
    // A null target is ignored, but only after the index has been checked.
    if (target)
        m_context->addToManyWithInverse(this, index, target);
}

void PNPManagedObject::removeFromMany(int index, PNPManagedObject *target)
{
    relationshipAt(index, true);
    if (target)
        m_context->removeFromManyWithInverse(this, index, target);
}

QVariantMap PNPManagedObject::changedValues() const
{
    QVariantMap result;
    for (const PNPPropertyDescription &p : m_entity->properties) {
        // Unloaded to-many relationships are never reported, since their state has not been read.
        if (p.isRelationship && p.toMany) {
            const ToManyState &state = m_toMany[p.toManySlot];
            if (state.loaded && !state.ids.hasSameMembers(state.committed))
                result.insert(p.name, valueForKey(p.name));
        } else if (m_changed.testBit(p.index)) {
            // A changed to-one is reported as the resolved object rather than as its id.
            result.insert(p.name, p.isRelationship ? valueForKey(p.name) : value(p.index));
        }
    }
    return result;
}

QVariant PNPManagedObject::committedValueForKey(const QString &key) const
{
    const PNPPropertyDescription &p = propertyForKey(key);
    if (!p.isRelationship)
        return committedValue(p.index).toVariant();
    if (!p.toMany) {
        const PNPAttributeValue &id = committedValue(p.index);
        // The saved target id is resolved as in toOne(); an object never saved has no saved id,
        // which gives an invalid QVariant.
        PNPManagedObject *target = id.isValid() ? m_context->resolve(*p.destination, id.integer()) : nullptr;
        return target ? QVariant::fromValue(target) : QVariant();
    }
    const ToManyState &state = loadedToMany(p.index);
    QList<PNPManagedObject *> objects;
    // Unlike toMany(), deleted members are kept here; only ids that resolve to nothing are
    // skipped.
    for (qint64 id : state.committed)
        if (PNPManagedObject *o = m_context->resolve(*p.destination, id))
            objects.append(o);
    return QVariant::fromValue(objects);
}

bool PNPManagedObject::save()
{
    return saveToManagedObjectContext();
}

bool PNPManagedObject::saveToManagedObjectContext()
{
    QString error;
    if (m_context->save(&error))
        return true;
    // On failure the context's error text is logged, and the caller gets only false.
    qCWarning(lcStore, "Couldn't save: %s", qUtf8Printable(error));
    return false;
}

QString PNPManagedObject::uniqueIdentifier() const
{
    // An entity without an identifier property gives a null QString.
    return m_entity->identifierIndex >= 0 ? stringValue(m_entity->identifierIndex) : QString();
}

bool PNPManagedObject::hasIdentifier(const QString &identifier) const
{
    // Without an identifier property, only a null string matches, as uniqueIdentifier() then
    // returns one.
    if (m_entity->identifierIndex < 0)
        return identifier.isNull();
    const PNPAttributeValue &value = attribute(m_entity->identifierIndex);
    // An absent identifier matches any empty string, null or not.
    if (!value.isValid())
        return identifier.isEmpty();
    // Compares the stored UTF-8 bytes with the UTF-16 string without first building a QString from
    // them.
    return QAnyStringView::equal(QUtf8StringView(value.bytes()), identifier);
}
