/*
 * Runs the tablet board screen: it owns the notifications and boards-menu header buttons, shows
 * one popover at a time, and presents cards and other screens as sheets. A popover is tracked by
 * m_currentPopover together with a function that computes its anchor; that function is asked again
 * when the window size or the sidebar's position changes. Every path that shows something calls
 * prepareToPresent first, which ends editing, sends drags home and closes the current popover. A
 * popover is forgotten either by manuallyDismissCurrentPopoverAnimated, which first cuts the
 * container's destroyed hook, or by that hook when the container goes away on its own. Loading
 * notifications refreshes both the button's badge and the application's badge.
 */
#include "PNPBoardPadViewController.h"

#include "PNPAction.h"
#include "PNPAppEvents.h"
#include "PNPApplicationBadge.h"
#include "PNPBoard.h"
#include "PNPBoardArchivePadViewController.h"
#include "PNPBoardDragController.h"
#include "PNPBoardHeaderLayout.h"
#include "PNPBoardMembersModel.h"
#include "PNPBoardMembership.h"
#include "PNPBoardSidebar.h"
#include "PNPBoardsMenuViewController.h"
#include "PNPCard.h"
#include "PNPCardViewController.h"
#include "PNPDeviceProfile.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPMember.h"
#include "PNPMemberOnBoardViewController.h"
#include "PNPPresentation.h"
#include "PNPScreenContext.h"
#include "PNPTapToDismissNavigationController.h"
#include "PNPinloom.h"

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
    // Given left to right, so the boards menu button is the one placed nearest the header's right
    // edge.
    header()->setRightButtons({ m_notificationsButton, m_boardsMenuButton });
}

void PNPBoardPadViewController::viewDidLoad()
{
    PNPBoardViewController::viewDidLoad();
    // Checked first because redisplayCurrentPopover throws when there is no popover.
    if (PNPScreenContext *context = PNPScreenContext::current(); context && context->device)
        connect(context->device, &PNPDeviceProfile::windowSizeChanged, this, [this] {
            if (m_currentPopover)
                redisplayCurrentPopover();
        });
    // A member's popover follows his picture as the sidebar moves (the view lays it out after a rotation).
    connect(sidebar(), &PNPBoardSidebar::positionChanged, this, [this] {
        // Only member popovers follow the sidebar; their anchor function recomputes the rectangle
        // from the picture's cell and the sidebar's x.
        if (m_currentPopover && m_currentPopoverMember && m_currentPopover->presentation())
            m_currentPopover->presentation()->setAnchor(
                currentPopoverAnchor(), m_currentPopoverArrowDirections);
    });
}

void PNPBoardPadViewController::viewWillAppear(bool animated)
{
    PNPBoardViewController::viewWillAppear(animated);
    updateNotificationsBadgeTextAnimated(false);
    if (PNPScreenContext *context = PNPScreenContext::current(); context && context->appEvents)
        connect(context->appEvents, &PNPAppEvents::didReceiveRemoteNotification, this,
            &PNPBoardPadViewController::didReceiveRemoteNotification, Qt::UniqueConnection);
}

void PNPBoardPadViewController::viewWillDisappear(bool animated)
{
    manuallyDismissCurrentPopoverAnimated(false);
    PNPBoardViewController::viewWillDisappear(animated);
}

void PNPBoardPadViewController::prepareToPresent()
{
    cancelEditing();
    drags()->cancelAllDraggingAnimated(true);
    manuallyDismissCurrentPopoverAnimated(false);
}

// ---- Cards, columns and sheets ----

