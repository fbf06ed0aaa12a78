/*
 * Builds the markup shown for an empty description, the base address that lets the page's
 * compiled-in stylesheet resolve, and the choice of what the hosting web view does with each
 * navigation.
 */
#include "PNPDescriptionPage.h"

#include "PNPTextResources.h"

using namespace Qt::StringLiterals;

namespace PNPDescriptionPage {

QString emptyDescriptionHtml(QLatin1StringView bodyClass, bool online)
{
    const auto span = [](QLatin1StringView id, QLatin1StringView text) -> QString {
        return u"<span id=\""_s + id + u"\">"_s + text + u"</span>"_s;
    };
    const QLatin1StringView addButton { "add-description-button" };
    if (bodyClass == tappableClass || (bodyClass == phoneClass && online))
        return span(addButton, QLatin1StringView("Tap to add a description"));
    // An offline phone keeps the add-button id but with different text; every other class,
    // full-screen included, gets the warning id.
    if (bodyClass == phoneClass)
        return span(addButton, QLatin1StringView("No description"));
    return span(QLatin1StringView("no-description-warning"), QLatin1StringView("No description"));
}

QUrl baseUrl()
{
    pnpInitTextResources();
    return QUrl(u"qrc:/pinloom/text/"_s);
}

Navigation navigationFor(const QUrl &url, bool isLinkTap)
{
    // Checked first, so a tapped link opens outside even when its address is the show-description
    // one.
    if (isLinkTap)
        return Navigation::OpenOutside;
    if (url == QUrl(QString(showDescriptionAddress)))
        return Navigation::ShowDescription;
    return Navigation::Load;
}

} // namespace PNPDescriptionPage
