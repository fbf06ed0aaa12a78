/*
 * Declares the preview entity with an identifier, a URL, an integer width and height, and one
 * attachment it belongs to. The attachment lists its previews and picks among them by width.
 */
#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// A preview picture of an attachment.
#define PNP_ATTACHMENTPREVIEW_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, url, Url) A(Integer, width, Width) A(Integer, height, Height)

// The inverse is the attachment's `previews`, so each preview has at most one attachment.
#define PNP_ATTACHMENTPREVIEW_RELATIONSHIPS(R) \
    R(ToOne, attachment, Attachment, PNPAttachment, previews)

class PNPAttachmentPreview : public PNPManagedObject {
    PNP_ENTITY(PNPAttachmentPreview, PNPManagedObject, PNP_ATTACHMENTPREVIEW_ATTRIBUTES, PNP_ATTACHMENTPREVIEW_RELATIONSHIPS)
};
