#pragma once

#include "PNPDeviceProfile.h"
#include "PNPManualNetworkStatus.h"
#include "PNPManualScreenClock.h"
#include "PNPRecordingURLLoader.h"
#include "PinloomAppDelegate.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class PNPAlertQueue;
class PNPClock;
class PNPStandardScreenContext;
class PNPWindowPresenter;
class PNPinloom;

// What a screen test runs in: the application launched into a temporary folder (its own settings, store
// and keychain item) for the custom site at `siteUrl`, and the screen facilities of the chosen layout with
// a manual clock, settable reachability and direct requests that the test answers (unless the real ones
// are asked for). Screens made while it exists use it.
class ScreenTestEnvironment {
public:
    struct Options {
        PNPDeviceProfile::Idiom idiom = PNPDeviceProfile::Idiom::Phone;
        // Nothing listens on port 9 of the loopback: requests to the site fail at once.
        QString siteUrl = QStringLiteral("http://127.0.0.1:9");
        bool realNetworkStatus = false;
        bool realURLLoader = false;
        // The clock of the offline queue's pauses and the socket's back-off; none: the system's.
        PNPClock *liveClock = nullptr;
    };

    ScreenTestEnvironment();
    explicit ScreenTestEnvironment(const Options &options);
    ~ScreenTestEnvironment();

    PinloomAppDelegate *delegate() const { return m_delegate.get(); }
    // Stops the application and launches it again on the same folder (store, settings, keychain item), as
    // after a restart of the process; objects of the old store are gone.
    void relaunch();
    PNPinloom *pinloom() const;
    PNPStandardScreenContext *screens() const { return m_screens.get(); }
    PNPWindowPresenter *presenter() const;
    PNPAlertQueue *alerts() const;
    PNPManualScreenClock &clock() { return m_clock; }
    PNPManualNetworkStatus &network() { return *m_network; }
    PNPRecordingURLLoader &loader() { return m_loader; }
    QString keychainIdentifier() const { return m_keychainIdentifier; }
    QString settingsFile() const;

    // Whether the keychain is the Secret Service; without one a test skips, or fails when the test run
    // promised one (PINLOOM_REQUIRE_KEYRING).
    bool secureStoreAvailable() const;

private:
    QTemporaryDir m_directory;
    QString m_keychainIdentifier;
    PinloomLaunchEnvironment m_launch;
    std::unique_ptr<PinloomAppDelegate> m_delegate;
    std::unique_ptr<PNPStandardScreenContext> m_screens;
    PNPManualScreenClock m_clock;
    std::unique_ptr<PNPManualNetworkStatus> m_network;
    PNPRecordingURLLoader m_loader;
};

// Skips (or fails, when the run promised a Secret Service) a test that needs the real keychain.
#define REQUIRE_SECURE_STORE(environment)                                                                    \
    do {                                                                                                     \
        if (!(environment).secureStoreAvailable()) {                                                         \
            if (qEnvironmentVariableIsSet("PINLOOM_REQUIRE_KEYRING"))                                        \
                QFAIL("The Secret Service started for the tests did not answer");                            \
            QSKIP("No Secret Service here; scripts/with-keyring starts one");                                \
        }                                                                                                    \
    } while (false)
