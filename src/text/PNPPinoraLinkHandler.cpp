/*
 * Matches a card web address's path against a fixed list of handlers and, on a match, starts an
 * asynchronous card fetch through the controller. The handler list is built once, on the first
 * call to pinoraLinkHandlers, and shared by every later call. handlePinoraLink walks that list in
 * order and stops at the first handler that answers true. Each fetch gets two callbacks: one logs
 * a failure, the other shows the card only if the controller is still visible.
 */
#include "PNPPinoraLinkHandler.h"

#include "PNPPinoraLinkController.h"
#include "PNPTextLog.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Shows the fetched card if the screen is still there to show it.
PNPPinoraLinkController::CardCompletion showCardIn(PNPPinoraLinkController &controller)
{
    // Captures the controller by reference. The visible() check runs when the card arrives, not
    // when the link was handled, so a screen that has gone away by then shows nothing.
    return [&controller](PNPCard *card) {
        if (!card) {
            qCWarning(pnpTextLog, "couldn't get card");
            return;
        }
        if (controller.visible())
            controller.pushCardViewController(card);
    };
}

PNPPinoraLinkController::CardError logFailure()
{
    return [] { qCWarning(pnpTextLog, "couldn't get card"); };
}

} // namespace

const QList<PNPPinoraLinkHandler::Handler> &PNPPinoraLinkHandler::pinoraLinkHandlers()
{
    // A function-local static: the language runs its initialisation once, even under concurrent
    // first calls.
    static const QList<Handler> handlers = makeLinkHandlerBlocks();
    return handlers;
}

bool PNPPinoraLinkHandler::handlePinoraLink(const QUrl &url, PNPPinoraLinkController &controller)
{
    for (const Handler &handler : pinoraLinkHandlers()) {
        if (handler(controller, url))
            return true;
    }
    return false;
}

QList<PNPPinoraLinkHandler::Handler> PNPPinoraLinkHandler::makeLinkHandlerBlocks()
{
    const auto cardByNumber = [](PNPPinoraLinkController &controller, const QUrl &url) {
        // The path is matched fully decoded, so percent escapes count as their characters.
        // "/card/x/0123456789abcdef01234567/42" gives the board id as capture 1 and "42" as
        // capture 2. getCardByNumber takes the number first.
        static const QRegularExpression pattern(u"^/card/[^/]*/([0-9a-f]{24})/([0-9]+)$"_s);
        const QRegularExpressionMatch match = pattern.match(url.path(QUrl::FullyDecoded));
        if (!match.hasMatch())
            return false;
        controller.getCardByNumber(
            match.captured(2), match.captured(1), showCardIn(controller), logFailure());
        return true;
    };
    const auto cardByShortlink = [](PNPPinoraLinkController &controller, const QUrl &url) {
        // Only letters and digits, with nothing after them: "/c/AbC12" matches, but "/c/AbC12/"
        // falls through to no handler.
        static const QRegularExpression pattern(u"^/c/([a-zA-Z0-9]+)$"_s);
        const QRegularExpressionMatch match = pattern.match(url.path(QUrl::FullyDecoded));
        if (!match.hasMatch())
            return false;
        controller.getCardByShortlink(match.captured(1), showCardIn(controller), logFailure());
        return true;
    };
    return { cardByNumber, cardByShortlink };
}
