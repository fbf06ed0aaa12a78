/*
 * Reachability driven by the test: both flags start true, and set replaces them and emits changed
 * every time, even when the values stay the same.
 */
#pragma once

#include "PNPNetworkStatus.h"

// Reachability that a test sets.
class PNPManualNetworkStatus : public PNPNetworkStatus {
    Q_OBJECT
public:
    using PNPNetworkStatus::PNPNetworkStatus;

    bool isDetermined() const override { return m_determined; }
    bool isReachable() const override { return m_reachable; }
    void set(bool determined, bool reachable)
    {
        m_determined = determined;
        m_reachable = reachable;
        emit changed();
    }

private:
    bool m_determined = true;
    bool m_reachable = true;
};
