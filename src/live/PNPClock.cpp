/*
 * Implements the real clock: now() reads UTC system time, and schedule() starts one single-shot
 * precise QTimer per task as a child of `context`, so destroying the context drops the task.
 * Timers are kept by id as guarded pointers. An entry leaves the hash when its timer fires, is
 * destroyed or is cancelled.
 */
#include "PNPClock.h"

#include <QHash>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

class PNPSystemClock final : public PNPClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }

    TaskId schedule(double seconds, QObject *context, std::function<void()> task) override
    {
        const TaskId id = ++m_lastId;
        auto *timer = new QTimer(context);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, task = std::move(task)] {
            m_timers.remove(id);
            timer->deleteLater();
            task();
        });
        QObject::connect(timer, &QObject::destroyed, [this, id] { m_timers.remove(id); });
        m_timers.insert(id, timer);
        // Clamped to 0 through 24 h and rounded up: 0.0012 s becomes 2 ms.
        timer->start(int(std::ceil(qBound(0.0, seconds, 24.0 * 3600.0) * 1000.0)));
        return id;
    }

    void cancel(TaskId task) override
    {
        if (QTimer *timer = m_timers.take(task)) {
            timer->stop();
            timer->deleteLater();
        }
    }

private:
    TaskId m_lastId = 0;
    QHash<TaskId, QPointer<QTimer>> m_timers;
};

} // namespace

PNPClock *PNPClock::system()
{
    static PNPSystemClock clock;
    return &clock;
}
