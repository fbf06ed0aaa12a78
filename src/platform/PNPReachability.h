#pragma once

#include <QObject>

// Whether the network can be reached: the system's own report once followSystem() has loaded a
// QNetworkInformation backend (assumed reachable until then, and where none loads), and a switch that forces
// the offline state for tests and for a manual toggle. Changes are announced once per actual change.
class PNPReachability : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reachable READ isReachable NOTIFY reachabilityChanged)
public:
    static PNPReachability *instance();

    bool isReachable() const { return m_systemReachable && !m_forcedOffline; }
    void setForcedOffline(bool offline);
    // Loading the backend can take tens of milliseconds (it asks D-Bus for the network manager), so the app
    // starts following the system once its first screen is drawn. Later calls do nothing.
    void followSystem();

signals:
    void reachabilityChanged(bool reachable);

private:
    PNPReachability() = default;
    void update(bool systemReachable, bool forcedOffline);

    bool m_systemReachable = true;
    bool m_forcedOffline = false;
    bool m_followingSystem = false;
};
