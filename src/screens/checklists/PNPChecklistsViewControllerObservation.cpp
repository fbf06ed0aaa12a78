// How the checklists screen follows the store: the card's checklists (removals announced before they
// happen, so that their rows and items go first), each checklist's items, name and position, and each
// item's name, state and position. Every notice is handled inside a bulk update, so that one layout
// follows it. Notices about the item being dragged wait until the drag ends.
#include "PNPChecklistsViewController.h"

#include "PNPAddCheckItemView.h"
#include "PNPCard.h"
#include "PNPCheckItemView.h"
#include "PNPChecklist.h"
#include "PNPChecklistHeaderView.h"
#include "PNPChecklistItem.h"
#include "PNPManagedObjectContext.h"
#include "PNPObjectChange.h"

namespace {
PNPManagedObjectContext *storeOf(PNPManagedObject *object)
{
    return object->managedObjectContext();
}

// The objects a removal takes away: those the notice names, and those shown that the owner no longer holds.
// A notice made while this store saves comes after the change and cannot name objects deleted by it.
template <class T>
QList<PNPManagedObject *> leaving(
    const PNPObjectChange &change, const QList<T *> &shown, const QList<T *> &held)
{
    QList<PNPManagedObject *> objects = change.oldObjects;
    for (T *object : shown)
        if ((object->isDeleted() || !held.contains(object)) && !objects.contains(object))
            objects.append(object);
    return objects;
}
} // namespace

void PNPChecklistsViewController::observeCard()
{
    PNPCard *shown = card();
    if (!shown || !m_cardObservations.isEmpty())
        return;
    m_cardObservations.append(storeOf(shown)->observe(
        shown, QStringLiteral("checklists"), this,
        [this](const PNPObjectChange &change) { cardChecklistsChanged(change); }, true));
}

void PNPChecklistsViewController::stopObservingCard()
{
    PNPCard *shown = card();
    for (int token : std::as_const(m_cardObservations))
        if (shown)
            storeOf(shown)->removeObserver(token);
    m_cardObservations.clear();
}

void PNPChecklistsViewController::observeChecklist(PNPChecklist *checklist)
{
    if (m_observations.contains(checklist))
        return;
    PNPManagedObjectContext *store = storeOf(checklist);
    QList<int> &tokens = m_observations[checklist];
    tokens.append(store->observe(
        checklist, QStringLiteral("items"), this,
        [this, checklist](const PNPObjectChange &change) { checklistItemsChanged(checklist, change); },
        true));
    tokens.append(store->observe(checklist, QStringLiteral("pos"), this, [this](const PNPObjectChange &) {
        beginBulkUpdates();
        sortChecklists();
        layout(true);
        endBulkUpdates();
    }));
    tokens.append(store->observe(checklist, QStringLiteral("name"), this,
        [this, checklist](const PNPObjectChange &) { refreshHeader(checklist, false); }));
    for (PNPChecklistItem *item : m_cachedSortedCheckItems.value(checklist))
        observeItem(item);
}

void PNPChecklistsViewController::observeItem(PNPChecklistItem *item)
{
    if (m_observations.contains(item))
        return;
    PNPManagedObjectContext *store = storeOf(item);
    QList<int> &tokens = m_observations[item];
    const auto unlessDragged = [this, item](auto handle) {
        return [this, item, handle](const PNPObjectChange &) {
            PNPCheckItemView *view = m_checkItemsToViews.value(item);
            if (view && view == m_draggedCheckItemView)
                return;
            beginBulkUpdates();
            handle();
            endBulkUpdates();
        };
    };
    tokens.append(store->observe(item, QStringLiteral("pos"), this, unlessDragged([this, item] {
        for (auto it = m_cachedSortedCheckItems.cbegin(); it != m_cachedSortedCheckItems.cend(); ++it)
            if (it->contains(item)) {
                sortItems(it.key());
                break;
            }
        layout(true);
    })));
    tokens.append(store->observe(item, QStringLiteral("state"), this, unlessDragged([this, item] {
        refreshHeader(item->checklist(), true);
        refreshItemView(item);
    })));
    tokens.append(store->observe(item, QStringLiteral("name"), this, unlessDragged([this, item] {
        refreshItemView(item);
        layout(true);
    })));
}

void PNPChecklistsViewController::stopObserving(PNPManagedObject *object)
{
    if (auto *checklist = dynamic_cast<PNPChecklist *>(object))
        for (PNPChecklistItem *item : m_cachedSortedCheckItems.value(checklist))
            stopObserving(item);
    const QList<int> tokens = m_observations.take(object);
    for (int token : tokens)
        storeOf(object)->removeObserver(token);
}

void PNPChecklistsViewController::cardChecklistsChanged(const PNPObjectChange &change)
{
    beginBulkUpdates();
    if (change.kind == PNPObjectChange::Kind::Setting) {
        if (!change.isPrior)
            reloadData();
    } else if (change.isPrior) {
        removeChecklists(leaving(change, m_cachedSortedChecklists, card()->checklists()));
    } else {
        insertChecklists(change.newObjects);
    }
    endBulkUpdates();
}

