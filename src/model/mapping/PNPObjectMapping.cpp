/*
 * Prepares a mapping table for reading JSON. It checks each row against the entity and numbers the
 * slots: attributes first, then relationships, in table order. Each row's dotted key path is added
 * to a tree whose children are sorted with keyOrder, so childNode can search them in binary order.
 * Connections take no slots and reuse the slots of the attribute rows that write their identifier
 * attribute. resolveRelationships must run once every mapping exists, because relationship rows
 * start with a null mapping.
 */
#include "PNPObjectMapping.h"

#include "PNPInternalInconsistencyException.h"

#include <algorithm>

namespace {
const PNPPropertyDescription &propertyOf(
    const PNPEntityDescription &entity, const QString &name, bool relationship)
{
    const PNPPropertyDescription *p = entity.property(name);
    // The name must exist and be of the requested kind, attribute or relationship; anything else
    // throws.
    if (!p || p->isRelationship != relationship)
        throw PNPInternalInconsistencyException(
            QStringLiteral("The mapping of %1 names the unknown %2 %3")
                .arg(entity.name, relationship ? u"relationship" : u"attribute", name));
    return *p;
}

// Keys are ordered by length first: most comparisons of a lookup then end without reading any bytes.
bool keyOrder(std::string_view a, std::string_view b)
{
    // For example, "id" sorts before "desc" because it is shorter, and "desc" sorts before "name"
    // at equal length.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}
} // namespace

PNPObjectMapping::PNPObjectMapping(PNPMappingTable table, const PNPModel &model)
    : m_table(std::move(table))
{
    // Node 0 is the JSON object itself and exists before any path is added.
    m_keyNodes.emplace_back();
    if (m_table.storesObjects) {
        m_entity = model.entity(m_table.name);
        if (!m_entity)
            throw PNPInternalInconsistencyException(
                QStringLiteral("No entity %1 to map onto").arg(m_table.name));
        // The primary key must name an attribute, not a relationship.
        if (!m_table.primaryKey.isEmpty())
            m_primaryKeyIndex = propertyOf(*m_entity, m_table.primaryKey, false).index;
    }
    int slot = 0;
    for (const PNPMappingTable::AttributeRow &row : std::as_const(m_table.attributes)) {
        // A plain mapping keeps -1 and Transformable, because there is no property to look up.
        Attribute attribute { slot, row.attribute, -1, PNPAttributeType::Transformable };
        if (m_entity) {
            const PNPPropertyDescription &p = propertyOf(*m_entity, row.attribute, false);
            attribute.propertyIndex = p.index;
            attribute.type = p.type;
            // If no attribute row writes the primary key, the slot stays -1 even though
            // hasPrimaryKey is true.
            if (p.index == m_primaryKeyIndex)
                m_primaryKeySlot = slot;
        }
        m_attributes.append(attribute);
        addKeyPath(row.keyPath, slot++);
    }
    // Relationship slots continue after the attribute slots, so slot minus the number of
    // attributes is the row's index; resolveRelationships relies on this.
    for (const PNPMappingTable::RelationshipRow &row : std::as_const(m_table.relationships)) {
        if (!m_entity)
            throw PNPInternalInconsistencyException(
                QStringLiteral("The plain mapping %1 cannot relate objects").arg(m_table.name));
        const PNPPropertyDescription &p = propertyOf(*m_entity, row.relationship, true);
        m_relationships.append({ slot, row.relationship, p.index, p.toMany, nullptr });
        addKeyPath(row.keyPath, slot++);
    }
    for (const PNPMappingTable::Connection &row : std::as_const(m_table.connections)) {
        const PNPPropertyDescription &relationship = propertyOf(*m_entity, row.relationship, true);
        const PNPPropertyDescription &attribute = propertyOf(*m_entity, row.attribute, false);
        // Connected objects are found by identifier, so the destination must have one.
        if (relationship.destination->identifierIndex < 0)
            throw PNPInternalInconsistencyException(
                QStringLiteral("%1.%2 cannot be connected: %3 has no identifier")
                    .arg(m_entity->name, row.relationship, relationship.destination->name));
        Connection connection { row.relationship, relationship.index, relationship.toMany, attribute.index,
            relationship.destination, {} };
        // Every attribute row that writes the connection's attribute is a source slot, and the
        // list may be empty.
        for (const Attribute &a : std::as_const(m_attributes))
            if (a.propertyIndex == attribute.index)
                connection.sourceSlots.append(a.slot);
        m_connections.append(connection);
    }
}

// For example, "prefs.voting" adds or reuses a node for "prefs" and then one for "voting", and
// records the slot on the last node. Several rows can end on the same node.
void PNPObjectMapping::addKeyPath(const QString &keyPath, int slot)
{
    int node = 0;
    for (const QString &component : keyPath.split(u'.')) {
        const std::string key = component.toStdString();
        int child = childNode(node, key);
        if (child < 0) {
            // The new index is taken before emplace_back. The children reference is taken only
            // afterwards, because the append can reallocate m_keyNodes.
            child = int(m_keyNodes.size());
            m_keyNodes.emplace_back();
            auto &children = m_keyNodes[std::size_t(node)].children;
            // lower_bound with keyOrder keeps the children sorted, as childNode's search requires.
            children.emplace(
                std::lower_bound(children.begin(), children.end(), key,
                    [](const auto &entry, const std::string &k) { return keyOrder(entry.first, k); }),
                key, child);
        }
        node = child;
    }
    m_keyNodes[std::size_t(node)].slotIndexes.push_back(slot);
}

int PNPObjectMapping::childNode(int node, std::string_view key) const
{
    const auto &children = m_keyNodes[std::size_t(node)].children;
    const auto found = std::lower_bound(children.begin(), children.end(), key,
        [](const auto &entry, std::string_view k) { return keyOrder(entry.first, k); });
    // lower_bound gives only the first key not ordered before this one, so equality is checked as
    // well.
    return found != children.end() && found->first == key ? found->second : -1;
}

void PNPObjectMapping::resolveRelationships(const QHash<QString, const PNPObjectMapping *> &mappings)
{
    for (Relationship &relationship : m_relationships) {
        // The slot offset recovers the relationship's row in the table.
        const PNPMappingTable::RelationshipRow &row
            = m_table.relationships.at(relationship.slot - m_attributes.size());
        relationship.mapping = mappings.value(row.mappingName);
        const PNPEntityDescription *destination
            = m_entity->properties.at(relationship.propertyIndex).destination;
        // The named mapping must exist, store objects, and map the relationship's destination
        // entity or a subentity of it.
        if (!relationship.mapping || !relationship.mapping->entity()
            || !relationship.mapping->entity()->isKindOf(destination))
            throw PNPInternalInconsistencyException(
                QStringLiteral("The mapping of %1 relates %2 to the unknown mapping %3")
                    .arg(name(), row.relationship, row.mappingName));
    }
}
