#pragma once

#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPMember.h"
#include "PNPinloom.h"

#include <QDateTime>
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

// The signed-in member alice ("m1", "Alice Able"), admin of her private board "Roadmap" ("b1"), which was
// viewed before and so shows from the store while offline.
struct SignedInBoard {
    PNPMember *alice = nullptr;
    PNPBoard *board = nullptr;
};

// Saved; both null when the save failed.
inline SignedInBoard signInAsBoardAdmin(PNPinloom *pinloom)
{
    pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(QStringLiteral("m1/token")));
    auto *alice = PNPMember::insertNew();
    alice->setIdentifier(QStringLiteral("m1"));
    alice->setFullName(QStringLiteral("Alice Able"));
    PNPBoard *board
        = PNPBoard::boardWithName(QStringLiteral("Roadmap"), nullptr, PNPBoard::visibilityPrivate());
    board->setIdentifier(QStringLiteral("b1"));
    board->setDateLastViewed(QDateTime::currentDateTimeUtc());
    alice->addBoardsObject(board);
    auto *membership = PNPBoardMembership::insertNew();
    membership->setIdentifier(QStringLiteral("bm-m1"));
    membership->setMemberType(QStringLiteral("admin"));
    membership->setMember(alice);
    membership->setBoard(board);
    if (!alice->save())
        return {};
    pinloom->setAuthorizedMember(alice);
    return { alice, board };
}

} // namespace BoardContents
