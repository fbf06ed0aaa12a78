#include "PNPSyncManager.h"

#include "PNPDeliveryFailure.h"
#include "PNPHttpClient.h"
#include "PNPLiveLogging.h"
#include "PNPLocalCard.h"
#include "PNPLocalComment.h"
#include "PNPManagedObjectContext.h"
#include "PNPReachability.h"
#include "PNPRequest.h"

#include <QUuid>

#include <functional>

PNPSyncManager::PNPSyncManager(PNPinloom *pinloom, PNPClock *clock, QObject *parent)
    : QObject(parent)
    , m_pinloom(pinloom)
    , m_clock(clock ? clock : PNPClock::system())
{
}

PNPSyncManager::~PNPSyncManager()
{
    stopWatching();
    m_clock->cancel(m_resume);
}

void PNPSyncManager::registerWithServiceContext(PNPClock *clock)
{
    PNPinloom::setSyncManagerFactory([clock](PNPinloom *pinloom) -> std::unique_ptr<PNPSyncManaging> {
        return std::make_unique<PNPSyncManager>(pinloom, clock);
    });
}

// ---- Watching ----

void PNPSyncManager::beginSyncingContext(PNPManagedObjectContext *context)
{
    stopWatching();
    if (context != m_context) {
        // Deliveries of another store's entities were cancelled with it; their outcomes no longer count.
        m_entitiesSyncing.clear();
        m_confirmingRefusal.clear();
        ++m_generation;
    }
    m_context = context;
    if (!context)
        return;
    m_watches.append(connect(
        context, &PNPManagedObjectContext::didSave, this, &PNPSyncManager::managedObjectContextDidSave));
    m_watches.append(connect(PNPReachability::instance(), &PNPReachability::reachabilityChanged, this,
        &PNPSyncManager::scheduleSync));
    if (PNPHttpClient *client = m_pinloom ? m_pinloom->httpClient() : nullptr) {
        // Cancelled requests report nothing: the entity in flight becomes pending again.
        m_watches.append(connect(client, &PNPHttpClient::allRequestsCancelled, this, [this] {
            m_entitiesSyncing.clear();
            ++m_generation;
            scheduleSync();
        }));
    }
    // From the event loop: whoever began the watch (setting an authorization) finishes configuring the
    // service context first.
    scheduleSync();
}

void PNPSyncManager::stopWatching()
{
    for (const QMetaObject::Connection &watch : std::as_const(m_watches))
        disconnect(watch);
    m_watches.clear();
}

void PNPSyncManager::managedObjectContextDidSave()
{
    // Never start a request from inside the save itself.
    scheduleSync();
}

void PNPSyncManager::scheduleSync()
{
    if (m_syncScheduled)
        return;
    m_syncScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_syncScheduled = false;
            sync();
        },
        Qt::QueuedConnection);
}

// ---- One step ----

void PNPSyncManager::sync()
{
    if (shouldSync()) {
        if (PNPLocalComment *comment = nextCommentToSync())
            syncComment(comment);
    }
    if (shouldSync()) {
        if (PNPLocalCard *card = nextCardToSync())
            syncCard(card);
    }
}

bool PNPSyncManager::shouldSync() const
{
    return m_context && m_pinloom && PNPReachability::instance()->isReachable() && m_pinloom->isAuthorized()
        && (!m_lastServerErrorDate.isValid()
            || m_lastServerErrorDate.msecsTo(m_clock->now()) > serverErrorPause * 1000)
        && m_entitiesSyncing.isEmpty();
}

PNPLocalComment *PNPSyncManager::nextCommentToSync()
{
    if (!m_context)
        return nullptr;
    const QList<PNPLocalComment *> pending
        = m_context->fetch<PNPLocalComment>(PNPPredicate::equal(QStringLiteral("action"), QVariant())
                && PNPPredicate::equal(QStringLiteral("error"), QVariant()),
            { { QStringLiteral("dateCreated"), true } });
    for (PNPLocalComment *comment : pending) {
        if (m_entitiesSyncing.contains(comment->objectId()))
            continue;
        const PNPCard *card = comment->card();
        if (!card) {
            markFailed(comment, QStringLiteral("The card of this comment no longer exists."));
            continue;
        }
        if (card->identifier().isEmpty()) {
            // A card made on this device: the comment follows it once the service has created it.
            const bool cardFailed = card->entity().isKindOf(&PNPLocalCard::entityDescription())
                && !static_cast<const PNPLocalCard *>(card)->error().isEmpty();
            if (cardFailed)
                markFailed(comment, QStringLiteral("The card of this comment could not be created."));
            continue;
        }
        return comment;
    }
    return nullptr;
}

