/*
 * Keeps the board's columns as an ordered list of entries, each either a list or a list's
 * placeholder, plus a map from each list to its column. setLists rebuilds the whole set. The other
 * column methods insert, swap or remove one entry and then emit listViewsChanged; when the number
 * of columns changes they are wrapped in numberOfListsWillChange and numberOfListsDidChange. Each
 * column's rows come from a loader that reads the list's open cards when they are first needed.
 * Device-made cards without an identifier, whether found there or added by the user, are observed
 * until the identifier arrives.
 */
#include "PNPBoardColumns.h"

#include "PNPCard.h"
#include "PNPCrashReporter.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListView.h"
#include "PNPLocalCard.h"
#include "PNPManagedObjectContext.h"
#include "PNPPlaceholderData.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"
#include "PNPViewController.h"
#include "PNPinloom.h"

#include <QScopedValueRollback>

namespace {
// Scans from the front and returns the first index whose position is greater than pos, or the size
// when there is none, so an equal position lands after the entries already there. For positions 1,
// 2, 2, 5 and pos 2 it returns 3; for an empty list it returns 0.
template <class Entry> int indexBeforeGreaterPosition(const QList<Entry> &entries, double pos)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).pos() > pos)
            return i;
    return int(entries.size());
}

// A card made on this device that the service does not know yet.
PNPLocalCard *undeliveredLocalCard(PNPCard *card)
{
    // Only a card whose identifier is empty and whose dynamic type is PNPLocalCard counts; any
    // other card gives null.
    return card->identifier().isEmpty() ? dynamic_cast<PNPLocalCard *>(card) : nullptr;
}
} // namespace

double PNPBoardColumns::ListEntry::pos() const
{
    // A placeholder entry has no list, so its position is the fakePos it was given; one of the two
    // pointers is expected to be set.
    return list ? list->pos() : placeholder->fakePos;
}

PNPBoardColumns::PNPBoardColumns(
    PNPViewController *boardScreen, qreal listWidth, qreal maxListNameHeight, QObject *parent)
    : QObject(parent)
    , m_boardScreen(boardScreen)
    , m_listWidth(listWidth)
    , m_maxListNameHeight(maxListNameHeight)
{
}

PNPBoardColumns::~PNPBoardColumns()
{
    stopTrackingLocalCards();
}

void PNPBoardColumns::setReadOnly(bool readOnly)
{
    // An unchanged value returns early; otherwise every shown column is updated, because
    // canAddCardsToListView reads this flag.
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    for (PNPListView *listView : listViews())
        listView->update();
}

void PNPBoardColumns::setLists(const QList<PNPList *> &lists)
{
    // The columns announce their new heights once, with the whole set: a part-built set would read as a
    // narrower board, and the view would pull its scroll offset back to fit it.
    emit numberOfListsWillChange();
    // While this is set, listViewDidChangeMinHeight emits no resize; the rollback clears it on
    // every exit, a throw included.
    const QScopedValueRollback settingLists(m_settingLists, true);
    // Tracking starts again when each column's rows are next loaded through the loader that
    // initializeListView installs.
    stopTrackingLocalCards();
    m_cardsToPlaceholderData.clear(); // every row and list is built again
    m_listsToPlaceholderData.clear();
    // The columns are reused in their order; each list keeps the vertical offset its column had.
    const QList<PNPListView *> existing = listViews();
    // Offsets are keyed by the list each column showed, so a list that stays on the board gets its
    // own offset back even if it lands in another column; a new list starts at 0.
    QHash<const PNPList *, qreal> offsets;
    for (const PNPListView *listView : existing)
        offsets.insert(listView->list(), listView->contentOffsetY());
    // Columns that listViews() left out, such as one whose entry is a placeholder, are not reused
    // and go.
    for (PNPListView *listView : std::as_const(m_listsToListViews))
        if (!existing.contains(listView))
            listView->deleteLater(); // views may still show it
    // Cleared only after the offsets and old columns were read; initializeListView and
    // getListViewForList fill it again.
    m_listsToListViews.clear();
    m_listsAndListPlaceholders.clear();
    for (qsizetype i = 0; i < lists.size(); ++i) {
        PNPList *list = lists.at(i);
        m_listsAndListPlaceholders.append({ list, nullptr });
        // The i-th old column is given the i-th list and set up again; past the old count a new
        // column is made, and getListViewForList already initializes it.
        PNPListView *listView = i < existing.size() ? existing.at(i) : getListViewForList(list);
        if (i < existing.size()) {
            listView->setList(list);
            listView->setAddCardText({});
            initializeListView(listView);
        }
        listView->setContentOffsetY(offsets.value(list, 0));
    }
    // Old columns beyond the new count are not in the rebuilt map, so they are only deleted.
    for (qsizetype i = lists.size(); i < existing.size(); ++i)
        existing.at(i)->deleteLater();
    emit listViewsChanged();
    emit numberOfListsDidChange();
}

