/*
 * Serves a socket.io-style realtime channel. handshake hands out a short-lived numeric session,
 * and acceptsUpgrade and accept admit one WebSocket per session. onFrame routes text frames to
 * onCall, where each call is authenticated and either subscribes the connection to one board or
 * fetches missed updates. BoardEvents::published feeds deliver, which forwards board messages to
 * subscribers after rechecking their access. The heartbeat timer pings live connections and drops
 * silent ones.
 */
#include "SocketIoServer.h"

#include "ApiError.h"
#include "Identifiers.h"
#include "Router.h"
#include "ServerLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int sessionSeconds = 30;
constexpr int heartbeatTimeoutSeconds = 60;
// Caps both a whole message and a single frame at 64 KiB.
constexpr qint64 maxFrameBytes = 64 * 1024;

} // namespace

SocketIoServer::SocketIoServer(ServerContext &server, QObject *parent)
    : QObject(parent)
    , EndpointFamily(server)
{
    connect(&m_server.events, &BoardEvents::published, this, &SocketIoServer::deliver);
    m_heartbeatTimer.setInterval(m_server.options.heartbeatSeconds * 1000);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &SocketIoServer::heartbeat);
    m_heartbeatTimer.start();
}

SocketIoServer::~SocketIoServer()
{
    // Detaching each owned socket first keeps its signals from reaching drop or onFrame while
    // m_connections destroys the sockets after this body.
    for (auto &[socket, connection] : m_connections)
        socket->disconnect(this);
}

void SocketIoServer::registerRoutes(Router &router)
{
    router.add(
        ApiRequest::Method::Get, u"/socket.io/1"_s, [this](RequestContext &) { return handshake(); },
        Router::Access::Public);
    // A plain GET on the websocket path gets 400; the working path is the upgrade handled by
    // acceptsUpgrade and accept.
    router.add(
        ApiRequest::Method::Get, u"/socket.io/1/websocket/:sid"_s,
        [](RequestContext &) -> ApiResponse { throw ApiError::badRequest(u"WebSocket upgrade required"_s); },
        Router::Access::Public);
}

ApiResponse SocketIoServer::handshake()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Expired sessions are pruned only here, on each new handshake.
    m_pendingSessions.removeIf([&](auto it) { return it.value() < now; });
    const QString sid = Identifiers::newNumericSessionId();
    m_pendingSessions.insert(sid, now.addSecs(sessionSeconds));
    // The body is the session id, the heartbeat timeout in both following fields, and websocket as
    // the only transport, e.g. "123:60:60:websocket".
    return ApiResponse::text(u"%1:%2:%2:websocket"_s.arg(sid).arg(heartbeatTimeoutSeconds))
        .withHeader("Cache-Control", "no-store");
}

QString SocketIoServer::sessionOf(const QString &path)
{
    // Captures 1 to 32 digits after the fixed prefix; any other path yields an empty string, which
    // both callers reject.
    static const QRegularExpression pattern(u"^/socket\\.io/1/websocket/([0-9]{1,32})$"_s);
    return pattern.match(path).captured(1);
}

bool SocketIoServer::acceptsUpgrade(const QString &path)
{
    const QString session = sessionOf(path);
    const auto it = m_pendingSessions.constFind(session);
    if (session.isEmpty() || it == m_pendingSessions.constEnd()
        || it.value() < QDateTime::currentDateTimeUtc())
        return false;
    // Even a valid session is turned away when an installed m_refuseUpgrade callback says so.
    return !(m_refuseUpgrade && m_refuseUpgrade(path));
}

void SocketIoServer::accept(std::unique_ptr<QWebSocket> socket)
{
    const QString session = sessionOf(socket->requestUrl().path());
    // remove makes each session single-use: a second socket for the same id finds nothing and is
    // aborted.
    if (session.isEmpty() || !m_pendingSessions.remove(session)) {
        // Unclean on purpose: the client then reconnects with a fresh handshake.
        socket->abort();
        return;
    }
    QWebSocket *raw = socket.get();
    raw->setMaxAllowedIncomingMessageSize(maxFrameBytes);
    raw->setMaxAllowedIncomingFrameSize(maxFrameBytes);
    connect(raw, &QWebSocket::textMessageReceived, this,
        [this, raw](const QString &frame) { onFrame(raw, frame); });
    connect(raw, &QWebSocket::binaryMessageReceived, this, [this, raw] { drop(raw); });
    connect(raw, &QWebSocket::disconnected, this, [this, raw] { drop(raw); });
    // A new connection has no board and no member yet; lastSeen starts now, so the heartbeat gives
    // it a full grace period.
    m_connections.emplace(
        raw, Connection { std::move(socket), QString(), QString(), QDateTime::currentDateTimeUtc() });
    raw->sendTextMessage(u"1::"_s);
}

