#include "PNPStoreIntegrityCheck.h"

#include "PNPStoreLogging.h"

#include <QFile>
#include <QThread>

#include <sqlite3.h>

PNPStoreIntegrityCheck::PNPStoreIntegrityCheck(const QString &storePath, QObject *parent)
    : QObject(parent)
    , m_storePath(storePath)
{
}

PNPStoreIntegrityCheck::~PNPStoreIntegrityCheck()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // An interrupted step ends with SQLITE_INTERRUPT, which counts neither as sound nor as
        // damaged.
        if (m_db)
            sqlite3_interrupt(m_db);
    }
    if (m_thread)
        m_thread->wait();
}

void PNPStoreIntegrityCheck::start()
{
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->start(QThread::IdlePriority);
}

void PNPStoreIntegrityCheck::run()
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(m_storePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return; // the store's own connection reports an unreadable file
    }
    {
        std::lock_guard lock(m_mutex);
        // The destructor ran before the connection was published, so the check stops without
        // starting.
        if (m_stopping) {
            sqlite3_close(db);
            return;
        }
        m_db = db;
    }
    // Waits up to 10000 ms while another connection holds a lock.
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt *statement = nullptr;
    int status = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    QString verdict;
    if (status == SQLITE_OK && (status = sqlite3_step(statement)) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    {
        std::lock_guard lock(m_mutex);
        m_db = nullptr;
    }
    sqlite3_close(db);

    // Only a finished check, or SQLite finding the file damaged on the way, is a verdict.
    const bool sound = verdict == QLatin1String("ok");
    // A returned row other than "ok" lists problems, and SQLITE_CORRUPT or SQLITE_NOTADB means the
    // file itself is damaged; busy and other errors give no verdict.
    const bool damaged
        = (status == SQLITE_ROW && !sound) || status == SQLITE_CORRUPT || status == SQLITE_NOTADB;
    if (damaged) {
        qCWarning(lcStore, "The store file failed its integrity check; it is replaced at the next start");
        QFile marker(damageMarkerPath(m_storePath));
        if (!marker.open(QIODevice::WriteOnly))
            qCWarning(
                lcStore, "Couldn't mark the damaged store file: %s", qUtf8Printable(marker.errorString()));
    }
    if (sound || damaged)
        emit finished(sound);
}
