/*
 * Turns press-and-hold, move, release and cancel from pointers into drags of cards, lists and, in
 * separate handlers, members on the board. Picking up an item puts a placeholder entry in its row
 * or column slot and adds a floating snapshot. Moves reorder that placeholder and give it a
 * position between its neighbours. A drop saves the position through pinloom and flies the
 * snapshot home, after which the placeholder is swapped back for the real item. Drags are keyed by
 * pointer id in m_drags. Shared placeholder data are also held by the per-card and per-list maps
 * and by the animation closures. didChangeDragging compares the before and after states to tell
 * the board when dragging starts and stops.
 */
#include "PNPBoardDragController.h"

#include "PNPBoardColumns.h"
#include "PNPBoardSidebar.h"
#include "PNPBoardViewController.h"
#include "PNPCard.h"
#include "PNPCardTileLayout.h"
#include "PNPDragSnapshot.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPListCardMembersView.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListView.h"
#include "PNPMemberImageView.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"
#include "PNPStoreReference.h"
#include "PNPUtils.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// The item's frame grown by 1 point on every side.
QRectF snapshotFrameFor(const QRectF &itemFrame)
{
    // For example, (10, 20, 100 × 50) becomes (9, 19, 102 × 52).
    return itemFrame.adjusted(-1, -1, 1, 1);
}

PNPScreenClock &screenClock()
{
    return *PNPScreenContext::shared().clock;
}

// The position of the entry at `row`, when there is one.
template <class Entry> std::optional<double> positionAt(const QList<Entry> &entries, int row)
{
    // A row of −1 or one past the end gives nullopt, which positionBetween receives as an open
    // end.
    return row >= 0 && row < entries.size() ? std::optional(entries.at(row).pos()) : std::nullopt;
}
} // namespace

// The board is the parent, so the controller is deleted with the board.
PNPBoardDragController::PNPBoardDragController(PNPBoardViewController *board)
    : QObject(board)
    , m_board(board)
{
}

PNPBoardDragController::~PNPBoardDragController()
{
    // A pending autoscroll tick is cancelled so the clock does not call back into this destroyed
    // controller.
    if (m_autoscrollTimer)
        screenClock().cancel(m_autoscrollTimer);
}

// ---- The drag layer's geometry ----

void PNPBoardDragController::setLayerOrigin(const QPointF &origin)
{
    if (origin == m_layerOrigin)
        return;
    m_layerOrigin = origin;
    emit layerChanged();
}

void PNPBoardDragController::setLayerSize(const QSizeF &size)
{
    if (size == m_layerSize)
        return;
    m_layerSize = size;
    emit layerChanged();
    // A new visible area changes where each drag's last point falls, so every drag is
    // re-evaluated.
    repositionAllPlaceholderViews();
}

void PNPBoardDragController::setLayerScale(qreal scale)
{
    // Zero or negative scales are ignored, as are unchanged ones.
    if (scale == m_layerScale || scale <= 0)
        return;
    m_layerScale = scale;
    emit layerChanged();
}

void PNPBoardDragController::setBoardOffsetX(qreal offset)
{
    if (offset == m_boardOffsetX)
        return;
    m_boardOffsetX = offset;
    emit boardOffsetXChanged();
    // Scrolling the board moves content under pointers that stand still, so the drags are
    // re-evaluated.
    repositionAllPlaceholderViews();
}

QRectF PNPBoardDragController::frameOfListView(const PNPListView *listView) const
{
    const int index = m_board->columns()->indexForList(listView->list());
    // A list that is not in the columns gets an empty rect, which contains no point, so listViewAt
    // passes over it.
    return index < 0 ? QRectF() : m_board->frameForListViewAtIndex(index);
}

PNPListView *PNPBoardDragController::listViewAt(const QPointF &contentPoint) const
{
    // This returns the first list view whose frame contains the point.
    for (PNPListView *listView : m_board->columns()->listViews())
        if (frameOfListView(listView).contains(contentPoint))
            return listView;
    return nullptr;
}

qreal PNPBoardDragController::rowsTop(const PNPListView *listView) const
{
    return frameOfListView(listView).top() + listView->nameLabelHeight();
}

