#pragma once

#include <QCache>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSet>
#include <QUrl>

// The pictures that tiles draw (covers, member pictures), downloaded once and kept decoded in memory, the
// most recently used first to stay. A picture that fails to arrive is not asked for again.
class PNPPictureCache : public QObject {
    Q_OBJECT
public:
    // The application's cache (made on first use, owned by the application object).
    static PNPPictureCache &shared();

    // The picture when it has arrived; else a null image, and the picture is asked for unless it is on its
    // way or failed. Safe to call from the render thread while the cache's own thread is blocked.
    QImage picture(const QUrl &url);

signals:
    void pictureArrived(const QUrl &url);

private:
    explicit PNPPictureCache(QObject *parent);
    void received(QNetworkReply *reply);

    QNetworkAccessManager m_network;
    QCache<QUrl, QImage> m_pictures; // cost: bytes
    QSet<QUrl> m_pending;
    QSet<QUrl> m_failed;
};
