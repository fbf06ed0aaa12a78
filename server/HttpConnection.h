#pragma once

#include "HttpHead.h"
#include "HttpLimits.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <memory>

class QIODevice;
class QTcpSocket;
struct ApiResponse;

// One request as it arrived: its head, its whole body, who sent it and the address it reached.
struct HttpRequest {
    HttpHead head;
    QByteArray body;
    QHostAddress remote;
    QHostAddress local;
};

// One client connection: reads a request head (bounded in size and time), refuses an
// over-long body from its Content-Length before reading it, reads the body within its
// deadline, hands the request on, and writes the answer (a streamed body in chunks paced
// by what the socket has sent). Requests on a kept-alive connection are taken one at a
// time; the socket's read buffer is bounded, so a client that sends ahead is slowed by TCP.
// The connection deletes itself (later) when it closes.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    HttpConnection(QTcpSocket *socket, const HttpLimits &limits, QObject *parent);
    ~HttpConnection() override;

    const QHostAddress &peer() const { return m_peer; }
    // Whether the connection is between requests or still reading a head: nothing is lost
    // when it is closed to make room for another.
    bool isWaiting() const { return m_phase == Phase::Idle || m_phase == Phase::Head; }
    // Milliseconds since the connection last made progress.
    qint64 idleMs() const { return m_progress.elapsed(); }

    // Answers the request handed on last; ignored when it was answered already.
    void respond(const ApiResponse &response);
    // Sends the head and the first half of the body, then closes: an answer that stops midway (a fault
    // for tests).
    void respondCutOff(const ApiResponse &response);
    // Gives up the socket with the upgrade request still unread in it; the connection
    // then closes without touching it.
    QTcpSocket *releaseSocket();
    void close();

signals:
    void requestReceived(HttpConnection *connection, const HttpRequest &request);
    void closed(HttpConnection *connection);
    // The socket was given up (releaseSocket()); it stays open under its new owner.
    void socketReleased(HttpConnection *connection, QTcpSocket *socket);

private:
    enum class Phase { Idle, Head, Body, Handling, Writing, Closing, Closed };

    void onReadyRead();
    void readHead();
    void readBody();
    void onBytesWritten();
    void onDeadline();
    // Answers with an error and closes; `unreadBody` bytes of the refused body are read and
    // dropped first (up to a bound), so that the client gets to read the answer.
    void refuse(int status, const QString &message, qint64 unreadBody = 0);
    void discardInput();
    // `bodyBytes` < 0: the whole body; else only that many bytes of it follow the head.
    void writeAnswer(const ApiResponse &response, bool closing, qint64 bodyBytes = -1);
    void pumpStream();
    void finishWhenWritten();
    void enterPhase(Phase phase);
    void finish();

    QTcpSocket *m_socket;
    HttpLimits m_limits;
    QHostAddress m_peer;
    QHostAddress m_local;
    Phase m_phase = Phase::Idle;
    HttpRequest m_request;
    qint64 m_bodyLeft = 0;
    qint64 m_unreadHead = 0; // an upgrade request's head, left in the socket
    bool m_closeAfterAnswer = false;
    qint64 m_discardLeft = 0;
    std::shared_ptr<QIODevice> m_stream;
    qint64 m_streamLeft = 0;
    QTimer m_deadline;
    QElapsedTimer m_progress;
};
