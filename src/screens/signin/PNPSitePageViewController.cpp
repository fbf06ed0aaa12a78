/*
 * Ties the web page host's load signals to its spinner. A start hides the page and marks it busy.
 * A finish fits the viewport to the host's width and shows the page. A failure also shows it,
 * unless the load was cancelled.
 */
#include "PNPSitePageViewController.h"

#include "PNPSignInRules.h"
#include "PNPWebPageHost.h"

PNPSitePageViewController::PNPSitePageViewController(QObject *parent)
    : PNPViewController(parent)
    , m_webPage(new PNPWebPageHost(this))
{
    connect(m_webPage, &PNPWebPageHost::pageStarted, this, &PNPSitePageViewController::webViewDidStartLoad);
    connect(m_webPage, &PNPWebPageHost::pageFinished, this, &PNPSitePageViewController::webViewDidFinishLoad);
    connect(m_webPage, &PNPWebPageHost::pageFailed, this, &PNPSitePageViewController::webViewDidFailLoad);
}

void PNPSitePageViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    // The page reloads on every appearance, so returning to the screen starts it afresh.
    m_webPage->loadUrl(pageUrl());
}

void PNPSitePageViewController::webViewDidStartLoad(const QUrl &)
{
    m_webPage->setHidden(true);
    m_webPage->setBusy(true);
}

void PNPSitePageViewController::webViewDidFinishLoad(const QUrl &)
{
    // The viewport script runs before the page is shown, using the host's current width.
    m_webPage->runJavaScript(PNPSignInRules::viewportScript(m_webPage->width()));
    m_webPage->setHidden(false);
    m_webPage->setBusy(false);
}

void PNPSitePageViewController::webViewDidFailLoad(const QUrl &, int errorCode)
{
    // The web view's own error page is better than a spinner that never stops.
    if (errorCode == PNPSignInRules::cancelledLoadErrorCode)
        return;
    m_webPage->setHidden(false);
    m_webPage->setBusy(false);
}