void PNPBoardPadViewController::displayCard(PNPCard *card, bool)
{
    // Only one card screen at a time: a call while one is shown is ignored.
    if (currentCardController())
        return;
    prepareToPresent();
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
    auto *container = new PNPTapToDismissNavigationController(menu);
    container->setNavigationBarHidden(true);
    // The column's menu button moves with the column and with the column area's scrolling.
    const QRectF anchor = listView->menuAnchor();
    // The column's position and the column area's scroll offset at tap time; the anchor moves by
    // how far the column moved, less how far the area scrolled. Example: the column moves from x
    // 300 to 320 while the offset goes from 0 to 100, so the anchor shifts by 20 - 100 = -80.
    const QPointF frameThen = listView->frame().topLeft();
    const qreal offsetThen = columnAreaOffset();
    presentPopoverWithContentViewController(
        container,
        [this, listView = QPointer(listView), anchor, frameThen, offsetThen] {
            // Once the column's view is gone, the popover keeps pointing at the rectangle from the
            // tap.
            if (!listView)
                return anchor;
            return anchor.translated(
                listView->frame().topLeft() - frameThen - QPointF(columnAreaOffset() - offsetThen, 0));
        },
        ArrowUp);
    // Set after presenting, because presentPopoverWithContentViewController clears
    // m_currentPopoverListView.
    m_currentPopoverListView = listView;
}

void PNPBoardPadViewController::shouldArchiveListForListMenuViewController(PNPListMenuViewController *menu)
{
    // An already archived list is not archived again, but the popover closes either way.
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
    // Only the card screen showing the deleted card is closed.
    if (currentCardController() && currentCardController()->card() == card)
        shouldDismissCardViewController(currentCardController());
}

bool PNPBoardPadViewController::shouldListViewsMakeRoomForKeyboard() const
{
    PNPScreenContext *context = PNPScreenContext::current();
    // The columns make room for the keyboard only when no screen is presented over the navigation
    // controller and no popover shows.
    const bool presenting = context && context->presenter && navigationController()
        && context->presenter->presentedNavigationController(navigationController());
    return !presenting && !m_currentPopover;
}

void PNPBoardPadViewController::didTapArchiveButton()
{
    // When offline, an alert is shown instead of the archive.
    if (offline())
        return showAlert(archiveOfflineAlertTitle(), archiveOfflineAlertMessage());
    auto *archive = new PNPBoardArchivePadViewController(board(), member());
    archive->setDelegate(this);
    presentOverBoard(archive);
}

void PNPBoardPadViewController::presentOverBoard(PNPViewController *screen, int)
{
    auto *memberScreen = qobject_cast<PNPMemberOnBoardViewController *>(screen);
    // The tapped member is taken and cleared at once, so it serves one presentation at most.
    PNPMember *tapped = std::exchange(m_tappedMember, nullptr);
    // A popover is used only for a member screen about the very member that was tapped; any other
    // screen becomes a form sheet.
    if (memberScreen && tapped && memberScreen->membership()
        && memberScreen->membership()->member() == tapped) {
        presentPopoverWithContentViewController(new PNPTapToDismissNavigationController(memberScreen),
            anchorFollowing(tapped, m_tappedMemberAnchor), ArrowUp | ArrowDown);
        // Set after presenting, because presenting clears m_currentPopoverMember.
        m_currentPopoverMember = tapped;
        return;
    }
    prepareToPresent();
    presentViewController(
        new PNPTapToDismissNavigationController(screen), PNPPresentationStyle::FormSheet, true);
}

// ---- Popovers ----

QRectF PNPBoardPadViewController::currentPopoverAnchor() const
{
    // An empty rectangle when no anchor function is set.
    return m_currentPopoverAnchorView ? m_currentPopoverAnchorView() : QRectF();
}

void PNPBoardPadViewController::presentPopoverWithContentViewController(
    PNPNavigationController *container, AnchorView anchorView, int arrowDirections)
{
    // Runs before the new container is recorded, so it closes the previous popover and not this
    // one.
    prepareToPresent();
    m_currentPopover = container;
    // A plain pointer kept only for comparison, so it still identifies the container in the
    // destroyed handler even if the QPointer has already been cleared.
    m_currentPopoverIdentity = container;
    m_currentPopoverAnchorView = std::move(anchorView);
    m_currentPopoverArrowDirections = arrowDirections;
    m_currentPopoverListView = nullptr;
    m_currentPopoverMember = nullptr;
    // A popover closed by a tap outside goes with its container.
    connect(container, &QObject::destroyed, this,
        [this, container] { popoverControllerDidDismissPopover(container); });
    PNPScreenContext::shared().presenter->presentPopover(
        container, navigationController(), currentPopoverAnchor(), arrowDirections, true);
}

