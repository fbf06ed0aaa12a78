#pragma once

#include <QObject>

// Whether the network can be reached: the system's own report where a QNetworkInformation backend loads
// (assumed reachable where none does), and a switch that forces the offline state for tests and for a
// manual toggle. Changes are announced once per actual change.
class PNPReachability : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reachable READ isReachable NOTIFY reachabilityChanged)
public:
    static PNPReachability *instance();

    bool isReachable() const { return m_systemReachable && !m_forcedOffline; }
    void setForcedOffline(bool offline);

signals:
    void reachabilityChanged(bool reachable);

private:
    PNPReachability();
    void update(bool systemReachable, bool forcedOffline);

    bool m_systemReachable = true;
    bool m_forcedOffline = false;
};
