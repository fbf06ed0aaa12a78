/*
 * Turns the update receiver's callbacks into board screen operations. Each callback comes after
 * the delta has been mapped onto the store object and before that object is saved, with the card's
 * or list's previous position, list and archived state passed in. From these it picks exactly one
 * case: new, archived, moved off the board, unarchived, same place, in a drag, or moved.
 * Placeholders have two holders, the drag controller and the columns. Removals check them in that
 * order before looking for a visible tile.
 */
#include "PNPBoardUpdateApplier.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardDragController.h"
#include "PNPBoardViewController.h"
#include "PNPCard.h"
#include "PNPCardViewController.h"
#include "PNPList.h"
#include "PNPScreensLogging.h"

PNPBoardUpdateApplier::PNPBoardUpdateApplier(PNPBoardViewController &boardScreen)
    : m_boardScreen(boardScreen)
{
}

bool PNPBoardUpdateApplier::isOnShownBoard(const PNPList *list) const
{
    return list && list->board() == m_boardScreen.board();
}

void PNPBoardUpdateApplier::showCard(PNPCard *card)
{
    PNPBoardColumns *columns = m_boardScreen.columns();
    // A card is inserted only when its list has a column and the card has no tile yet, so a
    // repeated update does not add a second tile.
    if (card->list() && columns->listViewForList(card->list())
        && columns->indexPathForCardOrNilIfNotFound(card) < 0)
        columns->makeCardVisible(card);
}

void PNPBoardUpdateApplier::removeCard(PNPCard *card, PNPList *list)
{
    PNPBoardColumns *columns = m_boardScreen.columns();
    // A card that is in flight has no tile of its own, so its placeholder is what leaves.
    if (m_boardScreen.drags()->isCardPlaceholder(card))
        m_boardScreen.drags()->removePlaceholderForCard(card);
    else if (columns->isCardPlaceholder(card))
        columns->removePlaceholderForCard(card);
    else if (list && columns->indexPathForCardOrNilIfNotFound(card, list) >= 0)
        columns->removeVisibleCard(card, list);
}

void PNPBoardUpdateApplier::reloadCard(
    PNPCard *card, bool isNew, bool wasArchived, double previousPos, PNPList *previousList)
{
    PNPBoardColumns *columns = m_boardScreen.columns();
    // With no columns there is nothing on screen to bring in line.
    if (!columns)
        return;
    const bool archived = card->isArchived();
    PNPBoardDragController *drags = m_boardScreen.drags();
    const bool dragged = columns->isCardPlaceholder(card) || drags->isCardPlaceholder(card);
    // An archived card that was already archived has no tile to change.
    if (archived && wasArchived)
        return;
    if (isNew) {
        if (!archived)
            showCard(card);
    } else if (archived) {
        removeCard(card, previousList);
    } else if (!isOnShownBoard(card->list())) {
        removeCard(card, previousList); // moved to another board
    } else if (wasArchived) {
        showCard(card);
    } else if (card->pos() == previousPos && card->list() == previousList) {
        if (!dragged)
            columns->reloadVisibleCard(card);
    } else if (drags->isCardPlaceholder(card)) {
        // The card moved while it is being dragged, so the drag is cancelled and the card lands
        // where the update puts it.
        drags->cancelCardWithPlaceholderData(drags->placeholderDataForCard(card), true);
    } else if (dragged) {
        columns->cancelCardWithPlaceholderData(card, true);
    } else if (columns->indexPathForCardOrNilIfNotFound(card, previousList) >= 0) {
        // A card with a tile in its old list slides from that row to its new place.
        columns->moveVisibleCard(card, previousList);
    } else {
        showCard(card); // it had no tile (its list had no column): it comes as a new one
    }
}

void PNPBoardUpdateApplier::willDeleteCard(PNPCard *card)
{
    // An archived card has no tile, so only a live card's tile is removed. The board screen still
    // hears of every deletion.
    if (PNPBoardColumns *columns = m_boardScreen.columns(); columns && !card->isArchived())
        removeCard(card, card->list());
    m_boardScreen.willDeleteCard(card);
}

