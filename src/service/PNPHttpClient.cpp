/*
 * Runs the service's requests through one network manager, backed by a disk cache under the cache
 * location. enqueue() either fails a request at once when the service is unreachable or queues it.
 * startWaitingRequests() moves queued requests into the running set up to the limit, and each
 * request's transferEnded() signal takes it out again and starts the next. Requests are owned as
 * children, so requests() finds every one not yet finished or cancelled, whether queued, running
 * or being processed.
 */
#include "PNPHttpClient.h"

#include "PNPReachability.h"
#include "PNPRequest.h"
#include "PNPURLEncoding.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

PNPHttpClient::PNPHttpClient(const QUrl &baseUrl, QObject *parent)
    : QObject(parent)
    , m_baseUrl(baseUrl)
    , m_manager(new QNetworkAccessManager(this))
    , m_cache(new QNetworkDiskCache(this))
{
    // The cache sits in an "http" folder inside the platform's writable cache location.
    m_cache->setCacheDirectory(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                   .filePath(QStringLiteral("http")));
    m_manager->setCache(m_cache);
    // Certificates are validated (Qt's default); the request layer applies its own time-out.
}

PNPHttpClient::~PNPHttpClient()
{
    // Requests are children of the client; none may report to anyone while it goes away.
    for (PNPRequest *request : requests()) {
        request->setDelegate(nullptr);
        request->cancel();
    }
}

QUrl PNPHttpClient::URLForResourcePath(const QString &resourcePath) const
{
    QString base = m_baseUrl.toString(QUrl::FullyEncoded);
    // Every trailing slash is dropped and none is added back, so a base ending in "/v1//" with the
    // path "/boards" gives ".../v1/boards".
    while (base.endsWith(u'/'))
        base.chop(1);
    const qsizetype question = resourcePath.indexOf(u'?');
    QByteArray address = (base + (question < 0 ? resourcePath : resourcePath.left(question))).toUtf8();
    if (question >= 0) {
        const QByteArray query = PNPURLEncoding::normalizedQuery(resourcePath.mid(question + 1));
        // A query that normalizes to nothing leaves no bare "?" on the address.
        if (!query.isEmpty())
            address += '?' + query;
    }
    return QUrl::fromEncoded(address);
}

void PNPHttpClient::configureRequest(PNPRequest *request) const
{
    for (auto it = m_defaultHeaders.constBegin(); it != m_defaultHeaders.constEnd(); ++it)
        request->setHeader(it.key().toUtf8(), it.value().toUtf8());
    request->setTimeoutInterval(m_timeoutInterval);
}

void PNPHttpClient::enqueue(PNPRequest *request)
{
    request->setParent(this);
    // An unreachable request is marked Processing rather than Queued. It never joins the queue or
    // the running set, has no transferEnded() connection and takes no place from the limit.
    if (!PNPReachability::instance()->isReachable()) {
        request->setState(PNPRequest::State::Processing);
        const PNPError offline(PNPError::networkDomain(), QNetworkReply::NetworkSessionFailedError,
            QStringLiteral("The service cannot be reached."));
        // Still reported from the event loop, never from inside the call that made the request.
        QMetaObject::invokeMethod(
            request,
            [request, offline] {
                // A request cancelled before the event loop gets here reports nothing.
                if (!request->isCancelled())
                    request->reportFailure(offline);
            },
            Qt::QueuedConnection);
        return;
    }
    request->markQueued();
    connect(request, &PNPRequest::transferEnded, this, &PNPHttpClient::transferEnded);
    m_queued.append(request);
    startWaitingRequests();
}

void PNPHttpClient::startWaitingRequests()
{
    const bool wasActive = !m_running.isEmpty();
    while (m_running.size() < maximumConcurrentRequests && !m_queued.isEmpty()) {
        PNPRequest *request = m_queued.takeFirst();
        // Entries are QPointers, so a request deleted while waiting reads as null, and one
        // cancelled while waiting is no longer Queued; both are skipped without taking a place.
        if (!request || request->state() != PNPRequest::State::Queued)
            continue;
        m_running.insert(request);
        request->start(m_manager);
    }
    // The indicator is told only when the running set goes from empty to busy or back.
    if (wasActive != !m_running.isEmpty())
        emit networkActivityChanged(!m_running.isEmpty());
}

void PNPHttpClient::transferEnded(PNPRequest *request)
{
    disconnect(request, &PNPRequest::transferEnded, this, &PNPHttpClient::transferEnded);
    const bool wasActive = !m_running.isEmpty();
    m_running.remove(request);
    m_queued.removeAll(request);
    startWaitingRequests();
    // Covers the case where the last running request ended and nothing was waiting to replace it.
    // startWaitingRequests() then saw an empty set both before and after and emitted nothing.
    if (wasActive && m_running.isEmpty())
        emit networkActivityChanged(false);
}

void PNPHttpClient::cancelRequest(PNPRequest *request)
{
    if (!request)
        return;
    m_queued.removeAll(request);
    request->cancel(); // a running one reports transferEnded(), which frees its place
}

QList<PNPRequest *> PNPHttpClient::requests() const
{
    QList<PNPRequest *> active;
    for (PNPRequest *request : findChildren<PNPRequest *>(Qt::FindDirectChildrenOnly))
        if (request->state() != PNPRequest::State::Finished
            && request->state() != PNPRequest::State::Cancelled)
            active.append(request);
    return active;
}

void PNPHttpClient::cancelAllRequests()
{
    m_queued.clear();
    // Running requests emit transferEnded() as they are cancelled, which empties the running set.
    // Requests waiting for mapping or for an offline failure are cancelled too.
    for (PNPRequest *request : requests())
        request->cancel();
    emit allRequestsCancelled();
}

void PNPHttpClient::invalidateResponseCache()
{
    m_cache->clear();
}
