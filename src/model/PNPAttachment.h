#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// A file or link attached to a card; file holds the bytes of an upload from this device.
#define PNP_ATTACHMENT_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, name, Name) A(String, url, Url) A(String, mimeType, MimeType) \
    A(Integer, bytes, Bytes) A(Date, date, Date) A(Boolean, isUpload, IsUpload) A(Binary, file, File)

#define PNP_ATTACHMENT_RELATIONSHIPS(R) \
    R(ToOne, card, Card, PNPCard, attachments) R(ToOne, cardCovering, CardCovering, PNPCard, coverAttachment) \
    R(ToMany, previews, Previews, PNPAttachmentPreview, attachment)

class PNPAttachment : public PNPManagedObject {
    PNP_ENTITY(PNPAttachment, PNPManagedObject, PNP_ATTACHMENT_ATTRIBUTES, PNP_ATTACHMENT_RELATIONSHIPS)

    // ---- Attachment kinds and previews (rules/PNPAttachmentKinds.cpp) ----
    // The lower-case extension of the file name; a null string when the name has no dot.
    QString fileType() const;
    bool isImage() const;
    bool isVideo() const;
    // Links always; uploads of the file types the viewer can show.
    bool isDisplayable() const;
    // A link to a file elsewhere rather than an upload.
    bool isFromService() const;
    bool isFromGoogleDrive() const;
    bool isFromDropbox() const;
    bool canBeCardCover() const;
    // The narrowest preview at least `width` points wide on a screen of that scale; none when none is.
    PNPAttachmentPreview *previewWithMinWidth(double width, double screenScale) const;
    // That preview's URL, else the attachment's own.
    QString urlPreviewImageWithMinWidth(double width, double screenScale) const;
    // A display name of the MIME type ("PDF File"); a null string when unknown.
    QString typeString() const;
};
