#pragma once

#include <QString>

#include <functional>

class PNPCard;

// What the link handler needs from the screen a link was tapped in. The screen layer implements it on
// its base screen: the fetches go through the service with the screen as requestor (so neither callback
// runs once the screen is gone), and the push opens the phone card screen for the signed-in member.
class PNPPinoraLinkController {
public:
    using CardCompletion = std::function<void(PNPCard *card)>;
    using CardError = std::function<void()>;

    virtual ~PNPPinoraLinkController() = default;

    // Whether the screen is on screen now.
    virtual bool visible() const = 0;

    // Fetches a card by its number on a board (the number as text, the board's identifier) and calls
    // exactly one of the callbacks.
    virtual void getCardByNumber(
        const QString &number, const QString &boardId, CardCompletion completion, CardError error)
        = 0;

    // Fetches a card by its short link and calls exactly one of the callbacks.
    virtual void getCardByShortlink(const QString &shortlink, CardCompletion completion, CardError error) = 0;

    // Pushes the card's screen onto this screen's navigation stack, animated.
    virtual void pushCardViewController(PNPCard *card) = 0;
};
