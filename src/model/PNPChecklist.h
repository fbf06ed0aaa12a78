#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// A checklist on a card.
#define PNP_CHECKLIST_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, name, Name) A(Double, pos, Pos)

#define PNP_CHECKLIST_RELATIONSHIPS(R) \
    R(ToOne, card, Card, PNPCard, checklists) R(ToMany, items, Items, PNPChecklistItem, checklist)

class PNPChecklist : public PNPManagedObject {
    PNP_ENTITY(PNPChecklist, PNPManagedObject, PNP_CHECKLIST_ATTRIBUTES, PNP_CHECKLIST_RELATIONSHIPS)

    // ---- Checklist progress (rules/PNPChecklistProgress.cpp) ----
    QList<PNPChecklistItem *> allItems() const; // by position
    int checkedCount() const;
    // All items checked (so a checklist without items is complete).
    bool isComplete() const;
    // Checked items as a fraction from 0 to 1; 0 without items.
    float completionPercentage() const;
};
