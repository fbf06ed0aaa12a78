/*
 * Each call changes the snapshot's frame, lift, opacity or animation time and then emits changed,
 * so the QML view redraws it from its properties; moveTo follows the finger at once, while flyTo
 * and fadeOut animate over animationMs.
 */
#include "PNPDragSnapshot.h"

#include "PNPListCardTableViewCell.h"
#include "PNPListView.h"
#include "PNPMemberImageView.h"

PNPDragSnapshot::PNPDragSnapshot(Kind kind, const QRectF &frame, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_frame(frame)
{
}

void PNPDragSnapshot::setTile(PNPListCardTableViewCell *tile)
{
    m_tile = tile;
    // The snapshot becomes the tile's parent, so the tile is deleted with it.
    tile->setParent(this);
}

void PNPDragSnapshot::setMember(PNPMember *member)
{
    m_picture = new PNPMemberImageView(this);
    m_picture->setMember(member);
}

void PNPDragSnapshot::moveTo(const QPointF &topLeft)
{
    m_frame.moveTopLeft(topLeft);
    m_lifted = true;
    // Zero, so a later move never replays the last fly or fade duration.
    m_animationMs = 0;
    emit changed();
}

void PNPDragSnapshot::flyTo(const QRectF &frame, int animationMs)
{
    m_frame = frame;
    m_lifted = false;
    m_animationMs = animationMs;
    emit changed();
}

void PNPDragSnapshot::fadeOut(int animationMs)
{
    m_opacity = 0;
    m_animationMs = animationMs;
    emit changed();
}
