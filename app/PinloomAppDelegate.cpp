#include "PinloomAppDelegate.h"

#include "PNPAnalytics.h"
#include "PNPApplicationBadge.h"
#include "PNPBundle.h"
#include "PNPCrashReporter.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"
#include "PNPPushRegistration.h"
#include "PNPSyncManager.h"
#include "PNPUserDefaults.h"
#include "PNPWebSocket.h"
#include "PNPinloom.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSysInfo>

Q_LOGGING_CATEGORY(lcApp, "pinloom.app")

namespace {
PinloomAppDelegate *sharedDelegateInstance = nullptr;
}

PinloomAppDelegate::PinloomAppDelegate(PinloomLaunchEnvironment environment, QObject *parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_defaults(std::make_unique<PNPUserDefaults>(m_environment.settingsFile))
{
    sharedDelegateInstance = this;
    // The launch takes the sign-in from the keychain after opening the store; the secure store answers
    // over D-Bus meanwhile.
    PNPKeychainItemWrapper::readAhead(m_environment.keychainIdentifier);
    // Before any service context exists: the one the launch makes delivers what was created offline as
    // soon as it has an authorization, and makes the update socket when a board is shown.
    PNPSyncManager::registerWithServiceContext(m_environment.liveClock);
    PNPWebSocket::registerWithServiceContext(m_environment.liveClock);
}

PinloomAppDelegate::~PinloomAppDelegate()
{
    if (sharedDelegateInstance == this)
        sharedDelegateInstance = nullptr;
    m_pinloom.reset();
    if (PNPPersistentStore::defaultStore() == m_store.get())
        PNPPersistentStore::setDefaultStore(nullptr);
}

PinloomAppDelegate *PinloomAppDelegate::sharedDelegate()
{
    return sharedDelegateInstance;
}

QString PinloomAppDelegate::storePath() const
{
    return QDir(m_environment.dataDirectory).filePath(PNPModelRegistry::storeFileName());
}

bool PinloomAppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    // 1. The service context for the stored site.
    m_pinloom = std::make_unique<PNPinloom>(
        m_environment.targetSite.value_or(m_defaults->integerForKey(PNPUserDefaults::targetSiteKey)),
        m_defaults.get(), m_environment.keychainIdentifier);
    PNPinloom::setSharedPinloom(m_pinloom.get());

    // 2. The HTTP layer and the store.
    m_pinloom->configureHttpClient();
    m_store = std::make_unique<PNPPersistentStore>(PNPModelRegistry::model(), storePath());
    QString error;
    if (!m_store->open(&error))
        qCWarning(lcApp, "Couldn't open the local store: %s", qUtf8Printable(error));
    PNPPersistentStore::setDefaultStore(m_store.get());

    // 3. The token from the keychain.
    m_pinloom->initialize();

    // 4. Crash reporter.
    PNPCrashReporter::enable(PNPBundle::crashReporterIdentifier());

    // 5. A new version of the application starts from an empty store.
    checkDatabaseVersion();

    // 6. Push; the badge starts from the unread notifications the store holds.
    PNPPushRegistration::instance()->registerForRemoteNotifications(
        PNPPushRegistration::Badge | PNPPushRegistration::Sound | PNPPushRegistration::Alert);
    setNotificationsBadge();

    // 7. The root screen.
    if (m_presentRootScreen)
        m_presentRootScreen(m_pinloom.get());

    // 8. The payload the application was opened with.
    m_pinloom->setInitialNotification(launchOptions.value(QStringLiteral("remoteNotification")).toMap());

    // 9. Analytics.
    PNPAnalytics::setDispatchInterval(10);
    PNPAnalytics::startTracker(PNPBundle::trackingIdentifier());
    PNPAnalytics::sendEvent(
        QStringLiteral("iOS App Version"), m_environment.bundleVersion, m_environment.bundleVersion);
    PNPAnalytics::sendEvent(
        QStringLiteral("iOS System Version"), QSysInfo::productVersion(), QSysInfo::productVersion());
    return true;
}

void PinloomAppDelegate::checkDatabaseVersion()
{
    const QString bundleVersion = m_environment.bundleVersion;
    const QString storedVersion = m_defaults->stringForKey(PNPUserDefaults::databaseVersionKey);
    if (bundleVersion.isEmpty()
        || (m_defaults->hasKey(PNPUserDefaults::databaseVersionKey) && storedVersion == bundleVersion))
        return;
    qCInfo(lcApp, "Deleting datbase version %s and creating database version %s",
        qUtf8Printable(storedVersion), qUtf8Printable(bundleVersion));
    m_pinloom->deleteLocalDatabase();
    m_defaults->setValue(PNPUserDefaults::databaseVersionKey, bundleVersion);
    m_defaults->synchronize();
}

void PinloomAppDelegate::setNotificationsBadge()
{
    PNPApplicationBadge::setNotificationsBadge(m_pinloom.get());
}
