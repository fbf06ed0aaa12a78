/*
 * Defines the attachment preview entity from its header's attribute and relationship lists.
 */
#include "PNPAttachmentPreview.h"

#include "PNPModelRegistry.h"

#define PNP_CLASS PNPAttachmentPreview
PNP_DEFINE_ENTITY(PNPAttachmentPreview, PNP_ATTACHMENTPREVIEW_ATTRIBUTES, PNP_ATTACHMENTPREVIEW_RELATIONSHIPS)
