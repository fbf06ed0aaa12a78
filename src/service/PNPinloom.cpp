/*
 * Sets up the service context and manages the session. The chosen site yields the API key and
 * addresses, and the HTTP client, mapping queue, keychain, sync manager and update socket are made
 * on first use. An authorization read from the keychain goes through setAuthorization() into the
 * client's Authorization header and starts the sync manager on the store. The shared context and
 * the two factories live in the anonymous namespace. Log-out and store deletion cancel every
 * request before anything else, so no answer is mapped into a store being replaced.
 */
#include "PNPinloom.h"

#include "PNPHttpClient.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPMember.h"
#include "PNPPersistentStore.h"
#include "PNPPushRegistration.h"
#include "PNPUserDefaults.h"

#include "PNPMappingQueue.h"
#include "PNPRequest.h"
#include "PNPServiceLogging.h"

Q_LOGGING_CATEGORY(lcService, "pinloom.service")

namespace {
// Not owned; the destructor clears it only when it points at the context being destroyed.
PNPinloom *shared = nullptr;
// Both factories are process-wide and consulted only until their product exists, because
// syncManager() and webSocket() cache the result.
std::function<std::unique_ptr<PNPSyncManaging>(PNPinloom *)> syncManagerFactory;
std::function<PNPWebSocket *(PNPinloom *)> webSocketFactory;

// Stands in until the offline queue registers its sync manager.
class PNPNoSyncManager : public PNPSyncManaging {
public:
    void beginSyncingContext(PNPManagedObjectContext *) override { }
};
} // namespace

