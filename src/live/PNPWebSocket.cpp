/*
 * Keeps one board subscription alive over a socket.io connection. A plain HTTP handshake fetches a
 * connection id, then a QWebSocket opens on the ws or wss URL built from it, and calls sent
 * meanwhile wait in a queue that is flushed once the transport connects. Failures and unclean
 * closes resubscribe after a doubling, jittered delay until the delay reaches the give-up limit.
 * Incoming frames move the subscription state on acknowledgements, store the latest update index
 * for catch-up, and reach the delegate at once or after every blocker has released. Going to the
 * background unsubscribes and closes; returning subscribes again.
 */
#include "PNPWebSocket.h"

#include "PNPCrashReporter.h"
#include "PNPLiveLogging.h"
#include "PNPSocketFrame.h"
#include "PNPSocketMessages.h"
#include "PNPinloom.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWebSocket>

#include <algorithm>
#include <optional>

namespace {

// The handshake answers "<sid>:<heartbeat>:<close>:<transports>"; anything longer is not a handshake.
constexpr qint64 maximumHandshakeSize = 4096;

// Anchored, so the whole text must be 1 to 32 ASCII digits; an empty section fails.
bool isConnectionId(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,32}$"));
    return digits.match(text).hasMatch();
}

// An update index given as a number or as decimal text; none for anything else.
std::optional<qint64> updateIndex(PNPJSONValue value)
{
    // Numbers from 0 up to just below 9e15 are taken; negative or larger ones yield none.
    if (value.isNumber() && value.toDouble() >= 0 && value.toDouble() < 9.0e15)
        return value.toInteger();
    if (value.isString()) {
        bool ok = false;
        // Text is trimmed and read as decimal: "12 " gives 12, while "-3" and "x" give none.
        const qint64 index = value.toString().trimmed().toLongLong(&ok);
        if (ok && index >= 0)
            return index;
    }
    return std::nullopt;
}

// Used only for log lines; Unsubscribed falls through to the final return.
QString stateName(PNPSubscriptionState state)
{
    switch (state) {
    case PNPSubscriptionState::Subscribed:
        return QStringLiteral("subscribed");
    case PNPSubscriptionState::Subscribing:
        return QStringLiteral("subscribing");
    case PNPSubscriptionState::Unsubscribing:
        return QStringLiteral("unsubscribing");
    case PNPSubscriptionState::Unsubscribed:
        break;
    }
    return QStringLiteral("unsubscribed");
}

} // namespace

// The random source defaults to the global generator until setRandomSource() replaces it; the
// network manager is a child of this object.
PNPWebSocket::PNPWebSocket(PNPinloom *pinloom, PNPClock *clock, QObject *parent)
    : QObject(parent)
    , m_pinloom(pinloom)
    , m_clock(clock ? clock : PNPClock::system())
    , m_random([] { return QRandomGenerator::global()->generate(); })
    , m_network(new QNetworkAccessManager(this))
{
    // Background and foreground as the platform reports them; a window merely losing focus is neither.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this,
            [this, background = false](Qt::ApplicationState state) mutable {
                const bool nowBackground
                    = state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden;
                if (nowBackground && !background)
                    applicationDidEnterBackground();
                else if (state == Qt::ApplicationActive && background)
                    applicationWillEnterForeground();
                if (nowBackground || state == Qt::ApplicationActive)
                    background = nowBackground;
            });
    }
}

PNPWebSocket::~PNPWebSocket()
{
    // Only a socket made by the registered factory was set as the blocking socket, so only that
    // one unsets it.
    if (m_pinloom && m_takesRequestHolds)
        m_pinloom->setSocketBlocking(nullptr);
    m_delegateObject.clear();
    m_delegate = nullptr;
    close();
}

void PNPWebSocket::registerWithServiceContext(PNPClock *clock)
{
    // The socket is a child of the service context, so it lives as long as that context.
    PNPinloom::setWebSocketFactory([clock](PNPinloom *pinloom) {
        auto *socket = new PNPWebSocket(pinloom, clock, pinloom);
        socket->m_takesRequestHolds = true;
        pinloom->setSocketBlocking(socket);
        return socket;
    });
}

// ---- Subscription ----

void PNPWebSocket::subscribeToBoard(const QString &board)
{
    // Without back-off: a closed connection starts opening at once.
    subscribeToBoard(board, false);
}

