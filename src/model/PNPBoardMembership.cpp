#include "PNPBoardMembership.h"

#include "PNPModelRegistry.h"

#define PNP_CLASS PNPBoardMembership
PNP_DEFINE_ENTITY(PNPBoardMembership, PNP_BOARDMEMBERSHIP_ATTRIBUTES, PNP_BOARDMEMBERSHIP_RELATIONSHIPS)