PNPLocalCard *PNPSyncManager::nextCardToSync()
{
    if (!m_context)
        return nullptr;
    // "error" is tested here: the store cannot use a sub-entity's own attributes in a predicate yet.
    const QList<PNPLocalCard *> withoutIdentifier
        = m_context->fetch<PNPLocalCard>(PNPPredicate::equal(QStringLiteral("identifier"), QVariant()),
            { { QStringLiteral("dateCreated"), true } });
    for (PNPLocalCard *card : withoutIdentifier) {
        if (card->error().isEmpty() && !m_entitiesSyncing.contains(card->objectId()))
            return card;
    }
    return nullptr;
}

// ---- Delivering ----

void PNPSyncManager::syncComment(PNPLocalComment *comment)
{
    const Delivery delivery = beginDelivery(comment);
    qCDebug(lcSync, "posting local comment %lld", delivery.objectId);
    m_pinloom->postLocalComment(
        comment, this,
        [this, delivery](PNPAction *) {
            if (!isCurrent(delivery))
                return;
            deliverySucceeded(delivery);
            emit entityDelivered(delivery.objectId);
            if (PNPManagedObject *delivered = entityWithId(delivery.objectId)) {
                // Saved with its action first, so that screens showing it as waiting learn which action
                // it became (deleting it clears that link).
                QString error;
                if (!m_context->save(&error))
                    qCWarning(lcSync, "Couldn't save: %s", qUtf8Printable(error));
                m_context->deleteObject(delivered);
                if (!m_context->save(&error))
                    qCWarning(lcSync, "Couldn't save: %s", qUtf8Printable(error));
            }
        },
        std::bind_front(&PNPSyncManager::deliveryFailed, this, delivery), delivery.idempotencyKey);
}

void PNPSyncManager::syncCard(PNPLocalCard *card)
{
    const Delivery delivery = beginDelivery(card);
    qCDebug(lcSync, "creating local card %lld", delivery.objectId);
    m_pinloom->createCard(
        card, this,
        [this, delivery](PNPCard *) {
            if (!isCurrent(delivery))
                return;
            deliverySucceeded(delivery);
            PNPManagedObject *created = entityWithId(delivery.objectId);
            if (created && created->uniqueIdentifier().isEmpty()) {
                // Sending it again could only make a second card; keep it out of the queue instead.
                markFailed(created, QStringLiteral("The service did not confirm the new card."));
                return;
            }
            emit entityDelivered(delivery.objectId);
        },
        std::bind_front(&PNPSyncManager::deliveryFailed, this, delivery), delivery.idempotencyKey);
}

// The key is a random token stored with the entity, not one derived from it (its object id and creation
// date): object ids start again whenever the store file is made anew (signing out, a new version) and on
// each of the member's devices, while the service remembers a member's keys for a day, so a derived key
// could be answered with the result of another entity. A stored token is unique everywhere, survives
// relaunches with the entity, and goes with it when the store is deleted, when nothing is left to deliver.
// It is saved before the first request leaves, so an attempt cut short by the end of the process is
// repeated with the same key.
PNPSyncManager::Delivery PNPSyncManager::beginDelivery(PNPManagedObject *entity)
{
    const QString keyName = QStringLiteral("idempotencyKey");
    Delivery delivery { m_generation, entity->objectId(), entity->valueForKey(keyName).toString() };
    addEntitiesSyncingObject(entity);
    if (delivery.idempotencyKey.isEmpty()) {
        delivery.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        entity->setValueForKey(delivery.idempotencyKey, keyName);
        QString error;
        if (!m_context->save(&error))
            qCWarning(lcSync, "Couldn't save: %s", qUtf8Printable(error));
    }
    return delivery;
}

bool PNPSyncManager::isCurrent(const Delivery &delivery) const
{
    return delivery.generation == m_generation && m_entitiesSyncing.contains(delivery.objectId);
}

void PNPSyncManager::deliverySucceeded(const Delivery &delivery)
{
    m_temporaryFailuresInARow = 0;
    m_entitiesSyncing.remove(delivery.objectId);
    m_confirmingRefusal.remove(delivery.objectId);
    scheduleSync();
}