// Follows the entries' order and skips placeholder entries and lists without a column, so a column
// hidden by replaceListWithPlaceholder is left out.
QList<PNPListView *> PNPBoardColumns::listViews() const
{
    QList<PNPListView *> views;
    for (const ListEntry &entry : m_listsAndListPlaceholders)
        if (PNPListView *view = entry.list ? m_listsToListViews.value(entry.list) : nullptr)
            views.append(view);
    return views;
}

// The same columns as QObject pointers, for the QML listViews property.
QList<QObject *> PNPBoardColumns::listViewObjects() const
{
    const QList<PNPListView *> views = listViews();
    return { views.cbegin(), views.cend() };
}

// The column is parented to this and entered in the map before initializeListView, which enters it
// again under the same list.
PNPListView *PNPBoardColumns::getListViewForList(PNPList *list)
{
    auto *listView = new PNPListView(m_listWidth, this);
    listView->setMaxNameHeight(m_maxListNameHeight);
    m_listsToListViews.insert(list, listView);
    listView->setDataSource(this);
    listView->setDelegate(this);
    listView->setList(list);
    initializeListView(listView);
    return listView;
}

void PNPBoardColumns::initializeListView(PNPListView *listView)
{
    m_listsToListViews.insert(listView->list(), listView);
    listView->layoutStateDependentViews();
    listView->setDataSource(this);
    listView->setDelegate(this);
    // The loader does not run here but the first time the rows are read, and only once. That run
    // reads the list's open cards at that moment, drops device-made cards that carry an error, and
    // starts following the other undelivered ones.
    listView->cards()->setEntriesLoader([this, listView] {
        QList<PNPListCardsModel::Entry> entries;
        for (PNPCard *card : listView->list()->openCards()) {
            if (const PNPLocalCard *local = undeliveredLocalCard(card)) {
                if (!local->error().isEmpty())
                    continue; // refused by the service for good
                trackLocalCard(card);
            }
            entries.append({ card, nullptr });
        }
        return entries;
    });
}

PNPListView *PNPBoardColumns::listViewForList(const PNPList *list) const
{
    return m_listsToListViews.value(list);
}

// Linear search; placeholder entries never match, so a list behind a placeholder gives -1.
int PNPBoardColumns::indexForList(const PNPList *list) const
{
    for (int i = 0; i < m_listsAndListPlaceholders.size(); ++i)
        if (m_listsAndListPlaceholders.at(i).list == list)
            return i;
    return -1;
}

int PNPBoardColumns::indexForListOrPlaceholder(const PNPList *list) const
{
    // Compares list->pos() with each entry's position, with placeholders using their fakePos; the
    // list need not be among the entries.
    return indexBeforeGreaterPosition(m_listsAndListPlaceholders, list->pos());
}

void PNPBoardColumns::makeListVisible(PNPList *list, bool animated)
{
    emit numberOfListsWillChange();
    const int index = indexForListOrPlaceholder(list);
    m_listsAndListPlaceholders.insert(index, { list, nullptr });
    PNPListView *listView = getListViewForList(list);
    emit listViewsChanged();
    // The index sent counts placeholder entries too.
    emit listViewInserted(listView, index, animated);
    emit numberOfListsDidChange();
}

// The list's column stays in the map and is not deleted, so putListBackAtPlaceholder can show it
// again; only listViews() leaves it out.
void PNPBoardColumns::replaceListWithPlaceholder(PNPList *list, PNPListPlaceholderData *placeholder)
{
    const int index = indexForList(list);
    if (index < 0)
        throw PNPInternalInconsistencyException(QStringLiteral("the list doesn't appear among the columns"));
    m_listsAndListPlaceholders[index] = { nullptr, placeholder };
    emit listViewsChanged();
}

