#pragma once

#include "PNPEntityDescription.h"
#include "PNPStoreChanges.h"
#include "PNPStoreSchema.h"

#include <QAtomicInteger>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <memory>

class PNPManagedObjectContext;
class PNPStoreIntegrityCheck;
class QThread;

// The store file and the contexts over it: one main context for the thread that opened the store and one
// context per other thread, made on first use. A save of any context is handed to every other context,
// which merges it (the main context as soon as its event loop runs, any context before its next fetch
// or save).
class PNPPersistentStore : public QObject {
    Q_OBJECT
public:
    PNPPersistentStore(const PNPModel &model, const QString &path, QObject *parent = nullptr);
    ~PNPPersistentStore() override;

    // Opens (making or migrating as needed) the file. A file that is not a sound store of this kind is
    // replaced by an empty one: the store is a cache of the service's data. Whether every page of the
    // file is sound is checked after opening, in the background (`integrityChecked`); a file found
    // damaged then is replaced at the next open.
    bool open(QString *errorMessage = nullptr);
    bool isOpen() const { return m_mainContext != nullptr; }

    const PNPModel &model() const { return m_model; }
    const PNPStoreSchema &schema() const { return m_schema; }
    QString path() const { return m_path; }

    PNPManagedObjectContext *mainContext() const { return m_mainContext; }
    PNPManagedObjectContext *contextForCurrentThread();

    // Deletes the file and starts an empty store with a new main context. Objects of the old contexts
    // must no longer be used; the old main context is destroyed once the event loop runs again.
    bool deleteAndRecreate(QString *errorMessage = nullptr);
    // Counts the deleteAndRecreate() calls: objects taken from the store under an earlier generation are
    // gone.
    int generation() const { return m_generation.loadRelaxed(); }

    // The store that PNPManagedObjectContext::current() and the entity helpers use.
    static PNPPersistentStore *defaultStore();
    static void setDefaultStore(PNPPersistentStore *store);

signals:
    void integrityChecked(bool sound);
    void storeWillReset();
    void storeDidReset();

private:
    friend class PNPManagedObjectContext;

    qint64 allocateObjectId() { return m_nextObjectId.fetchAndAddRelaxed(1) + 1; }
    void broadcast(const PNPManagedObjectContext *origin, std::shared_ptr<const PNPStoreChanges> changes);
    PNPManagedObjectContext *makeContext(QString *errorMessage);
    bool openFile(QString *errorMessage);
    void removeFiles() const;
    void startIntegrityCheck();

    struct ThreadContext {
        PNPManagedObjectContext *context = nullptr;
        int generation = 0;
    };

    const PNPModel &m_model;
    PNPStoreSchema m_schema;
    QString m_path;
    PNPManagedObjectContext *m_mainContext = nullptr;
    QThread *m_mainThread = nullptr;
    QAtomicInteger<qint64> m_nextObjectId = 0;
    QAtomicInt m_generation = 0; // bumped by every deleteAndRecreate()
    QMutex m_contextsMutex;
    QHash<QThread *, ThreadContext> m_threadContexts;
    std::unique_ptr<PNPStoreIntegrityCheck> m_integrityCheck;
};
