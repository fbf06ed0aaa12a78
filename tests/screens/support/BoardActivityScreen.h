/*
 * The activity paging screen for one board: the board is its model, and each page's address comes
 * from pinloom's actions URL for that board, count and more flag.
 */
#pragma once

#include "PNPActionPagingViewController.h"
#include "PNPBoard.h"
#include "PNPinloom.h"

// The smallest action paging screen: a board's activity.
class BoardActivityScreen : public PNPActionPagingViewController {
public:
    explicit BoardActivityScreen(PNPBoard *board)
        : m_board(board)
    {
    }
    PNPManagedObject *model() const override { return m_board; }
    QString submodelsUrlForCount(int count, bool more) const override
    {
        return pinloom()->actionsUrlForBoard(m_board, count, more);
    }

private:
    PNPBoard *m_board;
};
