/*
 * Builds the boards popover's rows from the member's store and rebuilds them whenever the search
 * text changes, the view appears or the local database is deleted. addSection appends a header
 * only once a board passes the search, then one row per matching board. selectRow maps a row back
 * to its board and announces it.
 */
#include "PNPBoardsMenuViewController.h"

#include "PNPBoard.h"
#include "PNPBoardPresentation.h"
#include "PNPBoardRowsModel.h"
#include "PNPMember.h"
#include "PNPOrganization.h"
#include "PNPStrings.h"
#include "PNPinloom.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

PNPBoardsMenuViewController::PNPBoardsMenuViewController(
    PNPMember *member, PNPBoard *excludedRecentBoard, QObject *parent)
    : PNPViewController(parent)
    , m_member(member)
    , m_excludedRecentBoard(excludedRecentBoard)
    , m_rows(new PNPBoardRowsModel(this))
{
    setTitle(u"Boards"_s);
    // Without pinloom there is no database signal, and the rows are then refreshed only by search
    // changes and by appearing.
    if (pinloom())
        connect(pinloom(), &PNPinloom::localDatabaseDeleted, this, &PNPBoardsMenuViewController::reloadData);
    reloadData();
}

void PNPBoardsMenuViewController::setSearchText(const QString &text)
{
    // Setting the same text again neither signals nor rebuilds the rows.
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    reloadData();
}

void PNPBoardsMenuViewController::addSection(QList<PNPBoardRowsModel::Row> &rows, const QString &header,
    const QList<PNPBoard *> &boards, bool showOrganization)
{
    using Row = PNPBoardRowsModel::Row;
    // A section that adds no rows uses up no number: if the recent boards all fail to match, the
    // "Boards" section gets section 0.
    const int section = rows.isEmpty() ? 0 : rows.last().section + 1;
    bool headed = false;
    for (PNPBoard *board : boards) {
        if (!PNPStrings::containsIgnoringCaseAndDiacritics(board->name(), m_searchText))
            continue;
        // std::exchange returns the old flag and sets it, so the header goes in just before the
        // first matching board and never twice.
        if (!std::exchange(headed, true))
            rows.append(Row { .kind = PNPBoardRowsModel::HeaderRow,
                .section = section,
                .title = header,
                .height = headerHeight });
        // The organization line shows only where the caller asks for it and the board has an
        // organization. Such a row is 52 high instead of 44.
        const bool showsOrganization = showOrganization && board->organization();
        rows.append(Row { .kind = PNPBoardRowsModel::BoardRow,
            .section = section,
            .board = board,
            .title = board->name(),
            .subtitle = showsOrganization ? board->organization()->displayName() : QString(),
            .visibility = PNPBoardPresentation::visibilityMark(board),
            .height = showsOrganization ? boardWithOrganizationRowHeight : boardRowHeight });
    }
}

void PNPBoardsMenuViewController::reloadData()
{
    QList<PNPBoardRowsModel::Row> rows;
    // Without a member the menu is empty.
    if (m_member) {
        // While a search is typed, the recent boards are left out.
        if (m_searchText.isEmpty())
            addSection(rows, u"Recent Boards"_s,
                m_member->recentBoardsWithCount(recentBoardsCount, m_excludedRecentBoard), true);
        addSection(rows, u"Boards"_s, m_member->openBoardsForOrganization(nullptr), false);
        for (PNPOrganization *organization : m_member->allOrganizations())
            addSection(
                rows, organization->displayName(), m_member->openBoardsForOrganization(organization), false);
    }
    m_rows->setRows(rows);
}

void PNPBoardsMenuViewController::selectRow(int row)
{
    // Headers, and row numbers past the end (rowAt gives a default row), carry no board, so they
    // select nothing.
    if (PNPBoard *board = m_rows->rowAt(row).board)
        emit boardSelected(board);
}

void PNPBoardsMenuViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    reloadData();
}
