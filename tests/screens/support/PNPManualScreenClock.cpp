/*
 * A clock whose scheduled actions run only inside advance, with elapsed time stepped to each due
 * timer in turn.
 */
#include "PNPManualScreenClock.h"

int PNPManualScreenClock::scheduleOnce(int milliseconds, QObject *context, std::function<void()> action)
{
    m_timers.append({ ++m_lastId, m_elapsedMs + milliseconds, context, std::move(action) });
    return m_lastId;
}

void PNPManualScreenClock::cancel(int timerId)
{
    m_timers.removeIf([timerId](const Timer &timer) { return timer.id == timerId; });
}

void PNPManualScreenClock::advance(qint64 milliseconds)
{
    const qint64 end = m_elapsedMs + milliseconds;
    for (;;) {
        auto next = std::min_element(m_timers.begin(), m_timers.end(),
            [](const Timer &a, const Timer &b) { return a.dueMs < b.dueMs; });
        if (next == m_timers.end() || next->dueMs > end)
            break;
        // The timer is copied and erased before its action runs, so the action can schedule or
        // cancel timers, and new ones due by end still run in this call.
        const Timer timer = *next;
        m_timers.erase(next);
        m_elapsedMs = timer.dueMs;
        if (timer.context)
            timer.action();
    }
    m_elapsedMs = end;
}
