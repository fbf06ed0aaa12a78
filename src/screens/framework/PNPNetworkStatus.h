#pragma once

#include <QObject>

// Whether the service can be reached, as the screens see it: `determined` once the reachability observer
// has an answer, `reachable` after that. `changed` is emitted whenever either may have changed.
class PNPNetworkStatus : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool determined READ isDetermined NOTIFY changed)
    Q_PROPERTY(bool reachable READ isReachable NOTIFY changed)
public:
    using QObject::QObject;

    virtual bool isDetermined() const = 0;
    virtual bool isReachable() const = 0;

signals:
    void changed();
};

// The platform's reachability (PNPReachability), which always has an answer: the system's report, or
// reachable where no backend loads, or the forced-offline switch.
class PNPPlatformNetworkStatus : public PNPNetworkStatus {
    Q_OBJECT
public:
    explicit PNPPlatformNetworkStatus(QObject *parent = nullptr);

    bool isDetermined() const override { return true; }
    bool isReachable() const override;
};
