/*
 * Passes on the platform reachability singleton: its reachabilityChanged becomes changed, and
 * isReachable asks the singleton each time, so nothing is cached here.
 */
#include "PNPNetworkStatus.h"

#include "PNPReachability.h"

PNPPlatformNetworkStatus::PNPPlatformNetworkStatus(QObject *parent)
    : PNPNetworkStatus(parent)
{
    connect(
        PNPReachability::instance(), &PNPReachability::reachabilityChanged, this, &PNPNetworkStatus::changed);
}

bool PNPPlatformNetworkStatus::isReachable() const
{
    return PNPReachability::instance()->isReachable();
}
