#pragma once

class PNPAction;
class PNPCard;
class PNPMember;
class PNPViewController;

// What every card screen offers the board that shows it.
class PNPCardViewController {
public:
    virtual ~PNPCardViewController() = default;
    virtual PNPCard *card() const = 0;
    virtual PNPMember *member() const = 0;
    // The card screen itself.
    virtual PNPViewController *cardScreen() = 0;
    // An action arrived (or changed) while the screen shows; one about another card is ignored.
    virtual void didCreateAction(PNPAction *action) = 0;
    virtual void didChangeAction(PNPAction *action) = 0;
};
