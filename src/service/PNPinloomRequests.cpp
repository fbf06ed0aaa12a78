// The service context's request layer: bookkeeping by requestor, the generic request paths, the typed
// completion wrappers with the board reconciliation, and the dispatch of every request's outcome.
#include "PNPinloom.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPHttpClient.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPManagedObjectContext.h"
#include "PNPMappingProvider.h"
#include "PNPMappingQueue.h"
#include "PNPMember.h"
#include "PNPObjectLoader.h"
#include "PNPOrganization.h"
#include "PNPOutgoingFields.h"
#include "PNPRoutes.h"
#include "PNPServiceLogging.h"
#include "PNPSocketBlocking.h"

#include <QSet>

namespace {
// An empty completion gives an empty block, so the response handler then has nothing to call. An
// empty result, or a first object of another type, yields nullptr.
template <class T> PNPCompletionBlock firstObjectCompletion(PNPObjectCompletionBlock<T> completion)
{
    if (!completion)
        return {};
    return [completion = std::move(completion)](const QList<PNPManagedObject *> &result) {
        completion(result.isEmpty() ? nullptr : dynamic_cast<T *>(result.first()));
    };
}

// Service texts in logs stay short and on one line.
QString loggable(const QString &text)
{
    // The cut happens before escaping, so the result can exceed 200 characters: 200 line feeds
    // become 400 characters with no ellipsis, while a 300-character text without breaks gives its
    // first 200 characters plus the ellipsis.
    QString line = text.left(200);
    line.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
    return text.size() > 200 ? line + QStringLiteral("…") : line;
}
} // namespace

// ---- Bookkeeping ----

QString PNPinloom::keyForObject(const void *object)
{
    // The key is the object's address as a decimal string, for example 0x1000 gives "4096", so it
    // identifies an object only while that object lives.
    return QString::number(reinterpret_cast<quintptr>(object));
}

void PNPinloom::addKeyForObject(PNPRequest *request, QObject *requestor, PNPCompletionBlock completion,
    PNPPercentCompleteBlock percentComplete, PNPErrorBlock error, bool blocking)
{
    if (!error)
        throw PNPInternalInconsistencyException(QStringLiteral("Every request needs an error callback"));
    // A request without a requestor is filed under the service context itself, which
    // watchRequestor never watches for destruction.
    if (!requestor)
        requestor = this;
    const QString requestKey = keyForObject(request);
    const QString requestorKey = keyForObject(requestor);
    const PNPResponseHandler handler = PNPResponseHandler::responseHandlerWithRequestor(
        requestor, std::move(completion), std::move(percentComplete), std::move(error), blocking);
    // The socket hold is taken before the request is filed; takeSocketBlock ignores a second take
    // for the same request.
    if (blocking)
        takeSocketBlock(request);
    watchRequestor(requestor, requestorKey);
    // Three maps stay in step: requestor key to the handlers of its requests, request key to
    // requestor key, and request key to request. removeKeyForObject and requestorDestroyed clear
    // entries from all three.
    m_requestsByRequestor[requestorKey].insert(requestKey, handler);
    m_requestorKeysByObjectKey.insert(requestKey, requestorKey);
    m_requestsByObjectKey.insert(requestKey, request);
}

void PNPinloom::addKeyForObject(PNPRequest *request, QObject *requestor, PNPCompletionBlock completion,
    PNPPercentCompleteBlock percentComplete, PNPErrorBlock error)
{
    // The shorter overloads supply no progress callback and, unless told otherwise, a non-blocking
    // request.
    addKeyForObject(
        request, requestor, std::move(completion), std::move(percentComplete), std::move(error), false);
}

void PNPinloom::addKeyForObject(PNPRequest *request, QObject *requestor, PNPCompletionBlock completion,
    PNPErrorBlock error, bool blocking)
{
    addKeyForObject(request, requestor, std::move(completion), {}, std::move(error), blocking);
}

void PNPinloom::addKeyForObject(
    PNPRequest *request, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error)
{
    addKeyForObject(request, requestor, std::move(completion), {}, std::move(error), false);
}

void PNPinloom::removeKeyForObject(PNPRequest *request)
{
    const QString requestKey = keyForObject(request);
    // take both reads and removes the link to the requestor, so for an unregistered request
    // nothing is found and only absent entries are removed. An emptied inner hash stays in the
    // outer map.
    const QString requestorKey = m_requestorKeysByObjectKey.take(requestKey);
    const auto inner = m_requestsByRequestor.find(requestorKey);
    if (inner != m_requestsByRequestor.end())
        inner->remove(requestKey);
    m_requestsByObjectKey.remove(requestKey);
}

