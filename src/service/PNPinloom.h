#pragma once

#include "PNPAuthorization.h"
#include "PNPError.h"
#include "PNPRequestDelegate.h"
#include "PNPRequestMethod.h"
#include "PNPServiceCallbacks.h"
#include "PNPSiteTable.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class PNPHttpClient;
class PNPKeychainItemWrapper;
class PNPLabel;
class PNPManagedObject;
class PNPManagedObjectContext;
class PNPMappingQueue;
class PNPObjectLoader;
class PNPObjectMapping;
class PNPRequest;
class PNPSocketBlocking;
class PNPUserDefaults;
class PNPWebSocket;
struct PNPEntityDescription;

// What the offline creation queue offers the service context: it starts watching a store context.
class PNPSyncManaging {
public:
    virtual ~PNPSyncManaging() = default;
    virtual void beginSyncingContext(PNPManagedObjectContext *context) = 0;
};

// The service context: which site the client talks to, with which key and token, for which member; the
// HTTP layer, the request bookkeeping and every operation on the service. One per process; main thread only.
//
// Operations take the requestor (the screen or object asking, a QObject), a completion and an error
// callback (required). The request is registered under the requestor until exactly one callback runs on
// the main thread, after the answer was mapped into the store and merged into the main context. Callbacks
// never run for a requestor that was destroyed: its reads are cancelled then, its writes still reach the
// service and the store but report to nobody. Operations marked "blocking" hold the update socket.
class PNPinloom : public QObject, public PNPRequestDelegate {
    Q_OBJECT
public:
    // `defaults` outlives the context. The keychain item is named by `keychainIdentifier`.
    PNPinloom(int targetSite, PNPUserDefaults *defaults, const QString &keychainIdentifier,
        QObject *parent = nullptr);
    ~PNPinloom() override;

    // The one context of the process (the application delegate's).
    static PNPinloom *sharedPinloom();
    static void setSharedPinloom(PNPinloom *pinloom);

    // The sync manager is made on first use by the factory that the offline queue registers.
    static void setSyncManagerFactory(std::function<std::unique_ptr<PNPSyncManaging>(PNPinloom *)> factory);
    // The update socket is made on first use, as a child of the context, by the factory that the socket
    // registers.
    static void setWebSocketFactory(std::function<PNPWebSocket *(PNPinloom *)> factory);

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

    QVariantMap initialNotification() const { return m_initialNotification; }
    void setInitialNotification(const QVariantMap &payload) { m_initialNotification = payload; }

    PNPSyncManaging *syncManager();
    // The board update socket; none while no socket factory is registered (a client without live updates).
    PNPWebSocket *webSocket();

    void deleteLocalDatabase();
    void logoutWithCompletion(const std::function<void()> &completion);

    // ---- Request bookkeeping (PNPinloomRequests.cpp) ----
    // Keys name objects by identity: two keys are equal exactly when they name the same object.
    static QString keyForObject(const void *object);
    void addKeyForObject(PNPRequest *request, QObject *requestor, PNPCompletionBlock completion,
        PNPPercentCompleteBlock percentComplete, PNPErrorBlock error, bool blocking);
    void addKeyForObject(PNPRequest *request, QObject *requestor, PNPCompletionBlock completion,
        PNPPercentCompleteBlock percentComplete, PNPErrorBlock error);
    void addKeyForObject(PNPRequest *request, QObject *requestor, PNPCompletionBlock completion,
        PNPErrorBlock error, bool blocking);
    void addKeyForObject(
        PNPRequest *request, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error);
    void removeKeyForObject(PNPRequest *request);
    // The handler of an outstanding request; none when it is not outstanding.
    std::optional<PNPResponseHandler> responseHandlerForObject(PNPRequest *request) const;
    int outstandingRequestCountForRequestor(const QObject *requestor) const;
    // Cancels the requestor's outstanding requests of that method number (-1: any); none of their callbacks
    // runs, and the socket holds they took are released.
    void cancelOutstandingRequestsForRequestor(const QObject *requestor, PNPRequestMethod method);
    void cancelOutstandingRequestsForRequestor(const QObject *requestor);
    // Cancels every queued and running request of the HTTP layer; no callback runs, their bookkeeping is
    // dropped and their socket holds are released.
    void cancelAllRequests();
    // Gives a request made by the operations the service context as delegate and the 30-second time-out.
    void configureRequest(PNPRequest *request);
    // The same for a request whose answer is mapped (JSON is asked for).
    void configureLoader(PNPObjectLoader *loader);
    // The outstanding requests' bookkeeping, for inspection.
    const QHash<QString, QHash<QString, PNPResponseHandler>> &requestsByRequestor() const
    {
        return m_requestsByRequestor;
    }
    const QHash<QString, QString> &requestorKeysByObjectKey() const { return m_requestorKeysByObjectKey; }
    const QHash<QString, QPointer<PNPRequest>> &requestsByObjectKey() const { return m_requestsByObjectKey; }

