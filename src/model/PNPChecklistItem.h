#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// One item of a checklist; state is "complete" or "incomplete".
#define PNP_CHECKLISTITEM_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, name, Name) A(Double, pos, Pos) A(String, state, State)

#define PNP_CHECKLISTITEM_RELATIONSHIPS(R) \
    R(ToOne, checklist, Checklist, PNPChecklist, items)

class PNPChecklistItem : public PNPManagedObject {
    PNP_ENTITY(PNPChecklistItem, PNPManagedObject, PNP_CHECKLISTITEM_ATTRIBUTES, PNP_CHECKLISTITEM_RELATIONSHIPS)

    // ---- Check state (rules/PNPChecklistProgress.cpp) ----
    bool isChecked() const;
    // Writes "complete" or "incomplete".
    void setChecked(bool checked);
};
