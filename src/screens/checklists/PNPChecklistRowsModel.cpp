/*
 * Exposes a flat list of rows to QML, each a kind tag plus one row view. The view reads "kind"
 * first and then the typed role for that kind. The other two typed roles give null for that row.
 * setRows hands the new list to the base class's updateRows and identifies each row by its view
 * object.
 */
#include "PNPChecklistRowsModel.h"

#include "PNPAddCheckItemView.h"
#include "PNPCheckItemView.h"
#include "PNPChecklistHeaderView.h"

void PNPChecklistRowsModel::setRows(const QList<Row> &rows)
{
    updateRows(m_rows, rows, [](const Row &row) { return row.view; });
}

int PNPChecklistRowsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so only the root has rows; any valid parent gets zero.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PNPChecklistRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return QVariant::fromValue(row.kind);
    case HeaderRole:
        // The cast is guarded by the kind, so a view is only returned under the role that matches
        // its type.
        return QVariant::fromValue(
            row.kind == Kind::Header ? static_cast<PNPChecklistHeaderView *>(row.view) : nullptr);
    case ItemRole:
        return QVariant::fromValue(
            row.kind == Kind::Item ? static_cast<PNPCheckItemView *>(row.view) : nullptr);
    case AddItemRole:
        return QVariant::fromValue(
            row.kind == Kind::AddItem ? static_cast<PNPAddCheckItemView *>(row.view) : nullptr);
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPChecklistRowsModel::roleNames() const
{
    return { { KindRole, "kind" }, { HeaderRole, "header" }, { ItemRole, "item" },
        { AddItemRole, "addRow" } };
}
