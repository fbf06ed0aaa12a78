#pragma once

#include "PNPCard.h"
#include "PNPList.h"
#include "PNPListCardsModel.h"
#include "PNPListView.h"
#include "PNPListViewDataSource.h"
#include "PNPListViewDelegate.h"
#include "PNPPlaceholderData.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <unordered_map>

class PNPListCardTableViewCell;
class PNPViewController;

// The board's side of its list columns: which columns show and in which order, which cards each shows,
// cards added on the device and followed until the service knows them, renaming lists, and the operations
// that bring columns and tiles in and out (used by the archive, drags and live updates). It is every
// column's data source and delegate; the board screen owns it and passes itself as the screen that sends
// requests, reports failures and shows alerts.
class PNPBoardColumns : public QObject, public PNPListViewDataSource, public PNPListViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the board screen")
    Q_PROPERTY(QList<QObject *> listViews READ listViewObjects NOTIFY listViewsChanged)
public:
    static constexpr int cellAnimationMs = 250;

    // A list or a list's place held during a drag (not owned).
    struct ListEntry {
        PNPList *list = nullptr;
        PNPListPlaceholderData *placeholder = nullptr;
        double pos() const;
    };

    PNPBoardColumns(
        PNPViewController *boardScreen, qreal listWidth, qreal maxListNameHeight, QObject *parent = nullptr);
    ~PNPBoardColumns() override;

    // A read-only board: no adding cards, no renaming.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // Whether the columns offer to add cards (when not read-only); the layout may refuse it.
    void setAddingCardsAllowed(bool allowed);
    // Whether a tap on a list's name begins renaming it; the layout may use the tap otherwise.
    void setNameTapRenames(bool renames) { m_nameTapRenames = renames; }

    // ---- Columns ----
    const QList<ListEntry> &listsAndListPlaceholders() const { return m_listsAndListPlaceholders; }
    // Shows these lists, in this order, each in a new column.
    void setLists(const QList<PNPList *> &lists);
    QList<PNPListView *> listViews() const;
    // A new column for the list, entered among the columns, given the list and initialized.
    PNPListView *getListViewForList(PNPList *list);
    // Makes the column the list's (also when reused for another list): the board becomes its data source
    // and delegate and its rows the list's open cards, without the device-made cards the service refused;
    // the other device-made cards are followed.
    void initializeListView(PNPListView *listView);
    PNPListView *listViewForList(const PNPList *list) const;
    int indexForList(const PNPList *list) const;
    // Where the list goes among the columns: before the first entry of a greater position.
    int indexForListOrPlaceholder(const PNPList *list) const;
    // Slides a column for the list in at its place.
    void makeListVisible(PNPList *list, bool animated);
    // During a list drag the placeholder takes the list's entry; the list's column leaves the columns
    // shown until the list is put back at the placeholder's index, or taken away with it.
    void replaceListWithPlaceholder(PNPList *list, PNPListPlaceholderData *placeholder);
    int indexOfListPlaceholder(const PNPListPlaceholderData *placeholder) const;
    void moveListEntry(int from, int to);
    void putListBackAtPlaceholder(PNPListPlaceholderData *placeholder);
    void removeListPlaceholder(PNPListPlaceholderData *placeholder);
    // Takes the list's column away; a list without one is reported and otherwise ignored.
    void removeVisibleList(PNPList *list);
    void reloadVisibleList(PNPList *list);

    // ---- Rows ----
    const QList<PNPListCardsModel::Entry> &cardsAndPlaceholdersForListView(const PNPListView *listView) const;
    int numberOfCardsInListView(const PNPListView *listView) const;
    PNPListCardTableViewCell *cardViewForIndex(PNPListView *listView, int index) const;
    bool indexIsPlaceholder(const PNPListView *listView, int index) const;
    qreal heightForCardAtIndex(const PNPListView *listView, int index) const;
    // Where the card goes among the entries: before the first entry of a greater position.
    static int indexForCardOrPlaceholder(
        const PNPCard *card, const QList<PNPListCardsModel::Entry> &collection);
    // The card's row in the column of its list (or of `list`); it must be there.
    int indexPathForCard(const PNPCard *card) const;
    int indexPathForCard(const PNPCard *card, const PNPList *list) const;
    // ... or -1 when it is not.
    int indexPathForCardOrNilIfNotFound(const PNPCard *card) const;
    int indexPathForCardOrNilIfNotFound(const PNPCard *card, const PNPList *list) const;
    void makeCardVisible(PNPCard *card);
    void removeVisibleCard(PNPCard *card);
    void removeVisibleCard(PNPCard *card, PNPList *list);
    void reloadVisibleCard(PNPCard *card);
    void reloadCardCell(PNPListCardTableViewCell *cell, int animationMs = cellAnimationMs);
    // The column's rows take their heights again and the column is resized.
    void didChangeCardInListView(PNPListView *listView, int animationMs = cellAnimationMs);

    // ---- Cards and lists in flight (PNPBoardColumnsPlaceholders.cpp) ----
    // A placeholder holds the place of a card or list that is in flight (dragged, or moved by someone else):
    // an invisible row as high as the card's tile, or a list entry without a column.
    bool isCardPlaceholder(const PNPCard *card) const { return m_cardsToPlaceholderData.contains(card); }
    bool isListPlaceholder(const PNPList *list) const { return m_listsToPlaceholderData.contains(list); }
    // The card's tile in the column of `list` gives way to a placeholder at its row, kept at `fakePos`.
    PNPCardPlaceholderData *makePlaceholderForCard(PNPCard *card, PNPList *list, double fakePos);
    // The list's entry gives way to a placeholder at its index, kept at `fakePos`; its column leaves.
    PNPListPlaceholderData *makePlaceholderForList(PNPList *list, double fakePos);
    // The card lands: its placeholder goes and its tile shows where its list and `pos` place it (when
    // that list has a column), the rows sliding over the animation's length when animated.
    void cancelCardWithPlaceholderData(PNPCard *card, bool animated);
    // The list lands: its placeholder goes and its column shows where its `pos` places it.
    void cancelListWithPlaceholderData(PNPList *list);
    // The card's tile leaves its row in the column of `list` and lands where its list and `pos` place it
    // (when that list has a column), both columns sliding over the animation's length.
    void moveVisibleCard(PNPCard *card, PNPList *list);
    // The placeholder goes and nothing takes its place.
    void removePlaceholderForCard(PNPCard *card);
    void removePlaceholderForList(PNPList *list);

    // ---- Device-made cards ----
    QSet<PNPCard *> trackedLocalCards() const;
    // Follows the card until it gets its identifier; then its tile is redrawn once.
    void trackLocalCard(PNPCard *card);
    void stopTrackingLocalCard(PNPCard *card);
    void stopTrackingLocalCards();
    int numberOfListViewsAddingCards() const { return m_listViewsAddingCards; }

    // ---- PNPListViewDataSource, PNPListViewDelegate ----
    bool canAddCardsToListView(PNPListView *listView) override;
    void listViewDidSelectCardView(PNPListView *listView, PNPListCardTableViewCell *cardView) override;
    void listViewDidChangeMinHeight(PNPListView *listView) override;
    bool listViewCanSelectCardAtIndex(PNPListView *listView, int index) override;
    void listViewAddCardWithText(PNPListView *listView, const QString &text) override;
    void listViewSetListName(PNPListView *listView, const QString &name) override;
    void listViewShouldShowMenu(PNPListView *listView) override;
    void listViewWillBeginAddingCard(PNPListView *listView) override;
    void listViewDidStopAddingCard(PNPListView *listView) override;
    void listViewDidTapListName(PNPListView *listView) override;

