/*
 * Drives one TCP connection through its phases: Idle, then Head, Body, Handling and Writing, then
 * back to Idle for a kept-alive request or on to Closing and Closed. Socket signals and one
 * single-shot deadline timer feed onReadyRead, onBytesWritten and onDeadline, which act according
 * to the current phase. Each phase change restarts the timer with that phase's limit and resets
 * the progress clock. A request stays in Handling until respond or respondCutOff writes the
 * answer, while refusals write an error and close. finish runs once, emits closed and schedules
 * deletion.
 */
#include "HttpConnection.h"

#include "ApiResponse.h"
#include "HttpResponseHead.h"

#include <QIODevice>
#include <QTcpSocket>

using namespace Qt::Literals::StringLiterals;

namespace {

// The socket buffers at most this much unread input; past it TCP holds the sender back.
constexpr qint64 readBufferBytes = 64 * 1024;
// A streamed body is read from its device in chunks of this size, one more whenever the
// socket has less than two of them left to send.
constexpr qint64 streamChunkBytes = 64 * 1024;
// At most this much of a refused body is read (and dropped) before the connection closes.
constexpr qint64 maxDiscardBytes = 16 * 1024 * 1024;

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, const HttpLimits &limits, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_limits(limits)
    , m_peer(socket->peerAddress())
    , m_local(socket->localAddress())
{
    // Once parented, the socket is destroyed with the connection unless releaseSocket hands it
    // away first.
    m_socket->setParent(this);
    m_socket->setReadBufferSize(readBufferBytes);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &HttpConnection::onDeadline);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::onBytesWritten);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpConnection::finish);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &HttpConnection::finish);
    enterPhase(Phase::Idle);
    // Bytes may have arrived before readyRead was connected; reading them now keeps them from
    // waiting for a signal that may not come.
    if (m_socket->bytesAvailable() > 0)
        onReadyRead();
}

HttpConnection::~HttpConnection() = default;

void HttpConnection::enterPhase(Phase phase)
{
    m_phase = phase;
    m_progress.start();
    switch (phase) {
    case Phase::Idle:
    case Phase::Writing:
        // In Writing the idle limit is restarted on every bytesWritten, so a slow reader only
        // times out when nothing moves for that long.
        m_deadline.start(m_limits.idleTimeoutMs);
        break;
    case Phase::Head:
        m_deadline.start(m_limits.headTimeoutMs);
        break;
    case Phase::Body:
        m_deadline.start(m_limits.bodyTimeoutMs);
        break;
    case Phase::Closing:
        // A peer that neither takes the last answer nor stops sending is cut off.
        m_deadline.start(m_limits.bodyTimeoutMs);
        break;
    case Phase::Handling:
    case Phase::Closed:
        m_deadline.stop();
        break;
    }
}

void HttpConnection::onReadyRead()
{
    switch (m_phase) {
    case Phase::Idle:
    case Phase::Head:
        readHead();
        break;
    case Phase::Body:
        readBody();
        break;
    case Phase::Writing:
    case Phase::Closing:
        // After an answer, input is dropped only when the connection will close. Otherwise it
        // stays buffered for the next request, which is read once writing ends.
        if (m_closeAfterAnswer)
            discardInput();
        break;
    case Phase::Handling:
    case Phase::Closed:
        break; // the next request waits in the bounded read buffer
    }
}

