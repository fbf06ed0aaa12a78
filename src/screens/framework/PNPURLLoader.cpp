/*
 * Sends form POSTs through one QNetworkAccessManager that keeps its own cookie jar, and turns each
 * reply into a PNPURLLoadResult when the reply's finished signal fires. Answers over a size cap
 * are cut off, and the caller's callback is skipped once its context object is gone.
 */
#include "PNPURLLoader.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {
// Larger answers are not read: sign-in answers are small pages.
constexpr qint64 maximumAnswerBytes = 4 * 1024 * 1024;
} // namespace

PNPNetworkURLLoader::PNPNetworkURLLoader(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    // The manager owns the jar, so deleteAllCookies() empties the cookies by putting a fresh jar
    // in its place.
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager));
    // A redirect to another origin is refused: a 307 or 308 would send the password there again.
    m_manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

void PNPNetworkURLLoader::post(const QUrl &url, const QByteArray &formBody, QObject *context,
    std::function<void(const PNPURLLoadResult &)> done)
{
    QNetworkRequest request(url);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = m_manager->post(request, formBody);
    QPointer<QObject> guard(context);
    // The reply is the connection's context, so this watcher goes away with the reply; once more
    // than the cap has arrived, the reply is aborted and then finishes.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > maximumAnswerBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, guard, done = std::move(done)] {
        reply->deleteLater();
        PNPURLLoadResult result;
        result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A status of 0 means no HTTP answer was read; a refused redirect to another origin also
        // counts as a transport failure.
        result.transportFailed
            = result.statusCode == 0 || reply->error() == QNetworkReply::InsecureRedirectError;
        // At most the cap is read, and on a transport failure nothing is read at all.
        result.body = result.transportFailed ? QByteArray() : reply->read(maximumAnswerBytes);
        result.finalUrl = reply->url();
        // The guard was taken when post() was called, so a context destroyed meanwhile skips done;
        // a context that was null from the start does too.
        if (guard)
            done(result);
    });
}

void PNPNetworkURLLoader::deleteAllCookies()
{
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager));
}