signals:
    void listViewsChanged();
    // A column came in at `index` (sliding down from above when animated), or the list's column left.
    void listViewInserted(PNPListView *listView, int index, bool animated);
    void listViewRemoved(PNPList *list, int index);
    // The board resizes the column, animated over that many milliseconds (0: at once).
    void listViewNeedsResize(PNPListView *listView, int animationMs);
    // A column began adding a card: the board brings it into view.
    void listViewWantsToBeVisible(PNPListView *listView);
    void menuRequested(PNPListView *listView);
    void listNameTapped(PNPListView *listView);
    // Columns are about to come or go, and have come or gone.
    void numberOfListsWillChange();
    void numberOfListsDidChange();
    // A column began or stopped adding a card.
    void addingCardsChanged();
    // A card the service knows was selected: the board opens it.
    void cardSelected(PNPCard *card);

private:
    QList<QObject *> listViewObjects() const;
    void removeListPlaceholderEntry(const PNPListPlaceholderData *placeholder);
    // The card's tile goes in where its list and `pos` place it, unless it is there or its list has no
    // column.
    void landCard(PNPCard *card, bool animated);

    QPointer<PNPViewController> m_boardScreen;
    qreal m_listWidth;
    qreal m_maxListNameHeight;
    bool m_readOnly = false;
    bool m_addingCardsAllowed = true;
    bool m_nameTapRenames = true;
    bool m_settingLists = false;
    QList<ListEntry> m_listsAndListPlaceholders;
    QHash<const PNPList *, PNPListView *> m_listsToListViews; // the columns are children of this
    QHash<PNPCard *, int> m_trackedLocalCards; // the observation of each
    // Which card or list a placeholder stands for, and in which column a card's placeholder sits.
    struct CardPlaceholder {
        std::unique_ptr<PNPCardPlaceholderData> data;
        QPointer<PNPListView> listView;
    };
    std::unordered_map<const PNPCard *, CardPlaceholder> m_cardsToPlaceholderData;
    std::unordered_map<const PNPList *, std::unique_ptr<PNPListPlaceholderData>> m_listsToPlaceholderData;
    int m_listViewsAddingCards = 0;
};