int PNPBoardColumns::indexOfListPlaceholder(const PNPListPlaceholderData *placeholder) const
{
    for (int i = 0; i < m_listsAndListPlaceholders.size(); ++i)
        if (m_listsAndListPlaceholders.at(i).placeholder == placeholder)
            return i;
    return -1;
}

// The count stays the same, so no will or did signals are sent; from and to must be valid entry
// indexes.
void PNPBoardColumns::moveListEntry(int from, int to)
{
    m_listsAndListPlaceholders.move(from, to);
    emit listViewsChanged();
}

// The list takes back the entry at the placeholder's current index, which moveListEntry may have
// changed, and its column, kept in the map, is updated.
void PNPBoardColumns::putListBackAtPlaceholder(PNPListPlaceholderData *placeholder)
{
    const int index = indexOfListPlaceholder(placeholder);
    m_listsAndListPlaceholders[index] = { placeholder->list, nullptr };
    if (PNPListView *listView = listViewForList(placeholder->list))
        listView->update();
    emit listViewsChanged();
}

// Unlike putListBackAtPlaceholder, this deletes the list's column and drops the entry, so the
// column count falls.
void PNPBoardColumns::removeListPlaceholder(PNPListPlaceholderData *placeholder)
{
    emit numberOfListsWillChange();
    if (PNPListView *listView = m_listsToListViews.take(placeholder->list))
        listView->deleteLater();
    m_listsAndListPlaceholders.removeAt(indexOfListPlaceholder(placeholder));
    emit listViewsChanged();
    emit numberOfListsDidChange();
}

void PNPBoardColumns::removeVisibleList(PNPList *list)
{
    PNPListView *listView = listViewForList(list);
    // A missing column goes to the crash reporter as a handled exception, and the call returns
    // without emitting anything.
    if (!listView) {
        PNPCrashReporter::reportHandledException(QStringLiteral("NSInternalInconsistencyException"),
            QStringLiteral("attempt to remove list we aren't displaying"));
        return;
    }
    emit numberOfListsWillChange();
    // Looked up after the column check; it is -1 when the list's entry is a placeholder or gone,
    // and listViewRemoved carries that value.
    const int index = indexForList(list);
    if (index >= 0)
        m_listsAndListPlaceholders.removeAt(index);
    m_listsToListViews.remove(list);
    // Device-made cards in this column's rows stop being followed before the column is deleted, so
    // no observation outlives it.
    for (const PNPListCardsModel::Entry &entry : listView->cards()->entries())
        if (entry.card && m_trackedLocalCards.contains(entry.card))
            stopTrackingLocalCard(entry.card);
    listView->deleteLater();
    emit listViewsChanged();
    emit listViewRemoved(list, index);
    emit numberOfListsDidChange();
}

void PNPBoardColumns::reloadVisibleList(PNPList *list)
{
    if (PNPListView *listView = listViewForList(list))
        listView->update();
}

const QList<PNPListCardsModel::Entry> &PNPBoardColumns::cardsAndPlaceholdersForListView(
    const PNPListView *listView) const
{
    return listView->cards()->entries();
}

int PNPBoardColumns::numberOfCardsInListView(const PNPListView *listView) const
{
    return int(cardsAndPlaceholdersForListView(listView).size());
}

PNPListCardTableViewCell *PNPBoardColumns::cardViewForIndex(PNPListView *listView, int index) const
{
    // Placeholder rows have no card and give null; for a card, the model makes its tile on first
    // request.
    PNPCard *card = cardsAndPlaceholdersForListView(listView).at(index).card;
    return card ? listView->cards()->tileForCard(card) : nullptr;
}

bool PNPBoardColumns::indexIsPlaceholder(const PNPListView *listView, int index) const
{
    return cardsAndPlaceholdersForListView(listView).at(index).placeholder != nullptr;
}

qreal PNPBoardColumns::heightForCardAtIndex(const PNPListView *listView, int index) const
{
    return listView->cards()->heightAt(index);
}

int PNPBoardColumns::indexForCardOrPlaceholder(
    const PNPCard *card, const QList<PNPListCardsModel::Entry> &collection)
{
    // Static so it works on any entries, such as a column's before a card goes in; ties are broken
    // as in indexBeforeGreaterPosition.
    return indexBeforeGreaterPosition(collection, card->pos());
}

int PNPBoardColumns::indexPathForCard(const PNPCard *card) const
{
    return indexPathForCard(card, card->list());
}