qreal PNPBoardDragController::tableHeight(const PNPListView *listView) const
{
    // Never negative, even when the label and bottom area exceed the frame.
    return qMax<qreal>(
        0, frameOfListView(listView).height() - listView->nameLabelHeight() - listView->bottomAreaHeight());
}

QRectF PNPBoardDragController::rowFrame(const PNPListView *listView, int row) const
{
    // Rows start below the name label, shifted up by the scroll. With rowsTop 40, offset 30 and
    // row heights 50 and 60, row 2 starts at 40 − 30 + 110 = 120.
    qreal y = rowsTop(listView) - listView->contentOffsetY();
    for (int i = 0; i < row; ++i)
        y += listView->cards()->heightAt(i);
    return QRectF(frameOfListView(listView).left(), y, listView->width(), listView->cards()->heightAt(row));
}

int PNPBoardDragController::rowAt(const PNPListView *listView, qreal yInRows) const
{
    // yInRows is measured from the first row unscrolled. Each row's range includes its top but not
    // its bottom, and −1 means past the last row.
    qreal top = 0;
    for (int row = 0; row < listView->cards()->rowCount(); ++row) {
        const qreal bottom = top + listView->cards()->heightAt(row);
        if (yInRows >= top && yInRows < bottom)
            return row;
        top = bottom;
    }
    return -1;
}

void PNPBoardDragController::scrollRowIntoView(PNPListView *listView, int row)
{
    const QRectF frame = rowFrame(listView, row);
    const qreal top = rowsTop(listView);
    const qreal visible = tableHeight(listView);
    // This scrolls by the smallest amount that shows the row. When the row is both above and below
    // the visible area, its top wins.
    if (frame.top() < top)
        listView->setContentOffsetY(listView->contentOffsetY() - (top - frame.top()));
    else if (frame.bottom() > top + visible)
        listView->setContentOffsetY(listView->contentOffsetY() + frame.bottom() - (top + visible));
}

// ---- Pointers ----

bool PNPBoardDragController::canBeginDrags() const
{
    // Drags need loaded columns, an online board and write access.
    return m_board->columns() && m_board->online() && !m_board->isReadOnly();
}

bool PNPBoardDragController::pressAndHold(int pointerId, const QPointF &scenePoint)
{
    const QPointF layerPoint = toLayer(scenePoint);
    // The sidebar's own presses are its members'.
    if (m_board->sidebar()->isSidebarShowing() && layerPoint.x() >= m_board->sidebar()->x())
        return false;
    // Any earlier drag under the same pointer id is cancelled before a new one can start.
    cancel(pointerId);
    if (!canBeginDrags())
        return false;
    const QPointF point = toContent(layerPoint);
    PNPListView *listView = listViewAt(point);
    if (!listView)
        return false;
    const qreal top = rowsTop(listView);
    // A press on the name label above the rows picks up the whole list.
    if (point.y() < top)
        return pickUpList(pointerId, listView, layerPoint);
    // Presses in the bottom area below the visible rows start nothing.
    if (point.y() >= top + tableHeight(listView))
        return false;
    // The press is converted to unscrolled row coordinates, and a press past the last row starts
    // nothing.
    const int row = rowAt(listView, point.y() - top + listView->contentOffsetY());
    if (row < 0)
        return false;
    // A member's picture on a tile picks the member up, not the card.
    const QRectF rowFrameInScene
        = QRectF(toScene(rowFrame(listView, row).topLeft() - QPointF(m_boardOffsetX, 0)),
            rowFrame(listView, row).size() * m_layerScale);
    // Placeholder rows have no card and skip the picture test.
    if (PNPCard *card = listView->cards()->entries().at(row).card) {
        PNPListCardTableViewCell *tile = listView->cards()->tileForCard(card);
        const QList<QObject *> pictures = tile->memberViews();
        const QVariantList origins = tile->memberOrigins();
        const QPointF block
            = rowFrameInScene.topLeft() + tile->cardFrame().topLeft() + tile->membersFrame().topLeft();
        // The loop stops at the shorter of the two lists.
        for (qsizetype i = 0; i < pictures.size() && i < origins.size(); ++i) {
            const QRectF frame(block + origins.at(i).toPointF(),
                QSizeF(PNPListCardMembersView::pictureSize, PNPListCardMembersView::pictureSize));
            if (frame.contains(scenePoint))
                return pressAndHoldMemberOnCard(
                    pointerId, scenePoint, static_cast<PNPMemberImageView *>(pictures.at(i)), frame);
        }
    }
    return pickUpCard(pointerId, listView, row, layerPoint);
}

