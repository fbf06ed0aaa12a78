#pragma once

#include <QDateTime>

// The time the rules compare dates with. Tests fix it so that due states and relative times do not depend
// on when they run.
class PNPModelClock {
public:
    // The fixed time when one is set, else the current time (UTC).
    static QDateTime now();
    static void setNow(const QDateTime &now);
    // Back to the real clock.
    static void reset();
};