void SocketIoServer::drop(QWebSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    // Disconnecting first keeps abort's disconnected signal from re-entering drop for the entry
    // being removed.
    socket->disconnect(this);
    socket->abort();
    // The socket may be inside one of its own signals: delete it later.
    it->second.socket.release()->deleteLater();
    m_connections.erase(it);
}

int SocketIoServer::abortAll()
{
    // Pointers are collected first because drop erases from m_connections.
    QList<QWebSocket *> sockets;
    for (const auto &[socket, connection] : m_connections)
        sockets.append(socket);
    for (QWebSocket *socket : std::as_const(sockets))
        drop(socket);
    return int(sockets.size());
}

void SocketIoServer::heartbeat()
{
    // With the 25 s default, a connection silent for more than 85 s is dropped; every other
    // connection gets a "2::" ping.
    const QDateTime deadline = QDateTime::currentDateTimeUtc().addSecs(
        -(heartbeatTimeoutSeconds + m_server.options.heartbeatSeconds));
    QList<QWebSocket *> silent;
    for (auto &[socket, connection] : m_connections) {
        if (connection.lastSeen < deadline)
            silent.append(socket);
        else
            socket->sendTextMessage(u"2::"_s);
    }
    for (QWebSocket *socket : std::as_const(silent))
        drop(socket);
}

void SocketIoServer::send(QWebSocket *socket, const QJsonObject &reply)
{
    socket->sendTextMessage(
        u"3:::"_s + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
}

void SocketIoServer::onFrame(QWebSocket *socket, const QString &frame)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    Connection &connection = it->second;
    // Any frame, even one that is then ignored, counts as a sign of life for the heartbeat.
    connection.lastSeen = QDateTime::currentDateTimeUtc();
    if (frame.startsWith(u"2:"_s))
        return; // heartbeat echo
    if (frame.startsWith(u"0:"_s)) {
        drop(socket);
        return;
    }
    if (frame.startsWith(u"3:"_s) || frame.startsWith(u"4:"_s)) {
        // "3:<id>:<endpoint>:<data>": the data starts after the third colon.
        qsizetype colon = -1;
        // Finds the third colon. For "3:1::{...}" the colons sit at 1, 3 and 4, so the JSON starts
        // at index 5. With fewer than three colons, colon ends at -1 and the frame is ignored.
        for (int i = 0; i < 3 && (colon = frame.indexOf(u':', colon + 1)) >= 0; ++i) { }
        if (colon >= 0)
            onCall(connection, frame.mid(colon + 1));
    }
}

void SocketIoServer::onCall(Connection &connection, const QString &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // Unparsable data gets no reply at all, since no reqid can be read from it.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCDebug(lcServer) << "socket frame is not a JSON object";
        return;
    }
    const QJsonObject call = document.object();
    const QJsonValue reqid = call.value(u"reqid"_s);
    // Builds an error reply on this connection that repeats reqid only when it is a number.
    const auto refuse = [&](const QString &message) {
        QJsonObject reply { { u"error"_s, message } };
        if (reqid.isDouble())
            reply.insert(u"reqid"_s, reqid);
        send(connection.socket.get(), reply);
    };
    if (!reqid.isDouble() || !call.value(u"rgarg"_s).isArray() || !call.value(u"sFxn"_s).isString()) {
        refuse(u"malformed call"_s);
        return;
    }
    // Every call carries its own appKey and token. A wrong appKey yields no member, so both
    // failures answer "invalid token".
    const auto member = call.value(u"appKey"_s).toString() == m_server.authenticator.appKey()
        ? m_server.authenticator.memberForToken(call.value(u"token"_s).toString())
        : std::nullopt;
    if (!member) {
        refuse(u"invalid token"_s);
        return;
    }
    const QString function = call.value(u"sFxn"_s).toString();
    const QJsonArray arguments = call.value(u"rgarg"_s).toArray();
    try {
        QJsonObject reply;
        // arguments.at(0) on an empty array gives an undefined value, which catchUp refuses as
        // malformed and subscribe turns into an empty board id.
        if (function == u"subscribeToBoard"_s)
            reply = subscribe(connection, arguments.at(0), *member, reqid);
        else if (function == u"getModelUpdatesSince"_s)
            reply = catchUp(arguments.at(0), *member, reqid);
        else
            reply = { { u"reqid"_s, reqid }, { u"error"_s, u"unknown function"_s } };
        send(connection.socket.get(), reply);
    } catch (const ApiError &refusal) {
        // An ApiError becomes an error reply with its trimmed message; any other exception is
        // logged and answered only with "internal error".
        refuse(refusal.message().trimmed());
    } catch (const std::exception &failure) {
        qCWarning(lcServer) << "socket call failed:" << failure.what();
        refuse(u"internal error"_s);
    }
}