bool PNPBoardDragController::pickUpCard(
    int pointerId, PNPListView *listView, int row, const QPointF &layerPoint)
{
    PNPCard *card = listView->cards()->entries().at(row).card;
    // A card made on the device and not yet on the service cannot move.
    if (!card || isDraggingLists() || card->identifier().isEmpty())
        return false;
    // A card can have only one placeholder at a time.
    if (isCardPlaceholder(card))
        throw PNPInternalInconsistencyException(
            u"attempt to make a placeholder for a card that already has a placeholder"_s);
    // The state before any change is taken so didChangeDragging can detect the start of dragging.
    const bool wereDragging = isDraggingCardsOrLists();
    // The row is scrolled fully into view first, so the snapshot starts over the row as it is
    // shown.
    scrollRowIntoView(listView, row);
    listView->cards()->tileForCard(card)->setSelected(false, false);

    auto data = std::make_shared<PNPCardPlaceholderData>();
    data->card = card;
    data->listView = listView;
    data->cellHeight = listView->cards()->heightAt(row);
    data->fakePos = card->pos();
    // This starts the throttle window, so moves within minimumMoveIntervalMs of pick-up do not
    // reorder.
    data->lastMovedTimeStampMs = screenClock().mediaTimeMs();
    auto *snapshot = new PNPDragSnapshot(
        PNPDragSnapshot::Kind::Card, snapshotFrameFor(contentToLayer(rowFrame(listView, row))), this);
    auto *tile = new PNPListCardTableViewCell(PNPCardTileSettings::listColumn(listView->width()));
    tile->setCard(card);
    snapshot->setTile(tile);
    data->placeholderView = addSnapshot(snapshot);
    // The placeholder takes the card's row: an invisible row of the same height.
    listView->cards()->removeEntryAt(row);
    // Swapping in place keeps the row count, so no other row shifts.
    listView->cards()->insertEntry(row, { nullptr, data.get() });
    m_cardsToPlaceholderData.insert(card, data);
    recordDrag(pointerId, Kind::Card, data, layerPoint);
    didChangeDragging(wereDragging);
    return true;
}

bool PNPBoardDragController::pickUpList(int pointerId, PNPListView *listView, const QPointF &layerPoint)
{
    // Lists are refused while their name is being edited, while any card is dragged, or when the
    // board's gesture check says no.
    if (listView->isEditingListName() || isDraggingCards()
        || !m_board->shouldListLongPressGestureRecognizerBegin())
        return false;
    PNPList *list = listView->list();
    if (isListPlaceholder(list))
        throw PNPInternalInconsistencyException(
            u"Bad state: attemping to make a list placeholder for a list that already has a placeholder"_s);
    const bool wereDragging = isDraggingCardsOrLists();
    listView->cancelEditing();
    auto data = std::make_shared<PNPListPlaceholderData>();
    data->list = list;
    data->fakePos = list->pos();
    data->lastMovedTimeStampMs = screenClock().mediaTimeMs();
    auto *snapshot = new PNPDragSnapshot(
        PNPDragSnapshot::Kind::List, snapshotFrameFor(contentToLayer(frameOfListView(listView))), this);
    snapshot->setListView(listView);
    data->placeholderView = addSnapshot(snapshot);
    // The columns now hold the placeholder in the list's slot.
    m_board->columns()->replaceListWithPlaceholder(list, data.get());
    m_listsToPlaceholderData.insert(list, data);
    recordDrag(pointerId, Kind::List, data, layerPoint);
    didChangeDragging(wereDragging);
    return true;
}

