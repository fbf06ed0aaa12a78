/*
 * Shows one attachment's file in a web view on the phone and leaves by popping itself off its
 * navigation stack.
 */
#include "PNPAttachmentPreviewPhoneViewController.h"

#include "PNPAttachment.h"
#include "PNPNavigationController.h"
#include "PNPWebPageHost.h"

PNPAttachmentPreviewPhoneViewController::PNPAttachmentPreviewPhoneViewController(QObject *parent)
    : PNPViewController(parent)
    , m_webView(new PNPWebPageHost(this))
{
}

void PNPAttachmentPreviewPhoneViewController::loadAttachment(const PNPAttachment *attachment)
{
    setTitle(attachment->name());
    // The attachment must be non-null. Its name and URL are read only here, so later changes to it
    // do not show.
    m_webView->loadUrl(QUrl(attachment->url()));
}

void PNPAttachmentPreviewPhoneViewController::backButtonTapped()
{
    // Outside a navigation stack the tap does nothing.
    if (PNPNavigationController *container = navigationController())
        container->popViewControllerAnimated(true);
}
