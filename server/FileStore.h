#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QFile;

class Database;

// Uploaded bytes, stored under generated keys in the files directory (never under a
// name from the request) and described in the files table.
class FileStore {
public:
    FileStore(Database &database, QString directory);

    // A stored file, opened for reading; its bytes are read as they are sent.
    struct StoredFile {
        QString mimeType;
        QString fileName;
        std::shared_ptr<QFile> file;
        qint64 size = 0;
    };
    struct Preview {
        QString fileKey;
        int width = 0;
        int height = 0;
    };

    QString store(const QByteArray &bytes, const QString &mimeType, const QString &fileName);
    std::optional<StoredFile> open(const QString &fileKey) const;
    void remove(const QString &fileKey);
    // A preview made but not stored yet.
    struct RenderedPreview {
        QByteArray jpeg;
        int width = 0;
        int height = 0;
    };
    // Pictures with more pixels than this are refused before they are decoded.
    static constexpr qint64 maxPicturePixels = 24'000'000;
    // Whether the bytes begin like a picture of a format the service reads.
    static bool isPicture(const QByteArray &bytes);
    // Whether the bytes are a picture whose header claims more than maxPicturePixels.
    static bool isOversizedPicture(const QByteArray &bytes);
    // Scaled JPEG previews of an image (several widths); none for anything else. Touches no
    // stored state, so it may run on any thread.
    static QList<RenderedPreview> renderPreviews(const QByteArray &bytes);
    QList<Preview> storePreviews(const QList<RenderedPreview> &previews);

    // Media types served as they are; anything else is served as application/octet-stream.
    static QString safeMimeType(const QString &mimeType);
    // A display name without path separators or control characters, at most 200 characters.
    static QString safeFileName(const QString &fileName, const QString &fallback);
    static bool isFileKey(const QString &text);

private:
    QString pathOf(const QString &fileKey) const;

    Database &m_database;
    QString m_directory;
};
