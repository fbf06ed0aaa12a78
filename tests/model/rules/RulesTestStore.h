#pragma once

#include "PNPAttributedString.h"
#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <memory>

// A fresh store file in a temporary folder, set as the default store for the entity helpers.
class RulesTestStore {
public:
    RulesTestStore()
    {
        PNPAttributedString::registerValueTransformer();
        open();
    }
    ~RulesTestStore() { PNPPersistentStore::setDefaultStore(nullptr); }

    // Closes the file and opens it again, so that every value is read back from disk.
    void reopen()
    {
        PNPPersistentStore::setDefaultStore(nullptr);
        m_store.reset();
        open();
    }

    PNPManagedObjectContext *context() const { return m_store->mainContext(); }
    QString path() const { return m_dir.filePath(PNPModelRegistry::storeFileName()); }

    template <class T> T *make(const QString &identifier = {})
    {
        T *object = T::insertNew(context());
        if (!identifier.isNull())
            object->setValueForKey(identifier, QStringLiteral("identifier"));
        return object;
    }

private:
    // Making the tables of a new store file is slow (each is synced to disk), so every store starts as a
    // copy of one empty store made once per test run.
    static QString emptyStoreFile()
    {
        static QTemporaryDir dir;
        static const QString file = [] {
            const QString path = dir.filePath(PNPModelRegistry::storeFileName());
            PNPPersistentStore store(PNPModelRegistry::model(), path);
            if (!store.open())
                qFatal("Could not make an empty store");
            return path;
        }();
        return file;
    }

    void open()
    {
        if (!QFile::exists(path()))
            QFile::copy(emptyStoreFile(), path());
        m_store = std::make_unique<PNPPersistentStore>(PNPModelRegistry::model(), path());
        QString error;
        if (!m_store->open(&error))
            qFatal("Could not open the store: %s", qPrintable(error));
        PNPPersistentStore::setDefaultStore(m_store.get());
    }

    QTemporaryDir m_dir;
    std::unique_ptr<PNPPersistentStore> m_store;
};

// Dates, due texts and relative times in one known locale and time zone.
inline void useFixedLocaleAndTimeZone()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qputenv("TZ", "UTC");
    tzset();
}

// Collects what is reported to the crash reporter while it lives.
class CrashReports {
public:
    CrashReports()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&CrashReports::handle);
    }
    ~CrashReports()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList messages() const { return m_messages; }
    bool contains(const QString &text) const
    {
        return std::any_of(
            m_messages.begin(), m_messages.end(), [&](const QString &m) { return m.contains(text); });
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_current && context.category && qstrcmp(context.category, "pinloom.crash") == 0)
            s_current->m_messages.append(message);
        else if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }
    static inline CrashReports *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};
