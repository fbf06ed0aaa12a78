// Member drags: a member's picture carried from the sidebar or from a card's tile onto another tile. The
// tiles under the fingers count the drags over them and show themselves selected while any is.
#include "PNPBoardColumns.h"
#include "PNPBoardDragController.h"
#include "PNPBoardViewController.h"
#include "PNPCard.h"
#include "PNPDragSnapshot.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListView.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"
#include "PNPStoreReference.h"
#include "PNPinloom.h"

namespace {
// How long a tile takes to redraw after a member joins or leaves its card, passed to
// reloadCardCell.
constexpr int memberTileAnimationMs = 150;
}

// Null when the point is outside every column, above or below the column's visible rows, or past
// its last row. The height is turned into one within the scrolled rows: with rows at top 40 and a
// scroll of 100, a point at y 70 asks rowAt for 130.
PNPCard *PNPBoardDragController::cardAt(const QPointF &contentPoint) const
{
    PNPListView *listView = listViewAt(contentPoint);
    if (!listView)
        return nullptr;
    const qreal top = rowsTop(listView);
    if (contentPoint.y() < top || contentPoint.y() >= top + tableHeight(listView))
        return nullptr;
    const int row = rowAt(listView, contentPoint.y() - top + listView->contentOffsetY());
    return row < 0 ? nullptr : listView->cards()->entries().at(row).card;
}

// Any drag the pointer already had is cancelled first, so one pointer carries one item. The
// frame's size is divided by the layer's scale. touchOffset keeps the finger's place inside the
// picture so that moveMember keeps the picture under the finger. The board hears of a begin only
// for the first member drag. The returned pointer points into m_memberDrags.
PNPBoardDragController::MemberDrag *PNPBoardDragController::pickUpMember(
    int pointerId, const QPointF &scenePoint, PNPMember *member, const QRectF &sceneFrame)
{
    cancel(pointerId);
    if (!member || !canBeginDrags())
        return nullptr;
    const bool wereDragging = isDraggingMembers();
    const QRectF frame(toLayer(sceneFrame.topLeft()), sceneFrame.size() / m_layerScale);
    auto *snapshot = new PNPDragSnapshot(PNPDragSnapshot::Kind::Member, frame, this);
    snapshot->setMember(member);
    addSnapshot(snapshot);
    MemberDrag &drag
        = *m_memberDrags.insert(pointerId, { member, snapshot, toLayer(scenePoint) - frame.topLeft() });
    if (!wereDragging) {
        emit draggingChanged();
        m_board->didBeginDraggingMembers();
    }
    return &drag;
}

bool PNPBoardDragController::pressAndHoldMember(
    int pointerId, const QPointF &scenePoint, PNPMemberImageView *picture, const QRectF &sceneFrame)
{
    return picture && pickUpMember(pointerId, scenePoint, picture->member(), sceneFrame);
}

bool PNPBoardDragController::pressAndHoldMemberOnCard(
    int pointerId, const QPointF &scenePoint, PNPMemberImageView *picture, const QRectF &sceneFrame)
{
    PNPMember *member = picture ? picture->member() : nullptr;
    // The card is found from the finger's position, not from the picture, and must already hold
    // the member.
    PNPCard *card = cardAt(toContent(toLayer(scenePoint)));
    if (!card || !card->hasMember(member))
        return false;
    MemberDrag *drag = pickUpMember(pointerId, scenePoint, member, sceneFrame);
    if (!drag)
        return false;
    // Off the card at once; dropped back on it, he joins it again.
    drag->hovered = card;
    // The hover count must match drag->hovered, because moveMember, dropMember and cancelMember
    // each take one away from the hovered card.
    hover(card, +1);
    removeMemberFromCard(member, card);
    return true;
}

void PNPBoardDragController::moveMember(int pointerId, const QPointF &scenePoint)
{
    MemberDrag &drag = m_memberDrags[pointerId];
    const QPointF point = toLayer(scenePoint);
    drag.snapshot->moveTo(point - drag.touchOffset);
    // Counts change only when the finger crosses onto another tile or off all tiles: the old tile
    // loses one and the new one gains one.
    PNPCard *card = cardAt(toContent(point));
    if (card == drag.hovered)
        return;
    if (drag.hovered)
        hover(drag.hovered, -1);
    if (card)
        hover(card, +1);
    drag.hovered = card;
}

void PNPBoardDragController::dropMember(int pointerId)
{
    // The drag is taken out first, so the emptiness check below no longer sees it. A member the
    // card already holds is not sent again.
    const MemberDrag drag = m_memberDrags.take(pointerId);
    if (drag.hovered) {
        hover(drag.hovered, -1);
        if (!drag.hovered->hasMember(drag.member))
            addMemberToCard(drag.member, drag.hovered);
    }
    fadeOutSnapshot(drag.snapshot);
    // draggingChanged is emitted only when the last member drag ends.
    if (m_memberDrags.isEmpty())
        emit draggingChanged();
}

void PNPBoardDragController::cancelMember(int pointerId, bool animated)
{
    const MemberDrag drag = m_memberDrags.take(pointerId);
    if (drag.hovered)
        hover(drag.hovered, -1);
    if (animated)
        fadeOutSnapshot(drag.snapshot);
    else
        removeSnapshot(drag.snapshot);
    if (m_memberDrags.isEmpty())
        emit draggingChanged();
}

void PNPBoardDragController::cancelAllMemberDraggingAnimated(bool animated)
{
    // keys() is a copy, so cancelMember can take entries out while the loop runs.
    for (const int pointerId : m_memberDrags.keys())
        cancelMember(pointerId, animated);
}

// With two fingers over one tile the count is 2. When one leaves it drops to 1 and the tile stays
// selected. When the other leaves the entry is removed and the tile is deselected. Selection
// changes only when the card's column is shown and the card has a row in it.
void PNPBoardDragController::hover(PNPCard *card, int change)
{
    const int count = m_hoverCounts.value(card) + change;
    if (count > 0)
        m_hoverCounts.insert(card, count);
    else
        m_hoverCounts.remove(card);
    PNPListView *listView = m_board->columns()->listViewForList(card->list());
    if (listView && listView->cards()->rowOfCard(card) >= 0)
        listView->cards()->tileForCard(card)->setSelected(count > 0, true);
}

void PNPBoardDragController::removeMemberFromCard(PNPMember *member, PNPCard *card)
{
    sendMemberChange(member, card, false);
}

void PNPBoardDragController::addMemberToCard(PNPMember *member, PNPCard *card)
{
    sendMemberChange(member, card, true);
}

void PNPBoardDragController::sendMemberChange(PNPMember *member, PNPCard *card, bool adding)
{
    const PNPStoreReference<PNPCard> changed = card;
    // The callback saves the card only if the store reference still tests true when it runs.
    const auto save = [changed](const QList<PNPManagedObject *> &) {
        if (changed)
            changed->save();
    };
    if (adding)
        m_board->pinloom()->addMember(member, card, m_board, save, m_board->handleErrorBlock());
    else
        m_board->pinloom()->removeMember(member, card, m_board, save, m_board->handleErrorBlock());
    // The tile is redrawn at once, without waiting for the service's answer.
    reloadTile(card);
}

void PNPBoardDragController::reloadTile(PNPCard *card)
{
    PNPListView *listView = m_board->columns()->listViewForList(card->list());
    if (listView && listView->cards()->rowOfCard(card) >= 0)
        m_board->columns()->reloadCardCell(listView->cards()->tileForCard(card), memberTileAnimationMs);
}
