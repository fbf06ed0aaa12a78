/*
 * Keeps the thumb of a slide control within its track and decides what a release does. Drags are
 * clamped to between 0 and track width minus thumb width. On release, a thumb sitting at the end
 * runs the target's action and emits triggered; any other position snaps the offset to 0 and sets
 * returning so the view animates it back. The destroyed signal of the target set by
 * setTargetAction clears the stored target and action.
 */
#include "PNPSlideButtonModel.h"

#include <algorithm>

PNPSlideButtonModel::PNPSlideButtonModel(QObject *parent)
    : QObject(parent)
{
}

void PNPSlideButtonModel::setTrackWidth(qreal width)
{
    m_trackWidth = width;
    // The offset is clamped again so a narrower track never leaves the thumb past its end.
    m_thumbOffset = std::clamp(m_thumbOffset, 0.0, maximumOffset());
    emit geometryChanged();
}

qreal PNPSlideButtonModel::maximumOffset() const
{
    // This is 0 when the track is no wider than the thumb.
    return std::max(0.0, m_trackWidth - thumbWidth());
}

qreal PNPSlideButtonModel::labelOpacity() const
{
    const qreal travel = m_trackWidth - thumbWidth();
    if (travel <= 0)
        return 1.0;
    // The label is gone halfway along. With track 262 and thumb 62 the travel is 200, so offset 50
    // gives opacity 0.5 and offset 100 or more gives 0.
    return std::max(0.0, 1.0 - 2.0 * m_thumbOffset / travel);
}

void PNPSlideButtonModel::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void PNPSlideButtonModel::setTargetAction(QObject *target, std::function<void(PNPSlideButtonModel *)> action)
{
    // The old guard is dropped so the earlier target's destruction cannot clear the new action.
    disconnect(m_targetGuard);
    m_targetObject = target;
    m_action = std::move(action);
    if (target) {
        // This model is the connection's context, so the lambda is disconnected if the model is
        // destroyed first.
        m_targetGuard = connect(target, &QObject::destroyed, this, [this] {
            m_targetObject = nullptr;
            m_action = {};
        });
    }
}

void PNPSlideButtonModel::dragTo(qreal offset)
{
    if (!m_enabled)
        return;
    // A new drag ends any slide back that is in progress.
    m_returning = false;
    m_thumbOffset = std::clamp(offset, 0.0, maximumOffset());
    emit geometryChanged();
}

void PNPSlideButtonModel::release()
{
    if (!m_enabled)
        return;
    // Exact equality holds after dragTo, because a drag past the end is clamped to exactly track
    // width minus thumb width. After firing, the thumb stays at the end.
    if (m_thumbOffset + thumbWidth() == m_trackWidth) {
        if (m_action)
            m_action(this);
        emit triggered();
        return;
    }
    m_returning = true;
    m_thumbOffset = 0;
    emit geometryChanged();
}
