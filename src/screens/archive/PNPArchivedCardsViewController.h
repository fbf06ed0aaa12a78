#pragma once

#include "PNPColumnTableView.h"
#include "PNPViewController.h"

#include <QHash>
#include <QtQml/qqmlregistration.h>

#include <optional>

Q_MOC_INCLUDE("PNPColumnTableView.h")

class PNPBoardArchiveViewController;
class PNPCard;
class PNPListCardTableViewCell;

// The board's archived cards in the archive's columns: loaded from the service once (leaving out cards
// without a list or in an archived list), searched by name ignoring case and accents, sorted by name. A
// card chosen is opened by the board; while it is open, archiving or unarchiving it there adds it to or
// takes it from the list.
class PNPArchivedCardsViewController : public PNPViewController,
                                       public PNPColumnTableViewDataSource,
                                       public PNPColumnTableViewDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the archive")
    Q_PROPERTY(PNPColumnTableView *columnTableView READ columnTableView CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString searchPlaceholderText READ searchPlaceholderText CONSTANT)
    Q_PROPERTY(qreal searchTextInset MEMBER searchTextInsetWidth CONSTANT)
    Q_PROPERTY(bool searchFieldHasKeyboard READ searchFieldHasKeyboard WRITE setSearchFieldHasKeyboard NOTIFY
            searchFieldHasKeyboardChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool noCardsLabelShown READ isNoCardsLabelShown NOTIFY cardsChanged)
    Q_PROPERTY(QString noCardsText READ noCardsText NOTIFY cardsChanged)
    Q_PROPERTY(bool shadowShown READ isShadowShown NOTIFY cardsChanged)
public:
    static constexpr qreal searchTextInsetWidth = 6;

    PNPArchivedCardsViewController(PNPBoardArchiveViewController *archive, int columnCount);
    ~PNPArchivedCardsViewController() override;

    PNPColumnTableView *columnTableView() const { return m_columnTableView; }
    QString searchText() const { return m_searchText; }
    // Each change filters the cards again.
    void setSearchText(const QString &text);
    static QString searchPlaceholderText();
    bool searchFieldHasKeyboard() const { return m_searchFieldHasKeyboard; }
    void setSearchFieldHasKeyboard(bool hasKeyboard);
    bool isLoading() const { return m_loading; }

    // None until loaded.
    const std::optional<QList<PNPCard *>> &allArchivedCards() const { return m_allArchivedCards; }
    const QList<PNPCard *> &sortedArchivedCards() const { return m_sortedArchivedCards; }
    PNPCard *activeCard() const { return m_activeCard; }
    // The archived cards the search keeps, by name; then the label or the shadow.
    void reloadData();
    bool isNoCardsLabelShown() const { return m_noCardsLabelShown; }
    // "No cards found" when the search hides every archived card, "No archived cards" when there are none.
    QString noCardsText() const;
    bool isShadowShown() const { return !m_noCardsLabelShown; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- PNPColumnTableViewDataSource, PNPColumnTableViewDelegate ----
    int numberOfRowsInTwoColumnTableView(PNPColumnTableView *tableView) override;
    PNPListCardTableViewCell *twoColumnTableViewCellForRowAtIndex(
        PNPColumnTableView *tableView, int index) override;
    qreal twoColumnTableViewHeightForRowAtIndex(PNPColumnTableView *tableView, int index) override;
    void twoColumnTableViewDidSelectRowAtIndex(PNPColumnTableView *tableView, int index) override;

signals:
    void searchTextChanged();
    void searchFieldHasKeyboardChanged();
    void loadingChanged();
    void cardsChanged();

private:
    void setLoading(bool loading);
    void didLoadCards(const QList<PNPManagedObject *> &result);
    void setActiveCard(PNPCard *card);
    void activeCardClosedChanged();
    void updateKeyboardInset();

    PNPBoardArchiveViewController *m_archive;
    PNPColumnTableView *m_columnTableView;
    QString m_searchText;
    bool m_searchFieldHasKeyboard = false;
    bool m_loading = false;
    bool m_noCardsLabelShown = false;
    std::optional<QList<PNPCard *>> m_allArchivedCards;
    QList<PNPCard *> m_sortedArchivedCards;
    mutable QHash<const PNPCard *, PNPListCardTableViewCell *> m_tiles; // children of this
    PNPCard *m_activeCard = nullptr;
    int m_activeCardObservation = 0;
    QMetaObject::Connection m_keyboardConnection;
};
