#pragma once

#include "PNPBoardUpdateReceiver.h"
#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWebSocketDelegate.h"

#include <memory>

#include <QtQml/qqmlregistration.h>

class PNPAction;
class PNPBoard;
class PNPCard;
class PNPList;

// Stands where the board screen will be: shows which board (and card or list) the boards list opened, and
// keeps the stored board in step with the update socket while it is open.
class PNPBoardPlaceholderViewController : public PNPViewController, public PNPWebSocketDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString boardName READ boardName NOTIFY boardChanged)
    Q_PROPERTY(QString cardName READ cardName NOTIFY boardChanged)
    Q_PROPERTY(QString listName READ listName NOTIFY boardChanged)
public:
    explicit PNPBoardPlaceholderViewController(PNPBoard *board, QObject *parent = nullptr);
    ~PNPBoardPlaceholderViewController() override;

    PNPBoard *board() const { return m_board; }
    PNPCard *displayedCard() const { return m_card; }
    QString boardName() const;
    QString cardName() const;
    PNPList *scrolledToList() const { return m_list; }
    QString listName() const;
    // The card to show once the board is open.
    void shouldDisplayCard(PNPCard *card);
    // The card an action (a notification) names.
    void shouldDisplayCardFromAction(PNPAction *action);
    // The list to scroll to once the board is open.
    void shouldScrollToList(PNPList *list);

    void viewDidAppear(bool animated) override;

    void webSocket(PNPWebSocket *socket, const PNPJSONDocument &didReceiveMessage) override;
    void webSocketSubsciptionStateDidChange(PNPWebSocket *) override { }
    void webSocketDidFailToSync(PNPWebSocket *) override { }

signals:
    void boardChanged();

private:
    std::unique_ptr<PNPBoardUpdateReceiver> m_updates; // while the board is subscribed to
    PNPStoreReference<PNPBoard> m_board;
    PNPStoreReference<PNPCard> m_card;
    PNPStoreReference<PNPList> m_list;
};
