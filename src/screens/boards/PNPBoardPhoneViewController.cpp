#include "PNPBoardPhoneViewController.h"

#include "PNPActionSheetPresenter.h"
#include "PNPBoardArchivePhoneViewController.h"
#include "PNPBoardColumns.h"
#include "PNPBoardSidebar.h"
#include "PNPCardViewController.h"
#include "PNPList.h"
#include "PNPListMenuViewController.h"
#include "PNPListView.h"
#include "PNPModalNavigationController.h"
#include "PNPScreenContext.h"

void PNPBoardPhoneViewController::displayCard(PNPCard *card, bool)
{
    presentCardScreen(card, PNPPresentationStyle::FullScreen);
}

void PNPBoardPhoneViewController::scrollToList(PNPList *list, bool animated)
{
    scrollColumnAreaToList(list, animated);
}

void PNPBoardPhoneViewController::scrollToRightAnimated(bool animated)
{
    // The view keeps the offset within the content.
    emit scrollRequested(contentWidth(), animated);
}

void PNPBoardPhoneViewController::listViewShouldShowMenu(PNPListView *listView)
{
    PNPActionSheet sheet;
    sheet.buttons
        = QStringList { PNPListMenuViewController::archiveListButtonTitle(), QStringLiteral("Cancel") };
    sheet.destructiveButtonIndex = 0;
    sheet.cancelButtonIndex = 1;
    sheet.completion = [this, list = PNPStoreReference<PNPList>(listView->list())](int buttonIndex) {
        if (PNPList *shown = list; buttonIndex == 0 && shown && !shown->isArchived())
            archiveList(shown);
    };
    PNPScreenContext::shared().actionSheets->showActionSheet(std::move(sheet));
}

void PNPBoardPhoneViewController::didTapArchiveButton()
{
    if (offline())
        return showAlert(archiveOfflineAlertTitle(), archiveOfflineAlertMessage());
    cancelEditing();
    auto *archive = new PNPBoardArchivePhoneViewController(board(), member());
    archive->setDelegate(this);
    presentViewController(
        new PNPModalNavigationController(archive, 1), PNPPresentationStyle::FullScreen, true);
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

void PNPBoardPhoneViewController::didBeginDraggingMembers()
{
    sidebar()->hideSidebarAnimated(true);
}
