#pragma once

#include "PNPEntityDescription.h"
#include "PNPMappingTable.h"

#include <QHash>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A mapping table checked against the model and prepared for the mapper: every row knows its property, and
// the key paths of all rows form one tree, so that a JSON object is read in a single pass over its members.
// Read-only once made; shared by every thread.
class PNPObjectMapping {
public:
    // Throws PNPInternalInconsistencyException when a row names a property the entity does not have.
    PNPObjectMapping(PNPMappingTable table, const PNPModel &model);

    const PNPMappingTable &table() const { return m_table; }
    const QString &name() const { return m_table.name; }
    // The entity objects are stored as; null for a plain class.
    const PNPEntityDescription *entity() const { return m_entity; }
    bool hasPrimaryKey() const { return m_primaryKeyIndex >= 0; }
    int primaryKeyIndex() const { return m_primaryKeyIndex; }

    // Each row reads the JSON value found at its key path: value slot `slot` of one object's reading.
    struct Attribute {
        int slot;
        QString name;
        int propertyIndex; // -1 for a plain class
        PNPAttributeType type;
    };
    struct Relationship {
        int slot;
        QString name;
        int propertyIndex;
        bool toMany;
        const PNPObjectMapping *mapping;
    };
    struct Connection {
        QString name;
        int propertyIndex;
        bool toMany;
        int attributeIndex; // the attribute holding the identifier(s)
        const PNPEntityDescription *destination;
        QList<int> sourceSlots; // the slots of the rows that write that attribute
    };
    const QList<Attribute> &attributes() const { return m_attributes; }
    const QList<Relationship> &relationships() const { return m_relationships; }
    const QList<Connection> &connections() const { return m_connections; }
    int slotCount() const { return int(m_attributes.size() + m_relationships.size()); }
    // The slot of the row that writes the primary key, or -1.
    int primaryKeySlot() const { return m_primaryKeySlot; }

    // The tree of key path components; node 0 is the JSON object itself.
    struct KeyNode {
        std::vector<std::pair<std::string, int>> children; // sorted by key
        std::vector<int> slotIndexes; // rows whose key path ends here
    };
    const KeyNode &keyNode(int index) const { return m_keyNodes[std::size_t(index)]; }
    // The node reached from `node` through `key`, or -1.
    int childNode(int node, std::string_view key) const;

private:
    friend class PNPMappingProvider;
    // Points the relationship rows at the mappings they name; throws for a name without a mapping.
    void resolveRelationships(const QHash<QString, const PNPObjectMapping *> &mappings);
    void addKeyPath(const QString &keyPath, int slot);

    PNPMappingTable m_table;
    const PNPEntityDescription *m_entity = nullptr;
    int m_primaryKeyIndex = -1;
    int m_primaryKeySlot = -1;
    QList<Attribute> m_attributes;
    QList<Relationship> m_relationships;
    QList<Connection> m_connections;
    std::vector<KeyNode> m_keyNodes;
};
