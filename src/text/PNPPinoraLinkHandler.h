#pragma once

#include <QList>
#include <QUrl>

#include <functional>

class PNPPinoraLinkController;

// Turns the service's web addresses of cards into card screens.
class PNPPinoraLinkHandler {
public:
    // Answers true when it takes the link; it may finish its work later.
    using Handler = std::function<bool(PNPPinoraLinkController &controller, const QUrl &url)>;

    PNPPinoraLinkHandler() = delete;

    // The handlers in the order they are tried, built on first use and kept.
    static const QList<Handler> &pinoraLinkHandlers();

    // Offers the link to each handler in turn until one takes it; answers whether one did. Only the
    // address's path is looked at: "/card/<anything>/<board id>/<card number>" and "/c/<short link>".
    // A card that cannot be fetched is only logged; a card that arrives after the screen left is not shown.
    static bool handlePinoraLink(const QUrl &url, PNPPinoraLinkController &controller);

private:
    static QList<Handler> makeLinkHandlerBlocks();
};
