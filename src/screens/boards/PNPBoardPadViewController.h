#pragma once

#include "PNPBoardTabletMetrics.h"
#include "PNPBoardViewController.h"
#include "PNPListMenuViewController.h"
#include "PNPNavigationController.h"
#include "PNPNotificationsViewController.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PNPBoardHeaderButton;

// The board screen of the tablet: wide columns with room for long list names, the notifications (with the
// unread count), the boards menu and a column's menu as popovers (one at a time), and a card's screen as
// a sheet over the board. Drags in progress go home when something is shown over the board.
class PNPBoardPadViewController : public PNPBoardViewController,
                                  public PNPNotificationsViewControllerDelegate,
                                  public PNPListMenuViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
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
    // Closes the archive and opens the card.
    // Archives the menu's list and closes the popover.
    void shouldArchiveListForListMenuViewController(PNPListMenuViewController *menu) override;
    void dismissCurrentCardAnimated(bool animated, std::function<void()> completion) override;
    void willDeleteCard(PNPCard *card) override;
    // Not while a screen or a popover covers the board.
    bool shouldListViewsMakeRoomForKeyboard() const override;

    PNPBoardHeaderButton *notificationsButton() const { return m_notificationsButton; }
    PNPBoardHeaderButton *boardsMenuButton() const { return m_boardsMenuButton; }
    PNPNavigationController *currentPopoverController() const { return m_currentPopover; }
    // The unread count, or no badge when there are none.
    void updateNotificationsBadgeText();
    void didTapNotificationsButton(const QRectF &anchor);
    void didTapBoardsMenuButton(const QRectF &anchor);
    void manuallyDismissCurrentPopoverAnimated(bool animated);

    void notificationsViewControllerDidChangeNotifications(PNPNotificationsViewController *screen) override;
    void notificationsViewControllerDidSelectNotification(
        PNPNotificationsViewController *screen, PNPAction *notification) override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void presentPopover(PNPNavigationController *container, const QRectF &anchor, int arrowDirections);

    PNPBoardHeaderButton *m_notificationsButton;
    PNPBoardHeaderButton *m_boardsMenuButton;
    QPointer<PNPNavigationController> m_currentPopover;
};
