/*
 * Builds the value one attachment thumbnail shows from an attachment, choosing among three preview
 * kinds.
 */
#include "PNPAttachmentThumbnailView.h"

#include "PNPAttachment.h"
#include "PNPCard.h"
#include "PNPDateFormatter.h"
#include "PNPStrings.h"

#include <QTimeZone>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

// The formatter is built once, on first use, and shared by every thumbnail.
const PNPDateFormatter &PNPAttachmentThumbnailView::dateFormatter()
{
    // "Jun 1 2013 2:30PM" (Qt's "AP" is the upper-case marker).
    static const PNPDateFormatter formatter(u"MMM d yyyy h:mmAP"_s, QTimeZone::utc());
    return formatter;
}

PNPAttachmentThumbnailView PNPAttachmentThumbnailView::forAttachment(
    const PNPAttachment *attachment, qreal previewWidth, double screenScale)
{
    PNPAttachmentThumbnailView view;
    view.identifier = attachment->identifier();
    view.filename = attachment->name();
    view.coverShown = attachment->cardCovering() != nullptr;
    const QString date = dateFormatter().relativeTimeStringFromDate(attachment->date());
    // Attachments from an outside service show the service name above the date with no size line,
    // and the service icon takes the place of any picture or extension.
    if (attachment->isFromDropbox() || attachment->isFromGoogleDrive()) {
        const bool dropbox = attachment->isFromDropbox();
        view.detailOne = dropbox ? u"Dropbox"_s : u"Google Drive"_s;
        view.detailTwo = date;
        view.preview = Preview::ServiceIcon;
        view.previewIcon = dropbox ? u"dropbox-logo-icon-large.png"_s : u"google-drive-icon-large.png"_s;
        return view;
    }
    view.detailOne = date;
    // The 64-bit byte count is clamped into qint32 range for stringWithBytes. Anything below -1
    // becomes -1, and sizes above qint32's maximum become that maximum.
    view.detailTwo = PNPStrings::stringWithBytes(
        qint32(std::clamp<qint64>(attachment->bytes(), -1, std::numeric_limits<qint32>::max())));
    // Only images ask for a preview URL, sized for previewWidth at screenScale. Other files show
    // their type in upper case, so pdf becomes PDF.
    if (attachment->isImage()) {
        view.preview = Preview::Picture;
        view.previewUrl = QUrl(attachment->urlPreviewImageWithMinWidth(previewWidth, screenScale));
    } else {
        view.preview = Preview::Extension;
        view.extensionText = attachment->fileType().toUpper();
    }
    return view;
}