void HttpConnection::readHead()
{
    // Blank lines before a request line are allowed and skipped.
    while (m_socket->bytesAvailable() >= 2 && m_socket->peek(2) == "\r\n")
        m_socket->skip(2);
    if (m_socket->bytesAvailable() == 0)
        return;
    // The head deadline starts at the first non-blank byte; until then the idle limit applies.
    if (m_phase == Phase::Idle)
        enterPhase(Phase::Head);
    // peek leaves a partial head in the buffer. The extra 4 bytes let a head of exactly
    // maxHeadBytes still be found with its terminator.
    const QByteArray peeked = m_socket->peek(m_limits.maxHeadBytes + 4);
    const qsizetype end = peeked.indexOf("\r\n\r\n");
    if (end < 0) {
        if (peeked.size() >= m_limits.maxHeadBytes)
            refuse(431, u"request head too large"_s);
        return;
    }
    int errorStatus = 400;
    // The head is parsed without its terminator. The parser may set a status other than the
    // default 400.
    std::optional<HttpHead> head = HttpHead::parse(QByteArrayView(peeked).first(end), &errorStatus);
    if (!head) {
        // The malformed head is consumed first, so draining starts after it.
        m_socket->skip(end + 4);
        refuse(errorStatus, u"malformed request"_s);
        return;
    }
    m_request = HttpRequest { std::move(*head), QByteArray(), m_peer, m_local };
    m_closeAfterAnswer = !m_request.head.keepsAlive();
    if (m_request.head.wantsUpgrade()) {
        // Left in the socket for whoever takes it over; answered otherwise.
        m_unreadHead = end + 4;
        enterPhase(Phase::Handling);
        emit requestReceived(this, m_request);
        return;
    }
    m_socket->skip(end + 4);
    const qint64 length = m_request.head.contentLength();
    // The body is refused from its announced length, before any of it is read. That length is
    // passed on, so up to 16 MiB is drained and the client can finish sending and read the 413.
    if (length > m_limits.maxBodyBytes) {
        refuse(413, u"request body too large"_s, length);
        return;
    }
    if (length > 0 && m_request.head.expectsContinue())
        m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    m_bodyLeft = length;
    m_request.body.reserve(length);
    enterPhase(Phase::Body);
    readBody();
}

void HttpConnection::readBody()
{
    // Never reads past the announced length, so a pipelined next request stays in the socket.
    const qint64 available = qMin(m_bodyLeft, m_socket->bytesAvailable());
    if (available > 0) {
        m_request.body += m_socket->read(available);
        m_bodyLeft -= available;
        // Only the progress clock restarts here; the body deadline still covers the whole body.
        m_progress.start();
    }
    if (m_bodyLeft > 0)
        return;
    enterPhase(Phase::Handling);
    emit requestReceived(this, m_request);
}

void HttpConnection::respond(const ApiResponse &response)
{
    // Answers arriving outside Handling, such as a second answer or one after a refusal, are
    // ignored.
    if (m_phase != Phase::Handling)
        return;
    if (m_unreadHead > 0) {
        m_socket->skip(m_unreadHead);
        m_unreadHead = 0;
        m_closeAfterAnswer = true;
    }
    writeAnswer(response, m_closeAfterAnswer);
}

void HttpConnection::respondCutOff(const ApiResponse &response)
{
    if (m_phase != Phase::Handling)
        return;
    m_closeAfterAnswer = true;
    m_discardLeft = 0;
    // The head announces the full length, but only half the body follows: a 10-byte body sends 5.
    // With nothing to drain, the socket disconnects once that is written.
    writeAnswer(response, true, response.body.size() / 2);
}

void HttpConnection::refuse(int status, const QString &message, qint64 unreadBody)
{
    m_closeAfterAnswer = true;
    // A claimed body above the bound is not drained at all; a 20 MiB claim gives 0, and the
    // connection closes right after the answer.
    m_discardLeft = unreadBody <= maxDiscardBytes ? unreadBody : 0;
    writeAnswer(ApiResponse::error(status, message), true);
    // At this point the phase is already Writing, so input is only dropped; disconnecting waits
    // for Closing.
    discardInput();
}

void HttpConnection::discardInput()
{
    // Whatever follows a refusal is dropped as it arrives, never held.
    const qint64 dropped = m_socket->skip(m_socket->bytesAvailable());
    // skip may return -1, which is clamped to 0, and m_discardLeft never goes below zero: with 100
    // left and 150 dropped it becomes 0.
    m_discardLeft -= qMin(m_discardLeft, qMax<qint64>(dropped, 0));
    if (m_phase == Phase::Closing && m_discardLeft == 0)
        m_socket->disconnectFromHost();
}