void PNPSyncManager::deliveryFailed(const Delivery &delivery, PNPRequest *request, const PNPError &error)
{
    if (!isCurrent(delivery))
        return;
    m_entitiesSyncing.remove(delivery.objectId);
    const int status = request ? request->response().statusCode : 0;
    qCInfo(lcSync, "delivery of local entity %lld failed (%d): %s", delivery.objectId, status,
        qUtf8Printable(error.description()));
    if (PNPManagedObject *entity = entityWithId(delivery.objectId))
        didFailToCreateEntity(entity, error, status);
    scheduleSync();
}

// ---- Failures ----

void PNPSyncManager::didFailToCreateEntity(PNPManagedObject *entity, const PNPError &error, int status)
{
    const qint64 objectId = entity->objectId();
    if (didFailToCreateSomethingWithError(error, status)) {
        // This attempt may have been carried out unheard: a later refusal has to be confirmed again.
        m_confirmingRefusal.remove(objectId);
        return;
    }
    // A refusal is final only when the service cannot hold the entity already, and the queue cannot know
    // that from one answer: an earlier attempt may have been carried out without its answer arriving, and
    // even a first one may have reached the service twice, because the HTTP stack sends a request again by
    // itself when its connection breaks. A service that honours the key answers every repeat with the first
    // result, even one it would refuse now (the card's list archived meanwhile), so its refusal means it
    // holds nothing, unless the refusal came from something in front of the create before the key was
    // looked at. The entity therefore goes once more with the same key, and only a refusal of that
    // confirming attempt is final. (A service that ignores the key cannot tell either way; the repeated
    // refusal is then the best answer there is.)
    if (!m_confirmingRefusal.contains(objectId)) {
        m_confirmingRefusal.insert(objectId);
        qCInfo(lcSync, "local entity %lld refused: sending it once more to confirm", objectId);
        return;
    }
    m_confirmingRefusal.remove(objectId);
    markFailed(entity, extractErrorMessage(error));
}

bool PNPSyncManager::didFailToCreateSomethingWithError(const PNPError &error, int status)
{
    switch (PNPDeliveryFailure::classify(error, status)) {
    case PNPDeliveryFailure::Kind::Temporary:
        if (++m_temporaryFailuresInARow > maximumImmediateRetries)
            encounteredServerError();
        return true;
    case PNPDeliveryFailure::Kind::TemporaryWithPause:
        encounteredServerError();
        return true;
    case PNPDeliveryFailure::Kind::Permanent:
        break;
    }
    m_temporaryFailuresInARow = 0;
    return false;
}

QString PNPSyncManager::extractErrorMessage(const PNPError &error)
{
    const QString message = error.message().trimmed();
    return message.isEmpty() ? QStringLiteral("unknown error") : message;
}

void PNPSyncManager::encounteredServerError()
{
    m_temporaryFailuresInARow = 0;
    m_lastServerErrorDate = m_clock->now();
    qCInfo(lcSync, "pausing delivery for %.0f s", serverErrorPause);
    // Delivery resumes by itself once the pause is over, not only at the next save or network change.
    m_clock->cancel(m_resume);
    m_resume = m_clock->schedule(serverErrorPause + 0.001, this, [this] { sync(); });
}

void PNPSyncManager::markFailed(PNPManagedObject *entity, const QString &message)
{
    qCWarning(lcSync, "local entity %lld failed: %s", entity->objectId(), qUtf8Printable(message));
    entity->setValueForKey(message, QStringLiteral("error"));
    QString error;
    if (!entity->managedObjectContext()->save(&error))
        qCWarning(lcSync, "Couldn't save: %s", qUtf8Printable(error));
    emit entityFailed(entity->objectId(), message);
}

// ---- In-flight set ----

void PNPSyncManager::addEntitiesSyncingObject(PNPManagedObject *entity)
{
    m_entitiesSyncing.insert(entity->objectId());
    scheduleSync();
}

void PNPSyncManager::removeEntitiesSyncingObject(PNPManagedObject *entity)
{
    m_entitiesSyncing.remove(entity->objectId());
    scheduleSync();
}

PNPManagedObject *PNPSyncManager::entityWithId(qint64 objectId) const
{
    if (!m_context)
        return nullptr;
    PNPManagedObject *entity = m_context->objectWithId(PNPLocalComment::entityDescription(), objectId);
    if (!entity)
        entity = m_context->objectWithId(PNPLocalCard::entityDescription(), objectId);
    return entity && !entity->isDeleted() ? entity : nullptr;
}
