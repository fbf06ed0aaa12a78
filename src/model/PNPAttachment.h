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
};
