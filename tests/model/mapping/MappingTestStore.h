/*
 * Gives a test a real persistent store on a SQLite file inside its own temporary folder, made the
 * default store from construction on; the destructor clears the default only while it still points
 * at this store.
 */
#pragma once

#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A real store in a temporary folder, the default store while it lives.
class MappingTestStore {
public:
    MappingTestStore()
    {
        m_store = std::make_unique<PNPPersistentStore>(
            PNPModelRegistry::model(), m_dir.filePath(QStringLiteral("store.sqlite")));
        QString error;
        m_open = m_store->open(&error);
        // A failed open only warns, so a test must check isOpen() itself before using the store.
        if (!m_open)
            qWarning("Couldn't open the test store: %s", qPrintable(error));
        PNPPersistentStore::setDefaultStore(m_store.get());
    }
    ~MappingTestStore()
    {
        if (PNPPersistentStore::defaultStore() == m_store.get())
            PNPPersistentStore::setDefaultStore(nullptr);
    }
    bool isOpen() const { return m_open; }
    PNPPersistentStore *store() const { return m_store.get(); }
    PNPManagedObjectContext *context() const { return m_store->mainContext(); }

private:
    // Declared before m_store, so the folder exists when the constructor builds the file path, and
    // the store is destroyed before the folder and its files are removed.
    QTemporaryDir m_dir;
    std::unique_ptr<PNPPersistentStore> m_store;
    bool m_open = false;
};
