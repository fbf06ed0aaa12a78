#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// A list of cards on a board, ordered by position.
#define PNP_LIST_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, name, Name) A(Boolean, closed, Closed) A(Double, pos, Pos) \
    A(String, idBoard, IdBoard)

#define PNP_LIST_RELATIONSHIPS(R) \
    R(ToOne, board, Board, PNPBoard, lists) R(ToMany, cards, Cards, PNPCard, list) \
    R(ToMany, actions, Actions, PNPAction, list)

class PNPList : public PNPManagedObject {
    PNP_ENTITY(PNPList, PNPManagedObject, PNP_LIST_ATTRIBUTES, PNP_LIST_RELATIONSHIPS)

    // ---- Lists (rules/PNPListCards.cpp) ----
    // Its cards that are not archived, by position; none before the list exists on the service.
    QList<PNPCard *> openCards() const;
    // Admins and normal members of the list's board may change it.
    bool isEditableByMember(const PNPMember *member) const;
    bool isArchived() const { return closed(); }
    void setArchived(bool archived) { setClosed(archived); }
};
