#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class PNPCard;

// The optional callbacks of an action view's delegate; an empty one is a callback the delegate does not
// answer to. The action view itself is left out: each screen binds its own.
struct PNPActionViewDelegate {
    // A link with the application's own scheme was tapped (the card, when known).
    std::function<void(PNPCard *card)> didSelectLinkWithCard;
    // A web link to the service's own web host was tapped; the answer is whether to follow it.
    std::function<bool(const QUrl &url)> shouldHandlePinoraLink;
};

// How a link tapped in an action sentence is treated.
class PNPActionLinkRouter {
public:
    // What kind of link the sentence's link detection found: a plain link, or something else it made
    // tappable (a phone number, an address, a date).
    enum class LinkKind { Link, Other };

    PNPActionLinkRouter() = delete;

    // Whether the tapped link is to be followed, that is opened outside the application. Links with the
    // "pinora" scheme are never followed: the delegate hears of them instead, when it answers to that.
    // Web links to `webHost` (the service's public web host) are decided by the delegate when it answers
    // to that; every other link is followed. `delegate` may be null.
    static bool shouldFollowLink(
        const QUrl &url, LinkKind kind, const QString &webHost, const PNPActionViewDelegate *delegate);
};
