/*
 * Wires together the local service. It opens and migrates the database, builds the shared services
 * and the ServerContext every endpoint family receives, registers all routes, and accepts HTTP and
 * WebSocket connections. A request flows onRequest → serve → dispatch → runStep: the Host header
 * is checked, upgrades go to the socket.io server, and test faults may drop, fail, delay or cut
 * the answer. The route then runs inside a database transaction, with authentication and
 * Idempotency-Key replay. Answers that hand back slow work are finished by finishOffLoop: the work
 * runs on the thread pool, and the final step runs on the event loop through runStep again.
 */
#include "PinoraServer.h"

#include "ApiError.h"
#include "AttachmentEndpoints.h"
#include "BoardEndpoints.h"
#include "BoardMemberEndpoints.h"
#include "CardEndpoints.h"
#include "CardRelationEndpoints.h"
#include "ChecklistEndpoints.h"
#include "DemoSeed.h"
#include "DeviceEndpoints.h"
#include "FaultInjector.h"
#include "FileEndpoints.h"
#include "ListEndpoints.h"
#include "LoginEndpoints.h"
#include "MemberEndpoints.h"
#include "NotificationEndpoints.h"
#include "Schema.h"
#include "ServerLog.h"
#include "SocketIoServer.h"
#include "WebPages.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

// Bodies larger than the biggest upload plus room for the multipart framing are refused.
constexpr qint64 bodySlack = 64 * 1024;

HttpLimits httpLimits(const ServerOptions &options)
{
    HttpLimits limits = options.http;
    // The listener's body limit becomes the upload ceiling plus framing slack, and dispatch checks
    // the same sum again. E.g. 10 MiB uploads allow bodies up to 10 MiB + 64 KiB.
    limits.maxBodyBytes = options.maxUploadBytes + bodySlack;
    return limits;
}

std::unique_ptr<Database> openDatabase(const ServerOptions &options)
{
    auto database = std::make_unique<Database>(options.dataFile);
    // Migration runs before any service is built on the database, so all of them see the current
    // schema.
    Schema::migrate(*database);
    return database;
}

} // namespace

// Members are initialised in their declaration order in the class, which here puts the database
// before the services that take *m_database. Those services, m_grants and m_signIns all come
// before m_context, which holds references to them.
PinoraServer::PinoraServer(const ServerOptions &options)
    : m_database(openDatabase(options))
    , m_authenticator(std::make_unique<Authenticator>(*m_database, options.appKey))
    , m_permissions(std::make_unique<Permissions>(*m_database))
    , m_files(std::make_unique<FileStore>(*m_database, options.filesDirectory))
    , m_events(std::make_unique<BoardEvents>(*m_database, options.socketHistory))
    , m_activity(std::make_unique<ActivityLog>(*m_database, *m_events))
    , m_idempotentResults(std::make_unique<IdempotentResults>(*m_database))
    , m_invitations(std::make_unique<Invitations>(*m_database, options.outboxDirectory))
    , m_context { options, options.publicUrl, *m_database, *m_authenticator, *m_permissions, *m_files,
        *m_events, *m_activity, m_grants, m_signIns, *m_invitations }
    , m_listener(httpLimits(options))
    , m_webSockets(u"pinora-server"_s, QWebSocketServer::NonSecureMode)
{
    // Seeding uses the finished context before any route is registered or the listener listens.
    if (options.seed == u"demo"_s)
        DemoSeed::seedIfEmpty(m_context);

    m_families.push_back(std::make_unique<LoginEndpoints>(m_context));
    m_families.push_back(std::make_unique<MemberEndpoints>(m_context));
    m_families.push_back(std::make_unique<BoardEndpoints>(m_context));
    m_families.push_back(std::make_unique<BoardMemberEndpoints>(m_context));
    m_families.push_back(std::make_unique<ListEndpoints>(m_context));
    m_families.push_back(std::make_unique<CardEndpoints>(m_context));
    m_families.push_back(std::make_unique<CardRelationEndpoints>(m_context));
    m_families.push_back(std::make_unique<AttachmentEndpoints>(m_context));
    m_families.push_back(std::make_unique<ChecklistEndpoints>(m_context));
    m_families.push_back(std::make_unique<NotificationEndpoints>(m_context));
    m_families.push_back(std::make_unique<DeviceEndpoints>(m_context));
    m_families.push_back(std::make_unique<FileEndpoints>(m_context));
    m_families.push_back(std::make_unique<WebPages>(m_context));
    // m_families owns the socket server; m_sockets only borrows it, and stays valid while
    // m_families holds it.
    auto sockets = std::make_unique<SocketIoServer>(m_context);
    m_sockets = sockets.get();
    m_families.push_back(std::move(sockets));
    if (options.faultInjection) {
        auto faults = std::make_unique<FaultInjector>(m_context, *m_sockets);
        m_faults = faults.get();
        // An upgrade is refused when the injector would drop or fail a GET of that path, so faults
        // reach the update socket too.
        m_sockets->setUpgradeFilter([this](const QString &path) {
            const FaultInjector::Decision decision = m_faults->decide(u"GET"_s, path);
            return decision.drop || decision.failStatus != 0;
        });
        m_families.push_back(std::move(faults));
        qCWarning(lcServer) << "fault injection is enabled: this server is for tests only";
    }
    // Every family registers into the one router, in the order they were pushed above.
    for (const auto &family : m_families)
        family->registerRoutes(m_router);

    // Slow work leaves a core to the event loop where there are several.
    m_workers.setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
    connect(&m_listener, &HttpListener::requestReceived, this, &PinoraServer::onRequest);
    connect(&m_webSockets, &QWebSocketServer::newConnection, this, [this] {
        // Drains every pending connection on each signal, as one signal may stand for several
        // connections.
        while (m_webSockets.hasPendingConnections())
            m_sockets->accept(std::unique_ptr<QWebSocket>(m_webSockets.nextPendingConnection()));
    });
}