void PNPChecklistsViewController::checklistItemsChanged(
    PNPChecklist *checklist, const PNPObjectChange &change)
{
    beginBulkUpdates();
    if (change.isPrior) {
        removeItems(
            checklist, leaving(change, m_cachedSortedCheckItems.value(checklist), checklist->items()));
    } else {
        insertItems(checklist, change.newObjects);
        // The completion counts only the items left once the removal is done.
        if (change.kind != PNPObjectChange::Kind::Insertion)
            refreshHeader(checklist, true);
    }
    endBulkUpdates();
}

void PNPChecklistsViewController::insertChecklists(const QList<PNPManagedObject *> &checklists)
{
    for (PNPManagedObject *object : checklists) {
        auto *checklist = dynamic_cast<PNPChecklist *>(object);
        if (!checklist || m_cachedSortedChecklists.contains(checklist))
            continue;
        m_cachedSortedChecklists.append(checklist);
        // A checklist that arrives with its items shows them at once; later item notices skip them.
        m_cachedSortedCheckItems.insert(checklist, checklist->allItems());
        observeChecklist(checklist);
        makeChecklistViews(checklist);
    }
    layout(false);
}

void PNPChecklistsViewController::removeChecklists(const QList<PNPManagedObject *> &checklists)
{
    bool deletedItems = false;
    for (PNPManagedObject *object : checklists) {
        auto *checklist = dynamic_cast<PNPChecklist *>(object);
        if (!checklist || !m_cachedSortedChecklists.contains(checklist))
            continue;
        stopObserving(checklist);
        if (PNPChecklistHeaderView *header = m_checklistsToHeaderViews.take(checklist))
            header->deleteLater();
        if (PNPAddCheckItemView *add = m_checklistsToAddViews.take(checklist))
            add->deleteLater();
        // The items go with their checklist: the displayed ones, since a deleted checklist no longer
        // lists its items.
        for (PNPChecklistItem *item : m_cachedSortedCheckItems.take(checklist)) {
            if (PNPCheckItemView *view = m_checkItemsToViews.take(item)) {
                if (view == m_draggedCheckItemView)
                    m_draggedCheckItemView = nullptr;
                view->deleteLater();
            }
            if (!item->isDeleted()) {
                storeOf(item)->deleteObject(item);
                deletedItems = true;
            }
        }
        if (m_previousDragChecklist == checklist)
            m_previousDragChecklist = nullptr;
        m_cachedSortedChecklists.removeOne(checklist);
    }
    // The notice comes while the store saves or merges: the items' deletion is saved right after.
    if (deletedItems)
        QMetaObject::invokeMethod(this, &PNPChecklistsViewController::saveStore, Qt::QueuedConnection);
    layout(true);
}

void PNPChecklistsViewController::insertItems(PNPChecklist *checklist, const QList<PNPManagedObject *> &items)
{
    auto list = m_cachedSortedCheckItems.find(checklist);
    if (list == m_cachedSortedCheckItems.end())
        return;
    bool inserted = false;
    for (PNPManagedObject *object : items) {
        auto *item = dynamic_cast<PNPChecklistItem *>(object);
        PNPCheckItemView *existing = m_checkItemsToViews.value(item);
        if (!item || (existing && existing == m_draggedCheckItemView) || list->contains(item))
            continue;
        // An item that moved here from another checklist leaves that one's display list.
        for (ItemList &other : m_cachedSortedCheckItems)
            other.removeOne(item);
        list = m_cachedSortedCheckItems.find(checklist);
        list->append(item);
        observeItem(item);
        if (!existing) {
            PNPCheckItemView *view = makeItemView(item);
            // It grows out of the add-item row.
            if (PNPAddCheckItemView *add = m_checklistsToAddViews.value(checklist))
                view->setFrame(QRectF(add->frame().x() - 1, add->frame().y(), add->frame().width() + 2, 0));
        }
        inserted = true;
    }
    if (!inserted)
        return;
    sortItems(checklist);
    layout(true);
    refreshHeader(checklist, true);
}

void PNPChecklistsViewController::removeItems(PNPChecklist *checklist, const QList<PNPManagedObject *> &items)
{
    auto list = m_cachedSortedCheckItems.find(checklist);
    if (list == m_cachedSortedCheckItems.end())
        return;
    bool removed = false;
    for (PNPManagedObject *object : items) {
        auto *item = dynamic_cast<PNPChecklistItem *>(object);
        PNPCheckItemView *view = m_checkItemsToViews.value(item);
        if (!item || !list->contains(item) || (view && view == m_draggedCheckItemView))
            continue;
        stopObserving(item);
        if (view) {
            m_checkItemsToViews.remove(item);
            view->deleteLater();
        }
        list->removeOne(item);
        removed = true;
    }
    if (removed)
        layout(true);
}