void PNPBoardDragController::recordDrag(
    int pointerId, Kind kind, const std::shared_ptr<PNPPlaceholderData> &data, const QPointF &layerPoint)
{
    const QRectF frame = data->placeholderView->frame();
    // move places the snapshot at the pointer minus this offset, so the grabbed spot stays under
    // the finger.
    data->touchOffset = layerPoint - frame.topLeft();
    // An item already sticking out when picked up does not scroll the board until pushed further out.
    const QRectF visible(QPointF(0, 0), m_layerSize);
    // For example, a layer 400 wide and a frame reaching 420 give a tolerable right overlap of 20.
    data->tolerableLeftOverlap = qMax<qreal>(0, visible.left() - frame.left());
    data->tolerableRightOverlap = qMax<qreal>(0, frame.right() - visible.right());
    // The earlier cancel(pointerId) in pressAndHold means no drag is replaced here.
    m_drags.insert(pointerId, { kind, data, layerPoint });
}

PNPDragSnapshot *PNPBoardDragController::addSnapshot(PNPDragSnapshot *snapshot)
{
    m_snapshots.append(snapshot);
    // The view rebuilds its snapshot list from snapshotObjects().
    emit snapshotsChanged();
    return snapshot;
}

void PNPBoardDragController::removeSnapshot(PNPDragSnapshot *snapshot)
{
    // A snapshot that is no longer listed is neither deleted again nor reported.
    if (!m_snapshots.removeOne(snapshot))
        return;
    snapshot->deleteLater();
    emit snapshotsChanged();
}

void PNPBoardDragController::fadeOutSnapshot(PNPDragSnapshot *snapshot)
{
    snapshot->fadeOut(PNPDragSnapshot::fadeMs);
    // The snapshot leaves the list only after its fade has run.
    screenClock().scheduleOnce(
        PNPDragSnapshot::fadeMs, snapshot, [this, snapshot] { removeSnapshot(snapshot); });
}

void PNPBoardDragController::move(int pointerId, const QPointF &scenePoint)
{
    // Member drags are handled apart from card and list drags.
    if (m_memberDrags.contains(pointerId))
        return moveMember(pointerId, scenePoint);
    const auto found = m_drags.find(pointerId);
    if (found == m_drags.end())
        return;
    found->point = toLayer(scenePoint);
    // The snapshot follows every move, even when the reorder below is throttled.
    found->data->placeholderView->moveTo(found->point - found->data->touchOffset);
    if (found->kind == Kind::Card)
        moveCard(*found);
    else
        moveList(*found);
}

bool PNPBoardDragController::movedTooRecently(const PNPPlaceholderData &data) const
{
    // True while less than minimumMoveIntervalMs has passed since the placeholder last moved,
    // which keeps rows from flickering back and forth.
    return screenClock().mediaTimeMs() - data.lastMovedTimeStampMs < minimumMoveIntervalMs;
}

void PNPBoardDragController::moveCard(Drag &drag)
{
    auto *data = static_cast<PNPCardPlaceholderData *>(drag.data.get());
    if (movedTooRecently(*data))
        return;
    const QPointF point = toContent(drag.point);
    PNPListView *oldListView = data->listView;
    // indexPathForPlaceholderData throws if the placeholder is not in its list.
    const int oldRow = indexPathForPlaceholderData(data);
    PNPListView *newListView = listViewAt(point);
    if (!newListView)
        return;
    const qreal top = rowsTop(newListView);
    int newRow;
    if (point.y() < top) {
        newRow = 0;
    } else if (point.y() >= top + tableHeight(newListView)) {
        // Below the rows the placeholder goes last. In its own list it already counts, so 5
        // entries give row 4; in another list with 5 entries it gets row 5.
        newRow = newListView->cards()->rowCount() - (newListView == oldListView ? 1 : 0);
    } else {
        const qreal yInRows = point.y() - top + newListView->contentOffsetY();
        newRow = rowAt(newListView, yInRows);
        if (newRow < 0)
            return; // between rows
        // The lower part of a tile inserts after it.
        if (yInRows - (rowFrame(newListView, newRow).top() - top + newListView->contentOffsetY())
                >= data->cellHeight
            && (newListView != oldListView || oldRow >= newRow))
            ++newRow;
    }
    if (newListView == oldListView && newRow == oldRow)
        return;
    // The entry is removed before it is inserted, so within one list newRow counts rows without
    // the placeholder.
    oldListView->cards()->removeEntryAt(oldRow);
    newListView->cards()->insertEntry(newRow, { nullptr, data });
    const QList<PNPListCardsModel::Entry> &entries = newListView->cards()->entries();
    // The neighbours are at newRow − 1 and newRow + 1 because the placeholder now sits at newRow.
    data->fakePos = PNPPlaceholderData::positionBetween(
        positionAt(entries, newRow - 1), positionAt(entries, newRow + 1));
    data->listView = newListView;
    data->lastMovedTimeStampMs = screenClock().mediaTimeMs();
    // Both lists animate, the old one losing a row and the new one gaining it.
    m_board->columns()->didChangeCardInListView(oldListView, PNPUtils::animationDurationMs(true));
    if (newListView != oldListView)
        m_board->columns()->didChangeCardInListView(newListView, PNPUtils::animationDurationMs(true));
}

