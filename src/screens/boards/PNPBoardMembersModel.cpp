/*
 * Builds one PNPMemberImageView per membership that has a member, in the order
 * allMembershipsWithSomeoneInFront returns, and exposes them as list rows with the picture and its
 * cell's x and y. The cell positions are not stored: m_layout computes them from the row and the
 * current width each time data or frameForRow is asked. reload throws all pictures away and makes
 * them again inside a model reset. setWidth only tells views that every row's position changed.
 */
#include "PNPBoardMembersModel.h"

#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"

PNPBoardMembersModel::PNPBoardMembersModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Cells are 44-point squares with 17 points between them in both directions.
    m_layout.setCellSize(memberCellSize, memberCellSize);
    m_layout.setSpacing(memberSpacing, memberSpacing);
}

void PNPBoardMembersModel::reload(PNPBoard *board, PNPMember *signedInMember)
{
    beginResetModel();
    // The old pictures are children of this model and are deleted inside the reset bracket, after
    // views have been told the rows are going.
    qDeleteAll(m_pictures);
    m_pictures.clear();
    if (board) {
        for (PNPBoardMembership *membership : board->allMembershipsWithSomeoneInFront(signedInMember)) {
            // A membership without a member gets no cell, so a row number is not a membership's
            // index.
            if (!membership->member())
                continue;
            auto *picture = new PNPMemberImageView(this);
            picture->setMember(membership->member());
            picture->setShowsDeactivatedOverlay(membership->isDeactivated());
            // Only an active admin gets the admin stripes; a deactivated admin shows the
            // deactivated overlay alone.
            picture->setShowsAdminIndicator(
                membership->role() == PNPBoardRoleAdmin && !membership->isDeactivated());
            m_pictures.append(picture);
        }
    }
    endResetModel();
    // gridHeight depends on rowCount, so views are told to read it again.
    emit layoutChanged();
}

PNPMember *PNPBoardMembersModel::memberAt(int row) const
{
    const PNPMemberImageView *picture = m_pictures.value(row);
    return picture ? picture->member() : nullptr;
}

int PNPBoardMembersModel::rowForMember(const PNPMember *member) const
{
    // A null member returns -1 without a scan; with duplicates, the first row wins.
    for (int row = 0; member && row < m_pictures.size(); ++row)
        if (m_pictures.at(row)->member() == member)
            return row;
    return -1;
}

void PNPBoardMembersModel::setWidth(qreal width)
{
    if (width == m_width)
        return;
    m_width = width;
    // A new width can move every cell, so the x and y of all rows are refreshed; this is skipped
    // when empty, where rowCount() - 1 would be -1.
    if (!m_pictures.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1), { XRole, YRole });
    emit layoutChanged();
}

int PNPBoardMembersModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_pictures.size());
}

QVariant PNPBoardMembersModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case PictureRole:
        return QVariant::fromValue(m_pictures.at(index.row()));
    case XRole:
        return frameForRow(index.row()).x();
    case YRole:
        return frameForRow(index.row()).y();
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPBoardMembersModel::roleNames() const
{
    return { { PictureRole, "memberPicture" }, { XRole, "cellX" }, { YRole, "cellY" } };
}
