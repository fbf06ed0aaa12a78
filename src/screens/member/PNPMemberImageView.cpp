/*
 * Derives what a member's picture shows from the member and a few switches. reload() recomputes
 * the initials, the picture's address and the ghost overlay, then emits reloaded. Changes to
 * radius, font and selection only emit lookChanged. Each instance reloads when the shared pinloom
 * reports its local database deleted. The notifying subclass marks a picture as awaited on
 * reload() and emits didReloadImage once the view reports that address ready.
 */
#include "PNPMemberImageView.h"

#include "PNPMember.h"
#include "PNPinloom.h"

PNPMemberImageView::PNPMemberImageView(QObject *parent)
    : QObject(parent)
{
    if (PNPinloom *pinloom = PNPinloom::sharedPinloom())
        connect(pinloom, &PNPinloom::localDatabaseDeleted, this, &PNPMemberImageView::reload);
}

void PNPMemberImageView::setMember(PNPMember *member)
{
    if (member == m_member)
        return;
    m_member = member;
    reload();
}

void PNPMemberImageView::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    emit lookChanged();
}

void PNPMemberImageView::setFontSize(qreal size)
{
    m_fontSize = size;
    emit lookChanged();
}

void PNPMemberImageView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit lookChanged();
}

void PNPMemberImageView::setShowsDeactivatedOverlay(bool shows)
{
    m_showsDeactivatedOverlay = shows;
    reload();
}

void PNPMemberImageView::setShowsAdminIndicator(bool shows)
{
    m_showsAdminIndicator = shows;
    reload();
}

QColor PNPMemberImageView::backgroundColor() const
{
    return m_selected ? QColor::fromRgbF(1, 1, 1, 0.5) : QColor::fromRgbF(0.8, 0.8, 0.8, 1);
}

QColor PNPMemberImageView::borderColor() const
{
    return m_selected ? QColor::fromRgbF(1, 1, 1, 0.5) : QColor::fromRgbF(0, 0, 0, 0.15);
}

void PNPMemberImageView::reload()
{
    // The ghost overlay needs a member. With one, it shows for a ghost or whenever the deactivated
    // overlay is switched on.
    m_ghostOverlayShown = m_member && (m_member->isGhost() || m_showsDeactivatedOverlay);
    if (!m_member) {
        m_initials.clear();
        m_pictureShown = false;
        m_pictureUrl.clear();
    } else {
        m_initials = m_member->initials();
        const PNPinloom *pinloom = PNPinloom::sharedPinloom();
        // A picture shows only when the member has an avatar hash and a shared pinloom exists to
        // build its address; otherwise initialsShown is true instead.
        m_pictureShown = !m_member->avatarHash().isEmpty() && pinloom;
        m_pictureUrl = m_pictureShown ? QUrl(pinloom->urlForMemberAvatar(m_member)) : QUrl();
    }
    emit reloaded();
}

void PNPNotifyingMemberImageView::reload()
{
    PNPMemberImageView::reload();
    // If the address now asked for already finished loading, the view will not report it again, so
    // the arrival is announced at once.
    m_awaitingPicture = pictureShown();
    if (m_awaitingPicture && pictureUrl() == m_loadedUrl) {
        m_awaitingPicture = false;
        emit didReloadImage();
    }
}

void PNPNotifyingMemberImageView::pictureStatusChanged(const QUrl &url, bool ready)
{
    // Loading or failed states are ignored, as are reports for an address no longer asked for. A
    // ready address is remembered even when nothing is awaited, so a later reload of the same
    // picture announces immediately.
    if (!ready || url != pictureUrl())
        return;
    m_loadedUrl = url;
    if (!m_awaitingPicture)
        return;
    m_awaitingPicture = false;
    emit didReloadImage();
}
