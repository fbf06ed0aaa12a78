/*
 * Picks the phone picker for a card detail key and gives the list pickers the background they
 * require before loading. showBarWhenPushed unhides the navigation bar only when the picker sits
 * above another screen in its navigation controller.
 */
#include "PNPCardPickers.h"

#include "PNPCardDueDatePhoneViewController.h"
#include "PNPCardLabelSelectViewController.h"
#include "PNPCardMemberSelectViewController.h"
#include "PNPNavigationController.h"

namespace PNPCardPickers {

PNPViewController *phonePickerForDetail(const QString &key, PNPCard *card, PNPMember *member)
{
    // The label and member pickers throw in viewDidLoad without a background, so one is set before
    // returning them.
    if (key == u"labels") {
        auto *picker = new PNPCardLabelSelectViewController(card, member);
        picker->setBackgroundColor(PNPPickerBackground::CardScreen);
        return picker;
    }
    if (key == u"members") {
        auto *picker = new PNPCardMemberSelectViewController(card, member);
        picker->setBackgroundColor(PNPPickerBackground::CardScreen);
        return picker;
    }
    // The due-date picker takes no background here.
    if (key == u"due")
        return new PNPCardDueDatePhoneViewController(card, member);
    return nullptr;
}

void showBarWhenPushed(PNPViewController *picker)
{
    // Depth above 1 means a screen lies below the picker; with no navigation controller nothing
    // changes.
    if (PNPNavigationController *container = picker->navigationController();
        container && container->depth() > 1)
        container->setNavigationBarHidden(false);
}

} // namespace PNPCardPickers
