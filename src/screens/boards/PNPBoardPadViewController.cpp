#include "PNPBoardPadViewController.h"

#include "PNPActionSheetPresenter.h"
#include "PNPBoardArchivePadViewController.h"
#include "PNPBoardArchivePhoneViewController.h"
#include "PNPBoardColumns.h"
#include "PNPCard.h"
#include "PNPDeviceProfile.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPModalNavigationController.h"
#include "PNPReasonableNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPTapToDismissNavigationController.h"

void PNPBoardPadViewController::displayCard(PNPCard *card, bool)
{
    m_displayedCard = card;
    emit displayedCardChanged();
}

QString PNPBoardPadViewController::displayedCardName() const
{
    return m_displayedCard ? m_displayedCard->name() : QString();
}

void PNPBoardPadViewController::scrollToList(PNPList *list, bool animated)
{
    m_scrolledToList = list;
    const int index = columns() ? columns()->indexForList(list) : -1;
    if (index >= 0)
        emit scrollRequested(frameForListViewAtIndex(index).x() - padding().left(), animated);
}

void PNPBoardPadViewController::scrollToRightAnimated(bool animated)
{
    // The view keeps the offset within the content.
    emit scrollRequested(contentWidth(), animated);
}

void PNPBoardPadViewController::listViewShouldShowMenu(PNPListView *listView)
{
    PNPScreenContext &screens = PNPScreenContext::shared();
    PNPList *list = listView->list();
    if (screens.device && screens.device->isPhone()) {
        PNPActionSheet sheet;
        sheet.buttons
            = QStringList { PNPListMenuViewController::archiveListButtonTitle(), QStringLiteral("Cancel") };
        sheet.destructiveButtonIndex = 0;
        sheet.cancelButtonIndex = 1;
        sheet.completion = [this, list = PNPStoreReference<PNPList>(list)](int buttonIndex) {
            if (PNPList *shown = list; buttonIndex == 0 && shown && !shown->isArchived())
                archiveList(shown);
        };
        screens.actionSheets->showActionSheet(std::move(sheet));
        return;
    }
    if (!navigationController())
        return;
    auto *menu = new PNPListMenuViewController(list);
    menu->setDelegate(this);
    auto *container = new PNPReasonableNavigationController(menu);
    container->setNavigationBarHidden(true);
    screens.presenter->presentPopover(
        container, navigationController(), listView->menuAnchor(), ArrowAny, true);
}

void PNPBoardPadViewController::shouldArchiveListForListMenuViewController(PNPListMenuViewController *menu)
{
    if (PNPList *list = menu->list(); list && !list->isArchived())
        archiveList(list);
    menu->dismissViewControllerAnimated(true);
}

void PNPBoardPadViewController::didTapArchiveButton()
{
    if (offline())
        return showAlert(archiveOfflineAlertTitle(), archiveOfflineAlertMessage());
    const PNPDeviceProfile *device = PNPScreenContext::shared().device;
    if (device && device->isPhone()) {
        auto *archive = new PNPBoardArchivePhoneViewController(board(), member());
        archive->setDelegate(this);
        presentViewController(
            new PNPModalNavigationController(archive, 1), PNPPresentationStyle::FullScreen, true);
        return;
    }
    auto *archive = new PNPBoardArchivePadViewController(board(), member());
    archive->setDelegate(this);
    presentViewController(
        new PNPTapToDismissNavigationController(archive), PNPPresentationStyle::FormSheet, true);
}

void PNPBoardPadViewController::boardArchiveViewControllerShouldShowCard(
    PNPBoardArchiveViewController *archive, PNPCard *card)
{
    archive->dismissViewControllerAnimated(true);
    displayCard(card, false);
}
