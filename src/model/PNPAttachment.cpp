/*
 * Defines the attachment entity from its header's attribute and relationship lists.
 */
#include "PNPAttachment.h"

#include "PNPModelRegistry.h"

#define PNP_CLASS PNPAttachment
PNP_DEFINE_ENTITY(PNPAttachment, PNP_ATTACHMENT_ATTRIBUTES, PNP_ATTACHMENT_RELATIONSHIPS)
