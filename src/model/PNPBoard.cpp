/*
 * Defines the board entity; each save first sets `listCount` from all its lists, archived ones
 * included.
 */
#include "PNPBoard.h"

#include "PNPModelRegistry.h"

#define PNP_CLASS PNPBoard
PNP_DEFINE_ENTITY(PNPBoard, PNP_BOARD_ATTRIBUTES, PNP_BOARD_RELATIONSHIPS)

bool PNPBoard::save()
{
    setListCount(lists().size());
    return PNPManagedObject::save();
}
