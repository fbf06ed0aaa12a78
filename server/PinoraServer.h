#pragma once

#include "ActivityLog.h"
#include "Authenticator.h"
#include "BoardEvents.h"
#include "Database.h"
#include "FileStore.h"
#include "GrantStore.h"
#include "IdempotentResults.h"
#include "Permissions.h"
#include "Router.h"
#include "ServerContext.h"
#include "ServerOptions.h"

#include <QAbstractHttpServer>

#include <memory>
#include <vector>

class EndpointFamily;
class FaultInjector;
class SocketIoServer;

// The local Pinora service: HTTP API under "/1", the web sign-in pages, files and
// avatars, and the socket.io update socket, all on one port.
class PinoraServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    // Opens (and migrates, and seeds when asked and empty) the data file; throws
    // DatabaseError when it cannot.
    explicit PinoraServer(const ServerOptions &options);
    ~PinoraServer() override;

    // Listens on the configured address; returns the port, or 0 on failure.
    quint16 start();
    const QString &siteUrl() const { return m_context.site; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    ApiResponse dispatch(ApiRequest &request);
    void respond(const QHttpServerRequest &request, QTcpSocket *socket, const ApiResponse &response);
    void serve(const QHttpServerRequest &request, QTcpSocket *socket);

    std::unique_ptr<Database> m_database;
    std::unique_ptr<Authenticator> m_authenticator;
    std::unique_ptr<Permissions> m_permissions;
    std::unique_ptr<FileStore> m_files;
    std::unique_ptr<BoardEvents> m_events;
    std::unique_ptr<ActivityLog> m_activity;
    std::unique_ptr<IdempotentResults> m_idempotentResults;
    GrantStore m_grants;
    ServerContext m_context;
    Router m_router;
    std::vector<std::unique_ptr<EndpointFamily>> m_families;
    SocketIoServer *m_sockets = nullptr;
    FaultInjector *m_faults = nullptr;
};
