#pragma once

#include "PNPChecklistsViewController.h"

class PNPNavigationController;

// The checklists screen on the tablet: rows inset from both sides, and menus as popovers at the menu
// buttons, each closed once its choice is made.
class PNPChecklistsPadViewController : public PNPChecklistsViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    PNPChecklistsPadViewController(PNPCard *card, PNPMember *member, QObject *parent = nullptr);

    qreal horizontalPadding() const override { return 22; }
    qreal progressRightPadding() const override { return 0; }
    void shouldScrollToOffset(qreal offset) override;
    void scrollToFirstResponderAnimated(bool animated) override;
    void didTapChecklistMenuButton(PNPChecklistHeaderView *header, const QRectF &anchor) override;
    void didTapCheckItemMenuButton(PNPCheckItemView *itemView, const QRectF &anchor) override;

    // The open menu's container, if any.
    PNPNavigationController *currentPopover() const { return m_currentPopover; }
    void dismissCurrentPopover();

    void viewWillDisappear(bool animated) override;
    // Both forms share one view.
    QString viewName() const override;

private:
    void presentMenu(PNPViewController *menu, const QRectF &anchor);

    QPointer<PNPNavigationController> m_currentPopover;
};