void HttpConnection::writeAnswer(const ApiResponse &response, bool closing, qint64 bodyBytes)
{
    const bool streamed = response.bodyStream != nullptr;
    const qint64 length = streamed ? response.bodyStreamSize : response.body.size();
    m_socket->write(
        HttpResponseHead::build(response.status, response.contentType, length, response.headers, closing));
    // HEAD requests get the head with the full length but no body bytes. The method is read before
    // m_request is cleared below.
    const bool withBody = m_request.head.method != "HEAD";
    if (streamed && withBody) {
        m_stream = response.bodyStream;
        m_streamLeft = length;
    } else if (withBody) {
        m_socket->write(bodyBytes < 0 ? response.body : response.body.left(bodyBytes));
    }
    m_request = HttpRequest();
    enterPhase(Phase::Writing);
    pumpStream();
    finishWhenWritten();
}

void HttpConnection::pumpStream()
{
    // Refills only while less than two chunks (128 KiB) wait to be sent, so a large file is never
    // held whole in memory.
    while (m_stream && m_streamLeft > 0 && m_socket->bytesToWrite() < 2 * streamChunkBytes) {
        const QByteArray chunk = m_stream->read(qMin(m_streamLeft, streamChunkBytes));
        if (chunk.isEmpty()) {
            // The file shrank or failed under us: the length promised can no longer be kept.
            m_socket->abort();
            return;
        }
        m_socket->write(chunk);
        m_streamLeft -= chunk.size();
    }
}

void HttpConnection::onBytesWritten()
{
    if (m_phase != Phase::Writing)
        return;
    m_progress.start();
    m_deadline.start(m_limits.idleTimeoutMs);
    pumpStream();
    finishWhenWritten();
}

void HttpConnection::finishWhenWritten()
{
    // The connection moves on only once the stream and all queued bytes have left the socket.
    if (m_phase != Phase::Writing || m_streamLeft > 0 || m_socket->bytesToWrite() > 0)
        return;
    m_stream.reset();
    if (m_closeAfterAnswer) {
        enterPhase(Phase::Closing);
        discardInput();
        return;
    }
    enterPhase(Phase::Idle);
    // The next request may already be buffered; readHead picks it up without waiting for
    // readyRead.
    readHead();
}

void HttpConnection::onDeadline()
{
    switch (m_phase) {
    case Phase::Head:
    case Phase::Body:
        // Slow heads and bodies get a 408 and then close.
        refuse(408, u"request timed out"_s);
        break;
    case Phase::Idle:
        enterPhase(Phase::Closing);
        // A connection that stays idle past the limit is closed gracefully rather than aborted.
        m_socket->disconnectFromHost();
        break;
    default:
        // Writing and Closing are aborted outright; Handling and Closed have the timer stopped, so
        // they never arrive here.
        m_socket->abort();
        break;
    }
}

QTcpSocket *HttpConnection::releaseSocket()
{
    QTcpSocket *socket = m_socket;
    // Disconnecting every signal, unparenting and lifting the read-buffer bound hand a plain
    // socket to its new owner. The socket is unparented so deleteLater does not destroy it.
    socket->disconnect(this);
    socket->setParent(nullptr);
    socket->setReadBufferSize(0);
    m_unreadHead = 0;
    m_socket = nullptr;
    emit socketReleased(this, socket);
    finish();
    return socket;
}

void HttpConnection::close()
{
    // m_socket is null after releaseSocket, so the socket is only aborted while this connection
    // still owns it.
    if (m_socket)
        m_socket->abort();
    finish();
}

void HttpConnection::finish()
{
    // finish is reached from disconnected, errorOccurred, close and releaseSocket; this guard
    // makes it run only once.
    if (m_phase == Phase::Closed)
        return;
    enterPhase(Phase::Closed);
    m_stream.reset();
    emit closed(this);
    deleteLater();
}
