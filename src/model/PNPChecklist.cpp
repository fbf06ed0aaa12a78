/*
 * Defines the checklist entity from its header's attribute and relationship lists.
 */
#include "PNPChecklist.h"

#include "PNPModelRegistry.h"

#define PNP_CLASS PNPChecklist
PNP_DEFINE_ENTITY(PNPChecklist, PNP_CHECKLIST_ATTRIBUTES, PNP_CHECKLIST_RELATIONSHIPS)
