/*
 * Builds and tears down the environment a screen test runs in. The constructor points the site
 * table at the test's site and fills a launch description with the temporary folder, its settings
 * file and a fresh keychain identifier. It then creates the app delegate and the screen context,
 * replaces the context's clock, reachability, requests and cookies with the test's own unless the
 * real ones were asked for, makes the context current and finishes the launch. The destructor and
 * relaunch keep an order: screens go before the keychain item is reset and the delegate goes last,
 * while relaunch rebuilds only the delegate.
 */
#include "ScreenTestEnvironment.h"

#include "PNPAlertQueue.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPScreenContext.h"
#include "PNPSiteTable.h"
#include "PNPStandardScreenContext.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomAppDelegate.h"

#include <QUuid>

ScreenTestEnvironment::ScreenTestEnvironment()
    : ScreenTestEnvironment(Options {})
{
}

// A new UUID suffix gives each environment its own keychain item, so tests do not see each other's
// stored credentials.
ScreenTestEnvironment::ScreenTestEnvironment(const Options &options)
    : m_keychainIdentifier(QStringLiteral("com.pinora.pinloom.screens-test.")
        + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    PNPSiteTable::setCustomSiteUrlOverride(options.siteUrl);
    m_launch.dataDirectory = m_directory.path();
    m_launch.settingsFile = settingsFile();
    m_launch.bundleVersion = QStringLiteral("1.0");
    m_launch.keychainIdentifier = m_keychainIdentifier;
    m_launch.targetSite = PNPSiteTable::custom;
    m_launch.liveClock = options.liveClock;
    m_delegate = std::make_unique<PinloomAppDelegate>(m_launch);

    m_screens = std::make_unique<PNPStandardScreenContext>(options.idiom);
    m_network = std::make_unique<PNPManualNetworkStatus>();
    PNPScreenContext &context = m_screens->context();
    context.clock = &m_clock;
    if (!options.realNetworkStatus)
        context.network = m_network.get();
    if (!options.realURLLoader) {
        context.urlLoader = &m_loader;
        context.cookies = &m_loader;
    }
    context.userDefaults = m_delegate->userDefaults();
    m_screens->makeCurrent();
    m_delegate->didFinishLaunchingWithOptions({});
}

ScreenTestEnvironment::~ScreenTestEnvironment()
{
    m_screens.reset();
    PNPKeychainItemWrapper(m_keychainIdentifier).resetKeychainItem();
    m_delegate.reset();
}

void ScreenTestEnvironment::relaunch()
{
    m_delegate.reset();
    m_delegate = std::make_unique<PinloomAppDelegate>(m_launch);
    // Without this the context would keep the user defaults of the delegate just destroyed.
    m_screens->context().userDefaults = m_delegate->userDefaults();
    m_delegate->didFinishLaunchingWithOptions({});
}

PNPinloom *ScreenTestEnvironment::pinloom() const
{
    return m_delegate->pinloom();
}

PNPWindowPresenter *ScreenTestEnvironment::presenter() const
{
    return m_screens->windowPresenter();
}

PNPAlertQueue *ScreenTestEnvironment::alerts() const
{
    return m_screens->alertQueue();
}

QString ScreenTestEnvironment::settingsFile() const
{
    return m_directory.filePath(QStringLiteral("settings.ini"));
}

bool ScreenTestEnvironment::secureStoreAvailable() const
{
    return PNPKeychainItemWrapper(m_keychainIdentifier + QStringLiteral(".probe")).isSecureStoreAvailable();
}
