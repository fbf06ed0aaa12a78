#pragma once

#include <QString>

#include <memory>

class PNPClock;
class PNPManagedObjectContext;
class PNPPersistentStore;
class PNPSyncManager;
class PNPUserDefaults;
class PNPinloom;

// The client as the application starts it (service context for the custom site, HTTP layer, store file,
// sync manager), in a data folder that outlives it, so that a second start finds the store the first one
// left. The sync manager runs on the given clock. Signing in sets a token as the authorization (the
// keychain is not involved).
class LiveAppEnvironment {
public:
    LiveAppEnvironment(const QString &dataDirectory, const QString &siteUrl, PNPClock *clock);
    ~LiveAppEnvironment();

    PNPinloom *pinloom() const { return m_pinloom.get(); }
    PNPSyncManager *syncManager() const;
    PNPManagedObjectContext *context() const;
    void signIn(const QString &token);

private:
    std::unique_ptr<PNPUserDefaults> m_defaults;
    std::unique_ptr<PNPPersistentStore> m_store;
    std::unique_ptr<PNPinloom> m_pinloom;
};
