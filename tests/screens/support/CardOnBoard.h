/*
 * Builds the smallest store graph around one card: a member, a board "Plans" that the member
 * administers through an admin membership, a list "Doing" on that board, and a card in that list.
 * Every object is inserted into the given store and linked in the constructor, and nothing here
 * saves them.
 */
#pragma once

#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"

// One card in the list "Doing" of the board "Plans", whose admin is the member, put straight into the store.
struct CardOnBoard {
    PNPMember *member = nullptr;
    PNPBoard *board = nullptr;
    PNPList *list = nullptr;
    PNPCard *card = nullptr;

    // Each object is inserted before it is linked, so the membership and card only refer to
    // objects already in the store; the card is tied to both its list and its board.
    explicit CardOnBoard(PNPManagedObjectContext *store)
    {
        member = store->insert<PNPMember>();
        member->setIdentifier(QStringLiteral("member-1"));
        board = store->insert<PNPBoard>();
        board->setIdentifier(QStringLiteral("board-1"));
        board->setName(QStringLiteral("Plans"));
        auto *membership = store->insert<PNPBoardMembership>();
        membership->setIdentifier(QStringLiteral("membership-1"));
        membership->setMemberType(QStringLiteral("admin"));
        membership->setMember(member);
        membership->setBoard(board);
        list = store->insert<PNPList>();
        list->setIdentifier(QStringLiteral("list-1"));
        list->setName(QStringLiteral("Doing"));
        list->setBoard(board);
        card = store->insert<PNPCard>();
        card->setIdentifier(QStringLiteral("card-1"));
        card->setName(QStringLiteral("Card"));
        card->setList(list);
        card->setBoard(board);
    }
};
