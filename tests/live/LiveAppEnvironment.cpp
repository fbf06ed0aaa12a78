/*
 * Starts the client the way the application does, inside a chosen data folder, and stops it in an
 * order that keeps the store valid. The constructor installs a sync manager factory bound to the
 * test clock, writes the site address into settings, builds the service context and its HTTP
 * layer, then opens the store and makes it the default. The destructor removes the service context
 * first and clears the default store before freeing it.
 */
#include "LiveAppEnvironment.h"

#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"
#include "PNPSiteTable.h"
#include "PNPSyncManager.h"
#include "PNPUserDefaults.h"
#include "PNPinloom.h"

#include <QDir>

LiveAppEnvironment::LiveAppEnvironment(const QString &dataDirectory, const QString &siteUrl, PNPClock *clock)
    : m_defaults(
        std::make_unique<PNPUserDefaults>(QDir(dataDirectory).filePath(QStringLiteral("settings.ini"))))
{
    // This is installed before the service context is built, so a sync manager made for it runs on
    // the given clock; that clock must outlive every such manager.
    PNPinloom::setSyncManagerFactory([clock](PNPinloom *pinloom) -> std::unique_ptr<PNPSyncManaging> {
        return std::make_unique<PNPSyncManager>(pinloom, clock);
    });
    // The address has to be in the settings before the service context is built, because it is
    // given these settings and the custom site.
    m_defaults->setValue(PNPUserDefaults::customSiteUrlKey, siteUrl);
    // The launch order: service context, HTTP layer, store.
    m_pinloom = std::make_unique<PNPinloom>(
        PNPSiteTable::custom, m_defaults.get(), QStringLiteral("com.pinora.pinloom.live-test"));
    PNPinloom::setSharedPinloom(m_pinloom.get());
    m_pinloom->configureHttpClient();
    m_store = std::make_unique<PNPPersistentStore>(
        PNPModelRegistry::model(), QDir(dataDirectory).filePath(PNPModelRegistry::storeFileName()));
    m_store->open();
    PNPPersistentStore::setDefaultStore(m_store.get());
}

LiveAppEnvironment::~LiveAppEnvironment()
{
    m_pinloom.reset(); // cancels its requests before the store goes
    // The global default is cleared before the store is freed, so it never points at a deleted
    // store.
    PNPPersistentStore::setDefaultStore(nullptr);
    m_store.reset();
}

PNPSyncManager *LiveAppEnvironment::syncManager() const
{
    // The cast holds because the factory installed in the constructor only makes PNPSyncManager
    // objects.
    return static_cast<PNPSyncManager *>(m_pinloom->syncManager());
}

PNPManagedObjectContext *LiveAppEnvironment::context() const
{
    return m_store->mainContext();
}

void LiveAppEnvironment::signIn(const QString &token)
{
    m_pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(token));
}
