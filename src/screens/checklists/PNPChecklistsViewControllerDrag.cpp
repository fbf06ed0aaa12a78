// Dragging check items: a long press lifts the row, the finger moves it, the row's slot follows it through
// the display lists (also into other checklists), and the drop gives the item a position between its new
// neighbours. Near the visible area's edges the list scrolls by itself on every tick of the screen clock.
#include "PNPChecklistsViewController.h"

#include "PNPAddCheckItemView.h"
#include "PNPCheckItemView.h"
#include "PNPChecklist.h"
#include "PNPChecklistHeaderView.h"
#include "PNPChecklistItem.h"
#include "PNPManagedObjectContext.h"
#include "PNPRequest.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"
#include "PNPSorting.h"
#include "PNPinloom.h"

#include <QtMath>

PNPCheckItemView *PNPChecklistsViewController::draggedCheckItemView() const
{
    return m_draggedCheckItemView;
}

// Starts a drag only when the screen is editable, the touch is not on a control, no other drag is
// running and the view has an item. The item's slot is found by scanning each checklist's display
// list, so an item shown in none starts no drag. The start distances to the visible edges become
// the initial autoscroll zones. Example: frame top 300, offset 200, top inset 20 gives 80.
bool PNPChecklistsViewController::beginDrag(PNPCheckItemView *itemView, QPointF touchPoint, bool onControl)
{
    if (isReadOnly() || onControl || !itemView || m_draggedCheckItemView || !itemView->checkItem())
        return false;
    PNPChecklistItem *item = itemView->checkItem();
    for (PNPChecklist *checklist : std::as_const(m_cachedSortedChecklists)) {
        const qsizetype index = m_cachedSortedCheckItems.value(checklist).indexOf(item);
        if (index < 0)
            continue;
        emit endEditingRequested();
        m_draggedCheckItemView = itemView;
        m_previousDragIndex = index;
        m_previousDragChecklist = checklist;
        m_touchOffset = touchPoint;
        const QRectF frame = itemView->frame();
        m_dragDistanceToTopThreshold = frame.top() - m_contentOffset - m_topInset;
        m_dragDistanceToBottomThreshold = m_contentOffset + m_visibleHeight - frame.bottom() - bottomInset();
        itemView->setDragging(true);
        refreshRowsModel();
        return true;
    }
    return false;
}

void PNPChecklistsViewController::moveDrag(QPointF point)
{
    PNPCheckItemView *view = m_draggedCheckItemView;
    if (!view)
        return;
    // moveBy takes a delta. The row's new top is the finger's y minus the grab offset, and the
    // current top is subtracted from it. Example: offset 10, finger at 250, top at 230 moves the
    // row by 10, to 240.
    view->moveBy(point.y() - m_touchOffset.y() - view->frame().y());
    applyDragTarget(dragTarget());
}

// Walks the checklists in display order and counts visible rows in n. A row whose top reaches a
// header's bottom targets index 0 of that checklist. The dragged row's own slot is rebuilt right
// below the previous row with its own height, since its frame follows the finger.
PNPChecklistsViewController::Target PNPChecklistsViewController::dragTarget() const
{
    PNPCheckItemView *dragged = m_draggedCheckItemView;
    const QRectF draggedFrame = dragged->frame();
    const QPointF touch = draggedFrame.topLeft() + m_touchOffset;
    qsizetype n = 0;
    for (PNPChecklist *checklist : m_cachedSortedChecklists) {
        const PNPChecklistHeaderView *header = m_checklistsToHeaderViews.value(checklist);
        if (!header)
            continue;
        if (draggedFrame.top() <= header->frame().bottom())
            return { checklist, 0 };
        qreal y = header->frame().bottom();
        n = 0;
        for (PNPChecklistItem *item : m_cachedSortedCheckItems.value(checklist)) {
            const PNPCheckItemView *view = m_checkItemsToViews.value(item);
            if (!view)
                continue;
            const QRectF slot = view == dragged
                ? QRectF(view->frame().x(), y, view->frame().width(), draggedFrame.height())
                : view->frame();
            if (slot.contains(touch)) {
                // A touch counts as below when it falls in the part of a taller slot past the
                // dragged row's height. Example: slot top 100, dragged height 40, touch at 150. If
                // the dragged row already sits at or before this slot in the same list, n is kept,
                // because removing it from its old index shifts the later rows up by one.
                const bool below = touch.y() >= slot.top() + draggedFrame.height();
                const bool sitsAbove = m_previousDragChecklist == checklist && m_previousDragIndex < n + 1;
                return { checklist, below && !sitsAbove ? n + 1 : n };
            }
            ++n;
            y = slot.bottom();
        }
        const PNPAddCheckItemView *add = m_checklistsToAddViews.value(checklist);
        if (add && add->frame().contains(touch))
            return { checklist, qMax<qsizetype>(n - 1, 0) };
    }
    // Without a hit, the last checklist is targeted. Here n is the count from the last checklist
    // that had a header.
    return { m_cachedSortedChecklists.isEmpty() ? nullptr : m_cachedSortedChecklists.last(),
        qMax<qsizetype>(n - 1, 0) };
}

