/*
 * Serves the rows to QML under the roles "name" and "readonly", and matches rows across updates by
 * their list pointer.
 */
#include "PNPArchivedListsModel.h"

void PNPArchivedListsModel::setRows(const QList<Row> &rows)
{
    // Hands updateRows each row's list as its identity, so old and new rows for the same list
    // count as the same row.
    updateRows(m_rows, rows, [](const Row &row) { return row.list; });
}

int PNPArchivedListsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PNPArchivedListsModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes, and any with a parent, give no data, as befits a flat list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case NameRole:
        return row.name;
    case ReadonlyRole:
        return row.readonly;
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPArchivedListsModel::roleNames() const
{
    return { { NameRole, "name" }, { ReadonlyRole, "readonly" } };
}
