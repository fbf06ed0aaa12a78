#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class PNPManagedObject;
class PNPManagedObjectContext;
struct PNPEntityDescription;

// The outcome of mapping a response on the mapping thread, as plain values that may cross to the main
// thread: objects travel as object ids and are looked up again in the receiving context.
struct PNPMappingOutcome {
    enum class Error {
        None,
        MalformedJSON, // the body is not JSON (or too large or too deep to read); nothing was stored
        UnexpectedResponse, // JSON, but neither an object nor an array; nothing was stored
        TargetNotFound, // the object to map onto is not in the store (it must be saved before the request)
        StoreFailure, // mapping or saving failed in the store; nothing was stored
    };

    Error error = Error::None;
    QString errorMessage;
    const PNPEntityDescription *entity = nullptr; // the entity of the mapped objects; null for plain mappings
    QList<qint64> objectIds; // the top-level objects, in the order of the JSON
    QVariantList values; // plain mappings: one QVariantMap per top-level object
    QStringList problems; // values skipped or cleared (already reported to the crash reporter)

    bool succeeded() const { return error == Error::None; }
    // The mapped objects as seen by another context (normally the main one, after the merge).
    QList<PNPManagedObject *> objectsInContext(PNPManagedObjectContext *context) const;
};
