#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;

// Time for the screens: the current date, a monotonic media time, and one-shot timers. Screens never use
// QTimer directly, so that tests can drive every timer-based rule with a manual clock.
class PNPScreenClock {
public:
    virtual ~PNPScreenClock() = default;

    virtual QDateTime now() const = 0;
    // Milliseconds since an arbitrary start; only differences mean something.
    virtual qint64 mediaTimeMs() const = 0;
    // Runs `action` once after `milliseconds` unless the timer was cancelled or `context` was destroyed.
    // Returns the timer's id (never 0).
    virtual int scheduleOnce(int milliseconds, QObject *context, std::function<void()> action) = 0;
    virtual void cancel(int timerId) = 0;
};

// The clock of the running application: system time and QTimer.
class PNPSystemScreenClock : public QObject, public PNPScreenClock {
    Q_OBJECT
public:
    using QObject::QObject;

    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
    qint64 mediaTimeMs() const override;
    int scheduleOnce(int milliseconds, QObject *context, std::function<void()> action) override;
    void cancel(int timerId) override;

private:
    QHash<int, QPointer<QTimer>> m_timers;
    int m_lastId = 0;
};