PNPinloom::PNPinloom(
    int targetSite, PNPUserDefaults *defaults, const QString &keychainIdentifier, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_keychainIdentifier(keychainIdentifier)
{
    setTargetSite(targetSite);
    PNPPushRegistration *push = PNPPushRegistration::instance();
    connect(push, &PNPPushRegistration::didRegisterWithDeviceToken, this,
        &PNPinloom::applicationDidRegisterForRemoteNotificationsWithDeviceToken);
    connect(push, &PNPPushRegistration::didFailToRegister, this,
        &PNPinloom::applicationDidFailToRegisterForRemoteNotificationsWithError);
    connect(push, &PNPPushRegistration::didReceiveRemoteNotification, this,
        &PNPinloom::applicationDidReceiveRemoteNotification);
}

PNPinloom::~PNPinloom()
{
    if (shared == this)
        shared = nullptr;
    // Nothing may report to the context while it goes away; answers being mapped are dropped.
    if (m_httpClient)
        m_httpClient->cancelAllRequests();
    // The mapping queue has no Qt parent and is owned here; it is deleted only after the requests
    // were cancelled.
    delete m_mappingQueue;
    m_mappingQueue = nullptr;
}

PNPinloom *PNPinloom::sharedPinloom()
{
    return shared;
}

void PNPinloom::setSharedPinloom(PNPinloom *pinloom)
{
    shared = pinloom;
}

void PNPinloom::setSyncManagerFactory(std::function<std::unique_ptr<PNPSyncManaging>(PNPinloom *)> factory)
{
    syncManagerFactory = std::move(factory);
}

void PNPinloom::setWebSocketFactory(std::function<PNPWebSocket *(PNPinloom *)> factory)
{
    webSocketFactory = std::move(factory);
}

void PNPinloom::initialize()
{
    // authorizationFromKeychain() always returns a value, so setAuthorization() never takes its
    // empty branch here; whether the result counts as signed in depends on its token.
    setAuthorization(authorizationFromKeychain());
}

void PNPinloom::setTargetSite(int targetSite)
{
    m_targetSite = targetSite;
    PNPSite site;
    if (PNPSiteTable::site(targetSite, *m_defaults, &site)) {
        m_APIKey = site.apiKey;
        m_APIBaseUrl = QStringLiteral("%1/%2").arg(site.apiHost).arg(PNPSiteTable::apiVersion);
        m_siteBaseUrl = site.siteBaseUrl;
        m_avatarUrl = site.avatarUrl;
    }
    // Rebases an existing client, but the Authorization header's realm keeps naming the old base
    // until setClientAuthHeader() runs.
    if (m_httpClient)
        m_httpClient->setBaseUrl(QUrl(m_APIBaseUrl));
}

QString PNPinloom::siteBaseUrl() const
{
    PNPSite site;
    // Looks the site up again only to answer null for a number outside the table, where
    // m_siteBaseUrl still holds an earlier site's address.
    return PNPSiteTable::site(m_targetSite, *m_defaults, &site) ? m_siteBaseUrl : QString();
}

QString PNPinloom::urlForMemberAvatar(const PNPMember *member) const
{
    return QStringLiteral("%1/%2/170.png").arg(m_avatarUrl, member->avatarHash());
}

void PNPinloom::configureHttpClient()
{
    if (m_httpClient)
        return;
    m_httpClient = new PNPHttpClient(QUrl(m_APIBaseUrl), this);
    connect(m_httpClient, &PNPHttpClient::allRequestsCancelled, this, [this] {
        // Cancelled requests report nothing: drop what was registered for them and release their socket
        // holds, or live updates would wait for them for ever.
        m_requestsByRequestor.clear();
        m_requestorKeysByObjectKey.clear();
        m_requestsByObjectKey.clear();
        // Disconnecting the requestors' destroyed() watches keeps a later destruction from
        // touching bookkeeping that was just dropped.
        for (const QMetaObject::Connection &watch : std::as_const(m_requestorWatches))
            disconnect(watch);
        m_requestorWatches.clear();
        releaseAllSocketBlocks();
    });
}

PNPHttpClient *PNPinloom::client()
{
    configureHttpClient();
    return m_httpClient;
}

PNPMappingQueue *PNPinloom::mappingQueue()
{
    if (!m_mappingQueue)
        m_mappingQueue = new PNPMappingQueue;
    return m_mappingQueue;
}

void PNPinloom::setClientAuthHeader()
{
    // Nothing happens before configureHttpClient(), which does not call this itself. Without an
    // authorization the header is still sent, with an empty oauth_token.
    if (!m_httpClient)
        return;
    const QString token = m_authorization ? m_authorization->token : QString();
    m_httpClient->setDefaultHeader(QStringLiteral("Authorization"),
        QStringLiteral("OAuth realm=\"%1\",oauth_consumer_key=\"%2\",oauth_token=\"%3\"")
            .arg(m_httpClient->baseUrl().toString(), m_APIKey, token));
}

PNPKeychainItemWrapper *PNPinloom::keychain()
{
    if (!m_keychain)
        m_keychain = std::make_unique<PNPKeychainItemWrapper>(m_keychainIdentifier);
    return m_keychain.get();
}

PNPAuthorization PNPinloom::authorizationFromKeychain()
{
    PNPAuthorization authorization = PNPAuthorization::authorizationFromToken(keychain()->secret());
    authorization.memberIdentifier = keychain()->account();
    return authorization;
}

void PNPinloom::saveAuthorizationToKeychain()
{
    // Only a non-empty token is stored, but push registration and device registration run in any
    // case; registerForPush() sends nothing until both a device token and a token are known.
    if (m_authorization && !m_authorization->token.isEmpty()) {
        keychain()->setAccount(m_authorization->memberIdentifier);
        keychain()->setSecret(m_authorization->token);
    }
    PNPPushRegistration::instance()->registerForRemoteNotifications(
        PNPPushRegistration::Badge | PNPPushRegistration::Sound | PNPPushRegistration::Alert);
    registerForPush();
}

void PNPinloom::setAuthorization(const std::optional<PNPAuthorization> &authorization)
{
    m_authorization = authorization;
    // An empty optional only clears the stored authorization; the sync manager and the client's
    // header are left as they were.
    if (!authorization)
        return;
    if (PNPPersistentStore *store = PNPPersistentStore::defaultStore())
        syncManager()->beginSyncingContext(store->contextForCurrentThread());
    setClientAuthHeader();
}

void PNPinloom::setAuthorizationMemberIdentifier(const QString &memberIdentifier)
{
    if (m_authorization)
        m_authorization->memberIdentifier = memberIdentifier;
}

bool PNPinloom::isAuthorized() const
{
    return m_authorization && !m_authorization->token.isEmpty();
}

PNPMember *PNPinloom::authorizedMember()
{
    if (!isAuthorized())
        return nullptr;
    // A cached pointer into the store, which deleteLocalDatabase() clears because the store is
    // made again.
    if (m_authorizedMember)
        return m_authorizedMember;
    PNPMember *member
        = PNPMember::findFirstByAttribute(QStringLiteral("identifier"), m_authorization->memberIdentifier);
    if (!member) {
        member = PNPMember::insertNew();
        member->setIdentifier(m_authorization->memberIdentifier);
        member->save();
    }
    m_authorizedMember = member;
    return member;
}

void PNPinloom::setAuthorizedMember(PNPMember *member)
{
    m_authorizedMember = member;
}

PNPSyncManaging *PNPinloom::syncManager()
{
    if (!m_syncManager)
        m_syncManager = syncManagerFactory ? syncManagerFactory(this) : std::make_unique<PNPNoSyncManager>();
    return m_syncManager.get();
}

PNPWebSocket *PNPinloom::webSocket()
{
    if (!m_webSocket && webSocketFactory)
        m_webSocket = webSocketFactory(this);
    return m_webSocket;
}

void PNPinloom::deleteLocalDatabase()
{
    // Requests are cancelled first so that no answer is mapped into the store being deleted.
    cancelAllRequests();
    if (m_httpClient)
        m_httpClient->invalidateResponseCache();
    PNPPushRegistration::instance()->setApplicationBadgeNumber(0);
    m_authorizedMember = nullptr;
    if (PNPPersistentStore *store = PNPPersistentStore::defaultStore()) {
        QString error;
        if (!store->deleteAndRecreate(&error))
            qCWarning(lcService, "Couldn't recreate the local store: %s", qUtf8Printable(error));
        // Syncing restarts on the new store's main context only for a signed-in member.
        if (isAuthorized())
            syncManager()->beginSyncingContext(store->mainContext());
    }
    emit localDatabaseDeleted();
}

void PNPinloom::logoutWithCompletion(const std::function<void()> &completion)
{
    cancelAllRequests();
    // The device is unregistered with the token being given up; the request is sent once the store was
    // reset, which cancels every request again.
    PNPRequest *unregisterDevice
        = m_deviceToken.isEmpty() ? nullptr : deviceRequest(PNPRequestMethod::Delete);
    // The token is revoked on the service too, so that a copy of it left anywhere stops working.
    PNPRequest *revokeToken
        = isAuthorized() ? requestWithResourcePath(PNPRequestMethod::Delete, urlForCurrentToken()) : nullptr;
    // Both requests were built above while the authorization was intact; from here on, the
    // authorization and its keychain copy are discarded.
    PNPPushRegistration::instance()->unregisterForRemoteNotifications();
    if (m_authorization)
        m_authorization->deauthorize();
    setClientAuthHeader(); // the header no longer carries the old token
    keychain()->resetKeychainItem();
    deleteLocalDatabase();
    // Nothing waits for these answers: the completion below runs at once, before either request is
    // answered, and their outcome is only logged.
    if (unregisterDevice)
        sendUnregistered(unregisterDevice);
    if (revokeToken)
        sendUnregistered(revokeToken);
    if (completion)
        completion();
}
