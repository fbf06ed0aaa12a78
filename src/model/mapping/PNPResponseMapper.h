#pragma once

#include "PNPMappingOutcome.h"

#include <QByteArrayView>

class PNPManagedObjectContext;
class PNPObjectMapping;

// Turns a response body into stored objects: parse, map into one context, save. Meant for the mapping
// thread, whose context's save is merged into the main context before the main context's next fetch or
// save, or as soon as its event loop runs.
class PNPResponseMapper {
public:
    // Maps the body with the mapping into the context (by default the current thread's) and saves it. With
    // a target object id, the top-level object is mapped onto that object. On failure nothing is stored and
    // the context holds no changes of this body.
    static PNPMappingOutcome mapResponse(QByteArrayView body, const PNPObjectMapping &mapping,
        qint64 targetObjectId = 0, PNPManagedObjectContext *context = nullptr);
};
