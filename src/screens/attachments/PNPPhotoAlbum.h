#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// The device's saved-photos album. On a desktop it is the folder "Pinloom" in the user's pictures folder.
// Saving downloads the picture at an address, decodes it and writes it there as a file of its own.
class PNPPhotoAlbum : public QObject {
    Q_OBJECT
public:
    // Empty when the picture was saved; otherwise why it was not.
    using SavedBlock = std::function<void(const QString &failureReason)>;

    static PNPPhotoAlbum &shared();
    static QString directory();

    // `saved` runs once, unless `context` went away first.
    void saveImageAtUrl(const QUrl &url, QObject *context, SavedBlock saved);

private:
    using QObject::QObject;
    static QString write(const QByteArray &data, const QString &baseName);

    QNetworkAccessManager m_network;
};
