#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// The names a board gives its six label colours.
#define PNP_BOARDLABELS_ATTRIBUTES(A) \
    A(String, greenName, GreenName) A(String, yellowName, YellowName) A(String, orangeName, OrangeName) \
    A(String, redName, RedName) A(String, purpleName, PurpleName) A(String, blueName, BlueName)

#define PNP_BOARDLABELS_RELATIONSHIPS(R) \
    R(ToOne, board, Board, PNPBoard, boardLabels)

class PNPBoardLabels : public PNPManagedObject {
    PNP_ENTITY(PNPBoardLabels, PNPManagedObject, PNP_BOARDLABELS_ATTRIBUTES, PNP_BOARDLABELS_RELATIONSHIPS)
};
