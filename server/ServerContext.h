#pragma once

#include "ActivityLog.h"
#include "Authenticator.h"
#include "BoardEvents.h"
#include "Database.h"
#include "FileStore.h"
#include "GrantStore.h"
#include "Invitations.h"
#include "Permissions.h"
#include "ServerOptions.h"
#include "SignInThrottle.h"

#include <QString>

// The services every endpoint family works with, owned by the server.
struct ServerContext {
    ServerOptions options;
    QString site; // site base URL written into links, without a trailing "/"
    Database &database;
    Authenticator &authenticator;
    Permissions &permissions;
    FileStore &files;
    BoardEvents &events;
    ActivityLog &activity;
    GrantStore &grants;
    SignInThrottle &signIns;
    Invitations &invitations;
};

// One request on its way through an endpoint: the parsed request, the route's
// parameters and, for API routes, the member of the token.
class RequestContext {
public:
    RequestContext(
        ServerContext &server, const ApiRequest &request, QHash<QString, QString> params, QString memberId)
        : server(server)
        , request(request)
        , params(std::move(params))
        , memberId(std::move(memberId))
    {
    }

    // A route parameter that must be an identifier; 404 naming `what` otherwise.
    QString id(const QString &name, const QString &what) const;
    // A route parameter naming a member: an identifier or "me".
    QString memberParam(const QString &name) const;

    ServerContext &server;
    const ApiRequest &request;
    const QHash<QString, QString> params;
    const QString memberId;
};
