/*
 * Backs the tablet's attachment popover. It reads the cover state from the attachment and hands
 * each action to the attachments tab without changing anything itself. Each action does nothing
 * once the QPointer-held tab is gone.
 */
#include "PNPAttachmentMenuPadViewController.h"

#include "PNPAttachment.h"
#include "PNPAttachmentsPadViewController.h"

using namespace Qt::Literals::StringLiterals;

PNPAttachmentMenuPadViewController::PNPAttachmentMenuPadViewController(
    PNPAttachment *attachment, PNPAttachmentsPadViewController *delegate, QObject *parent)
    : PNPViewController(parent)
    , m_attachment(attachment)
    , m_delegate(delegate)
{
}

bool PNPAttachmentMenuPadViewController::isCover() const
{
    // A missing attachment counts as not being the cover.
    return m_attachment && m_attachment->cardCovering();
}

bool PNPAttachmentMenuPadViewController::isCoverButtonShown() const
{
    return m_attachment && m_attachment->canBeCardCover();
}

QString PNPAttachmentMenuPadViewController::coverButtonTitle() const
{
    return isCover() ? u"Remove Cover Image"_s : u"Make Cover Image"_s;
}

QSizeF PNPAttachmentMenuPadViewController::preferredContentSize() const
{
    // The height is 108 with the cover button and 54 without it; the width is 280 either way.
    return { menuWidth, isCoverButtonShown() ? 2 * rowHeight : rowHeight };
}

void PNPAttachmentMenuPadViewController::didTapCoverButton()
{
    if (!m_delegate)
        return;
    // The title and the request both come from isCover, so the button asks for the action its
    // title names.
    if (isCover())
        m_delegate->shouldRemoveCoverFromAttachmentMenu(this);
    else
        m_delegate->shouldMakeCoverFromAttachmentMenu(this);
}

void PNPAttachmentMenuPadViewController::didSlideToDelete()
{
    if (m_delegate)
        m_delegate->shouldDeleteFromAttachmentMenu(this);
}