    // The update socket's counted hold; the socket registers itself (and unregisters with nullptr before it
    // goes away). Holds taken while none is registered are counted and handed over on registration.
    void setSocketBlocking(PNPSocketBlocking *socket);
    int socketBlockCount() const { return m_socketBlockCount; }

    // ---- Generic request paths (PNPinloomRequests.cpp) ----
    // GET of an API path; the answer mapped with the entity's mapping, objects found or made by identifier.
    void getUrl(const QString &path, const PNPEntityDescription &mappingClass, QObject *requestor,
        PNPCompletionBlock completion, PNPErrorBlock error);
    // GET of an API path; the answer's top-level object mapped onto the target (saved first when new).
    void getUrl(const QString &path, PNPManagedObject *target, QObject *requestor,
        PNPCompletionBlock completion, PNPErrorBlock error);
    // PUT of the fields changed since the last save (read now) to the object's route; the answer mapped
    // onto the object.
    void updateObject(PNPManagedObject *object, QObject *requestor, PNPCompletionBlock completion,
        PNPErrorBlock error, bool blocking = false);
    // POST of the create fields to the object's route; the answer (the service's identifier and values)
    // mapped onto the object, which is saved first so that the mapping thread finds it. Blocking. A caller
    // that may send the same create again passes the same idempotency key each time (PNPRequest).
    void createObject(PNPManagedObject *object, QObject *requestor, PNPCompletionBlock completion,
        PNPErrorBlock error, const QString &idempotencyKey = {});
    // DELETE to the object's route; the local object is neither changed nor deleted.
    void deleteObjectWithNullResponse(
        PNPManagedObject *object, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error);

    // ---- Typed completion wrappers (PNPinloomRequests.cpp) ----
    static PNPCompletionBlock completionBlockWithCardCompletionBlock(PNPCardCompletionBlock completion);
    static PNPCompletionBlock completionBlockWithListCompletionBlock(PNPListCompletionBlock completion);
    static PNPCompletionBlock completionBlockWithMemberCompletionBlock(PNPMemberCompletionBlock completion);
    static PNPCompletionBlock completionBlockWithActionCompletionBlock(PNPActionCompletionBlock completion);
    static PNPCompletionBlock completionBlockWithChecklistCompletionBlock(
        PNPChecklistCompletionBlock completion);
    static PNPCompletionBlock completionBlockWithChecklistItemCompletionBlock(
        PNPChecklistItemCompletionBlock completion);
    static PNPCompletionBlock completionBlockWithOrganizationCompletionBlock(
        PNPOrganizationCompletionBlock completion);
    // The board first reconciles the store with the board of the answer (reconcileBoard()); runs even
    // without a caller's completion.
    static PNPCompletionBlock completionBlockWithBoardCompletionBlock(PNPBoardCompletionBlock completion);
    // Archives the board's open cards and lists that it no longer contains, deletes memberships without a
    // board, and saves the main context.
    static void reconcileBoard(PNPBoard *board);

    // ---- Endpoint catalogue (PNPinloomEndpoints.cpp) ----
    // The action types asked for wherever actions are listed, and the notification types.
    static QString activityFilter();
    static QString notificationFilter();
    static constexpr int actionsEmbeddedWithCard = 10;
    static constexpr int boardActionsCountLimit = 101;
    static constexpr int memberSearchLimit = 20;

