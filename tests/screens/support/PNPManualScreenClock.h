#pragma once

#include "PNPScreenClock.h"

#include <QList>
#include <QPointer>

// A clock that stands still until a test moves it: timers fire, in order, as advance() passes their time.
class PNPManualScreenClock : public PNPScreenClock {
public:
    QDateTime now() const override { return m_start.addMSecs(m_elapsedMs); }
    qint64 mediaTimeMs() const override { return m_elapsedMs; }
    int scheduleOnce(int milliseconds, QObject *context, std::function<void()> action) override;
    void cancel(int timerId) override;

    void setNow(const QDateTime &now) { m_start = now.addMSecs(-m_elapsedMs); }
    // Moves time on by `milliseconds`, firing every timer due on the way.
    void advance(qint64 milliseconds);
    int pendingTimerCount() const { return int(m_timers.size()); }

private:
    struct Timer {
        int id;
        qint64 dueMs;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    QDateTime m_start = QDateTime(QDate(2013, 6, 1), QTime(12, 0), Qt::UTC);
    qint64 m_elapsedMs = 0;
    QList<Timer> m_timers;
    int m_lastId = 0;
};