// Follows the same chain of maps, and any missing link, such as after removal, gives no handler.
// The result is a copy, so it remains usable after removeKeyForObject.
std::optional<PNPResponseHandler> PNPinloom::responseHandlerForObject(PNPRequest *request) const
{
    const QString requestKey = keyForObject(request);
    const auto requestorKey = m_requestorKeysByObjectKey.constFind(requestKey);
    if (requestorKey == m_requestorKeysByObjectKey.constEnd())
        return std::nullopt;
    const auto inner = m_requestsByRequestor.constFind(*requestorKey);
    if (inner == m_requestsByRequestor.constEnd())
        return std::nullopt;
    const auto handler = inner->constFind(requestKey);
    if (handler == inner->constEnd())
        return std::nullopt;
    return *handler;
}

int PNPinloom::outstandingRequestCountForRequestor(const QObject *requestor) const
{
    // Gives zero for a requestor with nothing filed.
    return int(m_requestsByRequestor.value(keyForObject(requestor)).size());
}

void PNPinloom::cancelOutstandingRequestsForRequestor(const QObject *requestor, PNPRequestMethod method)
{
    // The keys are copied first because removeKeyForObject changes the inner map during the loop.
    const QStringList requestKeys = m_requestsByRequestor.value(keyForObject(requestor)).keys();
    for (const QString &requestKey : requestKeys) {
        PNPRequest *request = m_requestsByObjectKey.value(requestKey);
        if (!request) {
            continue;
        }
        if (method == PNPRequestMethod::Any || request->method() == method) {
            // The bookkeeping goes before the cancel, so any failure the cancel reports finds no
            // handler and no callback runs.
            removeKeyForObject(request);
            cancelRequest(request);
        }
    }
}

void PNPinloom::cancelOutstandingRequestsForRequestor(const QObject *requestor)
{
    cancelOutstandingRequestsForRequestor(requestor, PNPRequestMethod::Any);
}

void PNPinloom::cancelAllRequests()
{
    if (m_httpClient)
        m_httpClient->cancelAllRequests(); // its signal drops the bookkeeping and the socket holds
}

void PNPinloom::cancelRequest(PNPRequest *request)
{
    releaseSocketBlock(request);
    client()->cancelRequest(request);
}

void PNPinloom::watchRequestor(QObject *requestor, const QString &requestorKey)
{
    // Only one destroyed connection is made per requestor key, and the service context itself is
    // skipped.
    if (requestor == this || m_requestorWatches.contains(requestorKey))
        return;
    m_requestorWatches.insert(requestorKey,
        connect(requestor, &QObject::destroyed, this,
            [this, requestorKey] { requestorDestroyed(requestorKey); }));
}

void PNPinloom::requestorDestroyed(const QString &requestorKey)
{
    // Its callbacks can never run: its reads are cancelled, its writes go on without reporting to anyone.
    // Its keys go too, since another object may be made at the same address.
    m_requestorWatches.remove(requestorKey);
    // Requests other than Get that are left running report later, find no handler, and then only
    // release their socket hold.
    const QHash<QString, PNPResponseHandler> requests = m_requestsByRequestor.take(requestorKey);
    for (auto it = requests.cbegin(); it != requests.cend(); ++it) {
        m_requestorKeysByObjectKey.remove(it.key());
        PNPRequest *request = m_requestsByObjectKey.take(it.key());
        if (request && request->method() == PNPRequestMethod::Get)
            cancelRequest(request);
    }
}

void PNPinloom::configureRequest(PNPRequest *request)
{
    // The service context becomes the delegate, which is how the outcome methods at the end of
    // this file are reached.
    request->setDelegate(this);
    client()->configureRequest(request);
}

void PNPinloom::configureLoader(PNPObjectLoader *loader)
{
    configureRequest(loader);
    // Loaders also ask for a JSON answer.
    loader->setHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
}

// ---- Socket holds ----

void PNPinloom::setSocketBlocking(PNPSocketBlocking *socket)
{
    // The held count moves from the old blocker to the new one: with two holds, the old one gets
    // two unblocks and the new one two blocks. A null socket is allowed and simply receives no
    // calls.
    if (socket == m_socketBlocking)
        return;
    for (int i = 0; m_socketBlocking && i < m_socketBlockCount; ++i)
        m_socketBlocking->unblockSocket();
    m_socketBlocking = socket;
    for (int i = 0; m_socketBlocking && i < m_socketBlockCount; ++i)
        m_socketBlocking->blockSocket();
}

