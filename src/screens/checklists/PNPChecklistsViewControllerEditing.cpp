// What the member changes on the checklists screen: new checklists and items, names, checked states,
// deletions and conversions into cards. Every change is made in the store first and then sent; the rows
// follow through the store notices. A request carries the fields changed since the store's last save, so
// it goes out before the save.
#include "PNPChecklistsViewController.h"

#include "PNPAddCheckItemView.h"
#include "PNPCard.h"
#include "PNPCheckItemView.h"
#include "PNPChecklist.h"
#include "PNPChecklistHeaderView.h"
#include "PNPChecklistItem.h"
#include "PNPManagedObjectContext.h"
#include "PNPStrings.h"
#include "PNPinloom.h"

#include <QRegularExpression>

// Places the new checklist after the last one shown. It is saved before the request, so the store
// notices build its rows and the add-item view exists to receive focus.
void PNPChecklistsViewController::addChecklist()
{
    PNPCard *shown = card();
    if (isReadOnly() || !shown)
        return;
    auto *checklist = PNPManagedObjectContext::current()->insert<PNPChecklist>();
    checklist->setName(QStringLiteral("Checklist"));
    checklist->setPos(m_cachedSortedChecklists.isEmpty()
            ? positionStep
            : m_cachedSortedChecklists.last()->pos() + positionStep);
    checklist->setCard(shown);
    saveStore();
    if (PNPAddCheckItemView *add = m_checklistsToAddViews.value(checklist))
        emit addItemFocusRequested(add);
    pinloom()->createChecklist(checklist, this, {}, handleErrorBlock());
}

// Trimmed empty text only ends editing. A checklist without an identifier gets an alert and no
// item. A new item goes after the last one shown, unchecked. It is saved, scrolled into view and
// sent, and then the add field is cleared.
void PNPChecklistsViewController::addItemReturnPressed(PNPAddCheckItemView *addView, const QString &text)
{
    PNPChecklist *checklist = addView ? addView->checklist() : nullptr;
    const QString name = PNPStrings::trim(text);
    if (name.isEmpty()) {
        emit endEditingRequested();
        return;
    }
    if (!checklist || isReadOnly())
        return;
    if (checklist->identifier().isEmpty()) {
        showAlert(syncErrorTitle(), syncErrorMessage());
        return;
    }
    const ItemList shownItems = m_cachedSortedCheckItems.value(checklist);
    auto *item = PNPManagedObjectContext::current()->insert<PNPChecklistItem>();
    item->setName(name);
    item->setState(QStringLiteral("incomplete"));
    item->setPos(shownItems.isEmpty() ? positionStep : shownItems.last()->pos() + positionStep);
    item->setChecklist(checklist);
    saveStore();
    scrollToFirstResponderAnimated(true);
    pinloom()->createChecklistItem(item, this, {}, handleErrorBlock());
    emit addView->clearRequested();
}

// Remembers which view is edited, so its frame can be found when scrolling to it. Passing null
// stops the tracking.
void PNPChecklistsViewController::trackFirstResponder(QObject *view)
{
    m_trackedFirstResponder = view;
    if (view)
        scrollToFirstResponderAnimated(true);
}

// Returns the frame of whichever of the three row kinds is tracked. Any other object, and null,
// gives an empty rectangle.
QRectF PNPChecklistsViewController::trackedFirstResponderFrame() const
{
    QObject *view = m_trackedFirstResponder;
    if (auto *header = qobject_cast<PNPChecklistHeaderView *>(view))
        return header->frame();
    if (auto *item = qobject_cast<PNPCheckItemView *>(view))
        return item->frame();
    if (auto *add = qobject_cast<PNPAddCheckItemView *>(view))
        return add->frame();
    return {};
}

void PNPChecklistsViewController::addItemEditingBegan(PNPAddCheckItemView *addView)
{
    trackFirstResponder(addView);
}

void PNPChecklistsViewController::addItemEditingEnded(PNPAddCheckItemView *addView)
{
    if (m_trackedFirstResponder == addView)
        trackFirstResponder(nullptr);
}

void PNPChecklistsViewController::backgroundTapped()
{
    emit endEditingRequested();
}

// ---- Names ----

void PNPChecklistsViewController::checklistNameEditingBegan(PNPChecklistHeaderView *header)
{
    trackFirstResponder(header);
}

// An empty, read-only or unchanged name is reverted to the stored one. Otherwise the request is
// sent before the save.
void PNPChecklistsViewController::checklistNameEditingEnded(
    PNPChecklistHeaderView *header, const QString &text)
{
    if (m_trackedFirstResponder == header)
        trackFirstResponder(nullptr);
    PNPChecklist *checklist = header ? header->checklist() : nullptr;
    if (!checklist)
        return;
    const QString name = PNPStrings::trim(text);
    if (name.isEmpty() || isReadOnly() || name == checklist->name()) {
        header->showName(checklist->name());
        return;
    }
    checklist->setName(name);
    header->showName(name);
    pinloom()->updateChecklist(checklist, this, {}, handleErrorBlock());
    saveStore();
}

