#pragma once

#include "HttpConnection.h"
#include "HttpLimits.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTimer>

// Accepts connections and keeps their number bounded: at most
// HttpLimits::maxConnectionsPerClient from one address, and no more in all than the
// process's file handles allow. Sockets handed on to another owner (WebSockets) count until
// they close. When a bound is reached, the connection that has waited
// longest for a request is closed to make room; when none waits, the newcomer is turned
// away. When handles run out anyway, accepting pauses briefly instead of failing for good.
class HttpListener : public QTcpServer {
    Q_OBJECT
public:
    HttpListener(const HttpLimits &limits, QObject *parent = nullptr);

    int connectionCount() const { return int(m_connections.size()); }

signals:
    void requestReceived(HttpConnection *connection, const HttpRequest &request);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    // Closes the connection of `client` (of anyone when null) that waits longest for a
    // request; false when none waits.
    bool makeRoom(const QHostAddress &client);
    void forget(HttpConnection *connection);
    void keepCounting(HttpConnection *connection, QTcpSocket *socket);
    void release(const QHostAddress &client);
    void onAcceptError(QAbstractSocket::SocketError error);

    HttpLimits m_limits;
    int m_maxConnections;
    QList<HttpConnection *> m_connections;
    QHash<QHostAddress, int> m_perClient;
    int m_handedOn = 0; // sockets handed on and still open
    QTimer m_resume;
};
