#pragma once

#include "PNPBoardColumns.h"
#include "PNPBoardDragController.h"
#include "PNPBoardViewController.h"
#include "PNPListView.h"

#include <QPointF>
#include <QRectF>

// Scene points over a board screen's columns, for feeding its drag controller: the drag layer's origin
// and the board's and columns' scroll offsets taken into account.
namespace BoardDragPoints {

inline QRectF frameOf(const PNPBoardViewController *screen, const PNPList *list)
{
    return screen->frameForListViewAtIndex(screen->columns()->indexForList(list));
}

inline QPointF toScene(const PNPBoardViewController *screen, const QPointF &contentPoint)
{
    const PNPBoardDragController *drags = screen->drags();
    return contentPoint + drags->layerOrigin() - QPointF(drags->boardOffsetX(), 0);
}

// In the column's row, `fraction` of the way down it.
inline QPointF onRow(const PNPBoardViewController *screen, PNPList *list, int row, qreal fraction = 0.25)
{
    const PNPListView *listView = screen->columns()->listViewForList(list);
    const QRectF frame = frameOf(screen, list);
    qreal y = frame.top() + listView->nameLabelHeight() - listView->contentOffsetY();
    for (int i = 0; i < row; ++i)
        y += listView->cards()->heightAt(i);
    return toScene(screen, QPointF(frame.left() + 20, y + fraction * listView->cards()->heightAt(row)));
}

inline QPointF onTitle(const PNPBoardViewController *screen, PNPList *list)
{
    return toScene(screen, frameOf(screen, list).topLeft() + QPointF(20, 10));
}

// In the column's bottom area, below its rows.
inline QPointF belowRows(const PNPBoardViewController *screen, PNPList *list)
{
    return toScene(screen, frameOf(screen, list).bottomLeft() + QPointF(20, -10));
}

// In the middle of the place of the column at `index`.
inline QPointF onColumnPlace(const PNPBoardViewController *screen, int index)
{
    return toScene(screen, screen->frameForListViewAtIndex(index).center());
}

} // namespace BoardDragPoints
