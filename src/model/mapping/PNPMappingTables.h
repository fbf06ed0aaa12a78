#pragma once

#include "PNPMappingTable.h"

// The wire contract between the service's JSON and the store: one table per entity, in the order the
// mappings are registered, plus the variants used by single requests.
class PNPMappingTables {
public:
    // Board, member, list, card, organization, organization membership, attachment, checklist, check item,
    // action, label, board membership, attachment preview.
    static QList<PNPMappingTable> registeredTables();
    // The board mapping of the member's boards request: the count of new actions in place of the actions.
    static PNPMappingTable boardSummaryTable();
    // The throw-away mapping of deletion answers: a plain dictionary holding "_value".
    static PNPMappingTable valueTable();
};
