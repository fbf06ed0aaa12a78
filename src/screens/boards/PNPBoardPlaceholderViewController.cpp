/*
 * Shows the names of the opened board, card and list to QML, and while the screen is up it keeps
 * the stored board current from the socket. On the first appearance that has a socket and a board
 * identifier, it makes an update receiver, becomes the socket's delegate and subscribes. Each
 * message then goes to that receiver, which writes it into the store. The receiver's presence
 * marks the board as subscribed, so the destructor unsubscribes only while it exists. Every change
 * of the store or of the shown names emits boardChanged.
 */
#include "PNPBoardPlaceholderViewController.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPWebSocket.h"
#include "PNPinloom.h"

PNPBoardPlaceholderViewController::PNPBoardPlaceholderViewController(PNPBoard *board, QObject *parent)
    : PNPViewController(parent)
    , m_board(board)
{
    setTitle(boardName());
    // When the local database is deleted, the receiver is dropped. Later messages are then
    // ignored, and the next appearance makes a new receiver and subscribes again.
    if (pinloom())
        connect(pinloom(), &PNPinloom::localDatabaseDeleted, this, [this] {
            m_updates.reset();
            emit boardChanged();
        });
}

PNPBoardPlaceholderViewController::~PNPBoardPlaceholderViewController()
{
    if (m_updates && pinloom() && pinloom()->webSocket())
        pinloom()->webSocket()->unsubscribeFromBoard();
}

void PNPBoardPlaceholderViewController::viewDidAppear(bool animated)
{
    PNPViewController::viewDidAppear(animated);
    PNPWebSocket *socket = pinloom() ? pinloom()->webSocket() : nullptr;
    // Subscribes only once. A later appearance, a missing socket, a missing board or a board
    // without an identifier changes nothing.
    if (m_updates || !socket || !m_board || m_board->identifier().isEmpty())
        return;
    m_updates = std::make_unique<PNPBoardUpdateReceiver>(m_board);
    socket->setDelegate(this);
    socket->subscribeToBoard(m_board->identifier());
}

void PNPBoardPlaceholderViewController::webSocket(PNPWebSocket *, const PNPJSONDocument &didReceiveMessage)
{
    // Messages that arrive after the receiver was dropped change nothing and emit nothing.
    if (!m_updates)
        return;
    m_updates->receivedMessage(didReceiveMessage);
    emit boardChanged();
}

QString PNPBoardPlaceholderViewController::boardName() const
{
    return m_board ? m_board->name() : QString();
}

QString PNPBoardPlaceholderViewController::cardName() const
{
    return m_card ? m_card->name() : QString();
}

void PNPBoardPlaceholderViewController::shouldDisplayCard(PNPCard *card)
{
    m_card = card;
    emit boardChanged();
}

void PNPBoardPlaceholderViewController::shouldDisplayCardFromAction(PNPAction *action)
{
    // The action must not be null. When it names no card, the shown card is cleared and cardName
    // becomes empty.
    shouldDisplayCard(action->relatedCard());
}

QString PNPBoardPlaceholderViewController::listName() const
{
    return m_list ? m_list->name() : QString();
}

void PNPBoardPlaceholderViewController::shouldScrollToList(PNPList *list)
{
    m_list = list;
    emit boardChanged();
}
