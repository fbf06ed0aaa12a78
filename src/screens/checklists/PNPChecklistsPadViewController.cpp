/*
 * The tablet form of the checklists screen. Scrolling sets the shared content offset directly, and
 * each menu button opens its menu in a popover anchored at the button. presentMenu first dismisses
 * any open popover, then wraps the menu in a navigation controller with no bar and records it, so
 * only one popover is tracked at a time. Each menu action holds a guarded pointer to the screen
 * and a store reference to its object, acts on it, and then closes the popover. An action does
 * nothing if the screen is gone. Leaving the screen also closes the popover.
 */
#include "PNPChecklistsPadViewController.h"

#include "PNPCheckItemMenuViewController.h"
#include "PNPCheckItemView.h"
#include "PNPChecklist.h"
#include "PNPChecklistHeaderView.h"
#include "PNPChecklistItem.h"
#include "PNPChecklistMenuViewController.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"
#include "PNPStoreReference.h"

PNPChecklistsPadViewController::PNPChecklistsPadViewController(
    PNPCard *card, PNPMember *member, QObject *parent)
    : PNPChecklistsViewController(card, member, parent)
{
}

QString PNPChecklistsPadViewController::viewName() const
{
    return QStringLiteral("PNPChecklistsViewController");
}

void PNPChecklistsPadViewController::shouldScrollToOffset(qreal offset)
{
    setContentOffset(offset);
}

// The field's row is brought fully into the visible area when part of it lies outside.
void PNPChecklistsPadViewController::scrollToFirstResponderAnimated(bool)
{
    const QRectF field = trackedFirstResponderFrame();
    // An empty frame means no field is tracked, so nothing scrolls.
    if (field.isEmpty())
        return;
    // Take offset 100 and visible height 400. A field spanning 80–120 starts above the offset, so
    // the offset becomes 80. A field spanning 480–520 ends past 500, so the offset becomes 520 −
    // 400 = 120.
    if (field.top() < contentOffset())
        setContentOffset(field.top());
    else if (field.bottom() > contentOffset() + visibleHeight())
        setContentOffset(field.bottom() - visibleHeight());
}

void PNPChecklistsPadViewController::didTapChecklistMenuButton(
    PNPChecklistHeaderView *header, const QRectF &anchor)
{
    // The menu can outlive the screen, so the callbacks check this guarded pointer before touching
    // it.
    QPointer<PNPChecklistsPadViewController> screen(this);
    PNPStoreReference<PNPChecklist> checklist(header->checklist());
    presentMenu(new PNPChecklistMenuViewController(checklist,
                    [screen, checklist] {
                        if (!screen)
                            return;
                        screen->deleteChecklist(checklist);
                        screen->dismissCurrentPopover();
                    }),
        anchor);
}

void PNPChecklistsPadViewController::didTapCheckItemMenuButton(
    PNPCheckItemView *itemView, const QRectF &anchor)
{
    QPointer<PNPChecklistsPadViewController> screen(this);
    PNPStoreReference<PNPChecklistItem> item(itemView->checkItem());
    presentMenu(new PNPCheckItemMenuViewController(
                    item,
                    [screen, item] {
                        if (!screen)
                            return;
                        screen->deleteCheckItem(item);
                        screen->dismissCurrentPopover();
                    },
                    [screen, item] {
                        if (!screen)
                            return;
                        screen->convertCheckItemToCard(item);
                        screen->dismissCurrentPopover();
                    }),
        anchor);
}

void PNPChecklistsPadViewController::presentMenu(PNPViewController *menu, const QRectF &anchor)
{
    // Any earlier popover is closed first, so this one becomes the only one tracked.
    dismissCurrentPopover();
    auto *container = new PNPNavigationController(menu);
    container->setNavigationBarHidden(true);
    m_currentPopover = container;
    PNPScreenContext::shared().presenter->presentPopover(
        container, navigationController(), anchor, ArrowAny, true);
}

void PNPChecklistsPadViewController::dismissCurrentPopover()
{
    if (PNPNavigationController *popover = m_currentPopover)
        PNPScreenContext::shared().presenter->dismissNavigationController(popover, true);
    // Reset in every case, so a later call cannot dismiss the same container again.
    m_currentPopover = nullptr;
}

void PNPChecklistsPadViewController::viewWillDisappear(bool animated)
{
    // The popover is closed before the base class's own disappearance handling runs.
    dismissCurrentPopover();
    PNPChecklistsViewController::viewWillDisappear(animated);
}
