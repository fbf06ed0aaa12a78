// The board columns' cards and lists in flight: the place a dragged card or list holds among the columns'
// rows or the board's lists (its placeholder), and its landing where its list and position place it.
#include "PNPBoardColumns.h"

#include "PNPListView.h"

// Returns null and changes nothing when the list has no column, the card is not among its rows, or
// the card already has a placeholder. The row's height is read before the card's row is removed,
// so the placeholder keeps the tile's height at the same index.
PNPCardPlaceholderData *PNPBoardColumns::makePlaceholderForCard(PNPCard *card, PNPList *list, double fakePos)
{
    PNPListView *listView = listViewForList(list);
    const int row = listView ? listView->cards()->rowOfCard(card) : -1;
    if (row < 0 || isCardPlaceholder(card))
        return nullptr;
    auto data = std::make_unique<PNPCardPlaceholderData>();
    data->fakePos = fakePos;
    data->cellHeight = listView->cards()->heightAt(row);
    // The map owns the placeholder; the returned pointer lives until removePlaceholderForCard
    // erases it.
    PNPCardPlaceholderData *placeholder = data.get();
    listView->cards()->removeEntryAt(row);
    listView->cards()->insertEntry(row, { nullptr, placeholder });
    // The column is kept so the placeholder's row can be found later, even after the card's list
    // changes.
    m_cardsToPlaceholderData[card] = { std::move(data), listView };
    return placeholder;
}

PNPListPlaceholderData *PNPBoardColumns::makePlaceholderForList(PNPList *list, double fakePos)
{
    // The same refusals apply as for cards; the list's column stays in the map while the
    // placeholder holds its entry.
    const int index = indexForList(list);
    if (index < 0 || isListPlaceholder(list))
        return nullptr;
    auto data = std::make_unique<PNPListPlaceholderData>();
    data->fakePos = fakePos;
    PNPListPlaceholderData *placeholder = data.get();
    m_listsAndListPlaceholders[index] = { nullptr, placeholder };
    m_listsToPlaceholderData[list] = std::move(data);
    emit listViewsChanged();
    return placeholder;
}

void PNPBoardColumns::cancelCardWithPlaceholderData(PNPCard *card, bool animated)
{
    if (!isCardPlaceholder(card))
        return;
    removePlaceholderForCard(card);
    // The tile lands in the column of card->list(), which may differ from the column that held the
    // placeholder.
    landCard(card, animated);
}

void PNPBoardColumns::moveVisibleCard(PNPCard *card, PNPList *list)
{
    PNPListView *listView = listViewForList(list);
    const int row = listView ? listView->cards()->rowOfCard(card) : -1;
    if (row >= 0) {
        listView->cards()->removeEntryAt(row);
        emit listViewNeedsResize(listView, cellAnimationMs);
    }
    landCard(card, true);
}

void PNPBoardColumns::landCard(PNPCard *card, bool animated)
{
    PNPListView *listView = listViewForList(card->list());
    // Nothing happens when the card is already there or its list has no column.
    if (!listView || listView->cards()->rowOfCard(card) >= 0)
        return;
    PNPListCardsModel *cards = listView->cards();
    cards->insertEntry(indexForCardOrPlaceholder(card, cards->entries()), { card, nullptr });
    // The other rows keep their heights: only the column's own changes.
    emit listViewNeedsResize(listView, animated ? cellAnimationMs : 0);
}

void PNPBoardColumns::cancelListWithPlaceholderData(PNPList *list)
{
    const auto found = m_listsToPlaceholderData.find(list);
    if (found == m_listsToPlaceholderData.end())
        return;
    // The placeholder's entry goes, then the list goes back in by its pos; its column is still in
    // the map.
    removeListPlaceholderEntry(found->second.get());
    m_listsToPlaceholderData.erase(found);
    m_listsAndListPlaceholders.insert(indexForListOrPlaceholder(list), { list, nullptr });
    emit listViewsChanged();
}

void PNPBoardColumns::removePlaceholderForCard(PNPCard *card)
{
    const auto found = m_cardsToPlaceholderData.find(card);
    if (found == m_cardsToPlaceholderData.end())
        return;
    // The row is matched by pointer before the map entry is erased, because erasing frees the
    // placeholder the row points to. When the column is gone, only the map entry goes.
    PNPListView *listView = found->second.listView;
    const QList<PNPListCardsModel::Entry> &entries
        = listView ? listView->cards()->entries() : QList<PNPListCardsModel::Entry>();
    for (int row = 0; row < entries.size(); ++row) {
        if (entries.at(row).placeholder == found->second.data.get()) {
            listView->cards()->removeEntryAt(row);
            emit listViewNeedsResize(listView, cellAnimationMs);
            break;
        }
    }
    m_cardsToPlaceholderData.erase(found);
}

void PNPBoardColumns::removePlaceholderForList(PNPList *list)
{
    const auto found = m_listsToPlaceholderData.find(list);
    if (found == m_listsToPlaceholderData.end())
        return;
    removeListPlaceholderEntry(found->second.get());
    m_listsToPlaceholderData.erase(found);
    // removeVisibleList then finds no entry for the list, so listViewRemoved carries -1 while the
    // column is deleted.
    removeVisibleList(list);
}

void PNPBoardColumns::removeListPlaceholderEntry(const PNPListPlaceholderData *placeholder)
{
    for (int index = 0; index < m_listsAndListPlaceholders.size(); ++index) {
        if (m_listsAndListPlaceholders.at(index).placeholder == placeholder) {
            m_listsAndListPlaceholders.removeAt(index);
            return;
        }
    }
}
