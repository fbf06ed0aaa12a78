/*
 * A list model whose rows are plain maps keyed by the role names below, and every change replaces
 * all rows at once.
 */
#include "PNPBoardsListModel.h"

PNPBoardsListModel::PNPBoardsListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void PNPBoardsListModel::setRows(const QList<QVariantMap> &rows)
{
    // The size is compared before the swap, so countChanged fires only when the number of rows
    // differs (3 rows replaced by 3 others fire nothing), while the reset still refreshes every
    // view.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int PNPBoardsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PNPBoardsListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Roles are resolved by name on each read: DisplayRole reads "title", and a role not in the
    // table, or a key missing from the row's map, gives an invalid QVariant.
    const QHash<int, QByteArray> names = roleNames();
    const auto name = names.constFind(role == Qt::DisplayRole ? int(TitleRole) : role);
    return name == names.constEnd() ? QVariant() : m_rows.at(index.row()).value(QString::fromLatin1(*name));
}

QHash<int, QByteArray> PNPBoardsListModel::roleNames() const
{
    return { { KindRole, "kind" }, { SectionRole, "section" }, { TitleRole, "title" },
        { SubtitleRole, "subtitle" }, { VisibilityRole, "visibility" }, { BoardIndexRole, "boardIndex" },
        { BoardsRole, "boards" }, { CanAddRole, "canAdd" }, { EmptyTextRole, "emptyText" },
        { CountTextRole, "countText" }, { AddingRole, "adding" } };
}
