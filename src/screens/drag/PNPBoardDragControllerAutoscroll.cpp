// Autoscroll: while cards or lists are carried, every 1/60 s the column under each carried card and the
// board move a sixth of the way towards showing the carried items, fast far from the target and slower as
// they near it.
#include "PNPBoardColumns.h"
#include "PNPBoardDragController.h"
#include "PNPBoardSidebar.h"
#include "PNPBoardViewController.h"
#include "PNPDragSnapshot.h"
#include "PNPListView.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"

#include <cmath>

namespace {
// One step from `offset` towards `target`: a `decay` of the way, to the nearest whole point; the target
// itself once the step rounds to nothing.
qreal stepTowards(qreal offset, qreal target, qreal decay)
{
    const qreal next = std::round(offset * (1 - decay) + target * decay);
    return next == offset ? target : next;
}

// How far the edges of [minEdge, maxEdge] stick out past [visibleMin, visibleMax]: out at the far end
// pushes forward, out at the near end pulls back.
qreal pushOut(qreal minEdge, qreal maxEdge, qreal visibleMin, qreal visibleMax)
{
    return qMax<qreal>(0, maxEdge - visibleMax) - qMax<qreal>(0, visibleMin - minEdge);
}
} // namespace

void PNPBoardDragController::scheduleAutoscroll()
{
    if (m_autoscrollTimer)
        return;
    m_autoscrollTimer = PNPScreenContext::shared().clock->scheduleOnce(autoscrollTickMs, this, [this] {
        m_autoscrollTimer = 0;
        if (!isDraggingCardsOrLists())
            return;
        autoscroll();
        scheduleAutoscroll();
    });
}

void PNPBoardDragController::autoscroll()
{
    autoscrollLists();
    autoscrollBoard();
}

void PNPBoardDragController::autoscrollLists()
{
    struct Extent {
        qreal minY;
        qreal maxY;
    };
    QHash<PNPListView *, Extent> extents;
    QList<PNPListView *> order;
    for (const Drag &drag : std::as_const(m_drags)) {
        if (drag.kind != Kind::Card)
            continue;
        PNPListView *listView = listViewAt(toContent(drag.point));
        if (!listView)
            continue;
        // The snapshot in the column's rows' coordinates.
        const QRectF frame = drag.data->placeholderView->frame().translated(m_boardOffsetX, 0);
        const qreal shift = listView->contentOffsetY() - rowsTop(listView);
        const qreal minY = frame.top() + shift;
        const qreal maxY = frame.bottom() + shift;
        const auto found = extents.find(listView);
        if (found == extents.end()) {
            extents.insert(listView, { minY, maxY });
            order.append(listView);
        } else {
            found->minY = qMin(found->minY, minY);
            found->maxY = qMax(found->maxY, maxY);
        }
    }
    for (PNPListView *listView : std::as_const(order)) {
        const Extent extent = extents.value(listView);
        const qreal offset = listView->contentOffsetY();
        const qreal visible = tableHeight(listView);
        const qreal maxOffset = qMax<qreal>(0, listView->cards()->totalHeight() - visible);
        const qreal target = qBound<qreal>(
            0, offset + pushOut(extent.minY, extent.maxY, offset, offset + visible), maxOffset);
        listView->setContentOffsetY(stepTowards(offset, target, autoscrollDecay));
    }
}

void PNPBoardDragController::autoscrollBoard()
{
    const QRectF visible(QPointF(m_boardOffsetX, 0), m_layerSize);
    const qreal inset = m_board->cardFrameScrollInsetX();
    qreal minX = visible.center().x();
    qreal maxX = minX;
    for (const Drag &drag : std::as_const(m_drags)) {
        PNPPlaceholderData &data = *drag.data;
        const QRectF frame
            = data.placeholderView->frame().translated(m_boardOffsetX, 0).adjusted(inset, 0, -inset, 0);
        maxX = qMax(maxX, frame.right() - data.tolerableRightOverlap);
        minX = qMin(minX, frame.left() + data.tolerableLeftOverlap);
        // A tolerance once used up is not given back during the drag.
        data.tolerableLeftOverlap
            = qMin(data.tolerableLeftOverlap, qMax<qreal>(0, visible.left() - frame.left()));
        data.tolerableRightOverlap
            = qMin(data.tolerableRightOverlap, qMax<qreal>(0, frame.right() - visible.right()));
    }
    const qreal maxOffset
        = qMax<qreal>(0, m_board->contentWidth() + m_board->sidebar()->revealedAmount() - visible.width());
    const qreal target
        = qBound<qreal>(0, m_boardOffsetX + pushOut(minX, maxX, visible.left(), visible.right()), maxOffset);
    setBoardOffsetX(stepTowards(m_boardOffsetX, target, m_board->horizontalAutoscrollDecay()));
}
