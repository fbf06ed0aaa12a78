/*
 * Opens the store file and manages the contexts that read and write it. open() takes the calling
 * thread as the main thread, drops files marked damaged, and tries openFile() a second time on an
 * empty file if the first attempt fails. On success it starts a background integrity check.
 * openFile() brings the schema up to the model's fingerprint and seeds the object id counter. It
 * then makes the main context. contextForCurrentThread() gives other threads their own contexts
 * from a mutex-guarded hash, and broadcast() hands each save to every other context of the current
 * generation. deleteAndRecreate() bumps that generation, so older contexts are ignored and
 * replaced.
 */
#include "PNPPersistentStore.h"

#include "PNPManagedObjectContext.h"
#include "PNPSqliteConnection.h"
#include "PNPStoreIntegrityCheck.h"
#include "PNPStoreLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {
// Set only through setDefaultStore(); the destructor clears it when it points at the store being
// destroyed.
PNPPersistentStore *theDefaultStore = nullptr;
const QString fingerprintKey = QStringLiteral("modelFingerprint");
} // namespace

PNPPersistentStore::PNPPersistentStore(const PNPModel &model, const QString &path, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_schema(model)
    , m_path(path)
{
}

PNPPersistentStore::~PNPPersistentStore()
{
    m_integrityCheck.reset();
    if (theDefaultStore == this)
        theDefaultStore = nullptr;
    delete m_mainContext;
    // The thread-finished handlers hold a QPointer to this store, so after destruction they return
    // without touching these deleted contexts.
    for (const ThreadContext &tc : std::as_const(m_threadContexts))
        delete tc.context;
}

PNPPersistentStore *PNPPersistentStore::defaultStore()
{
    return theDefaultStore;
}

void PNPPersistentStore::setDefaultStore(PNPPersistentStore *store)
{
    theDefaultStore = store;
}

bool PNPPersistentStore::open(QString *errorMessage)
{
    // Only this thread gets m_mainContext from contextForCurrentThread(); every other thread gets
    // a context of its own.
    m_mainThread = QThread::currentThread();
    // The marker is left by an integrity check of an earlier run; removeFiles() deletes it
    // together with the file.
    if (QFile::exists(PNPStoreIntegrityCheck::damageMarkerPath(m_path))) {
        qCWarning(lcStore, "Replacing the store file found damaged in an earlier run");
        removeFiles();
    }
    if (!openFile(errorMessage)) {
        // An unreadable or damaged file only held cached data: start again from an empty one.
        qCWarning(lcStore, "Replacing an unusable store file: %s",
            qUtf8Printable(errorMessage ? *errorMessage : QString()));
        removeFiles();
        // On a second failure m_mainContext stays null, so isOpen() is false and no integrity
        // check is started.
        if (!openFile(errorMessage))
            return false;
    }
    // The result arrives later through the integrityChecked signal.
    startIntegrityCheck();
    return true;
}

void PNPPersistentStore::startIntegrityCheck()
{
    // Assigning the unique_ptr destroys any earlier check.
    m_integrityCheck = std::make_unique<PNPStoreIntegrityCheck>(m_path);
    connect(m_integrityCheck.get(), &PNPStoreIntegrityCheck::finished, this,
        &PNPPersistentStore::integrityChecked);
    m_integrityCheck->start();
}

bool PNPPersistentStore::openFile(QString *errorMessage)
{
    // Makes the parent directory so that SQLite can create the file on the first run.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    auto connection = std::make_unique<PNPSqliteConnection>();
    if (!connection->open(m_path, errorMessage))
        return false;
    try {
        // The write lock is taken before the fingerprint is read, so no other connection can
        // migrate between the read and the write below.
        connection->beginImmediate();
        connection->execute(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS \"pnp_meta\" (\"key\" TEXT PRIMARY KEY, \"value\" TEXT)"));
        QString fingerprint;
        {
            PNPSqliteStatement read
                = connection->prepare(QStringLiteral("SELECT \"value\" FROM \"pnp_meta\" WHERE \"key\" = ?"));
            read.bindText(0, fingerprintKey);
            // A new file has no row yet, and fingerprint stays a null QString.
            if (read.step())
                fingerprint = read.text(0);
        }
        // The migration and the new fingerprint are in the same transaction, so a failure rolls
        // back both.
        if (fingerprint != m_schema.fingerprint()) {
            m_schema.migrate(*connection);
            PNPSqliteStatement write
                = connection->prepare(QStringLiteral("INSERT OR REPLACE INTO \"pnp_meta\" VALUES (?, ?)"));
            write.bindText(0, fingerprintKey);
            write.bindText(1, m_schema.fingerprint());
            write.execute();
        }
        connection->commit();
        // Object ids are unique across tables: new ones continue after the largest of all, read in one query.
        QStringList largestPerTable;
        // Only entities with no superEntity are queried. Example: tables holding ids up to 7 and
        // 12, plus an empty one giving NULL, yield MAX 12. The counter starts at 12, and the first
        // new id is 13.
        for (const PNPEntityDescription *entity : m_model.entities())
            if (!entity->superEntity)
                largestPerTable.append(QStringLiteral("SELECT MAX(\"id\") AS m FROM %1")
                                           .arg(PNPStoreSchema::quoted(entity->name)));
        PNPSqliteStatement largest
            = connection->prepare(QStringLiteral("SELECT MAX(m) FROM (%1)")
                                      .arg(largestPerTable.join(QStringLiteral(" UNION ALL "))));
        // An aggregate always returns one row. On an all-empty store MAX is NULL, which
        // sqlite3_column_int64 reads as 0, so the first id allocated is 1.
        m_nextObjectId.storeRelaxed(largest.step() ? largest.integer(0) : 0);
    } catch (const PNPSqliteError &error) {
        // This does nothing once commit() has run; the connection is closed when the unique_ptr
        // goes out of scope.
        connection->rollback();
        if (errorMessage)
            *errorMessage = error.message();
        return false;
    }
    // The context takes ownership of the connection, and the copied generation lets broadcast()
    // recognise it as current.
    m_mainContext = new PNPManagedObjectContext(this, std::move(connection));
    m_mainContext->m_generation = m_generation;
    return true;
}

