#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPMember.h"
#include "PNPSorting.h"

QList<PNPCard *> PNPList::openCards() const
{
    // Cards may point at a list that the service has not created yet; they show up once it exists.
    if (identifier().isEmpty())
        return {};
    QList<PNPCard *> open = cards();
    open.removeIf([](const PNPCard *card) { return card->isArchived(); });
    return sortedBy(open, [](const PNPCard *a, const PNPCard *b) { return a->pos() < b->pos(); });
}

bool PNPList::isEditableByMember(const PNPMember *member) const
{
    return member && board() && member->permissionLevelOnBoard(board()) < PNPPermissionLevelObservers;
}