    QString urlForAuthorizedMember() const;
    QString urlForDevice() const;
    // The token the request is authorized with, for its revocation at log-out.
    QString urlForCurrentToken() const;
    QString urlForMemberWithOrgs(const PNPMember *member) const;
    QString urlForOrganizationWithMembers(const PNPOrganization *organization) const;
    QString boardsUrlForMember(const PNPMember *member, const QString &filter) const;
    QString useInitialsUrlForMember(const PNPMember *member) const;
    QString avatarUrlForMember(const PNPMember *member) const;
    QString urlForNotification(const PNPAction *notification) const;
    // With more, the identifier of a stored action dated the member's oldest notification date, which must
    // be known (a programming error otherwise).
    QString notificationsUrlForMember(const PNPMember *member, int count, bool more) const;
    QString urlForMarkAllNotificationsAsRead() const;
    QString urlForSearchMembersForBoard(const PNPBoard *board, const QString &query) const;
    QString urlForBoard(const PNPBoard *board) const;
    QString urlForBoardWithJustMembersAndMemberships(const PNPBoard *board) const;
    // With more, the board's oldest action date as text, which must be known.
    QString actionsUrlForBoard(const PNPBoard *board, int count, bool more) const;
    QString archivedCardsUrlForBoard(const PNPBoard *board) const;
    QString archivedListsUrlForBoard(const PNPBoard *board) const;
    QString urlForCard(const PNPCard *card) const;
    QString urlForCardByNumber(const QString &number, const QString &boardId) const;
    QString urlForCardByShortlink(const QString &shortLink) const;
    QString actionsUrlForCard(const PNPCard *card, int count, bool more) const;
    QString convertToCardUrlForChecklistItem(const PNPChecklistItem *item) const;
    QString checkItemUrlForItem(const PNPChecklistItem *item, const PNPChecklist *checklist) const;
    QString attachmentsUrlForCard(const PNPCard *card) const;
    QString membersUrlForCard(const PNPCard *card) const;
    QString urlForMember(const PNPMember *member, const PNPCard *card) const;
    QString membersVotedUrlForCard(const PNPCard *card) const;
    QString urlForMemberVote(const PNPMember *member, const PNPCard *card) const;
    QString labelsUrlForCard(const PNPCard *card) const;
    QString urlForLabel(const PNPLabel &label, const PNPCard *card) const;
    QString membersUrlForBoard(const PNPBoard *board) const;
    QString membersUrlForBoard(const PNPBoard *board, const PNPMember *member) const;
    // The sign-in request's address: the API base with "login" appended.
    QString urlForLogin() const;

    // Web addresses of the site (absolute).
    static QString openIdReturnURL();
    QString fullOpenIdReturnURL() const;
    QString returnUrl() const;
    // `tablet` chooses the source "ipad" and the tablet welcome board, else "iphone".
    QString urlForSignUp(bool tablet) const;
    QString urlBaseForLogIn() const;
    QString urlForForgotPassword() const;
    QString urlForTermsOfService() const;
    QString urlForAuthenticateOpenid() const;
    static QString openIdIdentifier();
    QString urlForApprove() const;

    // ---- Boards, lists, cards, checklists, attachments (PNPinloomBoardOperations.cpp,
    //      PNPinloomCardOperations.cpp) ----
    // Completion: the boards of the answer (board summaries with the count of new actions).
    void getBoardsForMember(PNPMember *member, const QString &filter, QObject *requestor,
        PNPCompletionBlock completion, PNPErrorBlock error);
    void getBoard(
        PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error);
    void createBoard(
        PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error);
    void updateBoard(
        PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error);
    // Sends the board's organization as "idOrganization" with the other changed fields.
    void updateBoardSettings(
        PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error);
    void getArchivedCardsForBoard(
        PNPBoard *board, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error);
    void getArchivedListsForBoard(
        PNPBoard *board, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error);
    void createList(
        PNPList *list, QObject *requestor, PNPListCompletionBlock completion, PNPErrorBlock error);
    void updateList(
        PNPList *list, QObject *requestor, PNPListCompletionBlock completion, PNPErrorBlock error);