int PNPBoardColumns::indexPathForCard(const PNPCard *card, const PNPList *list) const
{
    // Throws when the list has no column or the card is not among its rows.
    const int row = indexPathForCardOrNilIfNotFound(card, list);
    if (row < 0)
        throw PNPInternalInconsistencyException(
            QStringLiteral("indexPathForCard was unable to find the card"));
    return row;
}

int PNPBoardColumns::indexPathForCardOrNilIfNotFound(const PNPCard *card) const
{
    return indexPathForCardOrNilIfNotFound(card, card->list());
}

int PNPBoardColumns::indexPathForCardOrNilIfNotFound(const PNPCard *card, const PNPList *list) const
{
    const PNPListView *listView = listViewForList(list);
    // -1 covers both a list without a column and a card missing from its rows.
    return listView ? listView->cards()->rowOfCard(card) : -1;
}

void PNPBoardColumns::makeCardVisible(PNPCard *card)
{
    // A list without a column is ignored; otherwise the card goes in by position, and the column
    // is remeasured and resized.
    PNPListView *listView = listViewForList(card->list());
    if (!listView)
        return;
    PNPListCardsModel *cards = listView->cards();
    cards->insertEntry(indexForCardOrPlaceholder(card, cards->entries()), { card, nullptr });
    didChangeCardInListView(listView);
}

void PNPBoardColumns::removeVisibleCard(PNPCard *card)
{
    removeVisibleCard(card, card->list());
}

void PNPBoardColumns::removeVisibleCard(PNPCard *card, PNPList *list)
{
    // indexPathForCard throws before the column is used if the card is not found, so listView
    // exists below.
    const int row = indexPathForCard(card, list);
    PNPListView *listView = listViewForList(list);
    listView->cards()->removeEntryAt(row);
    didChangeCardInListView(listView);
}

void PNPBoardColumns::reloadVisibleCard(PNPCard *card)
{
    PNPListView *listView = listViewForList(card->list());
    // Returns when the card has no row, so no tile is created for a card that is not shown.
    if (!listView || listView->cards()->rowOfCard(card) < 0)
        return;
    reloadCardCell(listView->cards()->tileForCard(card));
}

void PNPBoardColumns::reloadCardCell(PNPListCardTableViewCell *cell, int animationMs)
{
    cell->reload();
    for (PNPListView *listView : listViews()) {
        // Tiles are parented to their column's cards model, so the column is found through the
        // cell's parent; a cell from no shown column is only reloaded.
        if (cell->parent() == listView->cards()) {
            didChangeCardInListView(listView, animationMs);
            return;
        }
    }
}

void PNPBoardColumns::didChangeCardInListView(PNPListView *listView, int animationMs)
{
    // Heights are recalculated first so the board resizes from the new values.
    listView->cards()->recalculateHeights();
    emit listViewNeedsResize(listView, animationMs);
}

QSet<PNPCard *> PNPBoardColumns::trackedLocalCards() const
{
    // A copy of the keys; later tracking changes do not alter it.
    const QList<PNPCard *> cards = m_trackedLocalCards.keys();
    return { cards.cbegin(), cards.cend() };
}

void PNPBoardColumns::trackLocalCard(PNPCard *card)
{
    // Duplicate calls are ignored. The token from observe is kept so the observation can be
    // removed. The callback ignores empty identifiers; once one arrives, it redraws the card's
    // tile and removes its own observation.
    if (m_trackedLocalCards.contains(card))
        return;
    const int token = card->managedObjectContext()->observe(
        card, QStringLiteral("identifier"), this, [this, card](const PNPObjectChange &change) {
            if (change.newValue.toString().isEmpty())
                return;
            reloadVisibleCard(card);
            stopTrackingLocalCard(card);
        });
    m_trackedLocalCards.insert(card, token);
}

void PNPBoardColumns::stopTrackingLocalCard(PNPCard *card)
{
    const auto tracked = m_trackedLocalCards.constFind(card);
    // A card that is not tracked is a no-op.
    if (tracked == m_trackedLocalCards.constEnd())
        return;
    card->managedObjectContext()->removeObserver(*tracked);
    m_trackedLocalCards.erase(tracked);
}