void PNPinloom::takeSocketBlock(PNPRequest *request)
{
    // The per-request flag makes taking a hold idempotent, so the count matches the number of
    // requests that hold one.
    if (request->holdsSocketBlock())
        return;
    request->setHoldsSocketBlock(true);
    ++m_socketBlockCount;
    if (m_socketBlocking)
        m_socketBlocking->blockSocket();
}

void PNPinloom::releaseAllSocketBlocks()
{
    // Drops every counted hold at once, calling unblock once per hold while a blocker is set.
    for (; m_socketBlockCount > 0; --m_socketBlockCount)
        if (m_socketBlocking)
            m_socketBlocking->unblockSocket();
}

void PNPinloom::releaseSocketBlock(PNPRequest *request)
{
    // A null request or one without a hold changes nothing, so every outcome path can call this
    // whether or not a hold was taken.
    if (!request || !request->holdsSocketBlock())
        return;
    request->setHoldsSocketBlock(false);
    --m_socketBlockCount;
    if (m_socketBlocking)
        m_socketBlocking->unblockSocket();
}

// ---- Making and sending requests ----

PNPRequest *PNPinloom::requestWithResourcePath(PNPRequestMethod method, const QString &path)
{
    // The resource path stored on the request drops the query, so "/boards/x?lists=open" becomes
    // "/boards/x"; the failure logs print that form.
    auto *request = new PNPRequest(method, client()->URLForResourcePath(path), path.section(u'?', 0, 0));
    configureRequest(request);
    return request;
}

PNPObjectLoader *PNPinloom::loaderWithResourcePath(
    PNPRequestMethod method, const QString &path, const PNPObjectMapping &mapping, PNPManagedObject *target)
{
    if (target && target->isInserted()) {
        // The mapping thread finds the target in the store only.
        QString error;
        // A failed save is only logged, and the loader is still made.
        if (!target->managedObjectContext()->save(&error))
            qCWarning(lcService, "Couldn't save: %s", qUtf8Printable(error));
    }
    auto *loader = new PNPObjectLoader(method, client()->URLForResourcePath(path), path.section(u'?', 0, 0),
        mapping, target, mappingQueue());
    configureLoader(loader);
    return loader;
}

const PNPObjectMapping &PNPinloom::mappingForObject(const PNPManagedObject *object) const
{
    // An entity without a mapping stops here with an exception instead of producing a request
    // whose answer cannot be mapped.
    const PNPObjectMapping *mapping = PNPMappingProvider::shared().mappingForEntity(object->entity());
    if (!mapping)
        throw PNPInternalInconsistencyException(
            QStringLiteral("No mapping for %1").arg(object->entity().name));
    return *mapping;
}

void PNPinloom::send(PNPRequest *request, QObject *requestor, PNPCompletionBlock completion,
    PNPPercentCompleteBlock percent, PNPErrorBlock error, bool blocking)
{
    addKeyForObject(
        request, requestor, std::move(completion), std::move(percent), std::move(error), blocking);
    // The request is filed before it is enqueued, so the outcome methods find its handler however
    // soon the answer comes.
    client()->enqueue(request);
}

void PNPinloom::sendUnregistered(PNPRequest *request)
{
    // The request is not filed, so its outcomes find no handler; it takes no socket hold either.
    client()->enqueue(request);
}

// ---- Generic request paths ----

void PNPinloom::getUrl(const QString &path, const PNPEntityDescription &mappingClass, QObject *requestor,
    PNPCompletionBlock completion, PNPErrorBlock error)
{
    // The answer is mapped without a target, for answers that name objects not yet in hand.
    const PNPObjectMapping *mapping = PNPMappingProvider::shared().mappingForEntity(mappingClass);
    if (!mapping)
        throw PNPInternalInconsistencyException(QStringLiteral("No mapping for %1").arg(mappingClass.name));
    send(loaderWithResourcePath(PNPRequestMethod::Get, path, *mapping), requestor, std::move(completion), {},
        std::move(error), false);
}

void PNPinloom::getUrl(const QString &path, PNPManagedObject *target, QObject *requestor,
    PNPCompletionBlock completion, PNPErrorBlock error)
{
    // The answer is mapped onto target, which loaderWithResourcePath first saves if it is still
    // only inserted.
    send(loaderWithResourcePath(PNPRequestMethod::Get, path, mappingForObject(target), target), requestor,
        std::move(completion), {}, std::move(error), false);
}

