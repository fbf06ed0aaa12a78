#pragma once

#include "ActivityLog.h"
#include "Authenticator.h"
#include "BoardEvents.h"
#include "Database.h"
#include "FileStore.h"
#include "GrantStore.h"
#include "HttpListener.h"
#include "IdempotentResults.h"
#include "Permissions.h"
#include "Router.h"
#include "ServerContext.h"
#include "ServerOptions.h"

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QWebSocketServer>

#include <memory>
#include <vector>

class EndpointFamily;
class FaultInjector;
class SocketIoServer;

// The local Pinora service: HTTP API under "/1", the web sign-in pages, files and
// avatars, and the socket.io update socket, all on one port.
class PinoraServer : public QObject {
    Q_OBJECT
public:
    // Opens (and migrates, and seeds when asked and empty) the data file; throws
    // DatabaseError when it cannot.
    explicit PinoraServer(const ServerOptions &options);
    ~PinoraServer() override;

    // Listens on the configured address; returns the port, or 0 on failure.
    quint16 start();
    const QString &siteUrl() const { return m_context.site; }

private:
    // Who sent a request, as far as the answer depends on it.
    struct Caller {
        QString memberId; // of the token, for member routes
        QByteArray idempotencyKey; // of a POST whose result is to be remembered
    };

    // Whether a Host header names this service: its site's host name, localhost, a loopback address
    // or the address the request reached.
    bool isOwnHost(const QByteArray &hostHeader, const QHostAddress &reached) const;
    void onRequest(HttpConnection *connection, const HttpRequest &request);
    // `cutOff`: the answer stops halfway through its body (a fault for tests).
    void serve(QPointer<HttpConnection> connection, ApiRequest request, bool cutOff = false);
    ApiResponse dispatch(ApiRequest &request, Caller &caller);
    // Runs one step of an answer in a transaction that is committed only for a success, whose
    // result is then remembered under the caller's Idempotency-Key; failures become answers.
    ApiResponse runStep(
        const ApiRequest &request, const Caller &caller, const std::function<ApiResponse()> &step);
    // Runs an answer's slow work on a worker thread, then its last step on the event loop.
    void finishOffLoop(QPointer<HttpConnection> connection, const ApiRequest &request, const Caller &caller,
        std::function<ApiResponse::Finish()> work);

    std::unique_ptr<Database> m_database;
    std::unique_ptr<Authenticator> m_authenticator;
    std::unique_ptr<Permissions> m_permissions;
    std::unique_ptr<FileStore> m_files;
    std::unique_ptr<BoardEvents> m_events;
    std::unique_ptr<ActivityLog> m_activity;
    std::unique_ptr<IdempotentResults> m_idempotentResults;
    std::unique_ptr<Invitations> m_invitations;
    GrantStore m_grants;
    SignInThrottle m_signIns;
    ServerContext m_context;
    Router m_router;
    std::vector<std::unique_ptr<EndpointFamily>> m_families;
    SocketIoServer *m_sockets = nullptr;
    FaultInjector *m_faults = nullptr;
    HttpListener m_listener;
    QWebSocketServer m_webSockets;
    // Last, so that it is destroyed first: its destructor waits for the work in flight.
    QThreadPool m_workers;
};
