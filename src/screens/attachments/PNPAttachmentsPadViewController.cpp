/*
 * Tablet behaviour of the attachments screen. A thumbnail's menu opens as a popover anchored at
 * its button, and each menu action runs the shared card operation and then dismisses that popover.
 * A displayable attachment opens in a viewer presented full screen, which this controller
 * dismisses when the viewer asks.
 */
#include "PNPAttachmentsPadViewController.h"

#include "PNPAttachment.h"
#include "PNPAttachmentMenuPadViewController.h"
#include "PNPAttachmentViewerViewController.h"
#include "PNPCard.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"

PNPAttachmentsPadViewController::PNPAttachmentsPadViewController(
    PNPCard *card, PNPMember *member, QObject *parent)
    : PNPAttachmentsViewController(card, member, parent)
{
}

void PNPAttachmentsPadViewController::showMenu(PNPAttachment *attachment, const QRectF &buttonFrame)
{
    auto *menu = new PNPAttachmentMenuPadViewController(attachment, this);
    // The anchor is 44 points high, centred on the button.
    const QRectF anchor(buttonFrame.x(), buttonFrame.center().y() - 22, buttonFrame.width(), 44);
    // For a button at y 100 that is 30 high, the centre is 115 and the anchor runs from 93 to 137.
    // The menu gets its own navigation controller and is presented from this screen's navigation
    // controller.
    PNPScreenContext::shared().presenter->presentPopover(
        new PNPNavigationController(menu), navigationController(), anchor, ArrowAny, true);
}

void PNPAttachmentsPadViewController::closeMenu(PNPAttachmentMenuPadViewController *menu)
{
    // Nothing is dismissed if the menu is no longer inside a navigation controller.
    if (PNPNavigationController *container = menu->navigationController())
        PNPScreenContext::shared().presenter->dismissNavigationController(container, true);
}

void PNPAttachmentsPadViewController::shouldDeleteFromAttachmentMenu(PNPAttachmentMenuPadViewController *menu)
{
    deleteAttachment(menu->attachment());
    closeMenu(menu);
}

void PNPAttachmentsPadViewController::shouldMakeCoverFromAttachmentMenu(
    PNPAttachmentMenuPadViewController *menu)
{
    makeCardCover(menu->attachment());
    closeMenu(menu);
}

void PNPAttachmentsPadViewController::shouldRemoveCoverFromAttachmentMenu(
    PNPAttachmentMenuPadViewController *menu)
{
    // The cover is removed only if the menu's attachment is still the card's cover; the popover
    // closes either way.
    if (card() && menu->attachment() && card()->coverAttachment() == menu->attachment())
        removeCardCover();
    closeMenu(menu);
}

void PNPAttachmentsPadViewController::showAttachment(PNPAttachment *attachment)
{
    auto *viewer = new PNPAttachmentViewerViewController(attachment, this);
    presentViewController(new PNPNavigationController(viewer), PNPPresentationStyle::FullScreen, true);
}

void PNPAttachmentsPadViewController::shouldDismissAttachmentViewer(PNPAttachmentViewerViewController *)
{
    // The viewer argument is not used: this dismisses whatever this controller presented.
    dismissViewControllerAnimated(true);
}
