#include "PNPManagedObject.h"

#include "PNPInternalInconsistencyException.h"
#include "PNPManagedObjectContext.h"
#include "PNPStoreLogging.h"
#include "PNPStoreSchema.h"

#include <QSet>

Q_LOGGING_CATEGORY(lcStore, "pinloom.store")

bool PNPManagedObject::hasChanges() const
{
    if (m_inserted || m_deleted || m_changed.count(true) > 0)
        return true;
    for (const ToManyState &state : m_toMany)
        if (state.loaded && !state.ids.hasSameMembers(state.committed))
            return true;
    return false;
}

const PNPPropertyDescription &PNPManagedObject::propertyForKey(const QString &key) const
{
    const PNPPropertyDescription *p = m_entity->property(key);
    if (!p)
        throw PNPInternalInconsistencyException(
            QStringLiteral("%1 has no property %2").arg(m_entity->name, key));
    return *p;
}

const PNPPropertyDescription &PNPManagedObject::relationshipAt(int index, bool toMany) const
{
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
        return m_values.at(p.index);
    if (!p.toMany) {
        PNPManagedObject *target = toOne(p.index);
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

QVariant PNPManagedObject::value(int index) const
{
    return m_values.at(index);
}

void PNPManagedObject::setValue(int index, const QVariant &value)
{
    const PNPPropertyDescription &p = m_entity->properties.at(index);
    if (p.isRelationship)
        throw PNPInternalInconsistencyException(
            QStringLiteral("%1.%2 is a relationship").arg(m_entity->name, p.name));
    const QVariant canonical = PNPStoreSchema::canonicalValue(p, value);
    if (PNPStoreSchema::sameValue(m_values.at(index), canonical))
        return;
    m_values[index] = canonical;
    markChanged(index);
    if (index == m_entity->identifierIndex)
        m_context->indexIdentifier(this);
}

void PNPManagedObject::setCommittedValue(int index, const QVariant &value)
{
    if (m_committed.isEmpty())
        m_committed.resize(m_values.size());
    m_committed[index] = value;
}

void PNPManagedObject::markChanged(int index)
{
    m_changed.setBit(index, !PNPStoreSchema::sameValue(m_values.at(index), committedValue(index)));
    m_context->objectDidChange(this);
}

PNPManagedObject *PNPManagedObject::toOne(int index) const
{
    const PNPPropertyDescription &p = relationshipAt(index, false);
    const QVariant id = m_values.at(index);
    return id.isValid() ? m_context->resolve(*p.destination, id.toLongLong()) : nullptr;
}

void PNPManagedObject::setToOne(int index, PNPManagedObject *target)
{
    relationshipAt(index, false);
    m_context->setToOneWithInverse(this, index, target);
}

PNPManagedObject::ToManyState &PNPManagedObject::loadedToMany(int index) const
{
    const PNPPropertyDescription &p = relationshipAt(index, true);
    ToManyState &state = m_toMany[p.toManySlot];
    if (!state.loaded)
        m_context->loadToMany(const_cast<PNPManagedObject *>(this), index);
    return state;
}

QList<PNPManagedObject *> PNPManagedObject::toMany(int index) const
{
    const ToManyState &state = loadedToMany(index);
    const PNPPropertyDescription &p = m_entity->properties.at(index);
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
    const QList<PNPManagedObject *> current = toMany(index);
    QSet<PNPManagedObject *> wanted(targets.begin(), targets.end());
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
        if (p.isRelationship && p.toMany) {
            const ToManyState &state = m_toMany[p.toManySlot];
            if (state.loaded && !state.ids.hasSameMembers(state.committed))
                result.insert(p.name, valueForKey(p.name));
        } else if (m_changed.testBit(p.index)) {
            result.insert(p.name, p.isRelationship ? valueForKey(p.name) : m_values.at(p.index));
        }
    }
    return result;
}

QVariant PNPManagedObject::committedValueForKey(const QString &key) const
{
    const PNPPropertyDescription &p = propertyForKey(key);
    if (!p.isRelationship)
        return committedValue(p.index);
    if (!p.toMany) {
        const QVariant id = committedValue(p.index);
        PNPManagedObject *target
            = id.isValid() ? m_context->resolve(*p.destination, id.toLongLong()) : nullptr;
        return target ? QVariant::fromValue(target) : QVariant();
    }
    const ToManyState &state = loadedToMany(p.index);
    QList<PNPManagedObject *> objects;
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
    qCWarning(lcStore, "Couldn't save: %s", qUtf8Printable(error));
    return false;
}

QString PNPManagedObject::uniqueIdentifier() const
{
    return m_entity->identifierIndex >= 0 ? stringValue(m_entity->identifierIndex) : QString();
}

bool PNPManagedObject::hasIdentifier(const QString &identifier) const
{
    if (m_entity->identifierIndex < 0)
        return identifier.isNull();
    const QVariant &value = m_values.at(m_entity->identifierIndex);
    return value.metaType() == QMetaType::fromType<QString>()
        ? *static_cast<const QString *>(value.constData()) == identifier
        : value.toString() == identifier;
}