void PNPPersistentStore::removeFiles() const
{
    // In WAL mode SQLite keeps -wal and -shm files beside the database. Leaving them would pair a
    // stale log with the new file.
    for (const QString &suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
        QFile::remove(m_path + suffix);
    QFile::remove(PNPStoreIntegrityCheck::damageMarkerPath(m_path));
}

// Opens only a connection: the schema and id counter were set up by openFile(). The caller owns
// the returned context.
PNPManagedObjectContext *PNPPersistentStore::makeContext(QString *errorMessage)
{
    auto connection = std::make_unique<PNPSqliteConnection>();
    if (!connection->open(m_path, errorMessage))
        return nullptr;
    auto *context = new PNPManagedObjectContext(this, std::move(connection));
    context->m_generation = m_generation;
    return context;
}

PNPManagedObjectContext *PNPPersistentStore::contextForCurrentThread()
{
    QThread *thread = QThread::currentThread();
    if (thread == m_mainThread)
        return m_mainContext;
    QMutexLocker lock(&m_contextsMutex);
    // operator[] inserts an empty entry for a thread seen for the first time.
    ThreadContext &tc = m_threadContexts[thread];
    // A context from before a deleteAndRecreate() has an older generation and is replaced.
    if (tc.context && tc.context->m_generation == m_generation)
        return tc.context;
    const bool firstOnThisThread = !tc.context;
    delete tc.context; // made for a store file that was deleted since
    QString error;
    tc.context = makeContext(&error);
    if (!tc.context) {
        qCWarning(lcStore, "Couldn't open a store connection: %s", qUtf8Printable(error));
        // Drops the empty entry so that no null context stays in the hash.
        m_threadContexts.remove(thread);
        return nullptr;
    }
    // Connected once per thread: the handler deletes whatever context the hash holds when the
    // thread ends, including a replaced one.
    if (firstOnThisThread) {
        QPointer<PNPPersistentStore> store(this);
        connect(
            thread, &QThread::finished, thread,
            [store, thread] {
                if (!store)
                    return;
                QMutexLocker lock(&store->m_contextsMutex);
                delete store->m_threadContexts.take(thread).context;
            },
            Qt::DirectConnection);
    }
    return tc.context;
}

void PNPPersistentStore::broadcast(
    const PNPManagedObjectContext *origin, std::shared_ptr<const PNPStoreChanges> changes)
{
    // Saves from a context of an earlier generation went to a deleted file and reach no one.
    if (origin->m_generation != m_generation)
        return; // written to a file that no longer is the store
    QList<PNPManagedObjectContext *> receivers;
    if (m_mainContext != origin)
        receivers.append(m_mainContext);
    {
        // Receivers are collected under the lock but enqueued after it is released. All of them
        // share the one immutable changes object.
        QMutexLocker lock(&m_contextsMutex);
        for (const ThreadContext &tc : std::as_const(m_threadContexts))
            if (tc.context && tc.context != origin && tc.context->m_generation == m_generation)
                receivers.append(tc.context);
    }
    for (PNPManagedObjectContext *receiver : std::as_const(receivers))
        receiver->enqueue(changes);
}

bool PNPPersistentStore::deleteAndRecreate(QString *errorMessage)
{
    emit storeWillReset();
    // Deleted later rather than now, since the caller may be running inside the main context.
    if (m_mainContext)
        m_mainContext->deleteLater();
    m_mainContext = nullptr;
    // The bump makes every thread context stale: broadcast() skips them and
    // contextForCurrentThread() replaces them on next use.
    ++m_generation;
    // The check of the old file is dropped before the file is removed. No new check is started
    // here.
    m_integrityCheck.reset();
    removeFiles();
    if (!openFile(errorMessage))
        return false;
    emit storeDidReset();
    return true;
}
