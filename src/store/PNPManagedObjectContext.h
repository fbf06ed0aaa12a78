#pragma once

#include "PNPFetchRequest.h"
#include "PNPManagedObject.h"
#include "PNPObjectChange.h"
#include "PNPStoreChanges.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>

class PNPPersistentStore;
class PNPSqliteConnection;

// A scratch pad of stored objects for one thread: at most one object per object id (and so per
// identifier), changes tracked since the last save, saves written in one transaction, and saves of other
// contexts merged in with the stored values winning property by property.
class PNPManagedObjectContext : public QObject {
    Q_OBJECT
public:
    ~PNPManagedObjectContext() override;

    // The context of the current thread in the default store.
    static PNPManagedObjectContext *current();
    PNPPersistentStore *store() const { return m_store; }

    PNPManagedObject *insertObject(const PNPEntityDescription &entity);
    template <class T> T *insert() { return static_cast<T *>(insertObject(T::entityDescription())); }

    // The object with that object id in the entity's hierarchy, loaded when needed; nullptr if there is none.
    PNPManagedObject *objectWithId(const PNPEntityDescription &entity, qint64 objectId);
    // The object of the entity (or a sub-entity) whose `identifier` equals the value; nullptr if none.
    PNPManagedObject *objectWithIdentifier(const PNPEntityDescription &entity, const QString &identifier);
    QList<PNPManagedObject *> executeFetchRequest(const PNPFetchRequest &request);
    qsizetype countForFetchRequest(const PNPFetchRequest &request);

    // Whether the file holds no object of the hierarchy with an identifier (unsaved ones don't count): then
    // `objectWithIdentifier` finds only what `registeredObjectWithIdentifier` finds.
    bool fileHoldsNoIdentifiedObjects(const PNPEntityDescription &hierarchy);
    // Reads the stored objects of the hierarchy that have these identifiers, so that
    // `registeredObjectWithIdentifier` finds them: a few hundred per query, or in one pass over the table
    // when they are most of it, and then with these to-many relationships (property indexes of the
    // hierarchy's root) read for all of them at once.
    void registerObjectsWithIdentifiers(
        const PNPEntityDescription &hierarchy, QStringList identifiers, const QList<int> &toMany = {});
    // The registered object with this identifier, without reading the file; none when none is registered.
    PNPManagedObject *registeredObjectWithIdentifier(
        const PNPEntityDescription &entity, const QString &identifier) const;
    template <class T> T *objectWithIdentifier(const QString &identifier)
    {
        return static_cast<T *>(objectWithIdentifier(T::entityDescription(), identifier));
    }
    template <class T>
    QList<T *> fetch(
        const PNPPredicate &predicate = {}, const QList<PNPSortDescriptor> &sort = {}, int limit = -1)
    {
        const QList<PNPManagedObject *> objects
            = executeFetchRequest({ &T::entityDescription(), predicate, sort, limit });
        QList<T *> result;
        result.reserve(objects.size());
        for (PNPManagedObject *o : objects)
            result.append(static_cast<T *>(o));
        return result;
    }

    // Held around a run of many reads (a mapping): every read then sees the file as the first one saw it,
    // and all share one read transaction instead of opening one each. A save ends it early; a snapshot
    // taken while another is held shares that one.
    class ReadSnapshot {
    public:
        explicit ReadSnapshot(PNPManagedObjectContext *context);
        ~ReadSnapshot();
        ReadSnapshot(const ReadSnapshot &) = delete;
        ReadSnapshot &operator=(const ReadSnapshot &) = delete;

    private:
        PNPSqliteConnection *m_connection = nullptr; // null when an outer snapshot was held already
    };

    void deleteObject(PNPManagedObject *object);
    bool hasChanges() const;
    // Writes every pending change in one transaction. On failure nothing is written, the changes stay
    // pending and the message says why.
    bool save(QString *errorMessage = nullptr);
    // Forgets every object of this context (pending changes included); pointers to them become invalid.
    void reset();

    // Calls the callback for changes of one property of one object after each save or merge, while the
    // owner lives; with wantsPrior also once before the change. Returns a token for removeObserver().
    int observe(PNPManagedObject *object, const QString &key, QObject *owner, PNPObservationCallback callback,
        bool wantsPrior = false);
    void removeObserver(int token);