void PNPBoardPadViewController::manuallyDismissCurrentPopoverAnimated(bool animated)
{
    if (!m_currentPopoverIdentity)
        return;
    PNPNavigationController *container = m_currentPopover;
    // The destroyed hook is cut before dismissing, so this dismissal does not come back through
    // popoverControllerDidDismissPopover; the state is forgotten before the presenter is asked.
    if (container)
        disconnect(container, &QObject::destroyed, this, nullptr);
    forgetCurrentPopover();
    if (container)
        PNPScreenContext::shared().presenter->dismissNavigationController(container, animated);
}

void PNPBoardPadViewController::popoverControllerDidDismissPopover(PNPNavigationController *container)
{
    // Any other container means the bookkeeping is off, and this throws.
    if (container != m_currentPopoverIdentity)
        throw PNPInternalInconsistencyException(u"a popover other than the board's own was dismissed"_s);
    forgetCurrentPopover();
}

void PNPBoardPadViewController::forgetCurrentPopover()
{
    m_currentPopover = nullptr;
    m_currentPopoverIdentity = nullptr;
    m_currentPopoverAnchorView = {};
    m_currentPopoverListView = nullptr;
    m_currentPopoverMember = nullptr;
}

void PNPBoardPadViewController::redisplayCurrentPopover()
{
    // Throws when there is no popover with a presentation, so callers check m_currentPopover
    // first.
    if (!m_currentPopover || !m_currentPopover->presentation())
        throw PNPInternalInconsistencyException(u"there is no popover to redisplay"_s);
    m_currentPopover->presentation()->setAnchor(currentPopoverAnchor(), m_currentPopoverArrowDirections);
    // A column-menu popover also scrolls its column back into view.
    if (m_currentPopoverListView)
        scrollToList(m_currentPopoverListView->list(), true);
}

void PNPBoardPadViewController::didSelectMemberInSidebar(int row, const QRectF &anchor)
{
    // Kept for presentOverBoard, which the base call may reach, together with the rectangle the
    // popover should point at.
    m_tappedMember = sidebar()->members()->memberAt(row);
    m_tappedMemberAnchor = anchor;
    PNPBoardViewController::didSelectMemberInSidebar(row, anchor);
    // Cleared after the base call, so a presentation not started by this tap never sees it.
    m_tappedMember = nullptr;
}

PNPBoardPadViewController::AnchorView PNPBoardPadViewController::anchorFollowing(
    PNPMember *member, const QRectF &anchor) const
{
    PNPBoardMembersModel *members = sidebar()->members();
    // The picture's top-left at tap time, offset by the sidebar's x. If the sidebar later slides
    // from x 700 to 600, the anchor shifts by -100.
    const QPointF then
        = members->frameForRow(members->rowForMember(member)).topLeft() + QPointF(sidebar()->x(), 0);
    return [this, members, member = PNPStoreReference<PNPMember>(member), anchor, then] {
        const int row = members->rowForMember(member);
        // When the member has no picture any more, the popover keeps pointing at the rectangle
        // from the tap.
        if (row < 0)
            return anchor;
        return anchor.translated(members->frameForRow(row).topLeft() + QPointF(sidebar()->x(), 0) - then);
    };
}

void PNPBoardPadViewController::reloadMembersSection()
{
    // The member is remembered only when a popover is showing.
    const PNPStoreReference<PNPMember> member(m_currentPopover ? m_currentPopoverMember.get() : nullptr);
    PNPBoardViewController::reloadMembersSection();
    if (!member)
        return;
    // If the member has lost his picture, the popover closes; otherwise it points at the picture's
    // new cell.
    if (sidebar()->members()->rowForMember(member) < 0)
        return manuallyDismissCurrentPopoverAnimated(true);
    redisplayCurrentPopover();
}