void PNPinloom::updateObject(PNPManagedObject *object, QObject *requestor, PNPCompletionBlock completion,
    PNPErrorBlock error, bool blocking)
{
    const QString path = PNPRoutes::pathForObject(object, PNPRequestMethod::Put);
    // Only the object's changed values are sent.
    const QVariantMap fields = PNPOutgoingFields::pnpChangedValues(object);
    PNPObjectLoader *loader
        = loaderWithResourcePath(PNPRequestMethod::Put, path, mappingForObject(object), object);
    loader->setFormFields(fields);
    send(loader, requestor, std::move(completion), {}, std::move(error), blocking);
}

void PNPinloom::createObject(PNPManagedObject *object, QObject *requestor, PNPCompletionBlock completion,
    PNPErrorBlock error, const QString &idempotencyKey)
{
    const QString path = PNPRoutes::pathForObject(object, PNPRequestMethod::Post);
    const QVariantMap fields = PNPOutgoingFields::pnpCreateValues(object);
    PNPObjectLoader *loader
        = loaderWithResourcePath(PNPRequestMethod::Post, path, mappingForObject(object), object);
    loader->setFormFields(fields);
    loader->setIdempotencyKey(idempotencyKey);
    // Creation always holds the socket until its outcome arrives, and it carries the caller's
    // idempotency key.
    send(loader, requestor, std::move(completion), {}, std::move(error), true);
}

void PNPinloom::deleteObjectWithNullResponse(
    PNPManagedObject *object, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error)
{
    const QString path = PNPRoutes::pathForObject(object, PNPRequestMethod::Delete);
    // The answer is mapped with the value mapping rather than the object's own entity mapping.
    send(loaderWithResourcePath(PNPRequestMethod::Delete, path, PNPMappingProvider::shared().valueMapping()),
        requestor, std::move(completion), {}, std::move(error), false);
}

// ---- Typed completion wrappers ----

PNPCompletionBlock PNPinloom::completionBlockWithCardCompletionBlock(PNPCardCompletionBlock completion)
{
    return firstObjectCompletion<PNPCard>(std::move(completion));
}

PNPCompletionBlock PNPinloom::completionBlockWithListCompletionBlock(PNPListCompletionBlock completion)
{
    return firstObjectCompletion<PNPList>(std::move(completion));
}

PNPCompletionBlock PNPinloom::completionBlockWithMemberCompletionBlock(PNPMemberCompletionBlock completion)
{
    return firstObjectCompletion<PNPMember>(std::move(completion));
}

PNPCompletionBlock PNPinloom::completionBlockWithActionCompletionBlock(PNPActionCompletionBlock completion)
{
    return firstObjectCompletion<PNPAction>(std::move(completion));
}

PNPCompletionBlock PNPinloom::completionBlockWithChecklistCompletionBlock(
    PNPChecklistCompletionBlock completion)
{
    return firstObjectCompletion<PNPChecklist>(std::move(completion));
}

PNPCompletionBlock PNPinloom::completionBlockWithChecklistItemCompletionBlock(
    PNPChecklistItemCompletionBlock completion)
{
    return firstObjectCompletion<PNPChecklistItem>(std::move(completion));
}

PNPCompletionBlock PNPinloom::completionBlockWithOrganizationCompletionBlock(
    PNPOrganizationCompletionBlock completion)
{
    return firstObjectCompletion<PNPOrganization>(std::move(completion));
}

PNPCompletionBlock PNPinloom::completionBlockWithBoardCompletionBlock(PNPBoardCompletionBlock completion)
{
    // Unlike firstObjectCompletion, this always returns a callable, so reconciliation runs even
    // when no completion was given.
    return [completion = std::move(completion)](const QList<PNPManagedObject *> &result) {
        PNPBoard *board = result.isEmpty() ? nullptr : dynamic_cast<PNPBoard *>(result.first());
        // An answer that is not a board names no board to compare with: nothing is archived then.
        if (board)
            reconcileBoard(board);
        if (completion)
            completion(board);
    };
}