void PNPWebSocket::subscribeToBoard(const QString &board, bool withBackoff)
{
    QMutexLocker locker(&m_lock);
    if (board.isEmpty())
        return;
    // A new connection carries no subscription: calls still waiting for one are replaced by these.
    if (m_wsReadyState != PNPConnectionState::Open)
        dropQueuedCalls();
    // Catch-up is only asked when resubscribing to the same board with a known index. It is sent
    // or queued ahead of the subscribe: with index 42 on board B, getModelUpdatesSince {B:42} goes
    // first, then subscribeToBoard B.
    if (board == m_modelIdentifier && m_lastModelUpdate > 0) {
        const int reqid = nextRequestId();
        qCDebug(lcSocket, "asking for updates of %s since %lld (request %d)", qUtf8Printable(board),
            m_lastModelUpdate, reqid);
        send(PNPSocketMessages::catchUp(board, m_lastModelUpdate, reqid, appKey(), token()), withBackoff);
    }
    m_modelIdentifier = board;
    setReadyState(PNPSubscriptionState::Subscribing);
    // Kept so processMessage() can match the acknowledgement; an answer to an earlier subscribe
    // leaves the state Subscribing.
    m_lastSubscribeRequestId = nextRequestId();
    qCDebug(lcSocket, "subscribing to %s (request %d)", qUtf8Printable(board), m_lastSubscribeRequestId);
    send(PNPSocketMessages::subscribe(board, m_lastSubscribeRequestId, appKey(), token()), withBackoff);
}

void PNPWebSocket::unsubscribeFromBoard()
{
    unsubscribeFromBoard(true);
}

// `forget` false keeps the board and last index, so a later subscribe can catch up.
void PNPWebSocket::unsubscribeFromBoard(bool forget)
{
    QMutexLocker locker(&m_lock);
    // Closed: the state changes locally and nothing is sent.
    if (m_wsReadyState == PNPConnectionState::Closed) {
        // Nothing is subscribed without a connection; calls waiting for one would subscribe again.
        dropQueuedCalls();
        setReadyState(PNPSubscriptionState::Unsubscribed);
    } else {
        // While connecting, earlier calls are dropped and only the unsubscribe stays queued; when
        // open it goes out at once.
        if (m_wsReadyState != PNPConnectionState::Open)
            dropQueuedCalls();
        setReadyState(PNPSubscriptionState::Unsubscribing);
        m_lastUnsubscribeRequestId = nextRequestId();
        qCDebug(lcSocket, "unsubscribing (request %d)", m_lastUnsubscribeRequestId);
        send(PNPSocketMessages::unsubscribe(m_lastUnsubscribeRequestId, appKey(), token()), false);
    }
    if (forget) {
        m_modelIdentifier.clear();
        m_lastModelUpdate = 0;
    }
}

PNPSubscriptionState PNPWebSocket::readyState() const
{
    QMutexLocker locker(&m_lock);
    return m_readyState;
}

PNPConnectionState PNPWebSocket::wsReadyState() const
{
    QMutexLocker locker(&m_lock);
    return m_wsReadyState;
}

QString PNPWebSocket::modelIdentifier() const
{
    QMutexLocker locker(&m_lock);
    return m_modelIdentifier;
}

qint64 PNPWebSocket::lastModelUpdate() const
{
    QMutexLocker locker(&m_lock);
    return m_lastModelUpdate;
}

// Reports to the delegate only on an actual change.
void PNPWebSocket::setReadyState(PNPSubscriptionState state)
{
    QMutexLocker locker(&m_lock);
    if (state == m_readyState)
        return;
    qCDebug(lcSocket, "subscription %s", qUtf8Printable(stateName(state)));
    m_readyState = state;
    if (PNPWebSocketDelegate *listener = delegate())
        listener->webSocketSubsciptionStateDidChange(this);
}

// ---- Delegate ----

void PNPWebSocket::setDelegateObject(QObject *object, PNPWebSocketDelegate *delegate)
{
    // delegate() hands out the delegate only while `object` is non-null.
    m_delegateObject = object;
    m_delegate = delegate;
}

PNPWebSocketDelegate *PNPWebSocket::delegate() const
{
    return m_delegateObject ? m_delegate : nullptr;
}

// ---- Blocking ----

