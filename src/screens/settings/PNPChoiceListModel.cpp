/*
 * Holds a chooser's rows for a QML list. setRows numbers the rows by position and hands the old
 * and new lists to updateRows. data maps each role to a field of the row, and the picture name is
 * turned into a glyph through PNPIcons.
 */
#include "PNPChoiceListModel.h"

#include "PNPIcons.h"

void PNPChoiceListModel::setRows(const QList<Row> &rows)
{
    // Rows are told apart by their place: a chooser's rows never move.
    QList<Row> next = rows;
    for (qsizetype i = 0; i < next.size(); ++i)
        next[i].place = int(i);
    // The key given to updateRows is the place, so the old and new rows at index 2 share a key
    // whatever their titles or check marks.
    updateRows(m_rows, next, [](const Row &row) { return row.place; });
}

int PNPChoiceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PNPChoiceListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index, or a row past the end, gives an empty variant instead of reading outside
    // m_rows.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case ImageGlyphRole:
        return PNPIcons::glyph(row.imageName);
    case CheckedRole:
        return row.checked;
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPChoiceListModel::roleNames() const
{
    return { { TitleRole, "title" }, { SubtitleRole, "subtitle" }, { ImageGlyphRole, "imageGlyph" },
        { CheckedRole, "chosen" } };
}
