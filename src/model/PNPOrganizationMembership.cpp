/*
 * Defines the membership entity's members from the attribute and relationship lists in its header.
 */
#include "PNPOrganizationMembership.h"

#include "PNPModelRegistry.h"

#define PNP_CLASS PNPOrganizationMembership
PNP_DEFINE_ENTITY(PNPOrganizationMembership, PNP_ORGANIZATIONMEMBERSHIP_ATTRIBUTES, PNP_ORGANIZATIONMEMBERSHIP_RELATIONSHIPS)
