#pragma once

class PNPCardViewController;

// What a card screen tells the board that shows it.
class PNPCardViewControllerDelegate {
public:
    virtual ~PNPCardViewControllerDelegate() = default;
    // The member closes the screen; the delegate removes it.
    virtual void shouldDismissCardViewController(PNPCardViewController *cardScreen) = 0;
    // Right after the card was marked archived (or not archived) locally.
    virtual void cardViewControllerDidArchiveCard(PNPCardViewController *cardScreen) = 0;
    virtual void cardViewControllerDidUnarchiveCard(PNPCardViewController *cardScreen) = 0;
    // The member confirmed deleting the card; the request and the local deletion follow.
    virtual void cardViewControllerWillDeleteCard(PNPCardViewController *cardScreen) = 0;
};
