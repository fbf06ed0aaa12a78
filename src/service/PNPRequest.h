#pragma once

#include "PNPError.h"
#include "PNPRequestMethod.h"
#include "PNPResponse.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

class PNPRequestDelegate;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One request to the service: method, address, headers and body, sent through the HTTP client's queue,
// with its answer kept for the error callbacks. It reports its outcome to its delegate exactly once, on
// the main thread, and deletes itself afterwards (later, so that callbacks may still read it). A
// cancelled request reports nothing.
class PNPRequest : public QObject {
    Q_OBJECT
public:
    enum class State { Made, Queued, Running, Processing, Finished, Cancelled };

    // `resourcePath` is the path relative to the API base without the query: what logs show.
    PNPRequest(
        PNPRequestMethod method, const QUrl &url, const QString &resourcePath, QObject *parent = nullptr);
    ~PNPRequest() override;

    PNPRequestMethod method() const { return m_method; }
    int methodNumber() const { return int(m_method); }
    QString HTTPMethod() const { return requestMethodName(m_method); }
    QUrl url() const { return m_url; }
    QString resourcePath() const { return m_resourcePath; }

    void setHeader(const QByteArray &name, const QByteArray &value);
    QList<std::pair<QByteArray, QByteArray>> headers() const { return m_headers; }
    // Sends the key as "Idempotency-Key" (an empty key sends nothing). A service that knows the header
    // answers a request repeated with the same key by the first one's result instead of doing it again; one
    // that does not know it ignores it.
    void setIdempotencyKey(const QString &key);

    void setBody(const QByteArray &body, const QString &contentType);
    // "application/x-www-form-urlencoded"
    void setFormFields(const QVariantMap &fields);
    // "application/json"
    void setJSONBody(const QByteArray &json);
    // A multipart body with one part "file".
    void setFileBody(const QByteArray &data, const QString &mimeType, const QString &fileName = {});
    QByteArray body() const { return m_body; }
    QString contentType() const { return m_contentType; }

    void setDelegate(PNPRequestDelegate *delegate) { m_delegate = delegate; }
    PNPRequestDelegate *delegate() const { return m_delegate; }
    // The request fails when nothing was sent or received for this long.
    void setTimeoutInterval(int milliseconds) { m_timeoutInterval = milliseconds; }
    int timeoutInterval() const { return m_timeoutInterval; }
    // Larger answers fail the request instead of being read.

    State state() const { return m_state; }
    bool isCancelled() const { return m_state == State::Cancelled; }
    const PNPResponse &response() const { return m_response; }

    // Set while the request holds the update socket blocked; the hold is released once, when it ends.
    bool holdsSocketBlock() const { return m_holdsSocketBlock; }
    void setHoldsSocketBlock(bool holds) { m_holdsSocketBlock = holds; }

signals:
    // The transfer is over (answered, failed or cancelled): its place in the queue is free.
    void transferEnded(PNPRequest *request);

protected:
    // The transfer ended with an answer. Plain requests hand it to the delegate as it is; mapped requests
    // override this.
    virtual void processResponse();
    // Reports a request that got no usable answer, then finishes.
    void reportFailure(const PNPError &error);
    // The outcome was reported: the request is done and goes away once control returns to the event loop.
    void finish();
    void setState(State state) { m_state = state; }

private:
    friend class PNPHttpClient;

    void markQueued() { m_state = State::Queued; }
    void start(QNetworkAccessManager *manager);
    void cancel();
    void transferFinished();
    void abortTransfer(const PNPError &error);
    void restartTimeout();
    void releaseReply();
    PNPError networkError() const;

    PNPRequestMethod m_method;
    QUrl m_url;
    QString m_resourcePath;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    QString m_contentType;
    PNPRequestDelegate *m_delegate = nullptr;
    int m_timeoutInterval = 30000;
    static constexpr qint64 maximumResponseSize = 32 * 1024 * 1024;
    State m_state = State::Made;
    PNPResponse m_response;
    bool m_holdsSocketBlock = false;

    QPointer<QNetworkReply> m_reply;
    QTimer *m_timeout = nullptr;
    PNPError m_transferError; // set when the transfer was aborted on purpose (time-out, too large)
    qint64 m_bytesSent = 0;
};
