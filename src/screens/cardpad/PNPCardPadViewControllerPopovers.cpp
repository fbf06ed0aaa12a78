// The tablet card screen's popovers (one at a time), what its menu does, and where taps go.
#include "PNPCardPadViewController.h"

#include "PNPCard.h"
#include "PNPCardActivityViewController.h"
#include "PNPCardDueDatePadViewController.h"
#include "PNPCardLabelSelectViewController.h"
#include "PNPCardMemberSelectViewController.h"
#include "PNPCardViewControllerDelegate.h"
#include "PNPCardVoteViewController.h"
#include "PNPChecklistsPadViewController.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPPresentation.h"
#include "PNPScreenContext.h"
#include "PNPTapToDismissNavigationController.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

// ---- Popovers ----

bool PNPCardPadViewController::canOpenPickers() const
{
    // The member and label pickers open only on an editable card; openPicker asks this for those
    // two kinds alone.
    return isEditable();
}

void PNPCardPadViewController::openPicker(Popover kind)
{
    PNPCard *card = m_card;
    // The card is read once; when it is gone, no popover opens.
    if (!card)
        return;
    PNPViewController *content = nullptr;
    // The menu keeps this default anchor; every other kind sets its own header button.
    HeaderButton anchorButton = HeaderButton::Menu;
    switch (kind) {
    case Popover::DueDate: {
        auto *picker = new PNPCardDueDatePadViewController(card);
        picker->setDelegate(this);
        content = picker;
        anchorButton = HeaderButton::DueDate;
        break;
    }
    case Popover::Menu: {
        auto *menu = new PNPCardMenuPadViewController;
        menu->setDelegate(this);
        content = menu;
        break;
    }
    case Popover::Vote:
        content = new PNPCardVoteViewController(card);
        anchorButton = HeaderButton::Vote;
        break;
    case Popover::Members: {
        // Only Members and Labels are refused on a card that is not editable; due date, menu and
        // vote open on any card.
        if (!canOpenPickers())
            return;
        auto *picker = new PNPCardMemberSelectViewController(card, m_member);
        picker->setBackgroundColor(PNPPickerBackground::White);
        content = picker;
        anchorButton = HeaderButton::Members;
        break;
    }
    case Popover::Labels: {
        if (!canOpenPickers())
            return;
        auto *picker = new PNPCardLabelSelectViewController(card, m_member);
        picker->setBackgroundColor(PNPPickerBackground::White);
        content = picker;
        anchorButton = HeaderButton::Labels;
        break;
    }
    case Popover::None:
        return;
    }
    // Asks the view to report the header buttons' rects first. The anchor lambda reads them from
    // m_headerButtonAnchors, and a button that was not reported gives an empty rect.
    emit headerButtonAnchorsRequested();
    // The anchor is passed as a function and not as a rect, so redisplayCurrentPopover can re-read
    // it after the header moves.
    presentPopoverWithContentViewController(
        content, kind, [this, anchorButton] { return m_headerButtonAnchors.value(anchorButton); }, ArrowUp);
}

QRectF PNPCardPadViewController::currentPopoverAnchor() const
{
    // With no anchor function stored, the result is an empty rect.
    return m_currentPopoverAnchorView ? m_currentPopoverAnchorView() : QRectF();
}

void PNPCardPadViewController::presentPopoverWithContentViewController(
    PNPViewController *content, Popover kind, AnchorView anchorView, int arrowDirections)
{
    // One popover at a time: any current one is taken down, without animation, before the new one
    // is set up.
    manuallyDismissCurrentPopoverAnimated(false);
    auto *container = new PNPTapToDismissNavigationController(content);
    container->setNavigationBarHidden(true);
    m_currentPopover = container;
    // The identity is what popoverDidClose compares against and what
    // manuallyDismissCurrentPopoverAnimated tests for.
    m_currentPopoverIdentity = container;
    m_currentPopoverKind = kind;
    m_currentPopoverAnchorView = std::move(anchorView);
    m_currentPopoverArrowDirections = arrowDirections;
    // A popover closed by a tap outside goes with its container.
    connect(container, &QObject::destroyed, this, [this, container] { popoverDidClose(container); });
    // currentPopoverAnchor() reads m_currentPopoverAnchorView, so it must come after that field is
    // set.
    PNPScreenContext::shared().presenter->presentPopover(
        container, navigationController(), currentPopoverAnchor(), arrowDirections, true);
}

void PNPCardPadViewController::manuallyDismissCurrentPopoverAnimated(bool animated)
{
    // With no popover on screen there is nothing to dismiss, and the right column is not
    // refreshed.
    if (!m_currentPopoverIdentity)
        return;
    PNPNavigationController *container = m_currentPopover;
    // Disconnecting first matters. Otherwise the container's destruction would reach
    // popoverDidClose after the identity is cleared, and that check would throw.
    if (container)
        disconnect(container, &QObject::destroyed, this, nullptr);
    m_currentPopover = nullptr;
    m_currentPopoverIdentity = nullptr;
    m_currentPopoverKind = Popover::None;
    m_currentPopoverAnchorView = {};
    if (container)
        PNPScreenContext::shared().presenter->dismissNavigationController(container, animated);
    // The right column is refreshed after the popover state is cleared, as popoverDidClose also
    // does.
    updateRightColumn();
}