void PNPWebSocket::blockSocket()
{
    // Blocks nest: each one needs its own unblockSocket().
    ++m_socketBlockers;
}

void PNPWebSocket::unblockSocket()
{
    // An unbalanced release is logged, asserts in debug builds and changes nothing.
    if (m_socketBlockers < 1) {
        qCCritical(lcSocket, "attempt to unblock a socket when nothing is blocking it");
        Q_ASSERT_X(
            false, "PNPWebSocket::unblockSocket", "attempt to unblock a socket when nothing is blocking it");
        return;
    }
    if (--m_socketBlockers > 0)
        return;
    // A delegate that blocks again while handling a message keeps the rest back until its own release.
    while (m_socketBlockers == 0 && !m_deferredMessages.isEmpty()) {
        const PNPJSONDocument message = m_deferredMessages.takeFirst();
        if (PNPWebSocketDelegate *listener = delegate())
            listener->webSocket(this, message);
    }
}

// ---- Connection ----

void PNPWebSocket::send(const QString &message)
{
    send(message, false);
}

void PNPWebSocket::send(const QString &message, bool withBackoff)
{
    QMutexLocker locker(&m_lock);
    // The message waits in the queue; open() returns at once when a connection is already being
    // made.
    if (m_wsReadyState != PNPConnectionState::Open) {
        m_messageQueue.append(message);
        if (withBackoff)
            openWithBackoff();
        else
            open();
    } else if (!m_messageQueue.isEmpty()) {
        // The message is queued behind the others instead of overtaking them.
        PNPCrashReporter::reportHandledException(QStringLiteral("NSInternalInconsistencyException"),
            QStringLiteral("attempt to send with entries in the message queue"));
        m_messageQueue.append(message);
    } else if (m_webSocket) {
        m_webSocket->sendTextMessage(message);
    }
}

void PNPWebSocket::open()
{
    QMutexLocker locker(&m_lock);
    // Only a closed connection is opened; Connecting or Open returns here.
    if (m_wsReadyState != PNPConnectionState::Closed)
        return;
    // Discards any leftover handshake or transport before the new start.
    close();
    initiateOpen();
}

void PNPWebSocket::openWithBackoff()
{
    QMutexLocker locker(&m_lock);
    // At or beyond the give-up delay, the socket stops reconnecting and reports itself
    // unsubscribed.
    if (m_reconnectDelay >= giveUpReconnectDelay) {
        qCWarning(lcSocket, "giving up reconnecting after a delay of %.1f s", m_reconnectDelay);
        setReadyState(PNPSubscriptionState::Unsubscribed);
        return;
    }
    // The wait is the delay plus up to half of it: with a 4 s delay it is between 4 and 6 s, and
    // the next delay becomes 8 s, capped at the maximum.
    const double wait = m_reconnectDelay + randomJitter();
    qCDebug(lcSocket, "reconnecting in %.3f s", wait);
    // The id exists only after schedule() returns, so the lambda reads it through the shared
    // pointer when it fires, to remove itself from the list.
    auto task = std::make_shared<PNPClock::TaskId>(0);
    *task = m_clock->schedule(wait, this, [this, task] {
        m_scheduledOpens.removeOne(*task);
        open();
    });
    // Listed so that entering the background can cancel pending reconnects.
    m_scheduledOpens.append(*task);
    m_reconnectDelay = std::min(m_reconnectDelay * 2, maximumReconnectDelay);
}

void PNPWebSocket::initiateOpen()
{
    QMutexLocker locker(&m_lock);
    // Set before the request, so open() calls made meanwhile return early.
    m_wsReadyState = PNPConnectionState::Connecting;
    const QString site = m_pinloom ? m_pinloom->siteBaseUrl() : QString();
    QNetworkRequest request(QUrl(site + QStringLiteral("/socket.io/1/")));
    // Neither read from nor stored in a cache, so each handshake asks the service for a new id.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply *reply = m_network->get(request);
    m_handshake = reply;
    // An answer growing past the limit is aborted; the finished handler then sees an error.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received) {
        if (received > maximumHandshakeSize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handshakeFinished(reply); });
    // The time-out task belongs to the reply and vanishes with it; aborting leads to the finished
    // handler, which fails and backs off.
    m_handshakeTimeout = m_clock->schedule(handshakeTimeout, reply, [reply] {
        qCWarning(lcSocket, "socket handshake timed out");
        reply->abort();
    });
}

