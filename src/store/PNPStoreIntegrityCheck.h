#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

struct sqlite3;
class QThread;

// Reads the whole store file with SQLite's quick check on a thread of its own, at idle priority, so that
// opening the store never waits for a read of every page and the first screens don't compete with it.
// A file found damaged gets a marker beside it, and the next open replaces it (it only holds cached
// data); `finished` tells whether the file was sound. Destroying the check interrupts it and waits for
// its thread; an interrupted check marks nothing.
class PNPStoreIntegrityCheck : public QObject {
    Q_OBJECT
public:
    explicit PNPStoreIntegrityCheck(const QString &storePath, QObject *parent = nullptr);
    ~PNPStoreIntegrityCheck() override;

    void start();

    static QString damageMarkerPath(const QString &storePath)
    {
        return storePath + QStringLiteral("-damaged");
    }

signals:
    void finished(bool sound);

private:
    void run();

    const QString m_storePath;
    std::unique_ptr<QThread> m_thread;
    std::mutex m_mutex; // guards the two below
    sqlite3 *m_db = nullptr;
    bool m_stopping = false;
};