void PNPBoardDragController::moveList(Drag &drag)
{
    auto *data = static_cast<PNPListPlaceholderData *>(drag.data.get());
    if (movedTooRecently(*data))
        return;
    PNPBoardColumns *columns = m_board->columns();
    const qreal x = toContent(drag.point).x();
    const qreal pitch = m_board->listWidth() + m_board->listMargin();
    const int count = int(columns->listsAndListPlaceholders().size());
    // The slot index is floor((x − left padding) / pitch), kept within the list count. Padding 10,
    // list width 280, margin 20 and x 650 give 640 / 300 = 2.13, which is slot 2.
    const int newIndex = qMin(int(qMax<qreal>(0, (x - m_board->padding().left()) / pitch)), count - 1);
    const int oldIndex = columns->indexOfListPlaceholder(data);
    if (newIndex == oldIndex)
        return;
    // Moving the entry shifts the others, and the fake position is then taken from its new
    // neighbours.
    columns->moveListEntry(oldIndex, newIndex);
    const QList<PNPBoardColumns::ListEntry> &entries = columns->listsAndListPlaceholders();
    data->fakePos = PNPPlaceholderData::positionBetween(
        positionAt(entries, newIndex - 1), positionAt(entries, newIndex + 1));
    data->lastMovedTimeStampMs = screenClock().mediaTimeMs();
}

void PNPBoardDragController::release(int pointerId, const QPointF &scenePoint)
{
    if (m_memberDrags.contains(pointerId)) {
        // The member is moved to the release point before it is dropped.
        moveMember(pointerId, scenePoint);
        return dropMember(pointerId);
    }
    if (!m_drags.contains(pointerId))
        return;
    // A final move places the item at the release point, unless the throttle skips the reorder.
    move(pointerId, scenePoint);
    const bool wereDragging = isDraggingCardsOrLists();
    // The drag leaves m_drags before the drop, so the after state seen by didChangeDragging
    // excludes it.
    const Drag drag = m_drags.take(pointerId);
    if (drag.kind == Kind::Card)
        dropCard(std::static_pointer_cast<PNPCardPlaceholderData>(drag.data));
    else
        dropList(std::static_pointer_cast<PNPListPlaceholderData>(drag.data));
    didChangeDragging(wereDragging);
}

void PNPBoardDragController::cancel(int pointerId)
{
    if (m_memberDrags.contains(pointerId))
        return cancelMember(pointerId, true);
    const auto found = m_drags.constFind(pointerId);
    if (found == m_drags.constEnd())
        return;
    if (found->kind == Kind::Card)
        cancelCardWithPlaceholderData(static_cast<PNPCardPlaceholderData *>(found->data.get()), true);
    else
        cancelListWithPlaceholderData(static_cast<PNPListPlaceholderData *>(found->data.get()), true);
}

// ---- Drops ----

void PNPBoardDragController::dropCard(const std::shared_ptr<PNPCardPlaceholderData> &data)
{
    PNPCard *card = data->card;
    PNPList *list = data->listView->list();
    // The old list and position are kept to put the card back if the request fails.
    const PNPStoreReference<PNPList> oldList = card->list();
    const double oldPos = card->pos();
    // The socket's echo of the move is applied after the request's own answer.
    m_board->holdSocket();
    // The card is moved locally at once and saved; the request's failure callback undoes this
    // through putCardBack.
    card->setPos(data->fakePos);
    card->setList(list);
    card->setIdList(list->identifier());
    // The callbacks hold a QPointer and a store reference, so a card that has gone is not put
    // back.
    const QPointer<PNPBoardViewController> board = m_board;
    const PNPStoreReference<PNPCard> sent = card;
    m_board->pinloom()->updateCard(
        card, m_board, [board](PNPCard *) { board->releaseSocket(); },
        [this, board, sent, oldList, oldPos](PNPRequest *request, const PNPError &error) {
            board->releaseSocket();
            board->handleError(error, request);
            if (sent && oldList)
                putCardBack(sent, oldList, oldPos);
        });
    card->save();
    // The snapshot then flies to wherever the placeholder now stands.
    moveCardPlaceholder(data, indexPathForPlaceholderData(data.get()), data->listView, true);
}

