#pragma once

#include <QRectF>
#include <QString>
#include <QUrl>

class PNPAttachment;
class PNPDateFormatter;

// What one thumbnail of the attachments grid shows: the file name, two detail lines, the preview (the
// picture itself, an outside service's icon, or the file's extension), the cover marker and the menu
// button. A blank cell fills the last row of a two-column grid.
struct PNPAttachmentThumbnailView {
    enum class Preview { None, Picture, ServiceIcon, Extension };

    QString identifier; // the attachment's; empty for the blank cell
    QString filename;
    QString detailOne;
    QString detailTwo;
    Preview preview = Preview::None;
    QUrl previewUrl; // Picture
    QString previewIcon; // ServiceIcon: the artwork name
    QString extensionText; // Extension: the file type in upper case
    bool coverShown = false;
    bool menuShown = false;
    bool blank = false;
    QRectF frame; // in the grid
    qreal padding = 0;

    bool operator==(const PNPAttachmentThumbnailView &) const = default;

    // The content for the attachment; a picture's preview is the narrowest one at least `previewWidth`
    // points wide on a screen of `screenScale`.
    static PNPAttachmentThumbnailView forAttachment(
        const PNPAttachment *attachment, qreal previewWidth, double screenScale);
    // Month, day, year and time in GMT ("Jun 1 2013 2:30PM"), shared by every thumbnail; dates older
    // than the relative phrases read in it.
    static const PNPDateFormatter &dateFormatter();
};
