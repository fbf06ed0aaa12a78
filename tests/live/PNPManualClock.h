#pragma once

#include "PNPClock.h"

#include <QList>
#include <QPointer>
#include <QTimeZone>

// A clock for tests: time stands still until advance() moves it, and scheduled tasks run, in the order of
// their due times, as time passes them. Lets a test walk through minutes of back-off at once.
class PNPManualClock : public PNPClock {
public:
    explicit PNPManualClock(
        const QDateTime &start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));

    QDateTime now() const override { return m_now; }
    TaskId schedule(double seconds, QObject *context, std::function<void()> task) override;
    void cancel(TaskId task) override;

    // Moves time forward, running every task that falls due on the way (also those scheduled meanwhile).
    void advance(double seconds);
    // Moves time to the next task and runs it; false when nothing is scheduled.
    bool runNext();
    int pendingCount() const;
    // Seconds from now to the next task (negative when none).
    double nextDelay() const;
    // Every delay asked for so far, in the order asked.
    const QList<double> &requestedDelays() const { return m_requested; }

private:
    struct Task {
        TaskId id;
        QDateTime due;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> run;
    };
    // The task due first (ties by scheduling order); -1 when none is due by `until`.
    qsizetype nextDueBy(const QDateTime &until) const;

    QDateTime m_now;
    TaskId m_lastId = 0;
    QList<Task> m_tasks;
    QList<double> m_requested;
};