void PNPWebSocket::handshakeFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    m_clock->cancel(m_handshakeTimeout);
    // A reply replaced by a newer handshake, or aborted by close() (which clears the pointer
    // first), changes nothing.
    if (reply != m_handshake)
        return;
    m_handshake.clear();
    QString connectionId;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A body of "1234:60:60:websocket" gives the id "1234"; a body without ":" is taken whole and
    // must then be all digits.
    if (reply->error() == QNetworkReply::NoError && status == 200
        && reply->bytesAvailable() <= maximumHandshakeSize) {
        const QString body = QString::fromUtf8(reply->readAll());
        connectionId = body.section(u':', 0, 0);
        if (!isConnectionId(connectionId)) {
            qCWarning(lcSocket, "socket handshake answered without a connection id");
            connectionId.clear();
        }
    } else {
        qCWarning(lcSocket, "socket handshake failed (%d): %s", status, qUtf8Printable(reply->errorString()));
    }
    // An empty id makes finishOpen() close and back off.
    finishOpen(connectionId);
}

void PNPWebSocket::finishOpen(const QString &connectionId)
{
    QMutexLocker locker(&m_lock);
    // Returns when close() ran while the handshake was under way.
    if (m_wsReadyState != PNPConnectionState::Connecting)
        return;
    const QUrl url = connectionId.isEmpty() ? QUrl() : webSocketURL(connectionId);
    // Any scheme other than ws or wss, including an empty site, counts as a failed open.
    if (!url.isValid() || (url.scheme() != QLatin1String("ws") && url.scheme() != QLatin1String("wss"))) {
        m_wsReadyState = PNPConnectionState::Closed;
        openWithBackoff();
        return;
    }
    // An earlier transport is detached so its late signals cannot reach this object.
    detachTransport();
    m_webSocket = std::make_unique<QWebSocket>();
    QWebSocket *transport = m_webSocket.get();
    // Incoming messages over this size are not delivered.
    transport->setMaxAllowedIncomingMessageSize(maximumTransportMessageSize);
    connect(transport, &QWebSocket::connected, this, &PNPWebSocket::webSocketDidOpen);
    connect(transport, &QWebSocket::textMessageReceived, this, &PNPWebSocket::webSocketDidReceiveFrame);
    connect(transport, &QWebSocket::binaryMessageReceived, this,
        [] { qCWarning(lcSocket, "dropping a binary frame"); });
    connect(transport, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        [this, transport] { webSocketDidFail(transport->errorString()); });
    connect(transport, &QWebSocket::disconnected, this, [this, transport] {
        // Clean: the closing handshake completed with the normal code. A service going away (1001) or
        // any other code is treated like a dropped connection.
        webSocketDidClose(transport->closeCode() == QWebSocketProtocol::CloseCodeNormal);
    });
    transport->open(url);
}

void PNPWebSocket::detachTransport()
{
    if (!m_webSocket)
        return;
    // Ownership is released first, so only deleteLater() frees the transport.
    QWebSocket *transport = m_webSocket.release();
    transport->disconnect(this);
    transport->abort();
    // The transport may be inside one of its own signals.
    transport->deleteLater();
}

void PNPWebSocket::close()
{
    QMutexLocker locker(&m_lock);
    // Only the connection state changes; the subscription state and queued messages stay.
    m_wsReadyState = PNPConnectionState::Closed;
    if (m_handshake) {
        QNetworkReply *reply = m_handshake;
        m_handshake.clear();
        reply->abort();
    }
    if (m_webSocket) {
        // Closed with a closing handshake, unlike the abort in detachTransport().
        QWebSocket *transport = m_webSocket.release();
        transport->disconnect(this);
        transport->close();
        transport->deleteLater();
    }
}

QUrl PNPWebSocket::webSocketURL(const QString &connectionId) const
{
    const QString site = m_pinloom ? m_pinloom->siteBaseUrl() : QString();
    // The first four characters are replaced: "http" becomes "ws" and "https" becomes "wss";
    // shorter sites give an invalid URL.
    if (site.size() < 4)
        return {};
    return QUrl(QStringLiteral("ws") + site.sliced(4) + QStringLiteral("/socket.io/1/")
        + QStringLiteral("websocket/") + connectionId);
}