void PNPBoardDragController::putCardBack(PNPCard *card, PNPList *list, double pos)
{
    // An active placeholder is removed first, and then every list view still showing the card
    // drops it, so the card appears only in the restored list.
    if (isCardPlaceholder(card))
        removePlaceholderForCard(card);
    PNPBoardColumns *columns = m_board->columns();
    for (PNPListView *listView : columns->listViews())
        if (listView->cards()->rowOfCard(card) >= 0)
            columns->removeVisibleCard(card, listView->list());
    card->setPos(pos);
    card->setList(list);
    card->setIdList(list->identifier());
    card->save();
    columns->makeCardVisible(card);
}

void PNPBoardDragController::dropList(const std::shared_ptr<PNPListPlaceholderData> &data)
{
    PNPList *list = data->list;
    const int index = m_board->columns()->indexOfListPlaceholder(data.get());
    // The list is saved and sent only when its position changed; the snapshot flies home either
    // way.
    if (data->fakePos != list->pos()) {
        list->setPos(data->fakePos);
        m_board->pinloom()->updateList(
            list, m_board, [](PNPList *) {}, m_board->handleErrorBlock());
        list->save();
    }
    moveListPlaceholder(data, index, true);
}

// ---- Flying home ----

void PNPBoardDragController::afterAnimation(bool animated, std::function<void()> finish)
{
    // Without animation the finish step runs at once, before this call returns.
    if (animated)
        screenClock().scheduleOnce(PNPDragSnapshot::flyHomeMs, this, std::move(finish));
    else
        finish();
}

void PNPBoardDragController::moveCardPlaceholder(
    const std::shared_ptr<PNPCardPlaceholderData> &data, int row, PNPListView *listView, bool animated)
{
    if (data->removed)
        throw PNPInternalInconsistencyException(
            u"attempt to move a card placeholder that has been removed"_s);
    scrollRowIntoView(listView, row);
    data->placeholderView->flyTo(
        contentToLayer(rowFrame(listView, row)), PNPUtils::animationDurationMs(animated));
    // Each fly-home increments the counter, and only the newest closure acts. After a cancel
    // followed by a drop, the first closure sees count 2 and returns.
    const int count = ++data->animationCount;
    afterAnimation(animated, [this, data, count] {
        // A later fly-home supersedes this one.
        if (data->animationCount != count || data->removed)
            return;
        // The placeholder is marked removed and unmapped, and its entry is swapped back for the
        // card at the same row, with no animation.
        data->removed = true;
        m_cardsToPlaceholderData.remove(data->card);
        PNPListCardsModel *cards = data->listView->cards();
        const int at = indexPathForPlaceholderData(data.get());
        cards->removeEntryAt(at);
        cards->insertEntry(at, { data->card, nullptr });
        m_board->columns()->didChangeCardInListView(data->listView, 0);
        removeSnapshot(data->placeholderView);
    });
}

void PNPBoardDragController::moveListPlaceholder(
    const std::shared_ptr<PNPListPlaceholderData> &data, int index, bool animated)
{
    if (data->removed)
        throw PNPInternalInconsistencyException(
            u"attempt to move a list placeholder that is animating away"_s);
    const int count = ++data->animationCount;
    QRectF target = m_board->frameForListViewAtIndex(index);
    // The target takes the list view's own height when the list has a view.
    if (const PNPListView *listView = m_board->columns()->listViewForList(data->list))
        target.setHeight(m_board->heightForListView(listView));
    data->placeholderView->flyTo(contentToLayer(target), PNPUtils::animationDurationMs(animated));
    afterAnimation(animated, [this, data, count] {
        if (data->animationCount != count || data->removed)
            return;
        data->removed = true;
        m_listsToPlaceholderData.remove(data->list);
        // The columns put the list back in the placeholder's slot before the snapshot goes.
        m_board->columns()->putListBackAtPlaceholder(data.get());
        removeSnapshot(data->placeholderView);
    });
}

