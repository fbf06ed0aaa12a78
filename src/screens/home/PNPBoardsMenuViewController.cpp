#include "PNPBoardsMenuViewController.h"

#include "PNPBoard.h"
#include "PNPBoardPresentation.h"
#include "PNPBoardsListModel.h"
#include "PNPMember.h"
#include "PNPOrganization.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

PNPBoardsMenuViewController::PNPBoardsMenuViewController(
    PNPMember *member, PNPBoard *excludedRecentBoard, QObject *parent)
    : PNPViewController(parent)
    , m_member(member)
    , m_excludedRecentBoard(excludedRecentBoard)
    , m_rows(new PNPBoardsListModel(this))
{
    setTitle(u"Boards"_s);
    if (pinloom())
        connect(pinloom(), &PNPinloom::localDatabaseDeleted, this, &PNPBoardsMenuViewController::reloadData);
    reloadData();
}

void PNPBoardsMenuViewController::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    reloadData();
}

void PNPBoardsMenuViewController::addSection(
    const QString &header, const QList<PNPBoard *> &boards, bool showOrganization)
{
    QList<PNPBoard *> shown;
    for (PNPBoard *board : boards)
        if (m_searchText.isEmpty() || PNPBoardPresentation::nameContains(board, m_searchText))
            shown.append(board);
    if (shown.isEmpty())
        return;
    m_pendingRows.append({ { u"kind"_s, u"header"_s }, { u"title"_s, header } });
    m_rowBoards.append(nullptr);
    for (PNPBoard *board : shown) {
        m_pendingRows.append({ { u"kind"_s, u"board"_s }, { u"title"_s, board->name() },
            { u"subtitle"_s,
                showOrganization && board->organization() ? board->organization()->displayName()
                                                          : QString() },
            { u"visibility"_s, PNPBoardPresentation::unusualVisibility(board) } });
        m_rowBoards.append(board);
    }
}

void PNPBoardsMenuViewController::reloadData()
{
    m_pendingRows.clear();
    m_rowBoards.clear();
    if (m_member) {
        if (m_searchText.isEmpty())
            addSection(u"Recent Boards"_s,
                m_member->recentBoardsWithCount(recentBoardsCount, m_excludedRecentBoard), true);
        addSection(u"Boards"_s, m_member->openBoardsForOrganization(nullptr), false);
        for (PNPOrganization *organization : m_member->allOrganizations())
            addSection(organization->displayName(), m_member->openBoardsForOrganization(organization), false);
    }
    m_rows->setRows(m_pendingRows);
    m_pendingRows.clear();
}

void PNPBoardsMenuViewController::selectRow(int row)
{
    if (PNPBoard *board = m_rowBoards.value(row))
        emit boardSelected(board);
}

void PNPBoardsMenuViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    reloadData();
}
