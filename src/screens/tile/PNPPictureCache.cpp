#include "PNPPictureCache.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QPointer>

namespace {
constexpr qsizetype maxCachedBytes = 64 * 1024 * 1024;
} // namespace

PNPPictureCache &PNPPictureCache::shared()
{
    static QPointer<PNPPictureCache> cache;
    if (!cache)
        cache = new PNPPictureCache(QCoreApplication::instance());
    return *cache;
}

PNPPictureCache::PNPPictureCache(QObject *parent)
    : QObject(parent)
    , m_pictures(maxCachedBytes)
{
    connect(&m_network, &QNetworkAccessManager::finished, this, &PNPPictureCache::received);
}

QImage PNPPictureCache::picture(const QUrl &url)
{
    if (const QImage *cached = m_pictures.object(url))
        return *cached;
    if (url.isValid() && !m_pending.contains(url) && !m_failed.contains(url)) {
        m_pending.insert(url);
        // Tiles paint on the scene graph's render thread (while this thread waits): the request itself must
        // be made on the thread that owns the network manager, and after the frame being drawn.
        QMetaObject::invokeMethod(
            this, [this, url] { m_network.get(QNetworkRequest(url)); }, Qt::QueuedConnection);
    }
    return {};
}

void PNPPictureCache::received(QNetworkReply *reply)
{
    reply->deleteLater();
    const QUrl url = reply->request().url();
    m_pending.remove(url);
    QImage image;
    if (reply->error() == QNetworkReply::NoError)
        image.loadFromData(reply->readAll());
    if (image.isNull()) {
        m_failed.insert(url);
        return;
    }
    const qsizetype bytes = image.sizeInBytes();
    m_pictures.insert(url, new QImage(std::move(image)), qMin(bytes, maxCachedBytes));
    emit pictureArrived(url);
}
