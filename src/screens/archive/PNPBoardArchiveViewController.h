#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPArchivedCardsViewController.h")
Q_MOC_INCLUDE("PNPArchivedListsViewController.h")

class PNPArchivedCardsViewController;
class PNPArchivedListsViewController;
class PNPBoard;
class PNPBoardArchiveViewController;
class PNPCard;
class PNPList;
class PNPMember;

// The board screen, which opens a card chosen in the archive and shows a list sent back.
class PNPBoardArchiveViewControllerDelegate {
public:
    virtual ~PNPBoardArchiveViewControllerDelegate() = default;
    virtual void boardArchiveViewControllerShouldShowCard(
        PNPBoardArchiveViewController *archive, PNPCard *card)
        = 0;
    virtual void boardArchiveViewControllerDidUnarchiveList(
        PNPBoardArchiveViewController *archive, PNPList *list)
        = 0;
};

// The board's archive ("Archive"): its archived cards or its archived lists, one of the two children
// shown as the scope control says. The children are made on first use and kept, with what they loaded,
// for as long as the archive lives; the cards become active again each time the archive comes on screen.
// A layout supplies how many columns the cards take.
class PNPBoardArchiveViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(int selectedScope READ selectedScope WRITE setSelectedScope NOTIFY activeChildChanged)
    Q_PROPERTY(
        PNPViewController *activeChildViewController READ activeChildViewController NOTIFY activeChildChanged)
    Q_PROPERTY(QStringList scopeTitles READ scopeTitles CONSTANT)
public:
    enum Scope { Cards = 0, Lists = 1 };
    Q_ENUM(Scope)

    PNPBoardArchiveViewController(PNPBoard *board, PNPMember *member, QObject *parent = nullptr);
    ~PNPBoardArchiveViewController() override;

    PNPBoard *board() const { return m_board; }
    PNPMember *member() const { return m_member; }
    PNPBoardArchiveViewControllerDelegate *delegate() const { return m_delegate.get(); }
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    // The columns of the archived cards: the layout's.
    virtual int columnCount() const = 0;

    int selectedScope() const { return m_selectedScope; }
    // The scope control: 0 the cards, 1 the lists; any other index is a programming error.
    void setSelectedScope(int scope);
    PNPViewController *activeChildViewController() const { return m_activeChild; }
    PNPArchivedCardsViewController *cardsViewController();
    PNPArchivedListsViewController *listsViewController();
    static QStringList scopeTitles();

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

signals:
    void activeChildChanged();

private:
    // Takes the previous child off screen and puts `child` on, when the archive itself is on screen.
    void setActiveChild(PNPViewController *child);

    PNPStoreReference<PNPBoard> m_board;
    PNPStoreReference<PNPMember> m_member;
    PNPWeakDelegate<PNPBoardArchiveViewControllerDelegate> m_delegate;
    PNPArchivedCardsViewController *m_cards = nullptr; // children of this, made on first use
    PNPArchivedListsViewController *m_lists = nullptr;
    PNPViewController *m_activeChild = nullptr;
    int m_selectedScope = Cards;
    bool m_onScreen = false;
};
