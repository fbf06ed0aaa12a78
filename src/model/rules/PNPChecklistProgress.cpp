/*
 * Reads a checklist's progress from its items' state strings: an item counts as checked when its
 * state is "complete", and setChecked writes "complete" or "incomplete".
 */
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPSorting.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QList<PNPChecklistItem *> PNPChecklist::allItems() const
{
    return sortedBy(
        items(), [](const PNPChecklistItem *a, const PNPChecklistItem *b) { return a->pos() < b->pos(); });
}

int PNPChecklist::checkedCount() const
{
    const QList<PNPChecklistItem *> all = items();
    return int(std::count_if(
        all.begin(), all.end(), [](const PNPChecklistItem *item) { return item->isChecked(); }));
}

bool PNPChecklist::isComplete() const
{
    return checkedCount() == items().size();
}

float PNPChecklist::completionPercentage() const
{
    const qsizetype total = items().size();
    // A fraction, not a percent: 3 of 4 checked gives 0.75; an empty checklist gives 0, although
    // isComplete reports it complete.
    return total == 0 ? 0.0f : float(checkedCount()) / float(total);
}

bool PNPChecklistItem::isChecked() const
{
    return state() == u"complete";
}

void PNPChecklistItem::setChecked(bool checked)
{
    setState(checked ? u"complete"_s : u"incomplete"_s);
}
