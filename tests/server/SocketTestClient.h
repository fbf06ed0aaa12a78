#pragma once

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QWebSocket>

#include <functional>

class PinoraServerProcess;

// A socket.io version 1 client for the service's tests: handshake over HTTP, then the
// WebSocket; every received frame is kept in order, heartbeats are echoed.
class SocketTestClient : public QObject {
    Q_OBJECT
public:
    explicit SocketTestClient(const PinoraServerProcess &server, QObject *parent = nullptr);

    // Handshake plus WebSocket; false when either fails.
    bool connectToServer();
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    QString sessionId() const { return m_sessionId; }
    // Opens the WebSocket for a given address (to try unknown session ids).
    void openUrl(const QUrl &url) { m_socket.open(url); }

    // The frames the app sends, written exactly as its templates write them.
    int subscribe(const QString &boardId, const QString &token);
    int unsubscribe(const QString &token);
    int catchUp(const QString &boardId, qint64 index, const QString &token);
    void sendRaw(const QString &frame) { m_socket.sendTextMessage(frame); }

    // Waits for a "3:::" frame whose JSON satisfies the predicate; returns it, or an empty object.
    QJsonObject waitFor(const std::function<bool(const QJsonObject &)> &predicate, int timeoutMs = 10000);
    QJsonObject waitForReply(int reqid, int timeoutMs = 10000);
    // Update messages received so far (frames with "notify").
    QList<QJsonObject> updates() const;
    const QStringList &frames() const { return m_frames; }
    bool waitForDisconnect(int timeoutMs = 10000);
    QWebSocket &socket() { return m_socket; }

private:
    QString send(const QString &function, const QString &argument, const QString &token, int reqid);

    const PinoraServerProcess &m_server;
    QWebSocket m_socket;
    QStringList m_frames;
    QString m_sessionId;
    int m_nextRequest = 0;
};
