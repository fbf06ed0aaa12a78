/*
 * Holds the sidebar's position as x, the left edge of a panel at the screen's right. x runs from
 * viewWidth - panelWidth when the panel is fully shown to viewWidth when it is hidden, and
 * revealedAmount is viewWidth - x. Every move sets x and a duration, then emits positionChanged
 * and sidebarTranslated, and QML animates over animationMs. A single-shot timer waits for a hide
 * to finish before it clears the shadow.
 */
#include "PNPBoardSidebar.h"

#include "PNPBoardMembersModel.h"
#include "PNPIcons.h"

#include <QtMath>

using namespace Qt::Literals::StringLiterals;

PNPBoardSidebar::PNPBoardSidebar(PNPBoardMembersModel *members, QObject *parent)
    : QObject(parent)
    , m_members(members)
{
    // The sidebar takes the members model as its child, so the model is destroyed with the
    // sidebar.
    m_members->setParent(this);
    m_moveTimer.setSingleShot(true);
    connect(&m_moveTimer, &QTimer::timeout, this, &PNPBoardSidebar::didFinishMoving);
}

void PNPBoardSidebar::setViewWidth(qreal width)
{
    if (width == m_viewWidth)
        return;
    // Both values are read before the width changes. A fully shown panel stays fully shown at the
    // new panel width, and any other panel keeps its revealed amount, capped at the panel width.
    // For example, going from 400 to 300 gives a panel width of min(320, 300 - 44) = 256, so a
    // shown panel gets x = 44.
    const bool shown = isSidebarShowing() && revealedAmount() >= panelWidth();
    const qreal revealed = revealedAmount();
    m_viewWidth = width;
    m_animationMs = 0;
    m_x = width - (shown ? panelWidth() : qMin(revealed, panelWidth()));
    emit positionChanged();
    emit sidebarTranslated(revealedAmount());
}

qreal PNPBoardSidebar::panelWidth() const
{
    // A width of zero or less, as before layout, gives the default width of 320.
    return m_viewWidth > 0 ? qMin(defaultPanelWidth, m_viewWidth - dongleSide) : defaultPanelWidth;
}

qreal PNPBoardSidebar::dongleRotation() const
{
    // Goes from 0 degrees when hidden to 180 degrees when fully shown. At 160 of 320 points
    // revealed it is 90.
    return qRadiansToDegrees(M_PI * revealedAmount() / panelWidth());
}

void PNPBoardSidebar::setAvailable(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    if (!available)
        hideSidebarAnimated(false);
    emit availableChanged();
}

void PNPBoardSidebar::showSidebarAnimated(bool animated)
{
    m_shadowOpacity = shadowOpacityShown;
    moveTo(minSidebarLeft(), animated ? moveMs : 0, true);
}

void PNPBoardSidebar::hideSidebarAnimated(bool animated)
{
    moveTo(maxSidebarLeft(), animated ? moveMs : 0, false);
}

void PNPBoardSidebar::didTapDongle()
{
    if (isSidebarShowing())
        hideSidebarAnimated(true);
    else
        showSidebarAnimated(true);
}

void PNPBoardSidebar::didPanSidebar(qreal dx)
{
    if (!m_available)
        return;
    m_moveTimer.stop();
    // Clamped so that a drag never takes the panel past either end. The shadow ramps up over the
    // first 40 points: 20 points revealed gives 0.33 * 0.5 = 0.165.
    m_x = qBound(minSidebarLeft(), m_x + dx, maxSidebarLeft());
    m_animationMs = 0;
    m_shadowOpacity = shadowOpacityShown * qMin(qreal(1), revealedAmount() / shadowRampDistance);
    emit positionChanged();
    emit sidebarTranslated(revealedAmount());
}

void PNPBoardSidebar::didEndPanningSidebar(qreal velocityX)
{
    if (!m_available)
        return;
    const qreal speed = qAbs(velocityX);
    if (velocityX >= flickVelocity) {
        // The duration is the remaining distance divided by the release speed. For example, 160
        // points at 2000 points per second gives 80 ms.
        moveTo(maxSidebarLeft(), qRound((maxSidebarLeft() - m_x) / speed * 1000), false);
    } else if (velocityX <= -flickVelocity) {
        m_shadowOpacity = shadowOpacityShown;
        moveTo(minSidebarLeft(), qRound((m_x - minSidebarLeft()) / speed * 1000), true);
    } else if (m_x - minSidebarLeft() < panelWidth() / 2) {
        showSidebarAnimated(true);
    } else {
        hideSidebarAnimated(true);
    }
}

void PNPBoardSidebar::moveTo(qreal x, int durationMs, bool keepShadow)
{
    m_x = x;
    m_animationMs = durationMs;
    emit positionChanged();
    emit sidebarTranslated(revealedAmount());
    m_moveTimer.stop();
    // Moves toward shown keep the shadow and start no timer. Stopping the timer just above keeps
    // an earlier hide from clearing the shadow in the middle of a show.
    if (keepShadow)
        return;
    if (durationMs > 0)
        m_moveTimer.start(durationMs);
    else
        didFinishMoving();
}

void PNPBoardSidebar::didFinishMoving()
{
    // The shadow goes once a hidden panel is out of sight.
    if (isSidebarShowing() || m_shadowOpacity == 0)
        return;
    m_shadowOpacity = 0;
    emit positionChanged();
}

QString PNPBoardSidebar::dongleGlyph()
{
    return PNPIcons::glyph(u"sidebar-dongle.png"_s);
}

QString PNPBoardSidebar::membersTitle() const
{
    return u"Members"_s;
}

QString PNPBoardSidebar::activityTitle() const
{
    return u"Activity"_s;
}
