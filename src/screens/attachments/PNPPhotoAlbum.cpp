/*
 * Saves a picture from a URL into a folder under the user's pictures location. saveImageAtUrl
 * downloads it, and when the download finishes, write decodes the data and stores it as PNG. The
 * callback receives an empty string on success, or a reason for the failure.
 */
#include "PNPPhotoAlbum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QNetworkReply>
#include <QPointer>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

PNPPhotoAlbum &PNPPhotoAlbum::shared()
{
    // Created on the first call and parented to the application instance.
    static auto *album = new PNPPhotoAlbum(QCoreApplication::instance());
    return *album;
}

QString PNPPhotoAlbum::directory()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + u"/Pinloom"_s;
}

void PNPPhotoAlbum::saveImageAtUrl(const QUrl &url, QObject *context, SavedBlock saved)
{
    QNetworkReply *reply = m_network.get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this,
        [reply, context = QPointer<QObject>(context), saved = std::move(saved), name = url.fileName()] {
            // deleteLater is used because the reply is still read below.
            reply->deleteLater();
            const QString reason = reply->error() == QNetworkReply::NoError
                ? write(reply->readAll(), QFileInfo(name).completeBaseName())
                : u"The image could not be downloaded."_s;
            if (context && saved)
                saved(reason);
        });
}

QString PNPPhotoAlbum::write(const QByteArray &data, const QString &baseName)
{
    const QImage image = QImage::fromData(data);
    if (image.isNull())
        return u"The file is not an image."_s;
    const QDir album(directory());
    if (!album.mkpath(u"."_s))
        return u"The album folder could not be made."_s;
    // An empty base name falls back to "image".
    const QString stem = baseName.isEmpty() ? u"image"_s : baseName;
    QString path = album.filePath(stem + u".png"_s);
    // If "photo.png" exists the next name tried is "photo 2.png", then "photo 3.png".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = album.filePath(u"%1 %2.png"_s.arg(stem).arg(n));
    return image.save(path, "PNG") ? QString() : u"The image could not be written to the album."_s;
}
