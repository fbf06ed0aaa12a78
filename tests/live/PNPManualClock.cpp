/*
 * Provides a clock for tests that only moves when told to, with a list of scheduled tasks.
 * schedule() stores each task with a due time rounded up to the millisecond, along with an
 * optional guarded context. advance() and runNext() pick the earliest due task, move time to it
 * and run it, skipping tasks whose context has been destroyed. Every requested delay is also
 * recorded in order.
 */
#include "PNPManualClock.h"

#include <QTimeZone>

#include <cmath>

PNPManualClock::PNPManualClock(const QDateTime &start)
    : m_now(start)
{
}

PNPClock::TaskId PNPManualClock::schedule(double seconds, QObject *context, std::function<void()> task)
{
    m_requested.append(seconds);
    const TaskId id = ++m_lastId;
    // Due times round up to whole milliseconds, so 0.0015 s becomes 2 ms. hasContext records
    // whether a context was given at all: a task with no context always runs, while one whose
    // context has gone is skipped.
    m_tasks.append({ id, m_now.addMSecs(qint64(std::ceil(seconds * 1000.0))), context, context != nullptr,
        std::move(task) });
    return id;
}

void PNPManualClock::cancel(TaskId task)
{
    m_tasks.removeIf([task](const Task &t) { return t.id == task; });
}

qsizetype PNPManualClock::nextDueBy(const QDateTime &until) const
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < m_tasks.size(); ++i) {
        // The strict comparison keeps the earlier entry on equal due times, so ties run in
        // scheduling order.
        if (m_tasks[i].due <= until && (best < 0 || m_tasks[i].due < m_tasks[best].due))
            best = i;
    }
    return best;
}

void PNPManualClock::advance(double seconds)
{
    const QDateTime until = m_now.addMSecs(qint64(std::llround(seconds * 1000.0)));
    // The search is repeated after each task runs, so tasks scheduled by a running task inside the
    // window also run.
    for (qsizetype i = nextDueBy(until); i >= 0; i = nextDueBy(until)) {
        Task task = m_tasks.takeAt(i);
        // Taking the maximum keeps time from moving backwards when a task's due time has already
        // passed.
        m_now = std::max(m_now, task.due);
        if (!task.hasContext || task.context)
            task.run();
    }
    m_now = until;
}

bool PNPManualClock::runNext()
{
    // The far bound accepts any scheduled task.
    const qsizetype i = nextDueBy(QDateTime(QDate(9999, 1, 1), QTime(0, 0), Qt::UTC));
    if (i < 0)
        return false;
    Task task = m_tasks.takeAt(i);
    m_now = std::max(m_now, task.due);
    if (!task.hasContext || task.context)
        task.run();
    return true;
}

int PNPManualClock::pendingCount() const
{
    return int(m_tasks.size());
}

double PNPManualClock::nextDelay() const
{
    const qsizetype i = nextDueBy(QDateTime(QDate(9999, 1, 1), QTime(0, 0), Qt::UTC));
    return i < 0 ? -1.0 : m_now.msecsTo(m_tasks[i].due) / 1000.0;
}
