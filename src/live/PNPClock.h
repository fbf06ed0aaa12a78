#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>

// Time as the live layer sees it: the current time and one-shot tasks on the main thread. The socket's
// back-off and handshake time-out and the sync manager's pause after server trouble go through it, so
// that tests can fast-forward hours of waiting.
class PNPClock {
public:
    using TaskId = quint64;

    virtual ~PNPClock() = default;

    virtual QDateTime now() const = 0;
    // Runs `task` once, `seconds` from now, unless it is cancelled or `context` was destroyed before.
    virtual TaskId schedule(double seconds, QObject *context, std::function<void()> task) = 0;
    // Cancelling a task that already ran (or an unknown id) does nothing.
    virtual void cancel(TaskId task) = 0;

    // The real clock: the system time and QTimer.
    static PNPClock *system();
};
