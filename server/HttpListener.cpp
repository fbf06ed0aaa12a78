/*
 * Admits TCP connections as HttpConnection objects and counts them per peer address and in total,
 * including sockets a connection hands on. incomingConnection checks both bounds and calls
 * makeRoom to close the longest-waiting connection when a bound is reached. forget releases a
 * connection's count, and the end of a handed-on socket releases that socket's count. An accept
 * error pauses accepting, frees a waiting connection and resumes accepting on a single-shot timer.
 */
#include "HttpListener.h"

#include "ServerLog.h"

#include <QTcpSocket>

#include <memory>
#include <utility>

#include <sys/resource.h>

namespace {

// Handles kept free for the data file, uploads, WebSockets and the process itself.
constexpr rlim_t reservedHandles = 64;
// Delay before accepting resumes after an accept error.
constexpr int resumeAfterMs = 100;

// Each connection may hold two handles: its socket and a file it streams.
int connectionBudget()
{
    rlimit limit {};
    // When the limit cannot be read or is unlimited, 4096 connections are allowed.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 4096;
    // For example, a soft limit of 1024 keeps 64 handles back, leaving 960 handles and a budget of
    // 480 connections. A limit of 100 is halved to 50, giving 25 connections, and the budget never
    // falls below 4.
    const rlim_t usable
        = limit.rlim_cur > 2 * reservedHandles ? limit.rlim_cur - reservedHandles : limit.rlim_cur / 2;
    return int(qMax<rlim_t>(4, usable / 2));
}

} // namespace

HttpListener::HttpListener(const HttpLimits &limits, QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
    , m_maxConnections(connectionBudget())
{
    m_resume.setSingleShot(true);
    connect(&m_resume, &QTimer::timeout, this, &QTcpServer::resumeAccepting);
    connect(this, &QTcpServer::acceptError, this, &HttpListener::onAcceptError);
}

void HttpListener::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    // A socket that cannot take the descriptor is deleted at once; nothing has been counted for it
    // yet.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const QHostAddress client = socket->peerAddress();
    // The per-address bound is checked first, and short-circuiting means the total bound is
    // checked only when the first passes. Each check may close one waiting connection, from the
    // same address or from anyone. Handed-on sockets count toward the total.
    const bool admitted = (m_perClient.value(client) < m_limits.maxConnectionsPerClient || makeRoom(client))
        && (m_connections.size() + m_handedOn < m_maxConnections || makeRoom(QHostAddress()));
    if (!admitted) {
        // The socket is aborted so nothing pending is sent, then deleted through the event loop.
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto *connection = new HttpConnection(socket, m_limits, this);
    m_connections.append(connection);
    ++m_perClient[client];
    connect(connection, &HttpConnection::requestReceived, this, &HttpListener::requestReceived);
    connect(connection, &HttpConnection::closed, this, &HttpListener::forget);
    connect(connection, &HttpConnection::socketReleased, this, &HttpListener::keepCounting);
}

void HttpListener::keepCounting(HttpConnection *connection, QTcpSocket *socket)
{
    // The connection's own count ends when it closes right after this; the socket's begins.
    const QHostAddress client = connection->peer();
    ++m_perClient[client];
    ++m_handedOn;
    // The shared flag makes end run only once, because both disconnected and destroyed may fire
    // for the same socket.
    auto counted = std::make_shared<bool>(true);
    const auto end = [this, client, counted] {
        if (!std::exchange(*counted, false))
            return;
        --m_handedOn;
        release(client);
    };
    connect(socket, &QTcpSocket::disconnected, this, end);
    connect(socket, &QObject::destroyed, this, end);
}

bool HttpListener::makeRoom(const QHostAddress &client)
{
    HttpConnection *longest = nullptr;
    for (HttpConnection *connection : std::as_const(m_connections)) {
        // Only connections waiting for a request are candidates, and only those of the given
        // address unless it is null.
        if (!connection->isWaiting() || (!client.isNull() && connection->peer() != client))
            continue;
        if (!longest || connection->idleMs() > longest->idleMs())
            longest = connection;
    }
    if (!longest)
        return false;
    // This returns true as soon as close is called; the closed connection leaves m_connections and
    // its count only through forget.
    longest->close();
    return true;
}

void HttpListener::forget(HttpConnection *connection)
{
    // removeOne returns false for a connection already forgotten, so its count is released at most
    // once.
    if (m_connections.removeOne(connection))
        release(connection->peer());
}

void HttpListener::release(const QHostAddress &client)
{
    const auto count = m_perClient.find(client);
    // An address whose count reaches zero is erased, so addresses do not pile up in the hash.
    if (count != m_perClient.end() && --count.value() <= 0)
        m_perClient.erase(count);
}

void HttpListener::onAcceptError(QAbstractSocket::SocketError error)
{
    // Out of handles (or another resource): free one from a waiting connection and try
    // again shortly, rather than spinning on the listening socket or stopping for good.
    if (!m_resume.isActive())
        qCWarning(lcServer) << "cannot accept a connection:" << error << errorString();
    pauseAccepting();
    makeRoom(QHostAddress());
    m_resume.start(resumeAfterMs);
}
