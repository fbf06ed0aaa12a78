/*
 * The phone form of the checklists screen. Its menus are action sheets, and the list follows the
 * keyboard while the screen is shown. The keyboard follower calls keyboardChanged, which sets the
 * bottom inset to the keyboard height and scrolls so the tracked field sits centred in the height
 * the keyboard leaves. A menu tap records the target checklist or item and clears the other
 * record. It then shows a sheet whose completion acts on that recorded object by button index, and
 * menuClosed clears both records.
 */
#include "PNPChecklistsPhoneViewController.h"

#include "PNPActionSheetPresenter.h"
#include "PNPCheckItemView.h"
#include "PNPChecklist.h"
#include "PNPChecklistHeaderView.h"
#include "PNPChecklistItem.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"

PNPChecklistsPhoneViewController::PNPChecklistsPhoneViewController(
    PNPCard *card, PNPMember *member, QObject *parent)
    : PNPChecklistsViewController(card, member, parent)
{
}

void PNPChecklistsPhoneViewController::shouldScrollToOffset(qreal offset)
{
    setContentOffset(offset);
}

std::optional<qreal> PNPChecklistsPhoneViewController::offsetToShowField(
    const QRectF &field, qreal listHeight, qreal keyboardHeight, qreal topInset)
{
    // Example: list 600 and keyboard 300 leave 300 visible. A field centred at 420 gives 420 − 150
    // = 270. A field centred at 100 gives −50, which is clamped to −20 when the top inset is 20.
    const qreal visible = listHeight - keyboardHeight;
    // A field taller than the free height cannot be centred, so no offset is given and the list
    // stays where it is.
    if (field.height() > visible)
        return std::nullopt;
    return qMax(-topInset, field.center().y() - visible / 2);
}

void PNPChecklistsPhoneViewController::scrollToFirstResponderAnimated(bool)
{
    const QRectF field = trackedFirstResponderFrame();
    // With no keyboard up, nothing is covered, so the list does not scroll.
    if (m_keyboard.height() <= 0 || field.isEmpty())
        return;
    if (const std::optional<qreal> offset
        = offsetToShowField(field, visibleHeight(), m_keyboard.height(), topInset()))
        setContentOffset(*offset);
}

void PNPChecklistsPhoneViewController::viewWillAppear(bool animated)
{
    PNPChecklistsViewController::viewWillAppear(animated);
    // The card screen below draws its own bar; this one uses the container's.
    if (PNPNavigationController *container = navigationController())
        container->setNavigationBarHidden(false);
    // Keyboard changes are followed only while the screen is shown; viewWillDisappear turns this
    // off again.
    m_keyboard.setFollowing(true);
}

void PNPChecklistsPhoneViewController::viewWillDisappear(bool animated)
{
    m_keyboard.setFollowing(false);
    PNPChecklistsViewController::viewWillDisappear(animated);
}

void PNPChecklistsPhoneViewController::keyboardChanged()
{
    // The list scrolls both before and after the bottom inset changes. Setting the inset emits
    // contentOffsetChanged, and the second pass reapplies the offset after that notice.
    scrollToFirstResponderAnimated(true);
    setBottomInset(m_keyboard.height());
    scrollToFirstResponderAnimated(true);
}

void PNPChecklistsPhoneViewController::didTapChecklistMenuButton(
    PNPChecklistHeaderView *header, const QRectF &)
{
    m_currentChecklist = header->checklist();
    m_currentCheckItem = nullptr;
    PNPActionSheet sheet;
    sheet.title = header->checklist()->name();
    sheet.buttons = { QStringLiteral("Delete"), QStringLiteral("Cancel") };
    sheet.destructiveButtonIndex = 0;
    sheet.cancelButtonIndex = 1;
    QPointer<PNPChecklistsPhoneViewController> screen(this);
    // The completion acts on the recorded checklist, not the header. Index 0 deletes; Cancel (1)
    // only clears the records.
    sheet.completion = [screen](int index) {
        if (!screen)
            return;
        if (index == 0)
            screen->deleteChecklist(screen->m_currentChecklist);
        screen->menuClosed();
    };
    PNPScreenContext::shared().actionSheets->showActionSheet(std::move(sheet));
}

void PNPChecklistsPhoneViewController::didTapCheckItemMenuButton(PNPCheckItemView *itemView, const QRectF &)
{
    m_currentCheckItem = itemView->checkItem();
    m_currentChecklist = nullptr;
    PNPActionSheet sheet;
    sheet.title = itemView->checkItem()->name();
    sheet.buttons = { QStringLiteral("Delete"), QStringLiteral("Convert to Card"), QStringLiteral("Cancel") };
    sheet.destructiveButtonIndex = 0;
    sheet.cancelButtonIndex = 2;
    QPointer<PNPChecklistsPhoneViewController> screen(this);
    // Index 0 deletes, 1 converts the item to a card, and 2 (Cancel) only clears the records.
    sheet.completion = [screen](int index) {
        if (!screen)
            return;
        if (index == 0)
            screen->deleteCheckItem(screen->m_currentCheckItem);
        else if (index == 1)
            screen->convertCheckItemToCard(screen->m_currentCheckItem);
        screen->menuClosed();
    };
    PNPScreenContext::shared().actionSheets->showActionSheet(std::move(sheet));
}

void PNPChecklistsPhoneViewController::menuClosed()
{
    m_currentChecklist = nullptr;
    m_currentCheckItem = nullptr;
}