PinoraServer::~PinoraServer() = default;

quint16 PinoraServer::start()
{
    // On failure the site URL is left as configured.
    if (!m_listener.listen(QHostAddress(m_context.options.host), m_context.options.port))
        return 0;
    // The port is read back from the listener, so a configured port of 0 yields the port actually
    // bound.
    const quint16 port = m_listener.serverPort();
    if (m_context.site.isEmpty()) {
        const QHostAddress address(m_context.options.host);
        const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
            ? u"["_s + m_context.options.host + u"]"_s
            : m_context.options.host;
        m_context.site = u"http://%1:%2"_s.arg(host).arg(port);
    }
    while (m_context.site.endsWith(u'/'))
        m_context.site.chop(1);
    return port;
}

bool PinoraServer::isOwnHost(const QByteArray &hostHeader, const QHostAddress &reached) const
{
    // A name that a web page's own DNS points at this machine (DNS rebinding) is refused, so that
    // pages of other sites cannot drive the service from a browser on the machine.
    const QUrl parsed(u"http://"_s + QString::fromLatin1(hostHeader), QUrl::StrictMode);
    // The header is parsed as the authority of a URL. Userinfo ("a@host") or a path ("host/x")
    // makes it foreign, while a port ("localhost:8080") is accepted and ignored.
    if (hostHeader.isEmpty() || !parsed.isValid() || !parsed.userInfo().isEmpty() || !parsed.path().isEmpty())
        return false;
    const QString host = parsed.host();
    const QHostAddress address(host);
    if (!address.isNull())
        return address.isLoopback() || address.isEqual(reached, QHostAddress::ConvertV4MappedToIPv4);
    // A name must be exactly "localhost" (case-sensitive) or the site's host, compared without
    // regard to case.
    return host == u"localhost"_s || host.compare(QUrl(m_context.site).host(), Qt::CaseInsensitive) == 0;
}

void PinoraServer::onRequest(HttpConnection *connection, const HttpRequest &request)
{
    // An HTTP/1.0 request without Host passes, since that version need not send one. An HTTP/1.1
    // request with an empty Host gets 421.
    if (!isOwnHost(request.head.header("Host"), request.local)
        && !(request.head.http10 && request.head.header("Host").isEmpty())) {
        connection->respond(ApiResponse::error(421, u"unknown host"_s));
        return;
    }
    ApiRequest parsed = ApiRequest::fromHttp(request);
    // Upgrades are handled before fault injection and dispatch: the raw socket moves from the HTTP
    // connection to the WebSocket server, or the request gets 404.
    if (request.head.wantsUpgrade()) {
        if (m_sockets->acceptsUpgrade(parsed.path()))
            m_webSockets.handleConnection(connection->releaseSocket());
        else
            connection->respond(ApiResponse::error(404, u"not found"_s));
        return;
    }
    if (m_faults) {
        const QString path = parsed.path();
        // Requests under /_faults are never subject to faults themselves.
        if (!path.startsWith(u"/_faults"_s)) {
            const FaultInjector::Decision decision = m_faults->decide(parsed.methodName(), path);
            // Decisions apply in this order: drop closes without an answer, a fail status sends
            // the configured failure, a delay serves later, and a cut serves a truncated body. A
            // decision with both a delay and a cut is served whole after the delay.
            if (decision.drop) {
                connection->close();
                return;
            }
            if (decision.failStatus != 0) {
                ApiResponse failure;
                failure.status = decision.failStatus;
                failure.contentType = decision.failContentType;
                failure.body = decision.failBody;
                connection->respond(failure);
                return;
            }
            if (decision.delayMs > 0) {
                QTimer::singleShot(decision.delayMs, this,
                    [this, target = QPointer(connection), parsed] { serve(target, parsed); });
                return;
            }
            if (decision.cut)
                return serve(connection, std::move(parsed), true);
        }
    }
    serve(connection, std::move(parsed));
}

void PinoraServer::serve(QPointer<HttpConnection> connection, ApiRequest request, bool cutOff)
{
    // Catches connections closed while a delayed request waited.
    if (!connection)
        return;
    QElapsedTimer timer;
    timer.start();
    Caller caller;
    ApiResponse response = dispatch(request, caller);
    // Offloaded answers are sent later by finishOffLoop and are not logged here.
    if (response.offLoop) {
        finishOffLoop(connection, request, caller, std::move(response.offLoop));
        return;
    }
    if (cutOff)
        connection->respondCutOff(response);
    else
        connection->respond(response);
    qCDebug(lcServer).noquote() << request.methodName() << request.path() << "->" << response.status << "in"
                                << timer.elapsed() << "ms";
}

