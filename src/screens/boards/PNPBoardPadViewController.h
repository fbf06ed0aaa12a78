#pragma once

#include "PNPBoardTabletMetrics.h"
#include "PNPBoardViewController.h"
#include "PNPListMenuViewController.h"
#include "PNPListView.h"
#include "PNPNavigationController.h"
#include "PNPNotificationsViewController.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class PNPBoardHeaderButton;

// The board screen of the tablet: wide columns with room for long list names, the notifications (with the
// unread count), the boards menu and a column's menu as popovers (one at a time, pointed at their control
// again after a rotation), the board's other screens as form sheets that close on a tap outside, and a
// card's screen as a sheet over the board. Before anything is shown over the board, editing ends, drags
// in progress go home and the popover closes.
class PNPBoardPadViewController : public PNPBoardViewController,
                                  public PNPNotificationsViewControllerDelegate,
                                  public PNPListMenuViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    // Where a popover points: its control's rectangle in the window, asked again after a rotation.
    using AnchorView = std::function<QRectF()>;

    PNPBoardPadViewController(PNPBoard *board, PNPMember *member, QObject *parent = nullptr);

    qreal listWidth() const override { return PNPBoardTabletMetrics::listWidth; }
    QMarginsF padding() const override { return PNPBoardTabletMetrics::padding; }
    qreal maxListNameHeight() const override { return PNPBoardTabletMetrics::maxListNameHeight; }
    qreal titleButtonIconWidth() const override { return PNPBoardTabletMetrics::titleButtonIconWidth; }

    void displayCard(PNPCard *card, bool knownToBeVisible) override;
    void scrollToList(PNPList *list, bool animated) override;
    void scrollToRightAnimated(bool animated) override;
    // A popover pointing at the column's menu button.
    void listViewShouldShowMenu(PNPListView *listView) override;
    // The archive as a form sheet.
    void didTapArchiveButton() override;
    void presentOverBoard(PNPViewController *screen, int modalStyle = 0) override;
    // Archives the menu's list and closes the popover.
    void shouldArchiveListForListMenuViewController(PNPListMenuViewController *menu) override;
    void dismissCurrentCardAnimated(bool animated, std::function<void()> completion) override;
    void willDeleteCard(PNPCard *card) override;
    // Not while a screen or a popover covers the board.
    bool shouldListViewsMakeRoomForKeyboard() const override;

    // ---- Popovers ----
    PNPNavigationController *currentPopoverController() const { return m_currentPopover; }
    int currentPopoverArrowDirections() const { return m_currentPopoverArrowDirections; }
    // The rectangle the popover points at now.
    QRectF currentPopoverAnchor() const;
    // Shows the container in a popover at the anchor, after closing the one shown.
    void presentPopoverWithContentViewController(
        PNPNavigationController *container, AnchorView anchorView, int arrowDirections);
    void manuallyDismissCurrentPopoverAnimated(bool animated);
    // A popover went away by itself (a tap outside): it must be the current one.
    void popoverControllerDidDismissPopover(PNPNavigationController *container);
    // After a rotation: the popover points at its control again, and a column's control scrolls into view.
    void redisplayCurrentPopover();
    // The member's screen as a popover pointing at his picture in the sidebar.
    void didSelectMemberInSidebar(int row, const QRectF &anchor) override;
    // The member whose popover is shown, if one is.
    PNPMember *currentPopoverMember() const { return m_currentPopoverMember; }
    // A member popover points at the member's new picture afterwards, or closes when he has none.
    void reloadMembersSection() override;
    // Escape closes the popover first.
    bool didPressEscape() override;

    // ---- Header buttons ----
    PNPBoardHeaderButton *notificationsButton() const { return m_notificationsButton; }
    PNPBoardHeaderButton *boardsMenuButton() const { return m_boardsMenuButton; }
    // The unread count, or no badge when there are none.
    void updateNotificationsBadgeTextAnimated(bool animated);
    void didTapNotificationsButton(const QRectF &anchor);
    void didTapBoardsMenuButton(const QRectF &anchor);
    // A push arrived while the application runs: the newest notifications load (online only).
    void didReceiveRemoteNotification(const QVariantMap &payload);
    // The newest notifications; then the button's badge and the application's are refreshed.
    void loadNotifications(int count);

    void notificationsViewControllerDidChangeNotifications(PNPNotificationsViewController *screen) override;
    void notificationsViewControllerDidSelectNotification(
        PNPNotificationsViewController *screen, PNPAction *notification) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    bool dismissesPresentedScreenAnimatedForPush() const override { return true; }
    bool showsNotificationsForPushWithoutBoard() const override { return true; }
    void showNotificationsForPush() override;

private:
    // Editing ends, drags go home and the popover closes before anything is shown over the board.
    void prepareToPresent();
    // The header button's rectangle when tapped, following the button when the header is laid out again.
    AnchorView anchorFollowing(PNPBoardHeaderButton *button, const QRectF &anchor) const;
    // The member's picture's rectangle when tapped, following the picture through the grid and the sidebar.
    AnchorView anchorFollowing(PNPMember *member, const QRectF &anchor) const;
    void forgetCurrentPopover();

    PNPBoardHeaderButton *m_notificationsButton;
    PNPBoardHeaderButton *m_boardsMenuButton;
    QPointer<PNPNavigationController> m_currentPopover;
    const QObject *m_currentPopoverIdentity = nullptr; // compared only, never used
    AnchorView m_currentPopoverAnchorView;
    int m_currentPopoverArrowDirections = 0;
    // The list whose column's control the popover points at, if any.
    QPointer<PNPListView> m_currentPopoverListView;
    PNPStoreReference<PNPMember> m_currentPopoverMember;
    // The member tapped in the sidebar, until his screen is presented.
    PNPStoreReference<PNPMember> m_tappedMember;
    QRectF m_tappedMemberAnchor;
};
