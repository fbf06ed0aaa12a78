#include "PNPBoardPhoneViewController.h"

#include "PNPBoardColumns.h"
#include "PNPCardViewController.h"
#include "PNPScreenContext.h"

void PNPBoardPhoneViewController::displayCard(PNPCard *card, bool)
{
    presentCardScreen(card, PNPPresentationStyle::FullScreen);
}

void PNPBoardPhoneViewController::scrollToList(PNPList *list, bool animated)
{
    scrollColumnAreaToList(list, animated);
}

void PNPBoardPhoneViewController::dismissCurrentCardAnimated(bool animated, std::function<void()> completion)
{
    dismissPresentedCardScreen(animated, std::move(completion));
}

void PNPBoardPhoneViewController::willDeleteCard(PNPCard *card)
{
    if (currentCardController() && currentCardController()->card() == card)
        shouldDismissCardViewController(currentCardController());
}

bool PNPBoardPhoneViewController::shouldListViewsMakeRoomForKeyboard() const
{
    PNPScreenContext *context = PNPScreenContext::current();
    const bool presenting = context && context->presenter && navigationController()
        && context->presenter->presentedNavigationController(navigationController());
    const bool addingCard = columns() && columns()->numberOfListViewsAddingCards() > 0;
    return !presenting && !currentCardController() && addingCard;
}
