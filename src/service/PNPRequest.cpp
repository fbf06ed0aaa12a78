/*
 * Carries one HTTP exchange from its settings to its report. Headers and body are set first.
 * start() then sends them through the given network manager and watches progress and an inactivity
 * timer. transferFinished() keeps the answer or builds an error, releases the reply, emits
 * transferEnded(), and only then hands over to processResponse() or reportFailure(). Finished and
 * Cancelled are both end states, and each schedules the request's deletion.
 */
#include "PNPRequest.h"

#include "PNPFormEncoding.h"
#include "PNPMultipartBody.h"
#include "PNPRequestDelegate.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

PNPRequest::PNPRequest(PNPRequestMethod method, const QUrl &url, const QString &resourcePath, QObject *parent)
    : QObject(parent)
    , m_method(method)
    , m_url(url)
    , m_resourcePath(resourcePath)
{
}

PNPRequest::~PNPRequest()
{
    // Releasing the reply also stops the timer, so neither of them reports into a request being
    // destroyed.
    releaseReply();
}

void PNPRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Names compare case-insensitively: setting "accept" after "Accept" replaces the value in
    // place, keeping the first spelling and its position.
    for (auto &header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    m_headers.append({ name, value });
}

void PNPRequest::setIdempotencyKey(const QString &key)
{
    // An empty key sends no header at all.
    if (!key.isEmpty())
        setHeader(QByteArrayLiteral("Idempotency-Key"), key.toUtf8());
}

void PNPRequest::setBody(const QByteArray &body, const QString &contentType)
{
    m_body = body;
    m_contentType = contentType;
}

void PNPRequest::setFormFields(const QVariantMap &fields)
{
    setBody(PNPFormEncoding::encode(fields), QString::fromLatin1(PNPFormEncoding::contentType()));
}

void PNPRequest::setJSONBody(const QByteArray &json)
{
    setBody(json, QStringLiteral("application/json"));
}

void PNPRequest::setFileBody(const QByteArray &data, const QString &mimeType, const QString &fileName)
{
    const PNPMultipartBody multipart(QStringLiteral("file"), data, mimeType, fileName);
    setBody(multipart.body(), multipart.contentType());
}

void PNPRequest::start(QNetworkAccessManager *manager)
{
    QNetworkRequest request(m_url);
    for (const auto &[name, value] : std::as_const(m_headers))
        request.setRawHeader(name, value);
    // The body's content type is set apart from the raw headers, and only when a body set one.
    if (!m_contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, m_contentType);
    // The service's answers go to the store; they are neither taken from nor kept in the HTTP cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The "Authorization" header must never follow a redirect to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    m_state = State::Running;
    const bool sendsBody
        = !m_body.isEmpty() || m_method == PNPRequestMethod::Post || m_method == PNPRequestMethod::Put;
    QNetworkReply *reply
        = manager->sendCustomRequest(request, HTTPMethod().toLatin1(), sendsBody ? m_body : QByteArray());
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, &PNPRequest::transferFinished);
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        // Any progress restarts the timer, so the time-out limits a silence rather than the whole
        // transfer.
        restartTimeout();
        // Progress is reported only when the total is known and the count has grown, and it gives
        // the bytes sent since the last report: 1000 then 3000 of 5000 sent reports 1000, then
        // 2000.
        if (total <= 0 || sent <= m_bytesSent)
            return;
        const qint64 written = sent - m_bytesSent;
        m_bytesSent = sent;
        if (m_delegate)
            m_delegate->requestDidSendBodyData(this, written, sent, total);
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        restartTimeout();
        // The size is checked as data arrives, so an oversized answer is cut off before it is all
        // read and is reported as an unexpected response.
        if (received > maximumResponseSize)
            abortTransfer(PNPError(PNPError::mappingDomain(), PNPError::UnexpectedResponse,
                QStringLiteral("The answer is larger than %1 bytes").arg(maximumResponseSize)));
    });
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        abortTransfer(PNPError(PNPError::networkDomain(), QNetworkReply::TimeoutError,
            QStringLiteral("The request timed out.")));
    });
    restartTimeout();
}