// ---- Putting items back ----

void PNPBoardDragController::forgetPointerOf(const PNPPlaceholderData *data)
{
    // Only the first drag holding this data is erased.
    for (auto it = m_drags.begin(); it != m_drags.end(); ++it) {
        if (it->data.get() == data) {
            m_drags.erase(it);
            return;
        }
    }
}

void PNPBoardDragController::cancelCardWithPlaceholderData(PNPCardPlaceholderData *data, bool animated)
{
    if (data->removed)
        throw PNPInternalInconsistencyException(
            u"attempt to cancel a card placeholder that has been remove"_s);
    // The map's shared pointer is held here, so the data outlive being unmapped during the
    // fly-home.
    const std::shared_ptr<PNPCardPlaceholderData> kept = m_cardsToPlaceholderData.value(data->card);
    const bool wereDragging = isDraggingCardsOrLists();
    forgetPointerOf(data);
    // The card's own list is unchanged until a drop, so it names the list the card came from.
    PNPListView *home = m_board->columns()->listViewForList(data->card->list());
    if (!home) {
        // Its list is no longer shown: nothing to go back to.
        removePlaceholderForCard(data->card);
        didChangeDragging(wereDragging);
        return;
    }
    PNPListView *current = data->listView;
    const int currentRow = indexPathForPlaceholderData(data);
    int homeRow = PNPBoardColumns::indexForCardOrPlaceholder(data->card, home->cards()->entries());
    // Removing the placeholder from above its home shifts home up one: current row 1 with home row
    // 4 gives row 3.
    if (home == current && currentRow < homeRow)
        --homeRow;
    current->cards()->removeEntryAt(currentRow);
    home->cards()->insertEntry(homeRow, { nullptr, data });
    data->listView = home;
    m_board->columns()->didChangeCardInListView(current);
    if (home != current)
        m_board->columns()->didChangeCardInListView(home);
    moveCardPlaceholder(kept, homeRow, home, animated);
    didChangeDragging(wereDragging);
}

void PNPBoardDragController::cancelListWithPlaceholderData(PNPListPlaceholderData *data, bool animated)
{
    if (data->removed)
        throw PNPInternalInconsistencyException(
            u"attempt to cancel a list placeholder that was already removed"_s);
    const std::shared_ptr<PNPListPlaceholderData> kept = m_listsToPlaceholderData.value(data->list);
    const bool wereDragging = isDraggingCardsOrLists();
    forgetPointerOf(data);
    PNPBoardColumns *columns = m_board->columns();
    // A placeholder missing from the columns is a broken state and throws.
    const int b = columns->indexOfListPlaceholder(data);
    if (b < 0)
        throw PNPInternalInconsistencyException(
            u"attempt to cancel a list placeholder that isn't in self.listsAndListPlaceholders"_s);
    int e = columns->indexForListOrPlaceholder(data->list);
    // As for cards, removing the entry from before e shifts e down by one.
    if (b < e)
        --e;
    columns->moveListEntry(b, e);
    moveListPlaceholder(kept, e, animated);
    didChangeDragging(wereDragging);
}

void PNPBoardDragController::removePlaceholderForCard(PNPCard *card)
{
    // take both finds and unmaps the data; a card without one throws.
    const std::shared_ptr<PNPCardPlaceholderData> data = m_cardsToPlaceholderData.take(card);
    if (!data)
        throw PNPInternalInconsistencyException(u"attempt to remove a placeholder for a card without one"_s);
    const bool wereDragging = isDraggingCardsOrLists();
    data->removed = true;
    forgetPointerOf(data.get());
    data->listView->cards()->removeEntryAt(indexPathForPlaceholderData(data.get()));
    m_board->columns()->didChangeCardInListView(data->listView);
    // A removed placeholder fades out where it is instead of flying home.
    fadeOutSnapshot(data->placeholderView);
    didChangeDragging(wereDragging);
}

