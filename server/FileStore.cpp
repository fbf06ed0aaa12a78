/*
 * Keeps uploaded bytes as files named by random keys in one directory, with one row per key in the
 * files table. Each row holds the cleaned media type, the display name, the size and the creation
 * time. store writes the file and then inserts the row; open needs both the row and the file;
 * remove deletes both. The picture checks read the image header before anything is decoded, and
 * rendered previews are stored through store like any other upload.
 */
#include "FileStore.h"

#include "Database.h"
#include "Identifiers.h"
#include "ServerLog.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

FileStore::FileStore(Database &database, QString directory)
    : m_database(database)
    , m_directory(std::move(directory))
{
    // The directory is created when it is missing. The result is ignored, so a failure only shows
    // when store cannot write.
    QDir().mkpath(m_directory);
}

QString FileStore::pathOf(const QString &fileKey) const
{
    return m_directory + u'/' + fileKey;
}

bool FileStore::isFileKey(const QString &text)
{
    // Only exactly 32 lowercase hex digits pass. Checking a key before it reaches pathOf keeps
    // path characters out of the file path.
    static const QRegularExpression pattern(u"^[0-9a-f]{32}$"_s);
    return pattern.match(text).hasMatch();
}

QString FileStore::store(const QByteArray &bytes, const QString &mimeType, const QString &fileName)
{
    const QString key = Identifiers::newSecret(16);
    QSaveFile file(pathOf(key));
    // QSaveFile writes to a temporary file and only commit makes it appear under the key, so a
    // failed write leaves no partial file. The row is inserted only after the commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw DatabaseError("cannot write uploaded file");
    m_database.exec(
        u"INSERT INTO files (file_key, mime_type, file_name, bytes, created) VALUES (?, ?, ?, ?, ?)"_s,
        { key, safeMimeType(mimeType), safeFileName(fileName, u"file"_s), bytes.size(),
            Identifiers::nowText() });
    return key;
}

std::optional<FileStore::StoredFile> FileStore::open(const QString &fileKey) const
{
    // A malformed key returns nothing without a database query.
    if (!isFileKey(fileKey))
        return std::nullopt;
    QSqlQuery query
        = m_database.exec(u"SELECT mime_type, file_name FROM files WHERE file_key = ?"_s, { fileKey });
    if (!query.next())
        return std::nullopt;
    auto file = std::make_shared<QFile>(pathOf(fileKey));
    // A row whose file cannot be opened is treated as not found as well.
    if (!file->open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size comes from the file on disk, not from the bytes column.
    const qint64 size = file->size();
    return StoredFile { query.value(0).toString(), query.value(1).toString(), std::move(file), size };
}

void FileStore::remove(const QString &fileKey)
{
    if (!isFileKey(fileKey))
        return;
    // The row is deleted before the file, and the result of the file removal is ignored.
    m_database.exec(u"DELETE FROM files WHERE file_key = ?"_s, { fileKey });
    QFile::remove(pathOf(fileKey));
}

bool FileStore::isPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).canRead();
}

bool FileStore::isOversizedPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    // Only the header is read. An unreadable header gives an invalid size, which does not count as
    // oversized. The product is taken in qint64 so large sides cannot overflow int: 6000×4000 is
    // exactly the limit and passes, while 6001×4000 is refused.
    return size.isValid() && qint64(size.width()) * size.height() > maxPicturePixels;
}

QList<FileStore::RenderedPreview> FileStore::renderPreviews(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The header is read first: a huge pixel count in a small file is never decoded.
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPicturePixels)
        return {};
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QList<RenderedPreview> previews;
    // Widths are tried in ascending order. Wider images are scaled down, and the loop stops once
    // the original fits a width. A 400-pixel image gives previews 150, 300 and 400 wide (the last
    // unscaled), a 100-pixel image gives one unscaled preview, and a 1000-pixel image gives 150,
    // 300 and 600.
    for (const int width : { 150, 300, 600 }) {
        const QImage scaled
            = image.width() > width ? image.scaledToWidth(width, Qt::SmoothTransformation) : image;
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        scaled.save(&out, "JPEG", 85);
        previews.append({ out.data(), scaled.width(), scaled.height() });
        if (image.width() <= width)
            break;
    }
    return previews;
}

QList<FileStore::Preview> FileStore::storePreviews(const QList<RenderedPreview> &previews)
{
    QList<Preview> stored;
    for (const RenderedPreview &preview : previews)
        stored.append(
            { store(preview.jpeg, u"image/jpeg"_s, u"preview.jpg"_s), preview.width, preview.height });
    return stored;
}

QString FileStore::safeMimeType(const QString &mimeType)
{
    static const QStringList served = { u"image/jpeg"_s, u"image/png"_s, u"image/gif"_s, u"image/webp"_s,
        u"video/quicktime"_s, u"video/mp4"_s, u"application/pdf"_s, u"text/plain"_s };
    const QString lower = mimeType.trimmed().toLower();
    // The type is compared after trimming and lowercasing, so "IMAGE/PNG " becomes image/png.
    // Unlisted types such as text/html fall back to octet-stream.
    return served.contains(lower) ? lower : u"application/octet-stream"_s;
}

QString FileStore::safeFileName(const QString &fileName, const QString &fallback)
{
    QString name = fileName;
    // Control characters, DEL, slashes, backslashes and double quotes become underscores before
    // trimming and the 200-character cut, so "../x" becomes ".._x". Only the bare names "." and
    // ".." are left for the check below.
    name.replace(QRegularExpression(u"[\\x00-\\x1f\\x7f/\\\\\"]"_s), u"_"_s);
    name = name.trimmed().left(200);
    if (name.isEmpty() || name == u"."_s || name == u".."_s)
        return fallback;
    return name;
}