    void getCard(PNPCard *card, QObject *requestor, PNPCardCompletionBlock completion, PNPErrorBlock error);
    void getCardByNumber(const QString &number, const QString &boardId, QObject *requestor,
        PNPCardCompletionBlock completion, PNPErrorBlock error);
    void getCardByShortlink(
        const QString &shortLink, QObject *requestor, PNPCardCompletionBlock completion, PNPErrorBlock error);
    // Also for a PNPLocalCard: the answer is mapped onto it. The idempotency key as for createObject().
    void createCard(PNPCard *card, QObject *requestor, PNPCardCompletionBlock completion, PNPErrorBlock error,
        const QString &idempotencyKey = {});
    void updateCard(PNPCard *card, QObject *requestor, PNPCardCompletionBlock completion, PNPErrorBlock error,
        bool blocking = false);
    // Completes with nullptr; the card stays in the store.
    void deleteCard(
        PNPCard *card, QObject *requestor, PNPCardCompletionBlock completion, PNPErrorBlock error);
    // The member is added to (removed from) the card's members before the request is sent.
    void addMember(PNPMember *member, PNPCard *card, QObject *requestor, PNPCompletionBlock completion,
        PNPErrorBlock error);
    void removeMember(PNPMember *member, PNPCard *card, QObject *requestor, PNPCompletionBlock completion,
        PNPErrorBlock error);
    // The card's own label edit is made before the request is sent.
    void addLabel(const PNPLabel &label, PNPCard *card, QObject *requestor, PNPCompletionBlock completion,
        PNPErrorBlock error);
    void removeLabel(const PNPLabel &label, PNPCard *card, QObject *requestor, PNPCompletionBlock completion,
        PNPErrorBlock error);
    void addMemberVote(PNPMember *member, PNPCard *card, QObject *requestor, PNPCompletionBlock completion,
        PNPErrorBlock error);
    void removeMemberVote(PNPMember *member, PNPCard *card, QObject *requestor, PNPCompletionBlock completion,
        PNPErrorBlock error);
    // The created action is linked to the local comment (unsaved) before the completion gets it. The
    // idempotency key as for createObject().
    void postLocalComment(PNPLocalComment *comment, QObject *requestor, PNPActionCompletionBlock completion,
        PNPErrorBlock error, const QString &idempotencyKey = {});

    void createChecklist(PNPChecklist *checklist, QObject *requestor, PNPChecklistCompletionBlock completion,
        PNPErrorBlock error);
    void updateChecklist(PNPChecklist *checklist, QObject *requestor, PNPChecklistCompletionBlock completion,
        PNPErrorBlock error);
    void deleteChecklist(PNPChecklist *checklist, QObject *requestor, PNPChecklistCompletionBlock completion,
        PNPErrorBlock error);
    void createChecklistItem(PNPChecklistItem *item, QObject *requestor,
        PNPChecklistItemCompletionBlock completion, PNPErrorBlock error);
    // Moves the item to `newChecklist` locally (pass its own checklist to stay), then sends the change to the
    // address of its old checklist with "idChecklist" naming the new one.
    void updateChecklistItem(PNPChecklistItem *item, PNPChecklist *newChecklist, QObject *requestor,
        PNPChecklistItemCompletionBlock completion, PNPErrorBlock error);
    void deleteChecklistItem(
        PNPChecklistItem *item, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error);
    void convertChecklistItemToCard(
        PNPChecklistItem *item, QObject *requestor, PNPEmptyCompletionBlock completion, PNPErrorBlock error);

    // Uploads the attachment's file; completes with every attachment of the card the answer lists.
    void addAttachment(PNPAttachment *attachment, QObject *requestor, PNPCompletionBlock completion,
        PNPPercentCompleteBlock percentComplete, PNPErrorBlock error);
    void deleteAttachment(
        PNPAttachment *attachment, QObject *requestor, PNPCompletionBlock completion, PNPErrorBlock error);

    // ---- Members, organizations, notifications (PNPinloomMemberOperations.cpp) ----
    void getAuthorizedMemberWithRequestor(
        QObject *requestor, PNPMemberCompletionBlock completion, PNPErrorBlock error);
    void getMemberWithOrgs(
        PNPMember *member, QObject *requestor, PNPMemberCompletionBlock completion, PNPErrorBlock error);
    void getOrganizationWithMembers(PNPOrganization *organization, QObject *requestor,
        PNPOrganizationCompletionBlock completion, PNPErrorBlock error);
    // Completion: at most 20 members.
    void searchMembersForBoard(PNPBoard *board, const QString &query, QObject *requestor,
        PNPCompletionBlock completion, PNPErrorBlock error);
    void getBoardWithJustMembersAndMemberships(
        PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error);
    void addMember(PNPMember *member, PNPBoard *board, QObject *requestor, PNPBoardCompletionBlock completion,
        PNPErrorBlock error);
    void removeMember(PNPMember *member, PNPBoard *board, QObject *requestor,
        PNPEmptyCompletionBlock completion, PNPErrorBlock error);
    // Invites by e-mail; once that succeeded, reloads the board's members and memberships, and the
    // completion gets the board.
    void addNewMemberWithEmail(const QString &email, const QString &fullName, PNPBoard *board,
        QObject *requestor, PNPBoardCompletionBlock completion, PNPErrorBlock error);
    void updateBoardMembership(PNPBoardMembership *membership, QObject *requestor,
        PNPEmptyCompletionBlock completion, PNPErrorBlock error);
    void useInitialsForAvatarForMember(
        PNPMember *member, QObject *requestor, PNPMemberCompletionBlock completion, PNPErrorBlock error);
    void updateAvatarForMember(PNPMember *member, const QByteArray &image, const QString &mimeType,
        QObject *requestor, PNPMemberCompletionBlock completion, PNPErrorBlock error);
    void updateNotification(PNPAction *notification, QObject *requestor, PNPActionCompletionBlock completion,
        PNPErrorBlock error);
    // Marks the member's unread notifications read locally (unsaved) and tells the service; a failure is
    // only logged.
    void markAllNotificationsAsReadForMember(PNPMember *member);