void PNPChecklistsViewController::checkItemNameEditingBegan(PNPCheckItemView *itemView)
{
    if (!itemView || isReadOnly())
        return;
    itemView->setEditingName(true);
    // A checked name leaves italic while edited, which may wrap it onto other lines.
    if (itemView->heightForRowWidth(itemView->frame().width()) != itemView->frame().height())
        layout(true);
    trackFirstResponder(itemView);
}

// The first line break of any kind cuts the text and ends editing, so Return commits the name. The
// rows are laid out again, and the edited row scrolled to, only when the row's height changed.
void PNPChecklistsViewController::checkItemNameChanged(PNPCheckItemView *itemView, const QString &text)
{
    if (!itemView || !itemView->isEditingName())
        return;
    const qsizetype lineBreak
        = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")));
    const qreal rowWidth = itemView->frame().width();
    const qreal oldHeight = itemView->heightForRowWidth(rowWidth);
    itemView->showName(lineBreak < 0 ? text : text.left(lineBreak));
    if (lineBreak >= 0) {
        emit endEditingRequested();
        return;
    }
    if (itemView->heightForRowWidth(rowWidth) != oldHeight) {
        layout(true);
        scrollToFirstResponderAnimated(true);
    }
}

// Runs only once per edit, since editing mode is switched off here. A changed name is stored and
// sent. An empty, read-only or unchanged one is reverted, and the layout is redone in both cases
// for the height of the shown name.
void PNPChecklistsViewController::checkItemNameEditingEnded(PNPCheckItemView *itemView)
{
    if (!itemView || !itemView->isEditingName())
        return;
    if (m_trackedFirstResponder == itemView)
        trackFirstResponder(nullptr);
    itemView->setEditingName(false);
    PNPChecklistItem *item = itemView->checkItem();
    if (!item)
        return;
    const QString name = PNPStrings::trim(itemView->name());
    if (name.isEmpty() || isReadOnly() || name == item->name()) {
        itemView->showName(item->name());
        layout(true);
        return;
    }
    item->setName(name);
    itemView->showName(name);
    pinloom()->updateChecklistItem(item, item->checklist(), this, {}, handleErrorBlock());
    saveStore();
    layout(true);
}

// ---- Checking, deleting, converting ----

void PNPChecklistsViewController::didTapCheckButton(PNPCheckItemView *itemView)
{
    PNPChecklistItem *item = itemView ? itemView->checkItem() : nullptr;
    if (!item || isReadOnly())
        return;
    // Flips the checked state and sends it before the save.
    item->setChecked(!item->isChecked());
    pinloom()->updateChecklistItem(item, item->checklist(), this, {}, handleErrorBlock());
    saveStore();
}

void PNPChecklistsViewController::checklistMenuButtonTapped(
    PNPChecklistHeaderView *header, const QRectF &anchor)
{
    if (header && header->checklist() && !isReadOnly())
        didTapChecklistMenuButton(header, anchor);
}

void PNPChecklistsViewController::checkItemMenuButtonTapped(PNPCheckItemView *itemView, const QRectF &anchor)
{
    if (itemView && itemView->checkItem() && !isReadOnly())
        didTapCheckItemMenuButton(itemView, anchor);
}

void PNPChecklistsViewController::deleteChecklist(PNPChecklist *checklist)
{
    PNPCard *shown = card();
    if (!checklist || checklist->isDeleted())
        return;
    // The request is made while the checklist still exists in the store. It is then detached from
    // the card and deleted.
    pinloom()->deleteChecklist(checklist, this, {}, handleErrorBlock());
    if (shown)
        shown->removeChecklistsObject(checklist);
    checklist->managedObjectContext()->deleteObject(checklist);
    saveStore();
}

void PNPChecklistsViewController::deleteCheckItem(PNPChecklistItem *item)
{
    if (!item || item->isDeleted())
        return;
    pinloom()->deleteChecklistItem(item, this, {}, handleErrorBlock());
    removeCheckItemLocally(item);
}

// Detaches the item from its checklist and deletes it, then saves. The header is refreshed so its
// count drops the item.
void PNPChecklistsViewController::removeCheckItemLocally(PNPChecklistItem *item)
{
    PNPChecklist *checklist = item->checklist();
    if (checklist)
        checklist->removeItemsObject(item);
    item->managedObjectContext()->deleteObject(item);
    saveStore();
    refreshHeader(checklist, true);
}

void PNPChecklistsViewController::convertCheckItemToCard(PNPChecklistItem *item)
{
    if (!item || item->isDeleted())
        return;
    // The service takes the item off its checklist itself; a delete sent beside the conversion could reach
    // it first and make the conversion fail.
    pinloom()->convertChecklistItemToCard(item, this, {}, handleErrorBlock());
    removeCheckItemLocally(item);
}
