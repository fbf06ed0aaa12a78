#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <functional>

class PNPObjectMapping;
struct PNPMappingOutcome;

// The one background thread that parses and maps the service's answers, one at a time in the order they
// arrive, with that thread's own store context. Results come back to the main thread as plain values.
class PNPMappingQueue : public QObject {
    Q_OBJECT
public:
    explicit PNPMappingQueue(QObject *parent = nullptr);
    ~PNPMappingQueue() override;

    // Maps the body and then calls `done` on this object's (the main) thread, unless `receiver` is gone by
    // then.
    void map(const QByteArray &body, const PNPObjectMapping &mapping, qint64 targetObjectId,
        QObject *receiver, std::function<void(const PNPMappingOutcome &)> done);

private:
    QThread m_thread;
    QObject *m_worker;
};
