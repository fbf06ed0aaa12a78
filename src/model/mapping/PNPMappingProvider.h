#pragma once

#include "PNPObjectMapping.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

// The mappings of the client, set up once and read-only afterwards (any thread may read them).
class PNPMappingProvider {
public:
    // The mappings of the client's model, made on first use.
    static const PNPMappingProvider &shared();

    // The mapping registered for a class name, or null.
    const PNPObjectMapping *mappingForClass(const QString &className) const;
    // The mapping of the entity or, when it has none of its own (PNPLocalCard), of its nearest super-entity.
    const PNPObjectMapping *mappingForEntity(const PNPEntityDescription &entity) const;
    // The board mapping of the member's boards request (the count of new actions in place of the actions).
    const PNPObjectMapping &boardSummaryMapping() const { return *m_boardSummary; }
    // The throw-away "_value" mapping of deletion answers.
    const PNPObjectMapping &valueMapping() const { return *m_value; }

    explicit PNPMappingProvider(const PNPModel &model);

private:
    std::vector<std::unique_ptr<PNPObjectMapping>> m_mappings;
    QHash<QString, const PNPObjectMapping *> m_byName;
    const PNPObjectMapping *m_boardSummary = nullptr;
    const PNPObjectMapping *m_value = nullptr;
};
