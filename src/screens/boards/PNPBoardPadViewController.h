#pragma once

#include "PNPBoardViewController.h"
#include "PNPListMenuViewController.h"
#include "PNPStoreReference.h"

#include <QtQml/qqmlregistration.h>

// The board screen of the tablet: wide columns with room for long list names. Until the card screens
// exist, the card asked for is only remembered and named.
class PNPBoardPadViewController : public PNPBoardViewController, public PNPListMenuViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString displayedCardName READ displayedCardName NOTIFY displayedCardChanged)
public:
    using PNPBoardViewController::PNPBoardViewController;

    qreal listWidth() const override { return 268; }
    QMarginsF padding() const override { return QMarginsF(22, 22, 22, 22); }
    qreal maxListNameHeight() const override { return 110; }

    void displayCard(PNPCard *card, bool knownToBeVisible) override;
    void scrollToList(PNPList *list, bool animated) override;
    void scrollToRightAnimated(bool animated) override;
    // A popover pointing at the column's menu button; the phone, which shows this screen until it has its
    // own, gets an action sheet instead.
    void listViewShouldShowMenu(PNPListView *listView) override;
    // The archive as a form sheet (on the phone, as a modal screen in one column).
    void didTapArchiveButton() override;
    // Closes the archive and opens the card.
    void boardArchiveViewControllerShouldShowCard(
        PNPBoardArchiveViewController *archive, PNPCard *card) override;
    // Archives the menu's list and closes the popover.
    void shouldArchiveListForListMenuViewController(PNPListMenuViewController *menu) override;

    PNPCard *displayedCard() const { return m_displayedCard; }
    QString displayedCardName() const;
    PNPList *scrolledToList() const { return m_scrolledToList; }

signals:
    void displayedCardChanged();
    // The column area scrolls so that its content's x is at the left edge.
    void scrollRequested(qreal x, bool animated);

private:
    PNPStoreReference<PNPCard> m_displayedCard;
    PNPStoreReference<PNPList> m_scrolledToList;
};