void PNPinloom::reconcileBoard(PNPBoard *board)
{
    PNPManagedObjectContext *context = board->managedObjectContext();
    const QString identifier = board->identifier();
    // A board without an identifier skips the archiving, but its memberships are still cleaned and
    // the context saved.
    if (!identifier.isEmpty()) {
        // Open cards and lists in the store that name this board, yet are missing from the mapped
        // board, are taken as archived. For example, if the store holds open cards A, B and C for
        // the board and the answer lists A and B, then C is closed.
        const PNPPredicate openOnBoard = PNPPredicate::equal(QStringLiteral("idBoard"), identifier)
            && PNPPredicate::equal(QStringLiteral("closed"), false);
        const QList<PNPCard *> boardCards = board->cards();
        const QSet<PNPCard *> cards(boardCards.cbegin(), boardCards.cend());
        // Cards made on this device and not yet known to the service cannot be in any answer.
        for (PNPCard *card : PNPCard::findAll(openOnBoard, {}, context))
            if (!cards.contains(card) && !card->identifier().isEmpty())
                card->setClosed(true);
        const QList<PNPList *> boardLists = board->lists();
        const QSet<PNPList *> lists(boardLists.cbegin(), boardLists.cend());
        for (PNPList *list : PNPList::findAll(openOnBoard, {}, context))
            if (!lists.contains(list) && !list->identifier().isEmpty())
                list->setClosed(true);
    }
    // Runs for every board answer and drops memberships left without a board.
    PNPBoardMembership::deleteMembershipsWithoutBoard(context);
    QString error;
    // A failed save is only logged, and the closed marks stay in the context.
    if (!context->save(&error))
        qCWarning(lcService, "Error marking cards archived! %s", qUtf8Printable(error));
}

// ---- Outcomes ----

void PNPinloom::objectLoaderDidLoadObjects(PNPObjectLoader *loader, const QList<PNPManagedObject *> &objects)
{
    if (const std::optional<PNPResponseHandler> handler = responseHandlerForObject(loader)) {
        // The key is removed before the completion runs, so a completion that sends or cancels
        // requests for the same requestor sees this one as finished.
        removeKeyForObject(loader);
        if (handler->completionBlock)
            handler->completionBlock(objects);
    }
    // The hold is released whether or not a handler was found.
    releaseSocketBlock(loader);
}

void PNPinloom::objectLoaderDidFailWithError(PNPObjectLoader *loader, const PNPError &error)
{
    // Loader failures follow the same path as failures of plain requests.
    requestDidFailLoadWithError(loader, error);
}

void PNPinloom::requestDidLoadResponse(PNPRequest *request, const PNPResponse &response)
{
    // An answer that arrives with a failing status counts as an error here and is logged with a
    // shortened body.
    const bool succeeded = response.isSuccessful();
    if (!succeeded)
        qCWarning(lcService, "%s %s failed (%i): %s", qUtf8Printable(request->HTTPMethod()),
            qUtf8Printable(request->resourcePath()), response.statusCode,
            qUtf8Printable(loggable(response.bodyAsString())));
    if (const std::optional<PNPResponseHandler> handler = responseHandlerForObject(request)) {
        removeKeyForObject(request);
        if (succeeded) {
            // The success of a plain request carries no objects.
            if (handler->completionBlock)
                handler->completionBlock({});
        } else {
            const QString body = response.bodyAsString().trimmed();
            // The error text is the trimmed body cut to 500 characters, or, for status 404 with an
            // empty body, "HTTP status 404".
            handler->errorBlock(request,
                PNPError(PNPError::httpDomain(), response.statusCode,
                    body.isEmpty() ? QStringLiteral("HTTP status %1").arg(response.statusCode)
                                   : body.left(500)));
        }
    }
    releaseSocketBlock(request);
}

void PNPinloom::requestDidFailLoadWithError(PNPRequest *request, const PNPError &error)
{
    qCWarning(lcService, "%s %s failed: %s", qUtf8Printable(request->HTTPMethod()),
        qUtf8Printable(request->resourcePath()), qUtf8Printable(loggable(error.description())));
    if (const std::optional<PNPResponseHandler> handler = responseHandlerForObject(request)) {
        removeKeyForObject(request);
        // No emptiness check is needed here, since addKeyForObject refuses any request without an
        // error callback.
        handler->errorBlock(request, error);
    }
    releaseSocketBlock(request);
}

void PNPinloom::requestDidSendBodyData(
    PNPRequest *request, qint64, qint64 totalBytesWritten, qint64 totalBytesExpectedToWrite)
{
    const std::optional<PNPResponseHandler> handler = responseHandlerForObject(request);
    // The handler stays filed because progress is reported many times before the outcome, and an
    // unknown total of zero or less gives no call. For example, 512 of 2048 bytes gives 0.25.
    if (handler && handler->percentCompleteBlock && totalBytesExpectedToWrite > 0)
        handler->percentCompleteBlock(float(double(totalBytesWritten) / double(totalBytesExpectedToWrite)));
}
