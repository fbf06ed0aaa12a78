#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class PNPClock;
class PNPinloom;
class PNPPersistentStore;
class PNPUserDefaults;

// Where a launch keeps its files and which version it is; tests launch into a temporary folder.
struct PinloomLaunchEnvironment {
    QString dataDirectory; // holds the store file
    QString settingsFile; // empty: the application's own settings
    QString bundleVersion;
    QString keychainIdentifier;
    std::optional<int> targetSite; // for this run only, instead of the stored site
    PNPClock *liveClock = nullptr; // the offline queue's pauses and the socket's back-off; none: the system's
};

// Boots the system in the order the client depends on: service context, HTTP layer and store, the token
// from the keychain (which starts the offline creation queue), crash reporter, store version check, push
// registration, root screen, the launch payload, analytics.
class PinloomAppDelegate : public QObject {
    Q_OBJECT
public:
    explicit PinloomAppDelegate(PinloomLaunchEnvironment environment, QObject *parent = nullptr);
    ~PinloomAppDelegate() override;

    static PinloomAppDelegate *sharedDelegate();

    // Shows the root screen for the current sign-in state; set by the view layer before launching.
    void setRootScreenPresenter(std::function<void(PNPinloom *)> presenter)
    {
        m_presentRootScreen = std::move(presenter);
    }

    // `launchOptions` may hold the push payload the application was opened with under "remoteNotification".
    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions);

    PNPinloom *pinloom() const { return m_pinloom.get(); }
    PNPUserDefaults *userDefaults() const { return m_defaults.get(); }
    PNPPersistentStore *store() const { return m_store.get(); }
    QString storePath() const;

    // The application badge: the signed-in member's unread notifications, or 0.
    void setNotificationsBadge();

private:
    void checkDatabaseVersion();

    PinloomLaunchEnvironment m_environment;
    std::unique_ptr<PNPUserDefaults> m_defaults;
    std::unique_ptr<PNPPersistentStore> m_store;
    std::unique_ptr<PNPinloom> m_pinloom;
    std::function<void(PNPinloom *)> m_presentRootScreen;
};
