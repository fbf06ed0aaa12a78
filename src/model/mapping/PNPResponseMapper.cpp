/*
 * Parses a response body as JSON, maps it into one managed object context through an object
 * mapper, saves that context, and reports the first failure as a PNPMappingOutcome error. The
 * outcome keeps object ids rather than pointers, so a caller can look the objects up in its own
 * context through objectsInContext. A store error during mapping, or a failed save, resets the
 * context so that none of this body's changes stay behind.
 */
#include "PNPResponseMapper.h"

#include "PNPJSONParser.h"
#include "PNPManagedObjectContext.h"
#include "PNPObjectMapper.h"
#include "PNPSqliteConnection.h"
#include "PNPStoreLogging.h"

// Ids that no longer resolve in the given context are skipped, so the list can be shorter than
// objectIds; without an entity the list is empty.
QList<PNPManagedObject *> PNPMappingOutcome::objectsInContext(PNPManagedObjectContext *context) const
{
    QList<PNPManagedObject *> objects;
    if (!entity)
        return objects;
    objects.reserve(objectIds.size());
    for (qint64 id : objectIds)
        if (PNPManagedObject *object = context->objectWithId(*entity, id))
            objects.append(object);
    return objects;
}

PNPMappingOutcome PNPResponseMapper::mapResponse(QByteArrayView body, const PNPObjectMapping &mapping,
    qint64 targetObjectId, PNPManagedObjectContext *context)
{
    PNPMappingOutcome outcome;
    outcome.entity = mapping.entity();
    // Records the error on the shared outcome and returns a copy of it, so the entity set above is
    // kept in every failure result.
    const auto fail = [&outcome](PNPMappingOutcome::Error error, const QString &message) {
        outcome.error = error;
        outcome.errorMessage = message;
        return outcome;
    };

    QString parseError;
    const PNPJSONDocument document = PNPJSONParser::objectFromString(body, &parseError);
    if (!document.isValid())
        return fail(PNPMappingOutcome::Error::MalformedJSON, parseError);
    // The body is parsed before any context is chosen, so a malformed body returns before a store
    // is touched.
    if (!context)
        context = PNPManagedObjectContext::current();

    try {
        PNPManagedObject *target = nullptr;
        // Zero means there is no target. A nonzero id that does not resolve, which includes a
        // mapping with no entity, fails before anything is mapped.
        if (targetObjectId != 0) {
            target = mapping.entity() ? context->objectWithId(*mapping.entity(), targetObjectId) : nullptr;
            if (!target)
                return fail(PNPMappingOutcome::Error::TargetNotFound,
                    QStringLiteral("The %1 to map onto is not in the store").arg(mapping.name()));
        }
        PNPObjectMapper mapper(context);
        const PNPMappingResult result = mapper.map(document.root(), mapping, target);
        if (!result.succeeded())
            return fail(PNPMappingOutcome::Error::UnexpectedResponse, result.errorMessage);
        outcome.values = result.values;
        outcome.problems = result.problems;
        for (PNPManagedObject *object : result.objects)
            outcome.objectIds.append(object->objectId());
    } catch (const PNPSqliteError &error) {
        // The reset happens here and again after a failed save, so a failed body never leaves
        // pending changes for the next save of this context.
        context->reset(); // drop whatever this body had changed so far
        return fail(PNPMappingOutcome::Error::StoreFailure, error.message());
    }

    QString saveError;
    if (!context->save(&saveError)) {
        qCWarning(lcStore, "Couldn't save: %s", qUtf8Printable(saveError));
        context->reset();
        return fail(PNPMappingOutcome::Error::StoreFailure, saveError);
    }
    return outcome;
}
