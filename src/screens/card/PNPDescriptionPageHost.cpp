/*
 * Connects the description web page to the card screen: it keeps the rendered HTML and page
 * height, signals only real changes, and sends each navigation to loading, an outside opener or a
 * request for the description screen.
 */
#include "PNPDescriptionPageHost.h"

#include "PNPAssetManager.h"
#include "PNPDescriptionPage.h"
#include "PNPScreenContext.h"
#include "PNPUrlOpener.h"

PNPDescriptionPageHost::PNPDescriptionPageHost(QObject *parent)
    : QObject(parent)
{
}

void PNPDescriptionPageHost::showDescription(
    const QString &description, const QString &emptyHtml, QLatin1StringView bodyClass)
{
    const QString html = PNPAssetManager::htmlForCardDescription(description, emptyHtml, QString(bodyClass));
    if (html == m_html)
        return;
    m_html = html;
    emit htmlChanged();
}

QUrl PNPDescriptionPageHost::baseUrl() const
{
    return PNPDescriptionPage::baseUrl();
}

bool PNPDescriptionPageHost::acceptsNavigation(const QUrl &url, bool isLinkTap)
{
    switch (PNPDescriptionPage::navigationFor(url, isLinkTap)) {
    case PNPDescriptionPage::Navigation::Load:
        return true;
    case PNPDescriptionPage::Navigation::OpenOutside:
        if (PNPUrlOpener *opener = PNPScreenContext::shared().urlOpener)
            opener->openUrl(url);
        // Returning false keeps the page where it is; with no opener set, the link is dropped.
        return false;
    case PNPDescriptionPage::Navigation::ShowDescription:
        emit showDescriptionRequested();
        return false;
    }
    return false;
}

void PNPDescriptionPageHost::didFinishLoad(qreal bodyHeight)
{
    // Adding 1 to both sides keeps qFuzzyCompare usable near zero, where it would never match 0
    // with 0.
    if (qFuzzyCompare(bodyHeight + 1, m_pageHeight + 1))
        return;
    m_pageHeight = bodyHeight;
    emit pageHeightChanged();
}