double PNPWebSocket::randomJitter() const
{
    QMutexLocker locker(&m_lock);
    // A 32-bit random value divided by 2^32; the jitter is up to half the current delay.
    const double fraction = double(m_random()) / 4294967296.0; // [0, 1)
    return fraction * m_reconnectDelay * 0.5;
}

double PNPWebSocket::reconnectDelay() const
{
    QMutexLocker locker(&m_lock);
    return m_reconnectDelay;
}

void PNPWebSocket::dropQueuedCalls()
{
    // Only call frames are dropped; a queued heartbeat stays.
    m_messageQueue.removeIf([](const QString &message) { return message.startsWith(QLatin1String("3:::")); });
}

// ---- Application life cycle ----

void PNPWebSocket::applicationDidEnterBackground()
{
    QMutexLocker locker(&m_lock);
    // Keeps the board and index so returning to the foreground can catch up.
    unsubscribeFromBoard(false);
    close();
    // No reconnecting in the background: returning subscribes afresh.
    for (PNPClock::TaskId task : std::as_const(m_scheduledOpens))
        m_clock->cancel(task);
    m_scheduledOpens.clear();
    // Also drops an unsubscribe that was queued while connecting.
    dropQueuedCalls();
}

void PNPWebSocket::applicationWillEnterForeground()
{
    QMutexLocker locker(&m_lock);
    // Does nothing when no board is remembered; otherwise it reconnects, with a catch-up first
    // when an index is known.
    subscribeToBoard(m_modelIdentifier);
}

// ---- Transport events ----

void PNPWebSocket::webSocketDidOpen()
{
    QMutexLocker locker(&m_lock);
    if (m_webSocket && m_webSocket->state() == QAbstractSocket::ConnectingState) {
        PNPCrashReporter::reportHandledException(QStringLiteral("NSInternalInconsistencyException"),
            QStringLiteral("socket reported open while still connecting"));
        return;
    }
    qCDebug(lcSocket, "socket open");
    m_wsReadyState = PNPConnectionState::Open;
    // The queue is emptied before sending, so send() sees an empty queue from now on and the
    // flushed messages keep their order.
    const QStringList queued = std::exchange(m_messageQueue, {});
    for (const QString &message : queued) {
        if (m_webSocket)
            m_webSocket->sendTextMessage(message);
    }
    // The back-off starts over only after a successful open.
    m_reconnectDelay = initialReconnectDelay;
}

void PNPWebSocket::webSocketDidFail(const QString &reason)
{
    QMutexLocker locker(&m_lock);
    qCWarning(lcSocket, "socket failed: %s", qUtf8Printable(reason));
    // One report per transport: the failure is usually followed by the transport's own close.
    detachTransport();
    m_wsReadyState = PNPConnectionState::Closed;
    // Resubscribes through the back-off; with no board remembered nothing happens and the socket
    // stays closed.
    subscribeToBoard(m_modelIdentifier, true);
}

void PNPWebSocket::webSocketDidClose(bool wasClean)
{
    QMutexLocker locker(&m_lock);
    qCDebug(lcSocket, "socket closed%s", wasClean ? "" : " uncleanly");
    detachTransport();
    m_wsReadyState = PNPConnectionState::Closed;
    // A clean close does not reconnect.
    if (!wasClean)
        subscribeToBoard(m_modelIdentifier, true);
}

void PNPWebSocket::webSocketDidReceiveFrame(const QString &frame)
{
    const PNPSocketFrame parsed = PNPSocketFrame::parse(frame);
    switch (parsed.kind()) {
    case PNPSocketFrame::Kind::Heartbeat:
        // Each heartbeat is answered with one.
        send(PNPSocketMessages::heartbeat());
        return;
    case PNPSocketFrame::Kind::Ignored:
        return;
    case PNPSocketFrame::Kind::Malformed:
        qCWarning(lcSocket, "dropping a socket frame of %lld characters: %s", qlonglong(frame.size()),
            qUtf8Printable(parsed.problem()));
        return;
    case PNPSocketFrame::Kind::Message:
        processMessage(parsed.message());
        return;
    }
}