    // ---- Paged history (PNPinloomMemberOperations.cpp) ----
    // Loads one page of a board's or card's actions or a member's notifications (the address built by the
    // caller with the same count and more), adds it to the model's known range and completes with the
    // actions new to the display.
    void loadSubmodelsForModel(PNPManagedObject *model, const PNPEntityDescription &mappingClass,
        const QString &url, int count, bool more, QObject *requestor, PNPCompletionBlock completion,
        PNPErrorBlock error);

    // ---- Push (PNPinloomPush.cpp) ----
    // Registers the device with the service when a device token and a token are known: the request sent,
    // or nullptr. Its outcome is only logged.
    PNPRequest *registerForPush();
    // The platform's push callbacks (connected to PNPPushRegistration when the context is made).
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray &deviceToken);
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const QString &error);
    // `openedApplication`: the member opened the application from the notification.
    void applicationDidReceiveRemoteNotification(const QVariantMap &payload, bool openedApplication);

    // ---- Outcomes of requests (PNPRequestDelegate; PNPinloomRequests.cpp) ----
    void objectLoaderDidLoadObjects(
        PNPObjectLoader *loader, const QList<PNPManagedObject *> &objects) override;
    void objectLoaderDidFailWithError(PNPObjectLoader *loader, const PNPError &error) override;
    void requestDidLoadResponse(PNPRequest *request, const PNPResponse &response) override;
    void requestDidFailLoadWithError(PNPRequest *request, const PNPError &error) override;
    void requestDidSendBodyData(PNPRequest *request, qint64 bytesWritten, qint64 totalBytesWritten,
        qint64 totalBytesExpectedToWrite) override;

signals:
    // The store was emptied and made again; objects taken from it before must not be used.
    void localDatabaseDeleted();
    // A push notification opened the application / arrived while it was in front; the payload's "idBoard"
    // and "idCard" name what it is about.
    void didOpenAppFromRemoteNotification(const QVariantMap &payload);
    void didReceiveRemoteNotification(const QVariantMap &payload);

private:
    PNPHttpClient *client();
    PNPMappingQueue *mappingQueue();
    // A request for an API path, configured with the service context as delegate.
    PNPRequest *requestWithResourcePath(PNPRequestMethod method, const QString &path);
    // A mapped request for an API path; with a target the answer is mapped onto it.
    PNPObjectLoader *loaderWithResourcePath(PNPRequestMethod method, const QString &path,
        const PNPObjectMapping &mapping, PNPManagedObject *target = nullptr);
    const PNPObjectMapping &mappingForObject(const PNPManagedObject *object) const;
    // Registers and sends.
    void send(PNPRequest *request, QObject *requestor, PNPCompletionBlock completion,
        PNPPercentCompleteBlock percent, PNPErrorBlock error, bool blocking);
    // Requests without a requestor: no bookkeeping, the outcome only logged.
    void sendUnregistered(PNPRequest *request);
    void watchRequestor(QObject *requestor, const QString &requestorKey);
    void requestorDestroyed(const QString &requestorKey);
    void takeSocketBlock(PNPRequest *request);
    void releaseSocketBlock(PNPRequest *request);
    // After every request was cancelled.
    void releaseAllSocketBlocks();
    void cancelRequest(PNPRequest *request);
    PNPRequest *deviceRequest(PNPRequestMethod method);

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
    PNPWebSocket *m_webSocket = nullptr; // a child
    PNPMappingQueue *m_mappingQueue = nullptr;

    QHash<QString, QHash<QString, PNPResponseHandler>> m_requestsByRequestor;
    QHash<QString, QString> m_requestorKeysByObjectKey;
    QHash<QString, QPointer<PNPRequest>> m_requestsByObjectKey;
    QHash<QString, QMetaObject::Connection> m_requestorWatches; // requestor key → its destroyed() connection
    PNPSocketBlocking *m_socketBlocking = nullptr;
    int m_socketBlockCount = 0;
};
