#pragma once

#include "PNPRequest.h"

class PNPManagedObject;
class PNPMappingQueue;
class PNPObjectMapping;
struct PNPMappingOutcome;

// A request whose JSON answer is mapped into the store: on the mapping thread, with that thread's own
// store context, saved there and merged into the main context before the delegate hears of it.
//
// Answers: 204 gives the mapping target (or nothing); any other status below 400 with a JSON body is
// mapped; a body that is not JSON is an unexpected response (code 4), whatever the status; a status of
// 400 or above with a JSON body is an error whose message comes from the body.
class PNPObjectLoader : public PNPRequest {
    Q_OBJECT
public:
    // `mapping` outlives the request (the shared mappings live for the process). With a target, the
    // top-level object of the answer is mapped onto it; the target must be saved before the request starts.
    PNPObjectLoader(PNPRequestMethod method, const QUrl &url, const QString &resourcePath,
        const PNPObjectMapping &mapping, PNPManagedObject *target, PNPMappingQueue *queue,
        QObject *parent = nullptr);

    const PNPObjectMapping &mapping() const { return m_mapping; }
    qint64 targetObjectId() const { return m_targetObjectId; }

protected:
    void processResponse() override;

private:
    void didMap(const PNPMappingOutcome &outcome);
    void reportObjects(const QList<PNPManagedObject *> &objects);
    void reportError(const PNPError &error);
    QList<PNPManagedObject *> targetInMainContext() const;

    const PNPObjectMapping &m_mapping;
    qint64 m_targetObjectId = 0;
    PNPMappingQueue *m_queue;
};
