/*
 * Turns a request's answer into store objects or an error for the delegate. processResponse()
 * sorts the answer by status and body. A successful JSON body goes to the mapping queue together
 * with the target's object id. didMap() takes the outcome back on the main thread and looks the
 * objects up in the main context. Each reporting path calls the delegate, if there is one, and
 * then finish().
 */
#include "PNPObjectLoader.h"

#include "PNPManagedObject.h"
#include "PNPManagedObjectContext.h"
#include "PNPMappingOutcome.h"
#include "PNPMappingQueue.h"
#include "PNPObjectMapping.h"
#include "PNPPersistentStore.h"
#include "PNPRequestDelegate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
PNPManagedObjectContext *mainContext()
{
    // Without a default store there is no main context, and callers then report no objects.
    PNPPersistentStore *store = PNPPersistentStore::defaultStore();
    return store ? store->mainContext() : nullptr;
}

// The message of an error answer: its "error" or "message" text, or its "errors" joined.
QString remoteErrorMessage(const QJsonDocument &document)
{
    // An array document yields an empty object here, and so does a default document, so the
    // message comes out empty.
    const QJsonObject object = document.object();
    // "error" wins over "message", and both win over "errors"; values that are not strings are
    // passed over. For {"errors":["taken",3,"short"]} the message is "taken, short".
    for (const QString &key : { QStringLiteral("error"), QStringLiteral("message") })
        if (object.value(key).isString())
            return object.value(key).toString();
    QStringList messages;
    for (const QJsonValue &value : object.value(QStringLiteral("errors")).toArray())
        if (value.isString())
            messages.append(value.toString());
    return messages.join(u", ");
}

PNPError mappingError(const PNPMappingOutcome &outcome)
{
    switch (outcome.error) {
    case PNPMappingOutcome::Error::TargetNotFound:
        return PNPError(PNPError::mappingDomain(), PNPError::MappingTargetNotFound, outcome.errorMessage);
    case PNPMappingOutcome::Error::StoreFailure:
        return PNPError(PNPError::mappingDomain(), PNPError::StoreFailure, outcome.errorMessage);
    // These three outcomes become UnmappableContent, with the outcome's message after a fixed
    // prefix.
    case PNPMappingOutcome::Error::MalformedJSON:
    case PNPMappingOutcome::Error::UnexpectedResponse:
    case PNPMappingOutcome::Error::None:
        break;
    }
    return PNPError(PNPError::mappingDomain(), PNPError::UnmappableContent,
        QStringLiteral("The answer could not be mapped: %1").arg(outcome.errorMessage));
}
} // namespace

PNPObjectLoader::PNPObjectLoader(PNPRequestMethod method, const QUrl &url, const QString &resourcePath,
    const PNPObjectMapping &mapping, PNPManagedObject *target, PNPMappingQueue *queue, QObject *parent)
    : PNPRequest(method, url, resourcePath, parent)
    , m_mapping(mapping)
    , m_targetObjectId(target ? target->objectId() : 0)
    , m_queue(queue)
{
    setHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
}

void PNPObjectLoader::processResponse()
{
    const PNPResponse &answer = response();
    // 204 is checked first, so an empty answer reports the target as it stands in the main
    // context, with no mapping.
    if (answer.isNoContent()) {
        reportObjects(targetInMainContext());
        return;
    }
    // This is tested before the status, so a non-JSON error page gives UnexpectedResponse rather
    // than RemoteSystemError.
    if (!answer.isJSON()) {
        reportError(PNPError(PNPError::mappingDomain(), PNPError::UnexpectedResponse,
            QStringLiteral("The service answered with status %1 and a body that is not JSON")
                .arg(answer.statusCode)));
        return;
    }
    if (!answer.isSuccessful()) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(answer.body, &parseError);
        QString message
            = parseError.error == QJsonParseError::NoError ? remoteErrorMessage(document) : QString();
        if (message.isEmpty())
            message = QStringLiteral("The service answered with status %1").arg(answer.statusCode);
        reportError(PNPError(PNPError::mappingDomain(), PNPError::RemoteSystemError, message));
        return;
    }
    // Passing this as the receiver drops the callback if the loader is deleted before mapping
    // ends.
    m_queue->map(answer.body, m_mapping, m_targetObjectId, this,
        [this](const PNPMappingOutcome &outcome) { didMap(outcome); });
}

void PNPObjectLoader::didMap(const PNPMappingOutcome &outcome)
{
    // A loader cancelled while its body was being mapped, but not yet deleted, reports nothing.
    if (isCancelled())
        return;
    if (!outcome.succeeded()) {
        reportError(mappingError(outcome));
        return;
    }
    // Looking the objects up in the main context merges the mapping thread's save first.
    PNPManagedObjectContext *context = mainContext();
    reportObjects(context ? outcome.objectsInContext(context) : QList<PNPManagedObject *>());
}

QList<PNPManagedObject *> PNPObjectLoader::targetInMainContext() const
{
    PNPManagedObjectContext *context = mainContext();
    // No target id, no store, or a mapping without an entity each give an empty list, as does a
    // target that is no longer found.
    if (!m_targetObjectId || !context || !m_mapping.entity())
        return {};
    PNPManagedObject *target = context->objectWithId(*m_mapping.entity(), m_targetObjectId);
    return target ? QList<PNPManagedObject *> { target } : QList<PNPManagedObject *>();
}

void PNPObjectLoader::reportObjects(const QList<PNPManagedObject *> &objects)
{
    if (PNPRequestDelegate *target = delegate())
        target->objectLoaderDidLoadObjects(this, objects);
    finish();
}

void PNPObjectLoader::reportError(const PNPError &error)
{
    if (PNPRequestDelegate *target = delegate())
        target->objectLoaderDidFailWithError(this, error);
    finish();
}