// Skips a missing target and an unchanged target. The item is removed at its recorded index when
// it is still there, otherwise by search. The insert index is clamped to the list size, and the
// layout animates the change.
void PNPChecklistsViewController::applyDragTarget(const Target &target)
{
    if (!target.checklist || !m_previousDragChecklist
        || (target.checklist == m_previousDragChecklist && target.index == m_previousDragIndex))
        return;
    PNPChecklistItem *item = m_draggedCheckItemView->checkItem();
    ItemList &from = m_cachedSortedCheckItems[m_previousDragChecklist];
    if (m_previousDragIndex < from.size() && from.at(m_previousDragIndex) == item)
        from.removeAt(m_previousDragIndex);
    else
        from.removeOne(item);
    ItemList &to = m_cachedSortedCheckItems[target.checklist];
    const qsizetype index = qMin(target.index, to.size());
    to.insert(index, item);
    m_previousDragIndex = index;
    m_previousDragChecklist = target.checklist;
    layout(true);
}

// The positions include the dropped item at index, and the result is the middle between its
// neighbours. Example: [100, x, 300] at index 1 gives 200, and a first item before 100 gets 50. A
// last item gets its predecessor plus half of positionStep, and a sole item gets positionStep.
float PNPChecklistsViewController::dropPosition(const QList<double> &positions, qsizetype index)
{
    const qsizetype n = positions.size();
    if (n == 1)
        return float(positionStep);
    const float before = index == 0 ? 0.0f : float(positions.at(index - 1));
    const float after = index == n - 1 ? float(positions.at(index - 1)) + float(positionStep)
                                       : float(positions.at(index + 1));
    return (before + after) / 2.0f;
}

// Ends a drag by giving the item a position from the display order of the checklist it was dropped
// in. The update is then sent with that checklist.
void PNPChecklistsViewController::endDrag()
{
    PNPCheckItemView *view = m_draggedCheckItemView;
    if (!view)
        return;
    view->setDragging(false);
    PNPChecklistItem *item = view->checkItem();
    PNPChecklist *dropChecklist = m_previousDragChecklist;
    // The item is taken out of every display list, and its view is dropped with it.
    if (!item || item->isDeleted() || !dropChecklist || dropChecklist->isDeleted()) {
        // Deleted elsewhere while it was held: the row goes, nothing is sent.
        for (ItemList &list : m_cachedSortedCheckItems)
            list.removeOne(item);
        m_checkItemsToViews.remove(item);
        view->deleteLater();
        finishDrag();
        return;
    }
    const ItemList &list = m_cachedSortedCheckItems.value(dropChecklist);
    QList<double> positions;
    for (PNPChecklistItem *shown : list)
        positions.append(shown->pos());
    item->setPos(double(dropPosition(positions, m_previousDragIndex)));
    PNPChecklist *oldChecklist = item->checklist();
    // The guarded pointer lets the reply see whether the screen still exists.
    QPointer<PNPChecklistsViewController> screen(this);
    pinloom()->updateChecklistItem(item, dropChecklist, this, {},
        [screen, item = PNPStoreReference<PNPChecklistItem>(item), report = handleErrorBlock()](
            PNPRequest *request, const PNPError &error) {
            // The service no longer has the item (another member deleted it): it leaves this device too.
            if (screen && request && request->response().statusCode == 404 && item && !item->isDeleted()) {
                if (PNPChecklist *checklist = item->checklist())
                    checklist->removeItemsObject(item);
                item->managedObjectContext()->deleteObject(item);
                screen->saveStore();
                return;
            }
            report(request, error);
        });
    // Saved while the drag lasts, so that the notices about the moved item change nothing here.
    saveStore();
    // A move between checklists changes both headers' completion counts.
    if (oldChecklist != dropChecklist) {
        refreshHeader(oldChecklist, true);
        refreshHeader(dropChecklist, true);
    }
    finishDrag();
}