void PNPBoardUpdateApplier::receivedAction(PNPAction *action, bool isNew)
{
    PNPCardViewController *cardScreen = m_boardScreen.currentCardController();
    // An action already in the activity is refreshed where it is, not prepended a second time.
    if (!isNew && m_boardScreen.submodels().contains(action)) {
        m_boardScreen.didChangeSubmodel(action);
        if (cardScreen)
            cardScreen->didChangeAction(action);
        return;
    }
    PNPBoard *board = m_boardScreen.board();
    // The board's newest action date only moves forward, and an invalid date is replaced by the
    // date of any action.
    if (!board->dateNewestAction().isValid() || board->dateNewestAction() < action->date())
        board->setDateNewestAction(action->date());
    m_boardScreen.prependSubmodels({ action });
    if (!cardScreen)
        return;
    if (isNew)
        cardScreen->didCreateAction(action);
    else
        cardScreen->didChangeAction(action);
}

void PNPBoardUpdateApplier::showList(PNPList *list)
{
    PNPBoardColumns *columns = m_boardScreen.columns();
    // The list is added only if it has no column yet and is not already stood for by a placeholder
    // in either holder.
    if (columns->indexForList(list) < 0 && !columns->isListPlaceholder(list)
        && !m_boardScreen.drags()->isListPlaceholder(list))
        columns->makeListVisible(list, true);
}

void PNPBoardUpdateApplier::removeList(PNPList *list)
{
    PNPBoardColumns *columns = m_boardScreen.columns();
    if (m_boardScreen.drags()->isListPlaceholder(list))
        m_boardScreen.drags()->removePlaceholderForList(list);
    else if (columns->isListPlaceholder(list))
        columns->removePlaceholderForList(list);
    else if (columns->indexForList(list) >= 0)
        columns->removeVisibleList(list);
}

void PNPBoardUpdateApplier::reloadList(PNPList *list, bool isNew, double previousPos, bool wasArchived)
{
    PNPBoardColumns *columns = m_boardScreen.columns();
    if (!columns)
        return;
    const bool archived = list->isArchived();
    PNPBoardDragController *drags = m_boardScreen.drags();
    const bool dragged = columns->isListPlaceholder(list) || drags->isListPlaceholder(list);
    // A new list is shown only if it is live and on this board. Nothing else applies to it.
    if (isNew) {
        if (!archived && isOnShownBoard(list))
            showList(list);
        return;
    }
    if (archived && wasArchived)
        return;
    // A list that is archived, or that now belongs to another board, loses its column.
    if (archived || !isOnShownBoard(list))
        return removeList(list);
    if (wasArchived)
        return showList(list);
    if (list->pos() != previousPos) {
        if (drags->isListPlaceholder(list))
            return drags->cancelListWithPlaceholderData(drags->placeholderDataForList(list), true);
        if (dragged)
            return columns->cancelListWithPlaceholderData(list);
        // The list's current column index, checked before any move is made.
        const int current = columns->indexForList(list);
        if (current < 0) {
            qCWarning(lcScreens, "not found!");
            return;
        }
        // The landing index counts the list's own column, so a landing after the current one drops
        // by one once that column is taken out. For example, current 1 and landing 3 gives 2. Only
        // a real change of index makes a placeholder at the old position and then lets the list
        // land there.
        int landing = columns->indexForListOrPlaceholder(list);
        if (landing > current)
            --landing;
        if (landing != current) {
            columns->makePlaceholderForList(list, previousPos);
            return columns->cancelListWithPlaceholderData(list);
        }
    }
    // This is also reached after a position change that keeps the same index, so the list's column
    // is still redrawn.
    if (!dragged)
        columns->reloadVisibleList(list);
}

void PNPBoardUpdateApplier::boardChanged()
{
    m_boardScreen.boardChanged();
}
