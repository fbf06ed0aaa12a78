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
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Bodies larger than the biggest upload plus room for the multipart framing are refused.
constexpr qint64 bodySlack = 64 * 1024;

std::unique_ptr<Database> openDatabase(const ServerOptions &options)
{
    auto database = std::make_unique<Database>(options.dataFile);
    Schema::migrate(*database);
    return database;
}

} // namespace

PinoraServer::PinoraServer(const ServerOptions &options)
    : m_database(openDatabase(options))
    , m_authenticator(std::make_unique<Authenticator>(*m_database, options.appKey))
    , m_permissions(std::make_unique<Permissions>(*m_database))
    , m_files(std::make_unique<FileStore>(*m_database, options.filesDirectory))
    , m_events(std::make_unique<BoardEvents>(*m_database, options.socketHistory))
    , m_activity(std::make_unique<ActivityLog>(*m_database, *m_events))
    , m_idempotentResults(std::make_unique<IdempotentResults>(*m_database))
    , m_context { options, options.publicUrl, *m_database, *m_authenticator, *m_permissions, *m_files,
        *m_events, *m_activity, m_grants }
{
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
    auto sockets = std::make_unique<SocketIoServer>(m_context);
    m_sockets = sockets.get();
    m_families.push_back(std::move(sockets));
    if (options.faultInjection) {
        auto faults = std::make_unique<FaultInjector>(m_context, *m_sockets);
        m_faults = faults.get();
        m_sockets->setUpgradeFilter([this](const QString &path) {
            const FaultInjector::Decision decision = m_faults->decide(u"GET"_s, path);
            return decision.drop || decision.failStatus != 0;
        });
        m_families.push_back(std::move(faults));
        qCWarning(lcServer) << "fault injection is enabled: this server is for tests only";
    }
    for (const auto &family : m_families)
        family->registerRoutes(m_router);

    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        while (hasPendingWebSocketConnections())
            m_sockets->accept(nextPendingWebSocketConnection());
    });
}

PinoraServer::~PinoraServer() = default;

quint16 PinoraServer::start()
{
    const quint16 port = listen(QHostAddress(m_context.options.host), m_context.options.port);
    if (port == 0)
        return 0;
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

bool PinoraServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // A WebSocket upgrade is answered by the WebSocket server when this returns true
    // without writing anything; false refuses it (missingHandler answers 404).
    const ApiRequest parsed = ApiRequest::fromHttp(request);
    if (parsed.header("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return m_sockets->acceptsUpgrade(parsed.path());
    if (m_faults) {
        const QString path = parsed.path();
        if (!path.startsWith(u"/_faults"_s)) {
            const FaultInjector::Decision decision = m_faults->decide(parsed.methodName(), path);
            if (decision.drop) {
                socket->abort();
                return true;
            }
            if (decision.failStatus != 0) {
                respond(request, socket,
                    { decision.failStatus, decision.failContentType, decision.failBody, {} });
                return true;
            }
            if (decision.delayMs > 0) {
                QTimer::singleShot(decision.delayMs, this,
                    [this, target = QPointer<QTcpSocket>(socket), pending = &request] {
                        // The request object lives as long as its socket.
                        if (target && target->state() == QAbstractSocket::ConnectedState)
                            serve(*pending, target);
                    });
                return true;
            }
        }
    }
    serve(request, socket);
    return true;
}

void PinoraServer::serve(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QElapsedTimer timer;
    timer.start();
    ApiRequest parsed = ApiRequest::fromHttp(request);
    const ApiResponse response = dispatch(parsed);
    respond(request, socket, response);
    qCDebug(lcServer).noquote() << parsed.methodName() << parsed.path() << "->" << response.status << "in"
                                << timer.elapsed() << "ms";
}

void PinoraServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    respond(request, socket, ApiResponse::error(404, u"not found"_s));
}

ApiResponse PinoraServer::dispatch(ApiRequest &request)
{
    const Router::Match match = m_router.match(request.method(), request.segments());
    if (!match.handler)
        return match.pathKnown ? ApiResponse::error(405, u"method not allowed"_s)
                               : ApiResponse::error(404, u"not found"_s);
    try {
        if (request.body().size() > m_context.options.maxUploadBytes + bodySlack)
            throw ApiError(413, u"request body too large"_s);
        const QString memberId
            = match.access == Router::Access::Member ? m_authenticator->authenticate(request) : QString();
        const QByteArray key
            = match.access == Router::Access::Member && request.method() == ApiRequest::Method::Post
            ? request.header(IdempotentResults::header)
            : QByteArray();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        if (!key.isEmpty()) {
            if (!IdempotentResults::isValidKey(key))
                throw ApiError::badRequest(u"invalid Idempotency-Key"_s);
            // A repeat is recognised by its key alone, before the endpoint looks at it: what the first
            // attempt made is the answer even when its list was archived or commenting switched off since,
            // and even when the body changed (the key names one thing the client made, not one text).
            if (std::optional<ApiResponse> first = m_idempotentResults->find(memberId, key, now)) {
                qCInfo(lcServer).noquote()
                    << request.methodName() << request.path() << "repeated: answered with the first result";
                return *first;
            }
        }
        request.decodeBody();
        RequestContext context(m_context, request, match.params, memberId);
        ApiResponse response;
        {
            Database::Transaction transaction(*m_database);
            response = (*match.handler)(context);
            if (response.status >= 400) {
                // Nothing was made, so there is nothing to remember: a repeat is judged afresh.
                m_events->discard();
                return response;
            }
            if (!key.isEmpty())
                m_idempotentResults->remember(memberId, key, response, now);
            transaction.commit();
        }
        m_events->flush();
        return response;
    } catch (const ApiError &error) {
        m_events->discard();
        if (error.kind() == ApiError::Kind::PlainText)
            return ApiResponse::text(error.message(), error.status());
        return ApiResponse::error(error.status(), error.message());
    } catch (const std::exception &failure) {
        m_events->discard();
        qCCritical(lcServer).noquote()
            << request.methodName() << request.path() << "failed:" << failure.what();
        return ApiResponse::error(500, u"internal error"_s);
    }
}

void PinoraServer::respond(const QHttpServerRequest &request, QTcpSocket *socket, const ApiResponse &response)
{
    QHttpServerResponse reply(
        response.contentType, response.body, static_cast<QHttpServerResponse::StatusCode>(response.status));
    for (const auto &[name, value] : response.headers)
        reply.addHeader(name, value);
    reply.write(makeResponder(request, socket));
}
