#pragma once

#include "PNPClock.h"
#include "PNPManagedObjectContext.h"
#include "PNPinloom.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>

class PNPError;
class PNPLocalCard;
class PNPLocalComment;
class PNPManagedObject;
class PNPRequest;

// The offline creation queue. Screens store new cards (PNPLocalCard) and comments (PNPLocalComment) as
// local entities and save; the sync manager notices every save and delivers them to the service one at
// a time, comments before cards, oldest first, while the network is reachable, a member is signed in and
// no server trouble happened in the last 60 seconds. A delivered comment is deleted; a delivered card
// keeps the identifier the service gave it. Temporary failures leave the entity pending; a refusal marks
// it failed with the service's message ("error"). The queue lives in the store, so entities made offline
// or left over when the application stopped are delivered later.
//
// Every delivery of an entity carries the same idempotency key, so a service that did the work of an
// attempt whose answer never arrived answers the next attempt with that first result instead of making a
// second card or comment. For the same reason a refusal is confirmed by one more attempt before the
// entity is marked failed.
//
// One per service context (registerWithServiceContext()); main thread only.
class PNPSyncManager : public QObject, public PNPSyncManaging {
    Q_OBJECT
public:
    static constexpr double serverErrorPause = 60.0; // seconds
    // Immediate retries after temporary failures in a row before the queue pauses as after server
    // trouble (a service that keeps dropping connections is not hammered).
    static constexpr int maximumImmediateRetries = 5;

    // Without a clock the system clock is used.
    explicit PNPSyncManager(PNPinloom *pinloom, PNPClock *clock = nullptr, QObject *parent = nullptr);
    ~PNPSyncManager() override;

    // Makes every service context use a PNPSyncManager (on its first use of one).
    static void registerWithServiceContext(PNPClock *clock = nullptr);

    // Starts watching the context's saves, the reachability and the in-flight set, then takes one step.
    void beginSyncingContext(PNPManagedObjectContext *context) override;
    void managedObjectContextDidSave();
    // One step: the next comment, else the next card, when delivery may go on.
    void sync();
    bool shouldSync() const;
    // The oldest pending entities. A comment on a card the service does not know yet waits for its card.
    PNPLocalComment *nextCommentToSync();
    PNPLocalCard *nextCardToSync();
    void syncComment(PNPLocalComment *comment);
    void syncCard(PNPLocalCard *card);

    void didFailToCreateEntity(PNPManagedObject *entity, const PNPError &error, int status);
    // True for a temporary failure (the entity stays pending); pauses the queue after server trouble.
    bool didFailToCreateSomethingWithError(const PNPError &error, int status);
    // The error's message, trimmed; "unknown error" when it has none.
    static QString extractErrorMessage(const PNPError &error);
    void encounteredServerError();

    // Object ids of the entities being delivered (at most one).
    const QSet<qint64> &entitiesSyncing() const { return m_entitiesSyncing; }
    void addEntitiesSyncingObject(PNPManagedObject *entity);
    void removeEntitiesSyncingObject(PNPManagedObject *entity);
    QDateTime lastServerErrorDate() const { return m_lastServerErrorDate; }
    PNPManagedObjectContext *context() const { return m_context; }

signals:
    // A local entity left the queue: delivered (the comment about to be deleted, the card with its
    // identifier) or failed for good (its "error" set).
    void entityDelivered(qint64 objectId);
    void entityFailed(qint64 objectId, const QString &message);

private:
    // One attempt to deliver an entity, as its outcome callbacks see it.
    struct Delivery {
        quint64 generation;
        qint64 objectId;
        QString idempotencyKey;
    };

    // Steps triggered from inside a store save or a request callback run from the event loop.
    void scheduleSync();
    void stopWatching();
    // The entity for an object id in the watched context, or nullptr when it is gone.
    PNPManagedObject *entityWithId(qint64 objectId) const;
    void markFailed(PNPManagedObject *entity, const QString &message);
    // Puts the entity in flight with its idempotency key (made and saved at its first attempt).
    Delivery beginDelivery(PNPManagedObject *entity);
    // Whether the outcome belongs to the delivery in flight (stale outcomes are ignored).
    bool isCurrent(const Delivery &delivery) const;
    void deliverySucceeded(const Delivery &delivery);
    void deliveryFailed(const Delivery &delivery, PNPRequest *request, const PNPError &error);

    QPointer<PNPinloom> m_pinloom;
    PNPClock *m_clock;
    QPointer<PNPManagedObjectContext> m_context;
    QList<QMetaObject::Connection> m_watches;
    QSet<qint64> m_entitiesSyncing;
    // Entities sent once more after a refusal, to learn whether the service holds them already.
    QSet<qint64> m_confirmingRefusal;
    QDateTime m_lastServerErrorDate;
    PNPClock::TaskId m_resume = 0;
    quint64 m_generation = 0; // bumped when in-flight deliveries are abandoned
    int m_temporaryFailuresInARow = 0;
    bool m_syncScheduled = false;
};
