/*
 * Implements the screen clock with one-shot QTimers kept by id, so cancel can find and stop them.
 */
#include "PNPScreenClock.h"

#include <QElapsedTimer>
#include <QTimer>

qint64 PNPSystemScreenClock::mediaTimeMs() const
{
    // Started on the first call, so media time counts from then.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

int PNPSystemScreenClock::scheduleOnce(int milliseconds, QObject *context, std::function<void()> action)
{
    // Ids start at 1, which keeps 0 free as a "no timer" value.
    const int id = ++m_lastId;
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    QPointer<QObject> guard(context);
    connect(timer, &QTimer::timeout, this, [this, id, timer, guard, action = std::move(action)] {
        // Removed from the map first, so a later cancel with this id does nothing.
        m_timers.remove(id);
        timer->deleteLater();
        // A destroyed context skips the action, but the timer is still removed and deleted.
        if (guard)
            action();
    });
    m_timers.insert(id, timer);
    timer->start();
    return id;
}

void PNPSystemScreenClock::cancel(int timerId)
{
    if (QTimer *timer = m_timers.take(timerId)) {
        timer->stop();
        timer->deleteLater();
    }
}
