#pragma once

#include "ApiResponse.h"
#include "EndpointFamily.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

#include <functional>
#include <memory>
#include <unordered_map>

// The board update socket, socket.io protocol version 1: the HTTP handshake at
// "/socket.io/1/" hands out a numeric session id, the WebSocket at
// "/socket.io/1/websocket/<sid>" carries "3:::{json}" calls (subscribeToBoard,
// getModelUpdatesSince) and heartbeats "2::", and every board update is pushed to the
// board's subscribers. Every call frame is authenticated by its appKey and token, and
// access to the board is checked before subscribing, catching up and delivering.
class SocketIoServer : public QObject, public EndpointFamily {
    Q_OBJECT
public:
    SocketIoServer(ServerContext &server, QObject *parent = nullptr);
    ~SocketIoServer() override;

    void registerRoutes(Router &router) override;
    // Whether an upgrade request for this path may become a WebSocket: the path must
    // name a session from a recent handshake.
    bool acceptsUpgrade(const QString &path);
    // Takes a WebSocket that the HTTP server upgraded.
    void accept(std::unique_ptr<QWebSocket> socket);
    // Consulted before a WebSocket is accepted: true refuses it (fault injection).
    void setUpgradeFilter(std::function<bool(const QString &path)> refuse)
    {
        m_refuseUpgrade = std::move(refuse);
    }
    // Drops every connection without a close handshake; returns how many there were.
    int abortAll();
    int connectionCount() const { return int(m_connections.size()); }

private:
    struct Connection {
        std::unique_ptr<QWebSocket> socket;
        QString boardId;
        QString memberId; // who subscribed to boardId
        QDateTime lastSeen;
    };

    ApiResponse handshake();
    // The session id in a WebSocket path, or empty.
    static QString sessionOf(const QString &path);
    void onFrame(QWebSocket *socket, const QString &frame);
    void onCall(Connection &connection, const QString &json);
    QJsonObject subscribe(
        Connection &connection, const QJsonValue &board, const QString &memberId, const QJsonValue &reqid);
    QJsonObject catchUp(const QJsonValue &argument, const QString &memberId, const QJsonValue &reqid);
    void deliver(const QString &boardId, const QString &message);
    void heartbeat();
    void drop(QWebSocket *socket);
    static void send(QWebSocket *socket, const QJsonObject &reply);

    QHash<QString, QDateTime> m_pendingSessions;
    std::unordered_map<QWebSocket *, Connection> m_connections;
    QTimer m_heartbeatTimer;
    std::function<bool(const QString &)> m_refuseUpgrade;
};
