/*
 * Mirrors the shared keyboard tracker's height for one screen. It connects to the tracker's signal
 * only while following, and works out the height again on each signal and on each setFollowing
 * call.
 */
#include "PNPKeyboardFollower.h"

#include "PNPKeyboardTracker.h"
#include "PNPScreenContext.h"

#include <QObject>

PNPKeyboardFollower::PNPKeyboardFollower(QObject *owner, std::function<void()> changed)
    : m_owner(owner)
    , m_changed(std::move(changed))
{
}

PNPKeyboardFollower::~PNPKeyboardFollower()
{
    QObject::disconnect(m_connection);
}

void PNPKeyboardFollower::setFollowing(bool following)
{
    // Drops the old connection first, so calling setFollowing(true) again never connects twice.
    QObject::disconnect(m_connection);
    m_following = following;
    PNPKeyboardTracker *keyboard = PNPScreenContext::shared().keyboard;
    // m_owner is the receiver, so the connection also ends when the owner is destroyed. With no
    // shared tracker, nothing connects and the height stays 0.
    if (following && keyboard)
        m_connection
            = QObject::connect(keyboard, &PNPKeyboardTracker::keyboardChanged, m_owner, [this] { update(); });
    update();
}

void PNPKeyboardFollower::update()
{
    PNPKeyboardTracker *keyboard = PNPScreenContext::shared().keyboard;
    const qreal height = m_following && keyboard && keyboard->isVisible() ? keyboard->keyboardHeight() : 0;
    // qFuzzyCompare does not work near zero, so both sides are shifted by 1; 0 against 0 is then
    // compared as 1 against 1.
    if (qFuzzyCompare(height + 1, m_height + 1))
        return;
    m_height = height;
    if (m_changed)
        m_changed();
}
