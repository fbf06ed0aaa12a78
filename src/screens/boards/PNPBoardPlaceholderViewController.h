#pragma once

#include "PNPViewController.h"

#include <QPointer>

class PNPBoard;
class PNPCard;

// Stands where the board screen will be: shows which board (and card) the boards list opened.
class PNPBoardPlaceholderViewController : public PNPViewController {
    Q_OBJECT
    Q_PROPERTY(QString boardName READ boardName NOTIFY boardChanged)
    Q_PROPERTY(QString cardName READ cardName NOTIFY boardChanged)
public:
    explicit PNPBoardPlaceholderViewController(PNPBoard *board, QObject *parent = nullptr);

    PNPBoard *board() const { return m_board; }
    PNPCard *displayedCard() const { return m_card; }
    QString boardName() const;
    QString cardName() const;
    // The card to show once the board is open.
    void shouldDisplayCard(PNPCard *card);

signals:
    void boardChanged();

private:
    PNPBoard *m_board; // belong to the store
    PNPCard *m_card = nullptr;
};
