/*
 * Drives the archived-cards screen. On appearance it loads the board's archived cards once through
 * the service and keeps them in m_allArchivedCards, then derives the filtered, name-sorted
 * m_sortedArchivedCards that the column table reads through the data-source methods. A new search,
 * a finished load and a change to the open card's closed state all go through reloadData, which
 * also chooses between the empty label and the shadow and emits cardsChanged. A tile is made once
 * per card and kept. Choosing a row makes that card active, observed in its store context until
 * another is chosen or the controller goes.
 */
#include "PNPArchivedCardsViewController.h"

#include "PNPBoard.h"
#include "PNPBoardArchiveViewController.h"
#include "PNPCard.h"
#include "PNPKeyboardTracker.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPManagedObjectContext.h"
#include "PNPScreenContext.h"
#include "PNPStrings.h"
#include "PNPTextMeasurer.h"
#include "PNPinloom.h"

#include <QCollator>

#include <algorithm>

PNPArchivedCardsViewController::PNPArchivedCardsViewController(
    PNPBoardArchiveViewController *archive, int columnCount)
    : PNPViewController(archive)
    , m_archive(archive)
    , m_columnTableView(new PNPColumnTableView(this))
{
    m_columnTableView->setColumnCount(columnCount);
    m_columnTableView->setDataSource(this);
    m_columnTableView->setDelegate(this);
}

PNPArchivedCardsViewController::~PNPArchivedCardsViewController()
{
    // Removes the observation of an open card, so its callback can't reach a destroyed controller.
    setActiveCard(nullptr);
}

void PNPArchivedCardsViewController::viewDidLoad()
{
    PNPViewController::viewDidLoad();
    m_columnTableView->setPadding(QMarginsF(11, 18, 11, 18));
    setLoading(false);
    m_noCardsLabelShown = false;
    // Lets bindings read the initial label, text and shadow state.
    emit cardsChanged();
}

void PNPArchivedCardsViewController::viewWillAppear(bool animated)
{
    // Makes sure viewDidLoad has run, so its padding and reset come before the load below.
    loadViewIfNeeded();
    PNPViewController::viewWillAppear(animated);
    if (PNPKeyboardTracker *keyboard = PNPScreenContext::shared().keyboard) {
        m_keyboardConnection = connect(keyboard, &PNPKeyboardTracker::keyboardChanged, this,
            &PNPArchivedCardsViewController::updateKeyboardInset);
        updateKeyboardInset();
    }
    // Returning from a card ends its observation; a new one starts only when a row is chosen.
    setActiveCard(nullptr);
    // Cards load once per controller; later appearances keep the loaded cards and the search.
    if (m_allArchivedCards)
        return;
    setLoading(true);
    pinloom()->getArchivedCardsForBoard(
        m_archive->board(), this, [this](const QList<PNPManagedObject *> &result) { didLoadCards(result); },
        [this](PNPRequest *request, const PNPError &error) {
            setLoading(false);
            handleError(error, request);
        });
}

void PNPArchivedCardsViewController::viewWillDisappear(bool animated)
{
    PNPViewController::viewWillDisappear(animated);
    setSearchFieldHasKeyboard(false);
    // Stops following the keyboard while hidden; viewWillAppear connects again.
    disconnect(m_keyboardConnection);
    // A load cancelled on the way never answers: the next appearance loads again.
    setLoading(false);
}

void PNPArchivedCardsViewController::didLoadCards(const QList<PNPManagedObject *> &result)
{
    setLoading(false);
    QList<PNPCard *> cards;
    for (PNPManagedObject *object : result)
        if (auto *card = dynamic_cast<PNPCard *>(object); card && card->list() && !card->list()->isArchived())
            cards.append(card);
    m_allArchivedCards = cards;
    reloadData();
}

void PNPArchivedCardsViewController::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    reloadData();
}

QString PNPArchivedCardsViewController::searchPlaceholderText()
{
    return QStringLiteral("Search archived cards");
}

void PNPArchivedCardsViewController::setSearchFieldHasKeyboard(bool hasKeyboard)
{
    if (hasKeyboard == m_searchFieldHasKeyboard)
        return;
    m_searchFieldHasKeyboard = hasKeyboard;
    emit searchFieldHasKeyboardChanged();
}