void PNPCardPadViewController::popoverDidClose(PNPNavigationController *container)
{
    // Any container other than the one stored is treated as an internal inconsistency.
    if (container != m_currentPopoverIdentity)
        throw PNPInternalInconsistencyException(u"a popover other than the card's own was dismissed"_s);
    m_currentPopover = nullptr;
    m_currentPopoverIdentity = nullptr;
    m_currentPopoverKind = Popover::None;
    m_currentPopoverAnchorView = {};
    updateRightColumn();
}

void PNPCardPadViewController::redisplayCurrentPopover()
{
    // Calling this requires a popover that is still presented.
    if (!m_currentPopover || !m_currentPopover->presentation())
        throw PNPInternalInconsistencyException(u"there is no popover to redisplay"_s);
    // The anchors are requested again so the arrow follows the header buttons' current places; the
    // stored arrow directions are kept.
    emit headerButtonAnchorsRequested();
    m_currentPopover->presentation()->setAnchor(currentPopoverAnchor(), m_currentPopoverArrowDirections);
}

void PNPCardPadViewController::shouldDismissCardDueDateViewController(PNPCardDueDatePadViewController *)
{
    manuallyDismissCurrentPopoverAnimated(true);
}

// ---- The menu and the unarchive button ----

void PNPCardPadViewController::cardMenuDidRequestArchive(PNPCardMenuPadViewController *)
{
    // The card is marked archived, the update is sent through pinloom, and the store is saved, all
    // before the menu closes and the delegate is told.
    PNPCard *card = m_card;
    if (!card)
        return;
    card->setArchived(true);
    pinloom()->updateCard(card, this, {}, handleErrorBlock(), true);
    saveStore();
    manuallyDismissCurrentPopoverAnimated(true);
    if (m_delegate)
        m_delegate->cardViewControllerDidArchiveCard(this);
}

// No confirmation: sliding to the end is the confirmation. The board closes this screen when told.
void PNPCardPadViewController::cardMenuDidRequestDelete(PNPCardMenuPadViewController *)
{
    PNPCard *card = m_card;
    if (!card)
        return;
    manuallyDismissCurrentPopoverAnimated(true);
    // The card's observations end before the delete request and the local delete.
    endObservations();
    // Sent first: the delegate closes this screen, which may go at once.
    pinloom()->deleteCard(card, this, {}, handleErrorBlock());
    if (m_delegate)
        m_delegate->cardViewControllerWillDeleteCard(this);
    // The card is removed from its own managed object context and the store is saved.
    card->managedObjectContext()->deleteObject(card);
    saveStore();
}

void PNPCardPadViewController::unarchive()
{
    PNPCard *card = m_card;
    if (!card)
        return;
    card->setArchived(false);
    pinloom()->updateCard(card, this, {}, handleErrorBlock(), true);
    saveStore();
    // The header buttons are refreshed here. The archive path instead closes the menu, and the
    // delegate is told after that.
    updateHeaderButtons();
    if (m_delegate)
        m_delegate->cardViewControllerDidUnarchiveCard(this);
}

// ---- Taps ----

bool PNPCardPadViewController::activeContentDidTapOutside()
{
    // The activity content decides on its own whether it consumes the tap.
    if (m_activeContent && m_activeContent == m_activity)
        return m_activity->didTapOutside();
    // With a tracked checklist field, a background tap goes to the checklists and is consumed.
    if (m_activeContent && m_activeContent == m_checklists && m_checklists->trackedFirstResponder()) {
        m_checklists->backgroundTapped();
        return true;
    }
    // False lets didTapOutside go on to ask the delegate to dismiss the card.
    return false;
}

void PNPCardPadViewController::activeContentDidTapInside(bool onCommentButton)
{
    if (m_activeContent && m_activeContent == m_activity)
        m_activity->didTapInside(onCommentButton);
}

void PNPCardPadViewController::didTapOutside()
{
    // The order is: an open popover swallows the tap, then description editing ends, then name
    // editing ends, then the active content may consume it, and last the card is dismissed.
    if (m_currentPopover)
        return;
    if (m_editingDescription)
        return endEditingDescription();
    if (m_editingName)
        return endEditingName();
    if (activeContentDidTapOutside())
        return;
    if (m_delegate)
        m_delegate->shouldDismissCardViewController(this);
}

void PNPCardPadViewController::didTapInside(TapTarget target)
{
    if (m_currentPopover)
        return;
    if (m_editingDescription) {
        // While the description is edited, taps on its save button or field keep editing. Any
        // other tap ends editing and goes no further.
        if (target != TapTarget::SaveButton && target != TapTarget::DescriptionField)
            endEditingDescription();
        return;
    }
    // Section taps open their pickers even while the name is edited, because they come before the
    // name check. A tap on the name field does nothing.
    switch (target) {
    case TapTarget::LabelsSection:
        return openPicker(Popover::Labels);
    case TapTarget::MembersSection:
        return openPicker(Popover::Members);
    case TapTarget::DescriptionPage:
        return showDescriptionRequested();
    case TapTarget::NameField:
        return;
    default:
        break;
    }
    // Any other tap first ends name editing and stops there.
    if (m_editingName)
        return endEditingName();
    // Only taps on the content reach it, along with whether they hit its comment button.
    if (target == TapTarget::Content || target == TapTarget::ContentCommentButton)
        activeContentDidTapInside(target == TapTarget::ContentCommentButton);
}
