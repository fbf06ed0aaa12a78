#pragma once

#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPList.h"

#include <QString>

// Lists and cards put straight into the store on a board, as a load from the service leaves them: each
// named and identified after its name ("l-" and "c-" before it), open unless said otherwise.
namespace BoardContents {

inline PNPList *addList(PNPBoard *board, const QString &name, double pos)
{
    auto *list = PNPList::insertNew();
    list->setIdentifier(QStringLiteral("l-") + name);
    list->setName(name);
    list->setPos(pos);
    list->setClosed(false);
    list->setIdBoard(board->identifier());
    list->setBoard(board);
    return list;
}

inline PNPCard *addCard(PNPBoard *board, PNPList *list, const QString &name, double pos, bool closed = false)
{
    auto *card = PNPCard::insertNew();
    card->setIdentifier(QStringLiteral("c-") + name);
    card->setName(name);
    card->setPos(pos);
    card->setClosed(closed);
    card->setList(list);
    card->setBoard(board);
    return card;
}

} // namespace BoardContents
