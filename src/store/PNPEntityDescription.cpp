/*
 * Builds the entity model a store is made from and resolves it. addEntity makes each description,
 * gives it a code and copies the super-entity's properties. PNPEntityBuilder then appends
 * attributes and relationships, each taking the next index. finalize runs after all entities are
 * added: it resolves each relationship's destination and inverse, chooses its storage and computes
 * the fingerprint. The model owns the descriptions and deletes them.
 */
#include "PNPEntityDescription.h"

#include "PNPInternalInconsistencyException.h"

#include <QCryptographicHash>

const PNPPropertyDescription *PNPEntityDescription::property(const QString &propertyName) const
{
    const int i = propertyIndex(propertyName);
    // Each property is appended with its index set to the list's size, so the index is also its
    // position.
    return i < 0 ? nullptr : &properties.at(i);
}

int PNPEntityDescription::propertyIndex(const QString &propertyName) const
{
    for (const PNPPropertyDescription &p : properties)
        if (p.name == propertyName)
            return p.index;
    return -1;
}

void PNPEntityBuilder::attribute(const QString &name, PNPAttributeType type, const QString &transformer)
{
    PNPPropertyDescription p;
    p.name = name;
    p.index = int(m_entity.properties.size());
    p.type = type;
    p.valueTransformerName = transformer;
    m_entity.properties.append(p);
    // A later attribute with this name replaces the identifier index.
    if (name == QLatin1String("identifier"))
        m_entity.identifierIndex = p.index;
}

void PNPEntityBuilder::toOne(const QString &name, const QString &destination, const QString &inverse)
{
    relationship(name, destination, inverse, false);
}

void PNPEntityBuilder::toMany(const QString &name, const QString &destination, const QString &inverse)
{
    relationship(name, destination, inverse, true);
}

void PNPEntityBuilder::relationship(
    const QString &name, const QString &destination, const QString &inverse, bool toMany)
{
    PNPPropertyDescription p;
    p.name = name;
    p.index = int(m_entity.properties.size());
    p.isRelationship = true;
    p.toMany = toMany;
    p.destinationName = destination;
    p.inverseName = inverse;
    // toManyCount starts from the super-entity's count copied by addEntity, so own to-many slots
    // follow the inherited ones.
    if (toMany)
        p.toManySlot = m_entity.toManyCount++;
    m_entity.properties.append(p);
}

PNPModel::~PNPModel()
{
    qDeleteAll(m_entities);
}

PNPEntityDescription &PNPModel::addEntity(
    const QString &name, const QString &superEntityName, std::function<PNPManagedObject *()> make)
{
    auto *e = new PNPEntityDescription;
    e->name = name;
    // Codes are 1-based positions in m_entities: the third entity added gets 3, and entityForCode
    // maps 3 back to index 2.
    e->code = int(m_entities.size()) + 1;
    e->make = std::move(make);
    if (!superEntityName.isEmpty()) {
        const PNPEntityDescription *super = entity(superEntityName);
        if (!super)
            throw PNPInternalInconsistencyException(
                QStringLiteral("Unknown super-entity %1").arg(superEntityName));
        e->superEntity = super;
        // The copy is taken now, so only properties the super-entity already has are inherited.
        e->properties = super->properties;
        e->identifierIndex = super->identifierIndex;
        e->toManyCount = super->toManyCount;
        // Every ancestor up to the root lists the new entity, which is how subEntities also holds
        // indirect sub-entities.
        for (auto *ancestor = const_cast<PNPEntityDescription *>(super); ancestor;
             ancestor = const_cast<PNPEntityDescription *>(ancestor->superEntity))
            ancestor->subEntities.append(e);
    }
    m_entities.append(e);
    return *e;
}

void PNPModel::finalize()
{
    for (PNPEntityDescription *e : std::as_const(m_entities)) {
        for (PNPPropertyDescription &p : e->properties) {
            if (!p.isRelationship)
                continue;
            // Inherited relationships are copies in each sub-entity, so each copy is resolved here
            // separately.
            p.destination = entity(p.destinationName);
            if (!p.destination)
                throw PNPInternalInconsistencyException(
                    QStringLiteral("%1.%2 names unknown entity %3").arg(e->name, p.name, p.destinationName));
            const PNPPropertyDescription *inverse = p.destination->property(p.inverseName);
            // The inverse must be a relationship on the destination that names this property back;
            // a one-sided or mismatched pair throws.
            if (!inverse || !inverse->isRelationship || inverse->inverseName != p.name)
                throw PNPInternalInconsistencyException(
                    QStringLiteral("%1.%2 has no matching inverse %3").arg(e->name, p.name, p.inverseName));
            p.inverseIndex = inverse->index;
            if (!p.toMany) {
                p.storage = PNPRelationshipStorage::ForeignKey;
            } else if (!inverse->toMany) {
                p.storage = PNPRelationshipStorage::InverseForeignKey;
            } else {
                // The side whose (root entity, name) sorts first owns the join table.
                const QString mine = e->root()->name + u'_' + p.name;
                const QString theirs = p.destination->root()->name + u'_' + p.inverseName;
                p.storage = PNPRelationshipStorage::JoinTable;
                p.ownsJoinTable = mine < theirs;
                p.joinTable = p.ownsJoinTable ? mine : theirs;
            }
        }
    }
    computeFingerprint();
}

const PNPEntityDescription *PNPModel::entity(const QString &name) const
{
    for (const PNPEntityDescription *e : m_entities)
        if (e->name == name)
            return e;
    return nullptr;
}

const PNPEntityDescription *PNPModel::entityForCode(int code) const
{
    // Any code outside 1 to the entity count, including 0, gives null.
    return code >= 1 && code <= m_entities.size() ? m_entities.at(code - 1) : nullptr;
}

void PNPModel::computeFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const PNPEntityDescription *e : m_entities) {
        hash.addData(e->name.toUtf8());
        // Entities are hashed in the order they were added, so reordering them changes the
        // fingerprint, as does renaming a property or changing its type.
        for (const PNPPropertyDescription &p : e->properties)
            hash.addData(QStringLiteral("|%1:%2:%3:%4")
                             .arg(p.name)
                             .arg(int(p.type))
                             .arg(p.isRelationship)
                             .arg(p.toMany)
                             .toUtf8());
        hash.addData(e->indexedAttributes.join(u',').toUtf8());
    }
    // The 20-byte SHA-1 digest becomes 40 hex characters.
    m_fingerprint = QString::fromLatin1(hash.result().toHex());
}
