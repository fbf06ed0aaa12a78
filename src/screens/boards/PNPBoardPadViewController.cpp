#include "PNPBoardPadViewController.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardArchivePadViewController.h"
#include "PNPBoardDragController.h"
#include "PNPBoardHeaderLayout.h"
#include "PNPBoardsMenuViewController.h"
#include "PNPCard.h"
#include "PNPCardViewController.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPMember.h"
#include "PNPReasonableNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPTapToDismissNavigationController.h"

using namespace Qt::Literals::StringLiterals;

PNPBoardPadViewController::PNPBoardPadViewController(PNPBoard *board, PNPMember *member, QObject *parent)
    : PNPBoardViewController(board, member, parent)
    , m_notificationsButton(new PNPBoardHeaderButton(u"Notifications"_s, this))
    , m_boardsMenuButton(new PNPBoardHeaderButton(u"Boards"_s, this))
{
    connect(m_notificationsButton, &PNPBoardHeaderButton::tapped, this,
        &PNPBoardPadViewController::didTapNotificationsButton);
    connect(m_boardsMenuButton, &PNPBoardHeaderButton::tapped, this,
        &PNPBoardPadViewController::didTapBoardsMenuButton);
    header()->setRightButtons({ m_notificationsButton, m_boardsMenuButton });
}

void PNPBoardPadViewController::viewWillAppear(bool animated)
{
    PNPBoardViewController::viewWillAppear(animated);
    updateNotificationsBadgeText();
}

void PNPBoardPadViewController::viewWillDisappear(bool animated)
{
    manuallyDismissCurrentPopoverAnimated(false);
    PNPBoardViewController::viewWillDisappear(animated);
}

// ---- Cards and columns ----

void PNPBoardPadViewController::displayCard(PNPCard *card, bool)
{
    drags()->cancelAllDraggingAnimated(true);
    presentCardScreen(card, PNPPresentationStyle::FormSheet);
}

void PNPBoardPadViewController::scrollToList(PNPList *list, bool animated)
{
    scrollColumnAreaToList(list, animated);
}

void PNPBoardPadViewController::scrollToRightAnimated(bool animated)
{
    // The view keeps the offset within the content.
    emit scrollRequested(contentWidth(), animated);
}

void PNPBoardPadViewController::listViewShouldShowMenu(PNPListView *listView)
{
    if (!navigationController())
        return;
    auto *menu = new PNPListMenuViewController(listView->list());
    menu->setDelegate(this);
    auto *container = new PNPReasonableNavigationController(menu);
    container->setNavigationBarHidden(true);
    presentPopover(container, listView->menuAnchor(), ArrowAny);
}

void PNPBoardPadViewController::shouldArchiveListForListMenuViewController(PNPListMenuViewController *menu)
{
    if (PNPList *list = menu->list(); list && !list->isArchived())
        archiveList(list);
    manuallyDismissCurrentPopoverAnimated(true);
}

void PNPBoardPadViewController::dismissCurrentCardAnimated(bool animated, std::function<void()> completion)
{
    dismissPresentedCardScreen(animated, std::move(completion));
}

void PNPBoardPadViewController::willDeleteCard(PNPCard *card)
{
    if (currentCardController() && currentCardController()->card() == card)
        shouldDismissCardViewController(currentCardController());
}

bool PNPBoardPadViewController::shouldListViewsMakeRoomForKeyboard() const
{
    PNPScreenContext *context = PNPScreenContext::current();
    return !(context && context->presenter && navigationController()
        && context->presenter->presentedNavigationController(navigationController()));
}

// ---- Header buttons ----

void PNPBoardPadViewController::updateNotificationsBadgeText()
{
    const qsizetype unread = member() ? member()->unreadNotifications().size() : 0;
    m_notificationsButton->setBadgeText(unread > 0 ? QString::number(unread) : QString());
}

void PNPBoardPadViewController::presentPopover(
    PNPNavigationController *container, const QRectF &anchor, int arrowDirections)
{
    cancelEditing();
    drags()->cancelAllDraggingAnimated(true);
    manuallyDismissCurrentPopoverAnimated(false);
    m_currentPopover = container;
    PNPScreenContext::shared().presenter->presentPopover(
        container, navigationController(), anchor, arrowDirections, true);
}

void PNPBoardPadViewController::manuallyDismissCurrentPopoverAnimated(bool animated)
{
    if (m_currentPopover)
        PNPScreenContext::shared().presenter->dismissNavigationController(m_currentPopover, animated);
    m_currentPopover = nullptr;
}

void PNPBoardPadViewController::didTapNotificationsButton(const QRectF &anchor)
{
    auto *notifications = new PNPNotificationsViewController(member());
    notifications->setDelegate(this);
    presentPopover(new PNPTapToDismissNavigationController(notifications), anchor, ArrowUp);
}

void PNPBoardPadViewController::didTapBoardsMenuButton(const QRectF &anchor)
{
    auto *menu = new PNPBoardsMenuViewController(member(), board());
    connect(menu, &PNPBoardsMenuViewController::boardSelected, this, [this](PNPBoard *chosen) {
        manuallyDismissCurrentPopoverAnimated(false);
        if (chosen != board())
            switchToBoard(chosen);
    });
    presentPopover(new PNPTapToDismissNavigationController(menu), anchor, ArrowUp);
}

void PNPBoardPadViewController::notificationsViewControllerDidChangeNotifications(
    PNPNotificationsViewController *)
{
    updateNotificationsBadgeText();
}

void PNPBoardPadViewController::notificationsViewControllerDidSelectNotification(
    PNPNotificationsViewController *, PNPAction *notification)
{
    PNPBoard *notified = notification->relatedBoard();
    if (notified && notified != board()) {
        switchToBoard(notified);
        manuallyDismissCurrentPopoverAnimated(false);
    } else {
        manuallyDismissCurrentPopoverAnimated(true);
    }
    if (notification->isListAction() && notification->relatedList())
        scrollToList(notification->relatedList(), true);
    else if (notification->isCardAction())
        shouldDisplayCardFromAction(notification);
}

void PNPBoardPadViewController::didTapArchiveButton()
{
    if (offline())
        return showAlert(archiveOfflineAlertTitle(), archiveOfflineAlertMessage());
    cancelEditing();
    drags()->cancelAllDraggingAnimated(true);
    manuallyDismissCurrentPopoverAnimated(false);
    auto *archive = new PNPBoardArchivePadViewController(board(), member());
    archive->setDelegate(this);
    presentViewController(
        new PNPTapToDismissNavigationController(archive), PNPPresentationStyle::FormSheet, true);
}
