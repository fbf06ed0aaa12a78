/*
 * Shows one attachment in a web view: the constructor takes the title from the attachment's name,
 * the page loads the attachment's URL each time the view is about to appear, and the close button
 * asks the attachments tab that made the viewer to dismiss it, but only while that tab still
 * exists.
 */
#include "PNPAttachmentViewerViewController.h"

#include "PNPAttachment.h"
#include "PNPAttachmentsPadViewController.h"
#include "PNPIcons.h"
#include "PNPWebPageHost.h"

PNPAttachmentViewerViewController::PNPAttachmentViewerViewController(
    PNPAttachment *attachment, PNPAttachmentsPadViewController *delegate, QObject *parent)
    : PNPViewController(parent)
    , m_attachment(attachment)
    , m_delegate(delegate)
    , m_webView(new PNPWebPageHost(this))
{
    if (attachment)
        setTitle(attachment->name());
}

QString PNPAttachmentViewerViewController::closeButtonGlyph() const
{
    return PNPIcons::glyph(QStringLiteral("closeButtonDark"));
}

QString PNPAttachmentViewerViewController::iconFont() const
{
    return PNPIcons::fontFamily;
}

void PNPAttachmentViewerViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    // The load happens on every appearance, not once, and a null attachment leaves the page empty.
    if (m_attachment)
        m_webView->loadUrl(QUrl(m_attachment->url()));
}

void PNPAttachmentViewerViewController::closeButtonTapped()
{
    if (m_delegate)
        m_delegate->shouldDismissAttachmentViewer(this);
}
