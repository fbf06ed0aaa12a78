/*
 * Builds the client's object mappings once from the mapping tables and indexes the registered ones
 * by name. The board-summary and "_value" variants are built but left out of the index, so they
 * are reached only through their accessors. Relationships are resolved only after every mapping
 * exists.
 */
#include "PNPMappingProvider.h"

#include "PNPMappingTables.h"
#include "PNPModelRegistry.h"

PNPMappingProvider::PNPMappingProvider(const PNPModel &model)
{
    // The table list is a temporary that the range-for keeps alive. Each table is moved into its
    // mapping.
    for (PNPMappingTable &table : PNPMappingTables::registeredTables()) {
        m_mappings.push_back(std::make_unique<PNPObjectMapping>(std::move(table), model));
        m_byName.insert(m_mappings.back()->name(), m_mappings.back().get());
    }
    m_mappings.push_back(std::make_unique<PNPObjectMapping>(PNPMappingTables::boardSummaryTable(), model));
    m_boardSummary = m_mappings.back().get();
    m_mappings.push_back(std::make_unique<PNPObjectMapping>(PNPMappingTables::valueTable(), model));
    m_value = m_mappings.back().get();
    // This runs after all mappings are built, because a row may name a mapping registered later,
    // such as PNPBoard naming PNPList.
    for (const auto &mapping : m_mappings)
        mapping->resolveRelationships(m_byName);
}

const PNPMappingProvider &PNPMappingProvider::shared()
{
    // This is a function-local static, built on the first call; C++ makes its initialisation
    // thread-safe.
    static const PNPMappingProvider provider(PNPModelRegistry::model());
    return provider;
}

const PNPObjectMapping *PNPMappingProvider::mappingForClass(const QString &className) const
{
    return m_byName.value(className);
}

const PNPObjectMapping *PNPMappingProvider::mappingForEntity(const PNPEntityDescription &entity) const
{
    // Walks from the entity up its super-entities. A mapping found by name whose entity() is null
    // is passed over.
    for (const PNPEntityDescription *e = &entity; e; e = e->superEntity)
        if (const PNPObjectMapping *mapping = m_byName.value(e->name); mapping && mapping->entity())
            return mapping;
    return nullptr;
}