// Puts the item back into its stored checklist at its stored position, since no position was
// written. If it was shown in another checklist, it leaves that list, which is then re-sorted, and
// it is appended to its own list. Sorting its own list by position then restores its slot there
// too.
void PNPChecklistsViewController::cancelDrag()
{
    PNPCheckItemView *view = m_draggedCheckItemView;
    if (!view)
        return;
    view->setDragging(false);
    PNPChecklistItem *item = view->checkItem();
    PNPChecklist *own = item ? item->checklist() : nullptr;
    const auto byPos
        = [](const PNPChecklistItem *a, const PNPChecklistItem *b) { return a->pos() < b->pos(); };
    if (m_previousDragChecklist && m_previousDragChecklist != own) {
        ItemList &shownIn = m_cachedSortedCheckItems[m_previousDragChecklist];
        shownIn.removeOne(item);
        shownIn = sortedBy(shownIn, byPos);
        if (m_cachedSortedCheckItems.contains(own))
            m_cachedSortedCheckItems[own].append(item);
    }
    if (m_cachedSortedCheckItems.contains(own))
        m_cachedSortedCheckItems[own] = sortedBy(m_cachedSortedCheckItems.value(own), byPos);
    finishDrag();
}

// Clears the drag state so that a new drag can start, then lays the rows out again with animation.
void PNPChecklistsViewController::finishDrag()
{
    m_draggedCheckItemView = nullptr;
    m_previousDragChecklist = nullptr;
    layout(true);
}

// ---- Autoscroll ----

void PNPChecklistsViewController::scheduleAutoScroll()
{
    // Each tick is a one-shot. The callback clears the token before the tick and then schedules
    // the next one, so ticks repeat until stopAutoScroll cancels the pending one. A token of 0
    // means nothing is scheduled.
    stopAutoScroll();
    m_autoScrollTimer = PNPScreenContext::shared().clock->scheduleOnce(autoScrollIntervalMs, this, [this] {
        m_autoScrollTimer = 0;
        autoScrollTick();
        scheduleAutoScroll();
    });
}

void PNPChecklistsViewController::stopAutoScroll()
{
    if (m_autoScrollTimer)
        PNPScreenContext::shared().clock->cancel(m_autoScrollTimer);
    m_autoScrollTimer = 0;
}

// Speed equals how far the row has entered an edge zone. Example: a zone of 60 and a distance of
// 20 scroll 40 toward that edge.
void PNPChecklistsViewController::autoScrollTick()
{
    PNPCheckItemView *view = m_draggedCheckItemView;
    if (!view)
        return;
    const QRectF frame = view->frame();
    const qreal dt = frame.top() - m_contentOffset - m_topInset;
    const qreal db = m_contentOffset + m_visibleHeight - frame.bottom() - bottomInset();
    // A drag that starts near an edge uses that distance as its zone until the row moves further away.
    const qreal zoneTop = qMin(m_dragDistanceToTopThreshold, autoScrollZone);
    m_dragDistanceToTopThreshold = qMax(m_dragDistanceToTopThreshold, dt);
    const qreal zoneBottom = qMin(m_dragDistanceToBottomThreshold, autoScrollZone);
    m_dragDistanceToBottomThreshold = qMax(m_dragDistanceToBottomThreshold, db);
    qreal speed = 0;
    if (dt < zoneTop)
        speed -= zoneTop - dt;
    if (db < zoneBottom)
        speed += zoneBottom - db;
    // The offset stays between minus the top inset and the bottom limit.
    const qreal current = m_contentOffset;
    const qreal lowest = -m_topInset;
    const qreal highest = m_contentHeight - m_visibleHeight + bottomInset();
    const qreal target = qMax(lowest, qMin(highest, current + speed));
    // Each tick covers an eighth of the way to the target, rounded. Example: 200 toward 160 gives
    // 195. When rounding leaves the offset unchanged, it jumps to the target instead.
    qreal next = std::round(0.875 * current + 0.125 * target);
    if (next == current)
        next = target;
    if (next == current)
        return;
    // The row moves by the same amount as the content, so it stays under the finger. Its target
    // slot is then recomputed.
    view->moveBy(next - current);
    applyDragTarget(dragTarget());
    shouldScrollToOffset(next);
}
