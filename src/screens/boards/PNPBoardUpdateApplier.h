#pragma once

#include "PNPBoardUpdateReceiver.h"

class PNPBoardViewController;

// Brings the shown board in line with each live change once it is in the store, through the board's own
// operations: a card's tile is shown, removed, redrawn or moved (it leaves its old row and lands at the place
// its list and position give, both columns sliding); a dragged card or list lands where the change puts it
// (its placeholder gives way); lists come, go, move and are renamed; actions reach the activity and an open
// card screen; a change of the board itself reaches the board screen.
class PNPBoardUpdateApplier : public PNPBoardUpdateReceiverDelegate {
public:
    explicit PNPBoardUpdateApplier(PNPBoardViewController &boardScreen);

    void reloadCard(
        PNPCard *card, bool isNew, bool wasArchived, double previousPos, PNPList *previousList) override;
    void willDeleteCard(PNPCard *card) override;
    void receivedAction(PNPAction *action, bool isNew) override;
    void reloadList(PNPList *list, bool isNew, double previousPos, bool wasArchived) override;
    void boardChanged() override;

private:
    bool isOnShownBoard(const PNPList *list) const;
    // The card's tile goes in where its list and position place it, unless it shows already.
    void showCard(PNPCard *card);
    // The card's tile, or its placeholder while in flight, leaves the column of `list`.
    void removeCard(PNPCard *card, PNPList *list);
    void showList(PNPList *list);
    void removeList(PNPList *list);

    PNPBoardViewController &m_boardScreen;
};
