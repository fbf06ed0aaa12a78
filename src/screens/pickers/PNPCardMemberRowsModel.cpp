/*
 * Holds the member picker's rows and serves them to QML by role. setRows passes the old and new
 * lists to updateRows keyed by memberId, so rows are matched by member and not by position.
 */
#include "PNPCardMemberRowsModel.h"

#include "PNPMemberImageView.h"

void PNPCardMemberRowsModel::setRows(const QList<Row> &rows)
{
    updateRows(m_rows, rows, [](const Row &row) { return row.memberId; });
}

int PNPCardMemberRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PNPCardMemberRowsModel::data(const QModelIndex &index, int role) const
{
    // Out-of-range or invalid indexes give an empty QVariant instead of reading past the list.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case PictureRole:
        return QVariant::fromValue(row.picture);
    case FullNameRole:
        return row.fullName;
    case UsernameRole:
        return row.username;
    case CheckedRole:
        return row.checked;
    case EnabledRole:
        return row.enabled;
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPCardMemberRowsModel::roleNames() const
{
    // EnabledRole is exposed as "rowEnabled", not "enabled".
    return { { PictureRole, "picture" }, { FullNameRole, "fullName" }, { UsernameRole, "username" },
        { CheckedRole, "checked" }, { EnabledRole, "rowEnabled" } };
}