void PNPWebSocket::processMessage(const PNPJSONDocument &message)
{
    const PNPJSONValue object = message.root();
    {
        QMutexLocker locker(&m_lock);
        const PNPJSONValue reqid = object["reqid"];
        // An acknowledgement is a numeric reqid with no "error" key; only the latest subscribe or
        // unsubscribe id counts.
        const bool acknowledged = reqid.isNumber() && object["error"].isMissing();
        if (m_readyState == PNPSubscriptionState::Subscribing && acknowledged
            && reqid.toDouble() == m_lastSubscribeRequestId) {
            setReadyState(PNPSubscriptionState::Subscribed);
        } else if (m_readyState == PNPSubscriptionState::Unsubscribing && acknowledged
            && reqid.toDouble() == m_lastUnsubscribeRequestId) {
            setReadyState(PNPSubscriptionState::Unsubscribed);
        }

        const PNPJSONValue error = object["error"];
        // A catch-up error for the current board goes to the delegate and ends here: the message
        // is neither delivered nor its index stored. The lock is released before the delegate is
        // called.
        if (error.isObject() && error["idModel"].isString() && error["syncError"].isString()
            && error["idModel"].toString() == m_modelIdentifier) {
            qCWarning(lcSocket, "cannot catch up with %s: %s", qUtf8Printable(m_modelIdentifier),
                qUtf8Printable(error["syncError"].toString()));
            locker.unlock();
            if (PNPWebSocketDelegate *listener = delegate())
                listener->webSocketDidFailToSync(this);
            return;
        }
    }

    const PNPJSONValue result = object["result"];
    // A catch-up answer for the current board carries missed updates as JSON texts. Each is parsed
    // and delivered in order, before the answer itself.
    if (result["modelIxUpdate"].isObject()
        && !result["modelIxUpdate"][modelIdentifier().toStdString()].isMissing()
        && result["messages"].isArray()) {
        for (PNPJSONValue element : result["messages"].elements()) {
            const PNPSocketFrame missed = PNPSocketFrame::parseMessage(element.toString());
            if (!element.isString() || missed.kind() != PNPSocketFrame::Kind::Message) {
                qCWarning(lcSocket, "dropping a missed update that is not a JSON object: %s",
                    qUtf8Printable(missed.problem()));
                continue;
            }
            deliver(missed.message());
        }
    }
    // Stored before delivery, so the delegate already sees this message's index.
    storeUpdateIndex(message);
    deliver(message);
}

void PNPWebSocket::storeUpdateIndex(const PNPJSONDocument &message)
{
    const PNPJSONValue object = message.root();
    const PNPJSONValue result = object["result"];
    // An answer's result.ixLastUpdate wins over a pushed update's ixLastUpdateChannel; an unusable
    // index leaves the stored one.
    const std::optional<qint64> index = result.isObject() && !result["ixLastUpdate"].isMissing()
        ? updateIndex(result["ixLastUpdate"])
        : updateIndex(object["ixLastUpdateChannel"]);
    if (index) {
        QMutexLocker locker(&m_lock);
        m_lastModelUpdate = *index;
    }
}

void PNPWebSocket::deliver(const PNPJSONDocument &message)
{
    // While blocked, messages are held in arrival order for unblockSocket().
    if (m_socketBlockers > 0) {
        m_deferredMessages.append(message);
        return;
    }
    if (PNPWebSocketDelegate *listener = delegate())
        listener->webSocket(this, message);
}

// ---- Test seams and credentials ----

int PNPWebSocket::nextRequestId()
{
    // Returns the counter after incrementing it, so consecutive calls give consecutive ids.
    return m_reqid.fetch_add(1) + 1;
}

int PNPWebSocket::lastSubscribeRequestId() const
{
    QMutexLocker locker(&m_lock);
    return m_lastSubscribeRequestId;
}

int PNPWebSocket::lastUnsubscribeRequestId() const
{
    QMutexLocker locker(&m_lock);
    return m_lastUnsubscribeRequestId;
}

QStringList PNPWebSocket::messageQueue() const
{
    QMutexLocker locker(&m_lock);
    return m_messageQueue;
}

void PNPWebSocket::setRandomSource(std::function<quint32()> random)
{
    QMutexLocker locker(&m_lock);
    // Replaces the source used for jitter.
    m_random = std::move(random);
}

QString PNPWebSocket::appKey() const
{
    return m_pinloom ? m_pinloom->APIKey() : QString();
}

QString PNPWebSocket::token() const
{
    // Empty without a service context or authorization.
    return m_pinloom && m_pinloom->authorization() ? m_pinloom->authorization()->token : QString();
}