QJsonObject SocketIoServer::subscribe(
    Connection &connection, const QJsonValue &board, const QString &memberId, const QJsonValue &reqid)
{
    // A null board unsubscribes: clearing boardId stops deliver from sending to this connection.
    if (board.isNull()) {
        connection.boardId.clear();
        connection.memberId.clear();
        return { { u"reqid"_s, reqid }, { u"result"_s, QJsonObject {} } };
    }
    const QString boardId = board.toString();
    if (!Identifiers::isId(boardId))
        throw ApiError::notFound(u"board"_s);
    // Its result is unused; the subscription below is stored only if this call returns normally.
    m_server.permissions.readableBoard(memberId, boardId);
    // A connection holds one board at a time, so a new subscription replaces the old one.
    connection.boardId = boardId;
    connection.memberId = memberId;
    return { { u"reqid"_s, reqid },
        { u"result"_s, QJsonObject { { u"ixLastUpdate"_s, m_server.events.currentIndex(boardId) } } } };
}

QJsonObject SocketIoServer::catchUp(
    const QJsonValue &argument, const QString &memberId, const QJsonValue &reqid)
{
    const QJsonObject request = argument.toObject();
    // The argument must be a single pair, board id to index, as in {"<board id>": 42}; anything
    // else is refused as malformed.
    if (request.size() != 1 || !request.constBegin().value().isDouble())
        throw ApiError::badRequest(u"malformed call"_s);
    const QString boardId = request.constBegin().key();
    if (!Identifiers::isId(boardId))
        throw ApiError::notFound(u"board"_s);
    m_server.permissions.readableBoard(memberId, boardId);
    // The index arrives as a JSON number and is truncated, so 42.9 asks for updates since 42.
    const qint64 since = qint64(request.constBegin().value().toDouble());
    const BoardEvents::CatchUp updates = m_server.events.since(boardId, since);
    // When BoardEvents cannot supply the updates, the reply carries a syncError object naming the
    // board under error instead of a result.
    if (!updates.ok) {
        return { { u"reqid"_s, reqid },
            { u"error"_s,
                QJsonObject { { u"idModel"_s, boardId },
                    { u"syncError"_s, u"updates since %1 are no longer available"_s.arg(since) } } } };
    }
    // The index reached appears twice: under modelIxUpdate keyed by board, and as ixLastUpdate.
    return { { u"reqid"_s, reqid },
        { u"result"_s,
            QJsonObject { { u"modelIxUpdate"_s, QJsonObject { { boardId, updates.index } } },
                { u"messages"_s, QJsonArray::fromStringList(updates.messages) },
                { u"ixLastUpdate"_s, updates.index } } } };
}

void SocketIoServer::deliver(const QString &boardId, const QString &message)
{
    QList<QWebSocket *> subscribers;
    for (const auto &[socket, connection] : m_connections) {
        if (connection.boardId == boardId)
            subscribers.append(socket);
    }
    if (subscribers.isEmpty())
        return;
    // Loaded once per message for all subscribers; if the board is gone, every subscriber of it is
    // unsubscribed below.
    const auto board = BoardRecord::load(m_server.database, boardId);
    const QString frame = u"3:::"_s + message;
    for (QWebSocket *socket : std::as_const(subscribers)) {
        // The member behind the subscription is checked again: access may have ended.
        Connection &connection = m_connections.at(socket);
        // Failing the recheck clears the subscription without notice, so later messages skip this
        // connection until it subscribes again.
        if (!board || !m_server.permissions.canRead(connection.memberId, *board)) {
            connection.boardId.clear();
            continue;
        }
        socket->sendTextMessage(frame);
    }
}
