/*
 * Classifies a card attachment for display. Its file extension decides whether it is an image, a
 * video or viewable, and its URL host decides whether it came from Google Drive or Dropbox. Its
 * MIME type maps to a readable kind name. Previews are chosen by pixel width for a given screen
 * scale, with the attachment's own URL as the fallback. Only uploaded attachments are restricted
 * by extension; every linked attachment is treated as displayable.
 */
#include "PNPAttachment.h"
#include "PNPAttachmentPreview.h"

#include <QHash>
#include <QSet>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
const QHash<QString, QString> &mimeTypeNames()
{
    // The table is inverted once into a hash from MIME type to name, so several MIME types can
    // share one name.
    static const QHash<QString, QString> names = [] {
        const QList<std::pair<QString, QStringList>> table {
            { u"Google Spreadsheet"_s, { u"application/vnd.google-apps.spreadsheet"_s } },
            { u"Google Document"_s, { u"application/vnd.google-apps.document"_s } },
            { u"Google Presentation"_s, { u"application/vnd.google-apps.presentation"_s } },
            { u"Google Form"_s, { u"application/vnd.google-apps.form"_s } },
            { u"Google Drawing"_s, { u"application/vnd.google-apps.drawing"_s } },
            { u"Microsoft Word File"_s,
                { u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s,
                    u"application/vnd.openxmlformats-officedocument.word"_s, u"application/msword"_s,
                    u"application/doc"_s } },
            { u"Microsoft PowerPoint File"_s,
                { u"application/vnd.ms-powerpoint.addin.macroEnabled.12"_s,
                    u"application/vnd.ms-powerpoint"_s } },
            { u"AIFF Audio File"_s, { u"audio/aiff"_s } },
            { u"MIDI Audio File"_s, { u"audio/x-midi"_s } },
            { u"MP3 Audio File"_s, { u"audio/mpeg"_s } },
            { u"OGG Audio File"_s, { u"application/ogg"_s } },
            { u"MP3 Video File"_s, { u"video/mpeg"_s } },
            { u"Quicktime Video File"_s, { u"video/quicktime"_s } },
            { u"WAV Audio File"_s, { u"audio/wav"_s } },
            { u"HTML File"_s, { u"text/html"_s, u"application/xhtml+xml"_s } },
            { u"CSS File"_s, { u"text/css"_s, u"application/css-stylesheet"_s } },
            { u"JavaScript File"_s, { u"text/javascript"_s } },
            { u"Calendar File"_s, { u"text/calendar"_s } },
            { u"Rich Text Format File"_s, { u"application/rtf"_s } },
            { u"Python File"_s, { u"text/x-python"_s } },
            { u"JSON File"_s, { u"application/json"_s } },
            { u"SVG File"_s, { u"image/svg+xml"_s } },
            { u"Bitmap Image"_s, { u"image/bmp"_s } },
            { u"PNG Image"_s, { u"image/png"_s } },
            { u"GIF Image"_s, { u"image/gif"_s } },
            { u"JPG Image"_s, { u"image/jpeg"_s } },
            { u"Favicon"_s, { u"image/x-ico"_s } },
            { u"PDF File"_s,
                { u"application/pdf"_s, u"application/acrobat"_s, u"application/nappdf"_s,
                    u"application/x-pdf"_s, u"application/vnd.pdf"_s, u"text/pdf"_s, u"text/x-pdf"_s } },
            { u"Open Document Text File"_s, { u"application/vnd.oasis.opendocument.text"_s } },
            { u"Apple Keynote"_s, { u"application/x-iwork-keynote-sffkey"_s } },
            { u"Postscript"_s, { u"application/postscript"_s } },
            { u"Adobe Illustrator File"_s, { u"application/illustrator"_s } },
            { u"Adobe Photoshop File"_s, { u"application/photoshop"_s } },
            { u"vCard File"_s, { u"text/x-vcard"_s } },
            { u"ZIP Archive File"_s, { u"application/zip"_s } },
        };
        QHash<QString, QString> byMimeType;
        for (const auto &[name, mimeTypes] : table)
            for (const QString &mimeType : mimeTypes)
                byMimeType.insert(mimeType, name);
        return byMimeType;
    }();
    return names;
}

bool hostContains(const QString &url, QStringView part)
{
    // Strict parsing gives a malformed URL an empty host, which matches nothing. The match is a
    // case-insensitive substring, so any host containing the word counts.
    return QUrl(url, QUrl::StrictMode).host().contains(part, Qt::CaseInsensitive);
}
} // namespace

QString PNPAttachment::fileType() const
{
    // The extension is the lower-cased text after the last dot. For example, "Photo.JPG" gives
    // "jpg", ".png" gives "png", and "README" gives a null string.
    const QStringList parts = name().split(u'.');
    return parts.size() >= 2 ? parts.last().toLower() : QString();
}

bool PNPAttachment::isImage() const
{
    static const QSet<QString> imageTypes { u"png"_s, u"jpg"_s, u"jpeg"_s, u"gif"_s };
    return imageTypes.contains(fileType());
}

bool PNPAttachment::isVideo() const
{
    return fileType() == u"mov";
}

bool PNPAttachment::isDisplayable() const
{
    static const QSet<QString> viewableTypes { u"xls"_s, u"key"_s, u"numbers"_s, u"pages"_s, u"pdf"_s,
        u"ppt"_s, u"doc"_s, u"rtf"_s, u"rtfd"_s, u"html"_s, u"png"_s, u"jpg"_s, u"jpeg"_s, u"gif"_s,
        u"xhtml"_s, u"mov"_s, u"txt"_s };
    // Linked attachments are always displayable; uploads only with a listed extension.
    return !isUpload() || viewableTypes.contains(fileType());
}

bool PNPAttachment::isFromService() const
{
    return !isUpload();
}

bool PNPAttachment::isFromGoogleDrive() const
{
    return !isUpload() && hostContains(url(), u"google");
}

bool PNPAttachment::isFromDropbox() const
{
    return !isUpload() && hostContains(url(), u"dropbox");
}

bool PNPAttachment::canBeCardCover() const
{
    return !previews().isEmpty();
}

PNPAttachmentPreview *PNPAttachment::previewWithMinWidth(double width, double screenScale) const
{
    // Converts the requested width to pixels: a width of 100 at scale 2 needs a preview at least
    // 200 wide.
    const double minimumPixels = width * screenScale;
    PNPAttachmentPreview *best = nullptr;
    // Keeps the narrowest preview that is wide enough, or null if none is.
    for (PNPAttachmentPreview *preview : previews())
        if (preview->width() >= minimumPixels && (!best || preview->width() < best->width()))
            best = preview;
    return best;
}

QString PNPAttachment::urlPreviewImageWithMinWidth(double width, double screenScale) const
{
    const PNPAttachmentPreview *preview = previewWithMinWidth(width, screenScale);
    // Falls back to the full attachment URL when no preview is wide enough.
    return preview ? preview->url() : url();
}

QString PNPAttachment::typeString() const
{
    // Unknown MIME types give an empty string.
    return mimeTypeNames().value(mimeType());
}
