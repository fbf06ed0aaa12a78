/*
 * Defines the board preferences entity from its header's attribute lists.
 */
#include "PNPBoardPreferences.h"

#include "PNPModelRegistry.h"

#define PNP_CLASS PNPBoardPreferences
PNP_DEFINE_ENTITY(PNPBoardPreferences, PNP_BOARDPREFERENCES_ATTRIBUTES, PNP_BOARDPREFERENCES_RELATIONSHIPS)
