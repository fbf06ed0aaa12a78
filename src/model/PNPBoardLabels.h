#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"
#include "PNPLabel.h"

// The names a board gives its six label colours.
#define PNP_BOARDLABELS_ATTRIBUTES(A) \
    A(String, greenName, GreenName) A(String, yellowName, YellowName) A(String, orangeName, OrangeName) \
    A(String, redName, RedName) A(String, purpleName, PurpleName) A(String, blueName, BlueName)

#define PNP_BOARDLABELS_RELATIONSHIPS(R) \
    R(ToOne, board, Board, PNPBoard, boardLabels)

class PNPBoardLabels : public PNPManagedObject {
    PNP_ENTITY(PNPBoardLabels, PNPManagedObject, PNP_BOARDLABELS_ATTRIBUTES, PNP_BOARDLABELS_RELATIONSHIPS)

    // ---- Label names (rules/PNPBoardLabelNames.cpp) ----
    // A label of the colour with the board's name for it; none for a colour outside 0...5.
    std::optional<PNPLabel> labelForColor(qint32 color) const;
    // The name for 0...5 (null when the colour has none), a null string otherwise.
    QString labelNameForColor(qint32 color) const;
    // Stores the name for 0...5; other colours are ignored.
    void setLabelNameForColor(const QString &name, qint32 color);
};
