#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class PNPManagedObject;
struct PNPEntityDescription;

// The value types an attribute can hold; each maps to one canonical QVariant type.
enum class PNPAttributeType {
    String, // QString
    Boolean, // bool
    Integer, // qlonglong
    Double, // double
    Date, // QDateTime (UTC)
    Binary, // QByteArray
    List, // QVariantList, as received from the service
    Transformable, // any value, stored through a named value transformer
};

// How a relationship is kept on disk.
enum class PNPRelationshipStorage {
    ForeignKey, // a to-one: a column of this entity's table holds the target's object id
    InverseForeignKey, // a to-many whose inverse is a to-one: read from the other table's column
    JoinTable, // a many-to-many: rows of a join table owned by one side
};

struct PNPPropertyDescription {
    QString name;
    int index = -1; // position in the entity's property list (inherited properties first)
    bool isRelationship = false;

    // Attributes
    PNPAttributeType type = PNPAttributeType::String;
    QString valueTransformerName; // Transformable only

    // Relationships
    bool toMany = false;
    QString destinationName;
    QString inverseName;
    const PNPEntityDescription *destination = nullptr; // resolved by PNPModel
    int inverseIndex = -1; // index of the inverse in the destination entity
    PNPRelationshipStorage storage = PNPRelationshipStorage::ForeignKey;
    QString joinTable; // JoinTable only
    bool ownsJoinTable = false; // the side whose changes are written to the join table
    int toManySlot = -1; // position among the entity's to-many relationships
};

// One entity of the model: its properties, its place in the entity hierarchy and how to make its objects.
struct PNPEntityDescription {
    QString name;
    const PNPEntityDescription *superEntity = nullptr;
    QList<const PNPEntityDescription *> subEntities; // direct and indirect
    QList<PNPPropertyDescription> properties;
    QStringList indexedAttributes;
    int code = 0; // stored in the table's entity column
    int identifierIndex = -1; // -1 when the entity has no `identifier`
    int toManyCount = 0;
    std::function<PNPManagedObject *()> make;

    const PNPEntityDescription *root() const
    {
        const PNPEntityDescription *e = this;
        while (e->superEntity)
            e = e->superEntity;
        return e;
    }
    bool isKindOf(const PNPEntityDescription *other) const
    {
        for (const PNPEntityDescription *e = this; e; e = e->superEntity)
            if (e == other)
                return true;
        return false;
    }
    const PNPPropertyDescription *property(const QString &propertyName) const;
    int propertyIndex(const QString &propertyName) const;
};

// Builds an entity description; entity classes describe themselves through it.
class PNPEntityBuilder {
public:
    PNPEntityBuilder(PNPEntityDescription &entity)
        : m_entity(entity)
    {
    }
    void attribute(const QString &name, PNPAttributeType type, const QString &transformer = {});
    void toOne(const QString &name, const QString &destination, const QString &inverse);
    void toMany(const QString &name, const QString &destination, const QString &inverse);
    void index(const QString &attributeName) { m_entity.indexedAttributes.append(attributeName); }

private:
    void relationship(const QString &name, const QString &destination, const QString &inverse, bool toMany);
    PNPEntityDescription &m_entity;
};

// The set of entities a store is made from.
class PNPModel {
public:
    // Adds an entity; a sub-entity must be added after its super-entity.
    PNPEntityDescription &addEntity(
        const QString &name, const QString &superEntityName, std::function<PNPManagedObject *()> make);
    // Resolves relationship destinations, inverses and storage; throws PNPInternalInconsistencyException on
    // an inconsistent model.
    void finalize();

    const PNPEntityDescription *entity(const QString &name) const;
    const PNPEntityDescription *entityForCode(int code) const;
    const QList<PNPEntityDescription *> &entities() const { return m_entities; }
    // A fingerprint of tables and columns, stored with the file to detect a changed model; made by
    // finalize().
    const QString &fingerprint() const { return m_fingerprint; }

    PNPModel() = default;
    ~PNPModel();
    PNPModel(const PNPModel &) = delete;
    PNPModel &operator=(const PNPModel &) = delete;

private:
    void computeFingerprint();

    QList<PNPEntityDescription *> m_entities;
    QString m_fingerprint;
};