ApiResponse PinoraServer::dispatch(ApiRequest &request, Caller &caller)
{
    const Router::Match match = m_router.match(request.method(), request.segments());
    // pathKnown means the path matched a route, but not for this method, hence 405 rather than
    // 404.
    if (!match.handler)
        return match.pathKnown ? ApiResponse::error(405, u"method not allowed"_s)
                               : ApiResponse::error(404, u"not found"_s);
    // Everything that can throw, including the size check and authentication, runs inside runStep.
    // Its ApiErrors therefore become answers, and its writes share one transaction.
    return runStep(request, caller, [&] {
        if (request.body().size() > m_context.options.maxUploadBytes + bodySlack)
            throw ApiError(413, u"request body too large"_s);
        if (match.access != Router::Access::Public) {
            caller.memberId
                = m_authenticator->authenticate(request, match.access == Router::Access::MemberAnyScope);
            if (request.method() == ApiRequest::Method::Post)
                caller.idempotencyKey = request.header(IdempotentResults::header);
        }
        if (!caller.idempotencyKey.isEmpty()) {
            if (!IdempotentResults::isValidKey(caller.idempotencyKey))
                throw ApiError::badRequest(u"invalid Idempotency-Key"_s);
            // A repeat is recognised by its key alone, before the endpoint looks at it: what the first
            // attempt made is the answer even when its list was archived or commenting switched off since,
            // and even when the body changed (the key names one thing the client made, not one text).
            if (std::optional<ApiResponse> first = m_idempotentResults->find(
                    caller.memberId, caller.idempotencyKey, QDateTime::currentDateTimeUtc())) {
                qCInfo(lcServer).noquote()
                    << request.methodName() << request.path() << "repeated: answered with the first result";
                // The key is cleared so runStep does not store the replayed answer a second time.
                caller.idempotencyKey.clear(); // nothing new to remember
                return *first;
            }
        }
        // The body is decoded only after the replay check, so a repeat gets its first answer even
        // if its body would now fail to decode.
        request.decodeBody();
        RequestContext context(m_context, request, match.params, caller.memberId);
        return (*match.handler)(context);
    });
}

ApiResponse PinoraServer::runStep(
    const ApiRequest &request, const Caller &caller, const std::function<ApiResponse()> &step)
{
    try {
        ApiResponse response;
        {
            // The transaction covers both the step and the storing of its result, so the stored
            // answer and the step's writes commit together or not at all.
            Database::Transaction transaction(*m_database);
            response = step();
            // Error statuses leave the block without committing and drop the queued board events.
            if (response.status >= 400) {
                // Nothing was made, so there is nothing to remember: a repeat is judged afresh.
                m_events->discard();
                return response;
            }
            // Offloaded answers are not stored here. Their final step, run through runStep again,
            // is stored when it succeeds.
            if (!response.offLoop && !caller.idempotencyKey.isEmpty())
                m_idempotentResults->remember(
                    caller.memberId, caller.idempotencyKey, response, QDateTime::currentDateTimeUtc());
            transaction.commit();
        }
        // Events are sent only after the commit, so listeners hear only of changes that were
        // committed.
        m_events->flush();
        return response;
    } catch (const ApiError &error) {
        m_events->discard();
        // PlainText errors are answered as plain text; every other ApiError goes through
        // ApiResponse::error with its status and message.
        if (error.kind() == ApiError::Kind::PlainText)
            return ApiResponse::text(error.message(), error.status());
        return ApiResponse::error(error.status(), error.message());
    } catch (const std::exception &failure) {
        m_events->discard();
        // Any other exception is logged with its message and answered as a generic 500.
        qCCritical(lcServer).noquote()
            << request.methodName() << request.path() << "failed:" << failure.what();
        return ApiResponse::error(500, u"internal error"_s);
    }
}

void PinoraServer::finishOffLoop(QPointer<HttpConnection> connection, const ApiRequest &request,
    const Caller &caller, std::function<ApiResponse::Finish()> work)
{
    // The worker lambda takes copies of the request and caller because it outlives this call; only
    // work() itself runs on the pool thread.
    m_workers.start([this, connection, request, caller, work = std::move(work)] {
        ApiResponse::Finish finish = work();
        // The call is queued onto this object's thread, so the final step, its transaction and the
        // response all happen on the event loop.
        QMetaObject::invokeMethod(
            this,
            [this, connection, request, caller, finish = std::move(finish)] {
                const ApiResponse response = runStep(request, caller, finish);
                // A final step may hand back more slow work, repeating the cycle. If the
                // connection closed meanwhile, the step still commits but its answer is dropped.
                if (response.offLoop)
                    finishOffLoop(connection, request, caller, response.offLoop);
                else if (connection)
                    connection->respond(response);
            },
            Qt::QueuedConnection);
    });
}