bool PNPBoardPadViewController::didPressEscape()
{
    // Without a popover, the base screen handles Escape.
    if (!m_currentPopover)
        return PNPBoardViewController::didPressEscape();
    manuallyDismissCurrentPopoverAnimated(true);
    return true;
}

// ---- Header buttons and notifications ----

PNPBoardPadViewController::AnchorView PNPBoardPadViewController::anchorFollowing(
    PNPBoardHeaderButton *button, const QRectF &anchor) const
{
    // The anchor moves by as much as the button has moved since the tap. Example: a growing badge
    // moves the button from x 900 to 860, so the anchor shifts 40 points left.
    return [button, anchor, then = QPointF(button->x(), button->y())] {
        return anchor.translated(QPointF(button->x(), button->y()) - then);
    };
}

void PNPBoardPadViewController::updateNotificationsBadgeTextAnimated(bool animated)
{
    // With no member the count is 0, and the badge text is empty.
    const qsizetype unread = member() ? member()->unreadNotifications().size() : 0;
    m_notificationsButton->setBadgeText(unread > 0 ? QString::number(unread) : QString(), animated);
}

void PNPBoardPadViewController::didTapNotificationsButton(const QRectF &anchor)
{
    auto *notifications = new PNPNotificationsViewController(member());
    notifications->setDelegate(this);
    presentPopoverWithContentViewController(new PNPTapToDismissNavigationController(notifications),
        anchorFollowing(m_notificationsButton, anchor), ArrowUp);
}

void PNPBoardPadViewController::showNotificationsForPush()
{
    // The button's y is within the header, so the view's top in the window is added to get window
    // coordinates.
    const QRectF button(m_notificationsButton->x(), m_notificationsButton->y() + viewTopInWindow(),
        m_notificationsButton->width(), m_notificationsButton->height());
    didTapNotificationsButton(button);
}

void PNPBoardPadViewController::didTapBoardsMenuButton(const QRectF &anchor)
{
    auto *menu = new PNPBoardsMenuViewController(member(), board());
    connect(menu, &PNPBoardsMenuViewController::boardSelected, this, [this](PNPBoard *chosen) {
        // The popover closes without animation, and the screen switches only when a different
        // board was chosen.
        manuallyDismissCurrentPopoverAnimated(false);
        if (chosen != board())
            switchToBoard(chosen);
    });
    presentPopoverWithContentViewController(
        new PNPTapToDismissNavigationController(menu), anchorFollowing(m_boardsMenuButton, anchor), ArrowUp);
}

void PNPBoardPadViewController::didReceiveRemoteNotification(const QVariantMap &)
{
    // A push only reloads the five newest notifications, and only when online.
    if (online())
        loadNotifications(5);
}

void PNPBoardPadViewController::loadNotifications(int count)
{
    if (!member())
        return;
    // Once the load finishes, the button's badge animates to the new count and the application's
    // badge follows.
    pinloom()->loadSubmodelsForModel(
        member(), PNPAction::entityDescription(),
        pinloom()->notificationsUrlForMember(member(), count, false), count, false, this,
        [this](const QList<PNPManagedObject *> &) {
            updateNotificationsBadgeTextAnimated(true);
            PNPApplicationBadge::setNotificationsBadge(pinloom());
        },
        handleErrorBlock());
}

void PNPBoardPadViewController::notificationsViewControllerDidChangeNotifications(
    PNPNotificationsViewController *)
{
    updateNotificationsBadgeTextAnimated(true);
    // The delegate, when there is one, is told that notifications changed as well.
    if (PNPBoardViewControllerDelegate *boardsList = delegate())
        boardsList->boardViewControllerDidChangeNotifications(this);
    PNPApplicationBadge::setNotificationsBadge(pinloom());
}

void PNPBoardPadViewController::notificationsViewControllerDidSelectNotification(
    PNPNotificationsViewController *, PNPAction *notification)
{
    PNPBoard *notified = notification->relatedBoard();
    // For another board, the screen switches and the popover closes at once; on this board it
    // closes animated. After that, a list action scrolls to its list and a card action shows its
    // card.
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