void PNPRequest::restartTimeout()
{
    // With no timer yet, or an interval of 0 or less, the request runs without a time-out.
    if (m_timeout && m_timeoutInterval > 0)
        m_timeout->start(m_timeoutInterval);
}

void PNPRequest::abortTransfer(const PNPError &error)
{
    if (!m_reply || m_reply->isFinished())
        return;
    // The error is kept so that transferFinished() reports it instead of the error Qt gives an
    // aborted reply.
    m_transferError = error;
    m_reply->abort(); // emits finished: transferFinished() reports the error
}

void PNPRequest::releaseReply()
{
    if (m_timeout) {
        m_timeout->stop();
        m_timeout->deleteLater();
        m_timeout = nullptr;
    }
    if (m_reply) {
        // Disconnecting first keeps the abort below from calling transferFinished() again. The
        // reply is deleted later, since this may run from within one of its own signals.
        m_reply->disconnect(this);
        if (!m_reply->isFinished())
            m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
}

PNPError PNPRequest::networkError() const
{
    // Qt's texts name the whole address; logs and callbacks get the path only.
    QString message = m_reply->errorString();
    // Both the encoded and the readable forms of the address are replaced. This reads m_reply, so
    // it must run before releaseReply().
    message.replace(m_url.toString(QUrl::FullyEncoded), m_resourcePath);
    message.replace(m_url.toString(), m_resourcePath);
    return PNPError(PNPError::networkDomain(), m_reply->error(), message);
}

void PNPRequest::transferFinished()
{
    // A cancelled request has already let its reply go, so a late finished signal does nothing.
    if (!m_reply || m_state != State::Running)
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Errors Qt derives from an HTTP status (201–299 content, 400 and 418 as an invalid operation, 401–499
    // server) still carry a whole answer; anything else (refused, closed early, protocol breakdown, our
    // own aborts) means no usable answer.
    const bool answered = m_transferError.isNull() && status > 0
        && (error == QNetworkReply::NoError || (error >= 201 && error <= 299)
            || error == QNetworkReply::ProtocolInvalidOperationError || (error >= 401 && error <= 499));
    // An error set by abortTransfer() takes precedence over an answer and over Qt's own error.
    PNPError failure = m_transferError;
    if (answered) {
        m_response.statusCode = status;
        // Only the media type is kept, lower-cased: "Application/JSON; charset=utf-8" becomes
        // "application/json".
        m_response.contentType = m_reply->header(QNetworkRequest::ContentTypeHeader)
                                     .toString()
                                     .section(u';', 0, 0)
                                     .trimmed()
                                     .toLower();
        // The body is read before releaseReply() lets the reply go.
        m_response.body = m_reply->readAll();
    } else if (failure.isNull()) {
        failure = networkError();
    }
    releaseReply();
    // transferEnded() is emitted before any report, so the client frees the place and starts the
    // next request before the delegate hears anything.
    m_state = State::Processing;
    emit transferEnded(this);
    if (answered)
        processResponse();
    else
        reportFailure(failure);
}

void PNPRequest::processResponse()
{
    // A plain request hands the delegate the raw answer; PNPObjectLoader overrides this to map it
    // instead.
    if (m_delegate)
        m_delegate->requestDidLoadResponse(this, m_response);
    finish();
}

void PNPRequest::reportFailure(const PNPError &error)
{
    if (m_delegate)
        m_delegate->requestDidFailLoadWithError(this, error);
    finish();
}

void PNPRequest::finish()
{
    // A request cancelled during its delegate's callback stays Cancelled; its deletion is already
    // scheduled.
    if (m_state == State::Cancelled)
        return;
    m_state = State::Finished;
    deleteLater();
}

void PNPRequest::cancel()
{
    if (m_state == State::Finished || m_state == State::Cancelled)
        return;
    const bool wasRunning = m_state == State::Running;
    m_state = State::Cancelled;
    releaseReply();
    // Only a running request holds a place in the client, so only a running one signals
    // transferEnded(). A queued one is skipped by the client once it is no longer Queued.
    if (wasRunning)
        emit transferEnded(this);
    deleteLater();
}