void PNPArchivedCardsViewController::reloadData()
{
    QList<PNPCard *> cards = m_allArchivedCards.value_or(QList<PNPCard *>());
    // An empty search keeps every card.
    if (!m_searchText.isEmpty())
        cards.removeIf([this](const PNPCard *card) {
            return !PNPStrings::containsIgnoringCaseAndDiacritics(card->name(), m_searchText);
        });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable and case-insensitive, so cards named "apple" and "Apple" keep the order the service
    // gave them.
    std::stable_sort(cards.begin(), cards.end(), [&collator](const PNPCard *a, const PNPCard *b) {
        return collator.compare(a->name(), b->name()) < 0;
    });
    m_sortedArchivedCards = cards;
    m_columnTableView->reloadData();
    // The label shows whenever nothing is listed, whether no cards exist or the search hides them
    // all; otherwise the shadow shows.
    m_noCardsLabelShown = cards.isEmpty();
    emit cardsChanged();
}

QString PNPArchivedCardsViewController::noCardsText() const
{
    // Example: 3 archived cards and a search matching none gives "No cards found"; before loading,
    // or with 0 cards, the text is "No archived cards".
    return m_allArchivedCards && !m_allArchivedCards->isEmpty() ? QStringLiteral("No cards found")
                                                                : QStringLiteral("No archived cards");
}

void PNPArchivedCardsViewController::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

// ---- The card opened from here ----

void PNPArchivedCardsViewController::setActiveCard(PNPCard *card)
{
    // Ends the observation of the previous card first, in that card's own context.
    if (m_activeCard && m_activeCardObservation)
        m_activeCard->managedObjectContext()->removeObserver(m_activeCardObservation);
    m_activeCard = card;
    // 0 means there is no observation. Only the card's closed key is watched.
    m_activeCardObservation = card ? card->managedObjectContext()->observe(card, QStringLiteral("closed"),
                                  this, [this](const PNPObjectChange &) { activeCardClosedChanged(); })
                                   : 0;
}

void PNPArchivedCardsViewController::activeCardClosedChanged()
{
    QList<PNPCard *> cards = m_allArchivedCards.value_or(QList<PNPCard *>());
    // Removing the card first avoids a duplicate when it stays archived. Its position doesn't
    // matter because reloadData sorts by name.
    cards.removeAll(m_activeCard);
    if (m_activeCard->isArchived())
        cards.append(m_activeCard);
    m_allArchivedCards = cards;
    reloadData();
}

void PNPArchivedCardsViewController::updateKeyboardInset()
{
    // Only reached while a tracker exists, since viewWillAppear connects only then.
    m_columnTableView->setKeyboardInset(PNPScreenContext::shared().keyboard->keyboardHeight());
}

// ---- Rows ----

int PNPArchivedCardsViewController::numberOfRowsInTwoColumnTableView(PNPColumnTableView *)
{
    return int(m_sortedArchivedCards.size());
}

PNPListCardTableViewCell *PNPArchivedCardsViewController::twoColumnTableViewCellForRowAtIndex(
    PNPColumnTableView *tableView, int index)
{
    PNPCard *card = m_sortedArchivedCards.at(index);
    // The reference into the hash lets a new tile be stored in place. A tile, once made, is reused
    // for that card across searches, and only its width follows the column.
    PNPListCardTableViewCell *&tile = m_tiles[card];
    if (!tile) {
        tile = new PNPListCardTableViewCell(
            PNPCardTileSettings::archivedCards(tableView->columnWidth()), this);
        tile->setCard(card);
    }
    tile->setWidth(tableView->columnWidth());
    return tile;
}

qreal PNPArchivedCardsViewController::twoColumnTableViewHeightForRowAtIndex(
    PNPColumnTableView *tableView, int index)
{
    // Measured from the card and the column width with the same settings as the tile, whether or
    // not a tile exists yet.
    return PNPListCardTableViewCell::cellHeightForCard(*m_sortedArchivedCards.at(index),
        PNPCardTileSettings::archivedCards(tableView->columnWidth()), PNPTextMeasurer::current());
}

void PNPArchivedCardsViewController::twoColumnTableViewDidSelectRowAtIndex(
    PNPColumnTableView *tableView, int index)
{
    // Set before the delegate is called, so a change to the card's closed state on the board is
    // observed from then on.
    setActiveCard(m_sortedArchivedCards.at(index));
    if (PNPBoardArchiveViewControllerDelegate *delegate = m_archive->delegate())
        delegate->boardArchiveViewControllerShouldShowCard(m_archive, m_activeCard);
    tableView->deselectSelectedRowAnimated(true);
}
