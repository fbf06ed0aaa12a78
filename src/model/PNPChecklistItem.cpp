/*
 * Defines the checklist item entity from its header's attribute and relationship lists.
 */
#include "PNPChecklistItem.h"

#include "PNPModelRegistry.h"

#define PNP_CLASS PNPChecklistItem
PNP_DEFINE_ENTITY(PNPChecklistItem, PNP_CHECKLISTITEM_ATTRIBUTES, PNP_CHECKLISTITEM_RELATIONSHIPS)