    // Brings this context in line with what another context saved (normally done automatically).
    void mergeChanges(const PNPStoreChanges &changes);

signals:
    void didSave(const PNPSaveNotification &notification);
    void didMerge(const PNPSaveNotification &notification);

private:
    friend class PNPPersistentStore;
    friend class PNPManagedObject;

    PNPManagedObjectContext(PNPPersistentStore *store, std::unique_ptr<PNPSqliteConnection> connection);

    struct Observer {
        int token;
        qint64 objectId;
        int propertyIndex;
        bool wantsPrior;
        QPointer<QObject> owner;
        PNPObservationCallback callback;
    };
    struct PendingChange; // a change about to be announced to observers

    // Called by objects
    void objectDidChange(PNPManagedObject *object);
    void loadToMany(PNPManagedObject *object, int index);
    // The same for many objects of one hierarchy, with one query over the relationship's whole table.
    void loadToManyOfAll(const QList<PNPManagedObject *> &objects, int index);
    void noteRelationshipChange(qint64 objectId, PNPManagedObject *other);
    void setToOneWithInverse(PNPManagedObject *object, int index, PNPManagedObject *target);
    void addToManyWithInverse(PNPManagedObject *object, int index, PNPManagedObject *target);
    void removeFromManyWithInverse(PNPManagedObject *object, int index, PNPManagedObject *target);
    PNPManagedObject *resolve(const PNPEntityDescription &hierarchy, qint64 objectId);
    // Registers those of the objects not registered yet with a few queries rather than one per object.
    void resolveAll(const PNPEntityDescription &hierarchy, const PNPObjectIdList &objectIds);

    // Loading
    PNPManagedObject *registerRow(const PNPEntityDescription &hierarchy, const class PNPSqliteStatement &row);
    PNPManagedObject *registered(qint64 objectId) const;
    // An object of the entity, not deleted, whose identifier is the one given.
    static bool isLiveWithIdentifier(
        const PNPManagedObject *object, const PNPEntityDescription &entity, const QString &identifier);
    void indexIdentifier(PNPManagedObject *object);
    void drainInbox();
    void enqueue(std::shared_ptr<const PNPStoreChanges> changes);

    // Saving
    void writeChanges(PNPStoreChanges &record);
    // Deletes the row of an object and every reference to it.
    void writeDeletion(
        class PNPStatementPipeline &pipeline, const PNPEntityDescription &entity, qint64 objectId);
    // The INSERT or UPDATE statement writing those columns of the entity, made once per context.
    const QString &writeSql(const PNPEntityDescription &entity, const QBitArray &columns, bool insert);
    QList<PendingChange> pendingChangesOfSave() const;
    void announce(const QList<PendingChange> &changes, bool prior);
    PNPSaveNotification notificationFor(const QList<qint64> &inserted, const QList<qint64> &updated,
        const QList<PNPManagedObject *> &deleted) const;

    PNPPersistentStore *m_store;
    int m_generation = 0; // the store's generation this context was made for
    std::unique_ptr<PNPSqliteConnection> m_connection;
    QHash<qint64, PNPManagedObject *> m_objects; // owned
    QList<PNPManagedObject *> m_released; // deleted or replaced objects, kept valid until the context dies
    QHash<const PNPEntityDescription *, QHash<QString, qint64>> m_identifiers; // per root entity
    QSet<PNPManagedObject *> m_changed; // inserted, updated or deleted since the last save
    // By object id: the changed objects whose relationship to that object changed since the last save, so
    // that loading a to-many relationship looks at these rather than at every change.
    QHash<qint64, QSet<PNPManagedObject *>> m_relationshipChanges;
    QHash<qint64, QList<Observer>> m_observers; // by object id
    QHash<int, qint64> m_observedObjectByToken;
    int m_nextObserverToken = 1;
    QHash<QPair<const PNPEntityDescription *, QPair<QBitArray, bool>>, QString> m_writeSql;
    QHash<const PNPEntityDescription *, QStringList> m_deleteSql; // by root entity, see writeDeletion()
    QMutex m_inboxMutex;
    QList<std::shared_ptr<const PNPStoreChanges>> m_inbox;
};
