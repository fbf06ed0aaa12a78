#include "PNPBoardPlaceholderViewController.h"

#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPinloom.h"

PNPBoardPlaceholderViewController::PNPBoardPlaceholderViewController(PNPBoard *board, QObject *parent)
    : PNPViewController(parent)
    , m_board(board)
{
    setTitle(boardName());
    if (pinloom())
        connect(pinloom(), &PNPinloom::localDatabaseDeleted, this, [this] {
            m_board = nullptr;
            m_card = nullptr;
            m_list = nullptr;
            emit boardChanged();
        });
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
