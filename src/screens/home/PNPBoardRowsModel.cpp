/*
 * A list model of board-table rows that hands each row's stored fields to QML and derives only the
 * visibility label from the stored mark.
 */
#include "PNPBoardRowsModel.h"

#include <tuple>

void PNPBoardRowsModel::setRows(const QList<Row> &rows)
{
    // Each row is keyed by its kind, section and board, so rows without a board (headers,
    // add-board rows and footers) are still told apart by kind and section.
    updateRows(m_rows, rows, [](const Row &row) { return std::tuple(row.kind, row.section, row.board); });
}

int PNPBoardRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PNPBoardRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case KindRole:
        return row.kind;
    // A view asking for the display text gets the title.
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case VisibilityRole:
        return row.visibility;
    // The label is derived from the mark on each read, and is empty for NoMark.
    case VisibilityTextRole:
        return PNPBoardPresentation::visibilityMarkText(row.visibility);
    case HeightRole:
        return row.height;
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPBoardRowsModel::roleNames() const
{
    // The height role is exposed to QML as "rowHeight", not "height".
    return { { KindRole, "kind" }, { TitleRole, "title" }, { SubtitleRole, "subtitle" },
        { VisibilityRole, "visibility" }, { VisibilityTextRole, "visibilityText" },
        { HeightRole, "rowHeight" } };
}
