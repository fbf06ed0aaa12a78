#pragma once

#include "PNPAuthorization.h"
#include "PNPSiteTable.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class PNPHttpClient;
class PNPKeychainItemWrapper;
class PNPManagedObjectContext;
class PNPMember;
class PNPUserDefaults;

// What the offline creation queue offers the service context: it starts watching a store context.
class PNPSyncManaging {
public:
    virtual ~PNPSyncManaging() = default;
    virtual void beginSyncingContext(PNPManagedObjectContext *context) = 0;
};

// The service context: which site the client talks to, with which key and token, for which member; the
// HTTP layer, the request bookkeeping and every operation on the service. One per process.
class PNPinloom : public QObject {
    Q_OBJECT
public:
    // `defaults` outlives the context. The keychain item is named by `keychainIdentifier`.
    PNPinloom(int targetSite, PNPUserDefaults *defaults, const QString &keychainIdentifier, QObject *parent = nullptr);
    ~PNPinloom() override;

    // The one context of the process (the application delegate's).
    static PNPinloom *sharedPinloom();
    static void setSharedPinloom(PNPinloom *pinloom);

    // The sync manager is made on first use by the factory that the offline queue registers.
    static void setSyncManagerFactory(std::function<std::unique_ptr<PNPSyncManaging>(PNPinloom *)> factory);

    // Reads the token from the keychain and makes it the authorization.
    void initialize();

    int targetSite() const { return m_targetSite; }
    void setTargetSite(int targetSite);
    QString APIKey() const { return m_APIKey; }
    QString APIBaseUrl() const { return m_APIBaseUrl; }
    // None (a null string) for a site number outside the table.
    QString siteBaseUrl() const;
    QString avatarUrl() const { return m_avatarUrl; }
    QString urlForMemberAvatar(const PNPMember *member) const;

    // Makes the HTTP layer for the current API base URL (once, at launch).
    void configureHttpClient();
    PNPHttpClient *httpClient() const { return m_httpClient; }
    void setClientAuthHeader();

    PNPKeychainItemWrapper *keychain();
    PNPAuthorization authorizationFromKeychain();
    void saveAuthorizationToKeychain();

    const std::optional<PNPAuthorization> &authorization() const { return m_authorization; }
    void setAuthorization(const std::optional<PNPAuthorization> &authorization);
    // Changes the member of the current authorization (after the signed-in member was loaded).
    void setAuthorizationMemberIdentifier(const QString &memberIdentifier);
    bool isAuthorized() const;
    PNPMember *authorizedMember();
    void setAuthorizedMember(PNPMember *member);

    QString deviceToken() const { return m_deviceToken; }
    void setDeviceToken(const QString &deviceToken) { m_deviceToken = deviceToken; }
    // Sends the device registration when both a device token and a token are known.
    void registerForPush();

    QVariantMap initialNotification() const { return m_initialNotification; }
    void setInitialNotification(const QVariantMap &payload) { m_initialNotification = payload; }

    PNPSyncManaging *syncManager();

    void deleteLocalDatabase();
    void logoutWithCompletion(const std::function<void()> &completion);

signals:
    // The store was emptied and made again; objects taken from it before must not be used.
    void localDatabaseDeleted();

private:
    void sendDeviceRequest(const QByteArray &verb, const QByteArray &body);

    int m_targetSite = 0;
    PNPUserDefaults *m_defaults;
    QString m_keychainIdentifier;
    QString m_APIKey;
    QString m_APIBaseUrl;
    QString m_siteBaseUrl;
    QString m_avatarUrl;
    PNPHttpClient *m_httpClient = nullptr;
    std::unique_ptr<PNPKeychainItemWrapper> m_keychain;
    std::optional<PNPAuthorization> m_authorization;
    PNPMember *m_authorizedMember = nullptr;
    QString m_deviceToken;
    QVariantMap m_initialNotification;
    std::unique_ptr<PNPSyncManaging> m_syncManager;
};
