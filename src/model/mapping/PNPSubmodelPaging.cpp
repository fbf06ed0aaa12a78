#include "PNPSubmodelPaging.h"

#include "PNPAction.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPModelWithSubmodels.h"

#include <algorithm>

namespace {
// The dates of the newest and oldest dated actions of the page (an action without a date cannot bound a
// range; the service always sends one).
QDateTime firstDate(const QList<PNPAction *> &page)
{
    for (const PNPAction *action : page)
        if (action->date().isValid())
            return action->date();
    return {};
}

QDateTime lastDate(const QList<PNPAction *> &page)
{
    for (auto it = page.crbegin(); it != page.crend(); ++it)
        if ((*it)->date().isValid())
            return (*it)->date();
    return {};
}
} // namespace

QList<PNPAction *> PNPSubmodelPaging::addPage(
    PNPModelWithSubmodels &model, const QList<PNPAction *> &page, bool more)
{
    if (more && (!model.dateNewestSubmodel().isValid() || !model.dateOldestSubmodel().isValid()))
        throw PNPInternalInconsistencyException(QStringLiteral("A next page needs a page loaded before it"));
    const QDateTime newest = firstDate(page);
    const QDateTime oldest = lastDate(page);
    if (page.isEmpty() || !newest.isValid())
        return {};

    model.addSubmodels(page);
    QList<PNPAction *> shown = page;
    if (more) {
        model.setDateOldestSubmodel(oldest);
    } else if (const QDateTime known = model.dateNewestSubmodel(); known.isValid() && oldest <= known) {
        // The page reaches back into the known range: only what is newer than it is new.
        shown.clear();
        for (PNPAction *action : page) {
            if (!(action->date() > known))
                break;
            shown.append(action);
        }
        model.setDateNewestSubmodel(std::max(newest, known)); // never shrinks the known range
    } else {
        // A gap may lie between this page and the known range: the range restarts at this page.
        model.setDateNewestSubmodel(newest);
        model.setDateOldestSubmodel(oldest);
    }
    model.save();
    return shown;
}
