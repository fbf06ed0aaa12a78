#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

class PNPRequest;
class QNetworkAccessManager;
class QNetworkDiskCache;

// The HTTP layer every service request goes through: the API base URL, default headers sent with every
// request (the "Authorization" header among them), one queue that runs at most five requests at a time and
// starts the others in the order they were queued, and the response cache.
class PNPHttpClient : public QObject {
    Q_OBJECT
public:
    static constexpr int maximumConcurrentRequests = 5;
    static constexpr int defaultTimeoutInterval = 30000; // milliseconds

    explicit PNPHttpClient(const QUrl &baseUrl, QObject *parent = nullptr);
    ~PNPHttpClient() override;

    QUrl baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QUrl &baseUrl) { m_baseUrl = baseUrl; }
    // The address of an API path: the path appended to the base URL, its query written again by the
    // query rule of PNPURLEncoding::normalizedQuery().
    QUrl URLForResourcePath(const QString &resourcePath) const;

    // Default headers are secrets-aware: their values are never logged.
    void setDefaultHeader(const QString &name, const QString &value) { m_defaultHeaders.insert(name, value); }
    QString defaultHeader(const QString &name) const { return m_defaultHeaders.value(name); }

    // The time-out of requests made from now on.
    int timeoutInterval() const { return m_timeoutInterval; }
    void setTimeoutInterval(int milliseconds) { m_timeoutInterval = milliseconds; }

    QNetworkAccessManager *networkAccessManager() const { return m_manager; }

    // Takes the request (made with the default headers and time-out) into the queue; it becomes a child of
    // the client. When the service is known to be unreachable it fails at once, without being sent.
    void enqueue(PNPRequest *request);
    // Removes a queued request or stops a running one; it reports nothing and goes away.
    void cancelRequest(PNPRequest *request);
    // Cancels every queued and running request; no callback runs for them.
    virtual void cancelAllRequests();
    void invalidateResponseCache();

    int runningRequestCount() const { return int(m_running.size()); }
    int queuedRequestCount() const { return int(m_queued.size()); }
    // Every request taken in and not yet done: waiting, running, or having its answer mapped.
    QList<PNPRequest *> requests() const;

    // Applies the default headers and the time-out to a request made for this client.
    void configureRequest(PNPRequest *request) const;

signals:
    // Emitted by cancelAllRequests() so that the request layer drops what it registered.
    void allRequestsCancelled();
    // Whether any request is running (the network-activity indicator).
    void networkActivityChanged(bool active);

private:
    void startWaitingRequests();
    void transferEnded(PNPRequest *request);

    QUrl m_baseUrl;
    QHash<QString, QString> m_defaultHeaders;
    int m_timeoutInterval = defaultTimeoutInterval;
    QNetworkAccessManager *m_manager;
    QNetworkDiskCache *m_cache;
    QList<QPointer<PNPRequest>> m_queued;
    QSet<PNPRequest *> m_running;
};
