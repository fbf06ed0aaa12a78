#pragma once

#include "PNPClock.h"
#include "PNPJSONDocument.h"
#include "PNPSocketBlocking.h"
#include "PNPSocketStates.h"
#include "PNPWebSocketDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QStringList>

#include <atomic>
#include <concepts>
#include <functional>
#include <memory>

class PNPinloom;
class QNetworkAccessManager;
class QNetworkReply;
class QWebSocket;

// The board update socket: socket.io (protocol version 1) over a WebSocket to the service's site. It
// subscribes to one board at a time, answers heartbeats, reconnects after failures with exponential
// back-off and random jitter (0.1 s doubling, each wait plus up to half of it, given up once the delay
// reaches 819.2 s), asks for the updates missed while disconnected, and hands every message to its
// delegate, parsed. While blocked (a counted hold) messages are kept and delivered in arrival order when
// the last hold is released.
//
// One per service context (PNPinloom::webSocket(), once registerWithServiceContext() ran); main thread. State
// changes happen under one recursive lock; request ids come from an atomic counter.
//
// Typical use by a board screen:
//     socket->setDelegate(this);            // a QObject that implements PNPWebSocketDelegate
//     socket->subscribeToBoard(board->identifier());
//     socket->blockSocket(); … own write … socket->unblockSocket();
//     socket->unsubscribeFromBoard();       // before a full reload and when leaving
class PNPWebSocket : public QObject, public PNPSocketBlocking {
    Q_OBJECT
public:
    static constexpr double initialReconnectDelay = 0.1; // seconds
    static constexpr double maximumReconnectDelay = 1200.0;
    static constexpr double giveUpReconnectDelay = 819.2;
    static constexpr double handshakeTimeout = 30.0;
    // Frames above this size are refused by the transport (the frame parser's own limit is lower, so that
    // an oversized message is dropped without losing the connection).
    static constexpr qint64 maximumTransportMessageSize = 64 * 1024 * 1024;

    // The site, application key and token are read from the service context whenever they are needed.
    // Without a clock the system clock is used.
    explicit PNPWebSocket(PNPinloom *pinloom, PNPClock *clock = nullptr, QObject *parent = nullptr);
    ~PNPWebSocket() override;

    // Makes every service context's socket a PNPWebSocket (on its first use of one), its child, taking the
    // request layer's socket holds.
    static void registerWithServiceContext(PNPClock *clock = nullptr);

    // ---- Subscription ----
    void subscribeToBoard(const QString &board);
    void subscribeToBoard(const QString &board, bool withBackoff);
    // Unsubscribes and forgets the board and its update index.
    void unsubscribeFromBoard();
    void unsubscribeFromBoard(bool forget);

    PNPSubscriptionState readyState() const;
    PNPConnectionState wsReadyState() const;
    QString modelIdentifier() const;
    qint64 lastModelUpdate() const;

    // ---- Delegate ----
    // The delegate is held weakly: a destroyed delegate hears nothing more.
    template <class T>
    requires std::derived_from<T, QObject> && std::derived_from<T, PNPWebSocketDelegate>
    void setDelegate(T *delegate) { setDelegateObject(delegate, delegate); }
    void setDelegate(std::nullptr_t) { setDelegateObject(nullptr, nullptr); }
    PNPWebSocketDelegate *delegate() const;

    // ---- Blocking (main thread) ----
    void blockSocket() override;
    // Releases one hold; the last release delivers the held messages in order. Unbalanced calls are a
    // programming error ("attempt to unblock a socket when nothing is blocking it").
    void unblockSocket() override;
    int socketBlockers() const { return m_socketBlockers; }

    // ---- Connection ----
    void send(const QString &message);
    void send(const QString &message, bool withBackoff);
    void open();
    void openWithBackoff();
    void initiateOpen();
    void finishOpen(const QString &connectionId);
    // Connection state closed; the transport is let go of without reporting anything more.
    void close();
    // The WebSocket address for a connection id: the site with its scheme http(s) turned into ws(s), then
    // "/socket.io/1/websocket/" and the id.
    QUrl webSocketURL(const QString &connectionId) const;
    double randomJitter() const;
    double reconnectDelay() const;

    // ---- Application life cycle (also followed from QGuiApplication's state when there is one) ----
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // ---- Transport events (public so that any transport, or a test, can feed them) ----
    void webSocketDidOpen();
    void webSocketDidFail(const QString &reason);
    void webSocketDidClose(bool wasClean);
    void webSocketDidReceiveFrame(const QString &frame);

    // ---- Test seams ----
    int nextRequestId();
    int lastSubscribeRequestId() const;
    int lastUnsubscribeRequestId() const;
    QStringList messageQueue() const;
    // The source of the jitter's random 32-bit integers.
    void setRandomSource(std::function<quint32()> random);

private:
    void setDelegateObject(QObject *object, PNPWebSocketDelegate *delegate);
    void setReadyState(PNPSubscriptionState state);
    void handshakeFinished(QNetworkReply *reply);
    void detachTransport();
    void dropQueuedCalls();
    void processMessage(const PNPJSONDocument &message);
    void deliver(const PNPJSONDocument &message);
    void storeUpdateIndex(const PNPJSONDocument &message);
    QString appKey() const;
    QString token() const;

    QPointer<PNPinloom> m_pinloom;
    bool m_takesRequestHolds = false; // registered with the service context's request layer
    PNPClock *m_clock;
    std::function<quint32()> m_random;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_handshake;
    PNPClock::TaskId m_handshakeTimeout = 0;
    QList<PNPClock::TaskId> m_scheduledOpens;
    std::unique_ptr<QWebSocket> m_webSocket;

    mutable QRecursiveMutex m_lock;
    std::atomic<int> m_reqid { -1 };
    int m_lastSubscribeRequestId = -1;
    int m_lastUnsubscribeRequestId = -1;
    qint64 m_lastModelUpdate = 0;
    double m_reconnectDelay = initialReconnectDelay;
    PNPConnectionState m_wsReadyState = PNPConnectionState::Closed;
    PNPSubscriptionState m_readyState = PNPSubscriptionState::Unsubscribed;
    QString m_modelIdentifier;
    QStringList m_messageQueue;

    int m_socketBlockers = 0;
    QList<PNPJSONDocument> m_deferredMessages;
    QPointer<QObject> m_delegateObject;
    PNPWebSocketDelegate *m_delegate = nullptr;
};