void PNPBoardDragController::removePlaceholderForList(PNPList *list)
{
    const std::shared_ptr<PNPListPlaceholderData> data = m_listsToPlaceholderData.take(list);
    if (!data)
        throw PNPInternalInconsistencyException(u"attempt to remove a placeholder for a list without one"_s);
    const bool wereDragging = isDraggingCardsOrLists();
    data->removed = true;
    forgetPointerOf(data.get());
    m_board->columns()->removeListPlaceholder(data.get());
    fadeOutSnapshot(data->placeholderView);
    didChangeDragging(wereDragging);
}

void PNPBoardDragController::cancelAllDraggingAnimated(bool animated)
{
    // values() returns a copy, so cancelling, which erases from m_drags, does not disturb the
    // loop. Card drags are cancelled before list drags.
    for (const Drag &drag : m_drags.values())
        if (drag.kind == Kind::Card && !drag.data->removed)
            cancelCardWithPlaceholderData(static_cast<PNPCardPlaceholderData *>(drag.data.get()), animated);
    for (const Drag &drag : m_drags.values())
        if (drag.kind == Kind::List && !drag.data->removed)
            cancelListWithPlaceholderData(static_cast<PNPListPlaceholderData *>(drag.data.get()), animated);
    cancelAllMemberDraggingAnimated(animated);
    // Animated cancels are left to fly home on their own.
    if (animated)
        return;
    // Placeholders still flying home land now.
    for (const auto &data : m_cardsToPlaceholderData.values())
        moveCardPlaceholder(data, indexPathForPlaceholderData(data.get()), data->listView, false);
    for (const auto &data : m_listsToPlaceholderData.values())
        moveListPlaceholder(data, m_board->columns()->indexOfListPlaceholder(data.get()), false);
}

void PNPBoardDragController::repositionAllPlaceholderViews()
{
    // Each drag is re-run at its last layer point. The throttle still applies, so a recent reorder
    // is not repeated.
    for (Drag &drag : m_drags) {
        if (drag.kind == Kind::Card)
            moveCard(drag);
        else
            moveList(drag);
    }
}

// ---- Drags in progress ----

bool PNPBoardDragController::isDraggingCards() const
{
    return std::any_of(
        m_drags.cbegin(), m_drags.cend(), [](const Drag &drag) { return drag.kind == Kind::Card; });
}

bool PNPBoardDragController::isDraggingLists() const
{
    return std::any_of(
        m_drags.cbegin(), m_drags.cend(), [](const Drag &drag) { return drag.kind == Kind::List; });
}

PNPCardPlaceholderData *PNPBoardDragController::placeholderDataForCard(const PNPCard *card) const
{
    // Null when the card has no placeholder.
    return m_cardsToPlaceholderData.value(card).get();
}

PNPListPlaceholderData *PNPBoardDragController::placeholderDataForList(const PNPList *list) const
{
    return m_listsToPlaceholderData.value(list).get();
}

int PNPBoardDragController::indexPathForPlaceholderData(const PNPCardPlaceholderData *data) const
{
    // A linear search of the list view's entries; a missing placeholder throws.
    const QList<PNPListCardsModel::Entry> &entries = data->listView->cards()->entries();
    for (int row = 0; row < entries.size(); ++row)
        if (entries.at(row).placeholder == data)
            return row;
    throw PNPInternalInconsistencyException(u"indexPathForPlaceholderData: could not find placeholder"_s);
}

QList<QObject *> PNPBoardDragController::snapshotObjects() const
{
    // QML receives the snapshots as plain QObject pointers.
    return { m_snapshots.cbegin(), m_snapshots.cend() };
}

void PNPBoardDragController::didChangeDragging(bool wereDraggingCardsOrLists)
{
    // Only the transitions between no drag and some drag count, so a second drag started during a
    // first one signals nothing.
    if (wereDraggingCardsOrLists == isDraggingCardsOrLists())
        return;
    emit draggingChanged();
    if (isDraggingCardsOrLists()) {
        // Autoscroll is scheduled when dragging starts.
        scheduleAutoscroll();
        m_board->didBeginDraggingCardsOrLists();
    } else {
        m_board->didFinishDraggingCardsOrLists();
    }
}
