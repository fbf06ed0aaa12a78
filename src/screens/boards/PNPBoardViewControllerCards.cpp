// The board screen and the card screens it opens: presenting and closing them, and what they report back.
#include "PNPBoardViewController.h"

#include "PNPBoardColumns.h"
#include "PNPCard.h"
#include "PNPCardPadViewController.h"
#include "PNPCardPhoneViewController.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListView.h"
#include "PNPNavigationController.h"
#include "PNPPresentation.h"
#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

void PNPBoardViewController::presentCardScreen(PNPCard *card, PNPPresentationStyle style)
{
    // Only one card screen can be open at a time, so a request while one is open, or with a null
    // card, does nothing.
    if (m_currentCardController || !card)
        return;
    // FormSheet uses the tablet screen inside its own sheet container; any other style wraps the
    // phone screen in a new navigation controller. Both builders record the screen as current
    // before it is presented.
    PNPNavigationController *container = style == PNPPresentationStyle::FormSheet
        ? makeTabletCardScreen(card)
        : new PNPNavigationController(makePhoneCardScreen(card));
    // Archived cards and cards without a list are not in the columns, so there is nothing to
    // scroll to.
    if (!card->isArchived() && card->list())
        scrollToList(card->list(), true);
    // The tile stays highlighted until didDismissCardController clears it.
    if (PNPListCardTableViewCell *tile = tileForCard(card))
        tile->setSelected(true, false);
    presentViewController(container, style, true);
}

PNPViewController *PNPBoardViewController::makePhoneCardScreen(PNPCard *card)
{
    auto *cardScreen = new PNPCardPhoneViewController(card, m_member);
    cardScreen->setDelegate(this);
    // Recording the screen here makes the guard in presentCardScreen refuse any later request
    // until the screen is dismissed.
    m_currentCardController.set(cardScreen);
    return cardScreen;
}

// The tablet's tabbed card screen, in a sheet that leaves taps outside it to the screen.
PNPNavigationController *PNPBoardViewController::makeTabletCardScreen(PNPCard *card)
{
    auto *cardScreen = new PNPCardPadViewController(card, m_member);
    cardScreen->setDelegate(this);
    m_currentCardController.set(cardScreen);
    return cardScreen->makeSheetContainer();
}

void PNPBoardViewController::dismissPresentedCardScreen(bool animated, std::function<void()> completion)
{
    // With no card screen open, the completion runs at once.
    PNPCardViewController *cardScreen = currentCardController();
    if (!cardScreen) {
        if (completion)
            completion();
        return;
    }
    // A guarded pointer, so a screen destroyed before dismissal finishes skips the cleanup while
    // the completion still runs.
    QPointer<PNPViewController> screen(cardScreen->cardScreen());
    dismissViewControllerAnimated(animated, [this, screen, completion = std::move(completion)] {
        if (screen)
            didDismissCardController(dynamic_cast<PNPCardViewController *>(screen.data()));
        if (completion)
            completion();
    });
}

void PNPBoardViewController::didDismissCardController(PNPCardViewController *cardScreen)
{
    if (cardScreen != currentCardController())
        throw PNPInternalInconsistencyException(
            u"apparently the delegate of an PNPCardPadViewController that isn't self.currentCardController"_s);
    // Cleared first, so a card can be presented again and the archive restore below is not
    // refused.
    m_currentCardController.clear();
    if (PNPListCardTableViewCell *tile = tileForCard(cardScreen->card())) {
        tile->setSelected(false, false);
        // The tile is reloaded so it shows the card's current state after the card screen closes.
        m_columns->reloadCardCell(tile, 0);
    }
    // std::exchange empties the stored archive, so it is presented again only once.
    if (QPointer<PNPNavigationController> archive
        = std::exchange(m_viewControllerToRestoreAfterDismissingCard, {})) {
        // Undoes the keep flag set in boardArchiveViewControllerShouldShowCard, so a later
        // dismissal releases the archive normally.
        archive->setKeptWhenDismissed(false);
        presentViewController(archive, m_restoredPresentationStyle, true);
    }
}

void PNPBoardViewController::boardArchiveViewControllerShouldShowCard(
    PNPBoardArchiveViewController *archive, PNPCard *card)
{
    PNPNavigationController *container = archive->navigationController();
    PNPScreenPresenter *presenter = PNPScreenContext::shared().presenter;
    // The archive's container must be the screen presented over the board; anything else is
    // treated as an inconsistency.
    if (!container || !container->presentation()
        || presenter->presentedNavigationController(navigationController()) != container)
        throw PNPInternalInconsistencyException(u"the archive is not the screen presented over the board"_s);
    // Kept so it survives being dismissed, and its style is stored so that
    // didDismissCardController presents it again the same way once the card screen closes.
    container->setKeptWhenDismissed(true);
    m_viewControllerToRestoreAfterDismissingCard = container;
    m_restoredPresentationStyle = container->presentation()->style();
    archive->dismissViewControllerAnimated(true, [this, container = QPointer(container)] {
        // Owned here until it shows again; it goes with the board otherwise.
        if (container && !container->presentation())
            container->setParent(this);
    });
    // The card opens while the archive is being dismissed.
    displayCard(card, false);
}

void PNPBoardViewController::shouldDismissCardViewController(PNPCardViewController *cardScreen)
{
    if (cardScreen != currentCardController())
        throw PNPInternalInconsistencyException(
            u"apparently the delegate of an PNPCardPadViewController that isn't self.currentCardController"_s);
    dismissCurrentCard();
}

void PNPBoardViewController::cardViewControllerDidArchiveCard(PNPCardViewController *cardScreen)
{
    // The card is removed from the columns only if it is there.
    if (isCardShown(cardScreen->card()))
        m_columns->removeVisibleCard(cardScreen->card());
}

void PNPBoardViewController::cardViewControllerDidUnarchiveCard(PNPCardViewController *cardScreen)
{
    PNPCard *card = cardScreen->card();
    // Nothing is added without columns or a list, or if the card is already shown, so no card
    // appears twice.
    if (m_columns && card->list() && !isCardShown(card))
        m_columns->makeCardVisible(card);
}

void PNPBoardViewController::cardViewControllerWillDeleteCard(PNPCardViewController *cardScreen)
{
    PNPCard *card = cardScreen->card();
    // willDeleteCard is told before the columns change.
    willDeleteCard(card);
    // A card that is archived or in a closed list is not in the columns, so there is nothing to
    // remove.
    const bool archived = card->isArchived() || (card->list() && card->list()->closed());
    if (!archived && isCardShown(card))
        m_columns->removeVisibleCard(card);
}

bool PNPBoardViewController::isCardShown(PNPCard *card) const
{
    // A negative index from the columns means the card is not found; a null card, a card with no
    // list or no columns also counts as not shown.
    return m_columns && card && card->list() && m_columns->indexPathForCardOrNilIfNotFound(card) >= 0;
}

PNPListCardTableViewCell *PNPBoardViewController::tileForCard(PNPCard *card) const
{
    // Callers get null for a card that is not shown and must check it.
    if (!isCardShown(card))
        return nullptr;
    return m_columns->cardViewForIndex(
        m_columns->listViewForList(card->list()), m_columns->indexPathForCardOrNilIfNotFound(card));
}
