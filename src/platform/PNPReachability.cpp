/*
 * Combines the system's reachability with the forced-offline switch through one update() path,
 * which emits only when the combined result changes.
 */
#include "PNPReachability.h"

#include <QCoreApplication>
#include <QNetworkInformation>

PNPReachability *PNPReachability::instance()
{
    static PNPReachability *reachability = new PNPReachability;
    return reachability;
}

void PNPReachability::followSystem()
{
    if (m_followingSystem)
        return;
    m_followingSystem = true;
    // Without a backend, or with one that lacks reachability support, the system side stays
    // reachable and only the switch decides.
    if (QNetworkInformation::loadDefaultBackend()
        && QNetworkInformation::instance()->supports(QNetworkInformation::Feature::Reachability)) {
        const auto fromSystem = [this](QNetworkInformation::Reachability r) {
            // Passes the current forced flag, so a system change leaves the switch as it is.
            // Disconnected counts as unreachable; every other state, Unknown included, counts as
            // reachable.
            update(r != QNetworkInformation::Reachability::Disconnected, m_forcedOffline);
        };
        fromSystem(QNetworkInformation::instance()->reachability());
        connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this, fromSystem);
    }
}

void PNPReachability::setForcedOffline(bool offline)
{
    update(m_systemReachable, offline);
}

void PNPReachability::update(bool systemReachable, bool forcedOffline)
{
    // Example: while forced offline, a system change from reachable to disconnected emits nothing,
    // since isReachable() is false before and after.
    const bool before = isReachable();
    m_systemReachable = systemReachable;
    m_forcedOffline = forcedOffline;
    if (isReachable() != before)
        emit reachabilityChanged(isReachable());
}