void PNPBoardColumns::stopTrackingLocalCards()
{
    // Iterates over a copy of the keys because stopTrackingLocalCard erases from the hash.
    for (PNPCard *card : m_trackedLocalCards.keys())
        stopTrackingLocalCard(card);
}

bool PNPBoardColumns::canAddCardsToListView(PNPListView *)
{
    // The answer is the same for every column.
    return !m_readOnly && m_addingCardsAllowed;
}

void PNPBoardColumns::setAddingCardsAllowed(bool allowed)
{
    if (allowed == m_addingCardsAllowed)
        return;
    m_addingCardsAllowed = allowed;
    for (PNPListView *listView : listViews())
        listView->update();
}

void PNPBoardColumns::listViewDidSelectCardView(PNPListView *, PNPListCardTableViewCell *cardView)
{
    PNPCard *card = cardView->card();
    // A card without an identifier sends no cardSelected: the board screen shows an alert instead,
    // or nothing happens when the screen is gone.
    if (!card->identifier().isEmpty()) {
        emit cardSelected(card);
        return;
    }
    if (m_boardScreen)
        m_boardScreen->showAlert(QStringLiteral("Card not synced"),
            QStringLiteral(
                "That card doesn't really exist yet! Check your network connection and try again."));
}

void PNPBoardColumns::listViewDidChangeMinHeight(PNPListView *listView)
{
    // setLists sets m_settingLists so the columns it rebuilds do not each request a resize midway.
    if (!m_settingLists)
        emit listViewNeedsResize(listView, 0);
}

bool PNPBoardColumns::listViewCanSelectCardAtIndex(PNPListView *listView, int index)
{
    // Placeholder rows cannot be selected.
    return !indexIsPlaceholder(listView, index);
}

void PNPBoardColumns::listViewAddCardWithText(PNPListView *listView, const QString &text)
{
    PNPList *list = listView->list();
    // The new device-made card goes after the last row's position and becomes the last row. A
    // placeholder row uses its fakePos. The card is tracked so its tile redraws once it has an
    // identifier, and then it is saved.
    auto *card = list->managedObjectContext()->insert<PNPLocalCard>();
    card->setName(text);
    card->setClosed(false);
    card->setDateCreated(PNPScreenContext::shared().clock->now());
    const QList<PNPListCardsModel::Entry> &entries = listView->cards()->entries();
    // With no rows both bounds are empty, and positionBetween chooses the position alone.
    card->setPos(PNPPlaceholderData::positionBetween(
        entries.isEmpty() ? std::nullopt : std::optional(entries.last().pos()), std::nullopt));
    card->setList(list);
    card->setIdList(list->identifier());

    // The size is read before insertEntry runs, so the new row goes at the old size, the end.
    listView->cards()->insertEntry(int(entries.size()), { card, nullptr });
    didChangeCardInListView(listView);
    listView->scrollToBottom(true);
    trackLocalCard(card);
    card->save();
}

void PNPBoardColumns::listViewSetListName(PNPListView *listView, const QString &name)
{
    PNPList *list = listView->list();
    // With the same name or no screen, nothing is sent. Otherwise the name is set locally first;
    // the update's success callback does nothing, and failures go to the screen's error handler.
    if (name == list->name() || !m_boardScreen)
        return;
    list->setName(name);
    m_boardScreen->pinloom()->updateList(
        list, m_boardScreen, [](PNPList *) {}, m_boardScreen->handleErrorBlock());
}

void PNPBoardColumns::listViewShouldShowMenu(PNPListView *listView)
{
    emit menuRequested(listView);
}

void PNPBoardColumns::listViewWillBeginAddingCard(PNPListView *listView)
{
    // One counter serves every column; each begin is expected to be matched by
    // listViewDidStopAddingCard.
    ++m_listViewsAddingCards;
    emit listViewWantsToBeVisible(listView);
    emit addingCardsChanged();
}

void PNPBoardColumns::listViewDidStopAddingCard(PNPListView *)
{
    --m_listViewsAddingCards;
    emit addingCardsChanged();
}

void PNPBoardColumns::listViewDidTapListName(PNPListView *listView)
{
    // The layout may change whether a tap renames while it handles the tap.
    const bool renames = m_nameTapRenames;
    emit listNameTapped(listView);
    // Renaming also needs the board screen to exist and be online, and the board not to be
    // read-only.
    if (renames && m_boardScreen && m_boardScreen->online() && !m_readOnly)
        listView->beginEditingListName();
}
