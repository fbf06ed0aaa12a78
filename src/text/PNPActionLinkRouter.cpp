/*
 * Decides whether a clicked link is followed. A pinora link is handed to the delegate and never
 * followed, web links to the service's own host are delegated, and everything else is followed.
 */
#include "PNPActionLinkRouter.h"

using namespace Qt::StringLiterals;

bool PNPActionLinkRouter::shouldFollowLink(
    const QUrl &url, LinkKind kind, const QString &webHost, const PNPActionViewDelegate *delegate)
{
    if (url.scheme() == "pinora"_L1) {
        if (delegate && delegate->didSelectLinkWithCard)
            delegate->didSelectLinkWithCard(nullptr);
        return false;
    }
    if (kind != LinkKind::Link)
        return true;
    const bool webLink = url.scheme() == "http"_L1 || url.scheme() == "https"_L1;
    // Hosts are compared ignoring case, and an empty webHost matches no link.
    const bool serviceHost = !webHost.isEmpty() && url.host().compare(webHost, Qt::CaseInsensitive) == 0;
    if (webLink && serviceHost && delegate && delegate->shouldHandlePinoraLink)
        return delegate->shouldHandlePinoraLink(url);
    return true;
}
