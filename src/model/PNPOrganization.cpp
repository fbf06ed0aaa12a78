/*
 * Defines the organization entity from its header's attribute and relationship lists.
 */
#include "PNPOrganization.h"

#include "PNPModelRegistry.h"

#define PNP_CLASS PNPOrganization
PNP_DEFINE_ENTITY(PNPOrganization, PNP_ORGANIZATION_ATTRIBUTES, PNP_ORGANIZATION_RELATIONSHIPS)
