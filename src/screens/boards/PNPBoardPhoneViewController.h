#pragma once

#include "PNPBoardTabletMetrics.h"
#include "PNPBoardViewController.h"

#include <QtQml/qqmlregistration.h>

// The board screen of the phone. For now it lays the board out like the tablet (same metrics and view)
// and shows a card's screen over the whole board; the columns make room for the keyboard only while a
// card is being added with nothing over the board.
class PNPBoardPhoneViewController : public PNPBoardViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    using PNPBoardViewController::PNPBoardViewController;

    qreal listWidth() const override { return PNPBoardTabletMetrics::listWidth; }
    QMarginsF padding() const override { return PNPBoardTabletMetrics::padding; }
    qreal maxListNameHeight() const override { return PNPBoardTabletMetrics::maxListNameHeight; }
    qreal titleButtonIconWidth() const override { return PNPBoardTabletMetrics::titleButtonIconWidth; }

    void displayCard(PNPCard *card, bool knownToBeVisible) override;
    void scrollToList(PNPList *list, bool animated) override;
    void scrollToRightAnimated(bool animated) override;
    // An action sheet offering to archive the column's list.
    void listViewShouldShowMenu(PNPListView *listView) override;
    // The archive as a modal screen in one column.
    void didTapArchiveButton() override;
    // Closes the archive and opens the card.
    void dismissCurrentCardAnimated(bool animated, std::function<void()> completion) override;
    void willDeleteCard(PNPCard *card) override;
    bool shouldListViewsMakeRoomForKeyboard() const override;
    // The sidebar, covering the board, hides so that a card can be reached.
    void didBeginDraggingMembers() override;

    QString viewName() const override { return QStringLiteral("PNPBoardPadViewController"); }
};
