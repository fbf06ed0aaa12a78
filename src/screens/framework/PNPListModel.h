#pragma once

#include <QAbstractListModel>
#include <QList>

#include <algorithm>

// The base of the screens' list models: rows are typed values, and a model changes from one list of rows
// to the next row by row (removes, inserts, moves, changed rows), so that a view keeps its delegates and
// can animate, instead of starting over after a reset.
class PNPListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Turns `rows` into `next`. Rows are told apart by `key` (unique within a list); a row with the same
    // key whose value differs is reported changed.
    template <typename Row, typename KeyOf>
    void updateRows(QList<Row> &rows, const QList<Row> &next, KeyOf key)
    {
        const auto inNext = [&](const Row &row) {
            return std::any_of(next.begin(), next.end(), [&](const Row &n) { return key(n) == key(row); });
        };
        for (qsizetype i = rows.size() - 1; i >= 0; --i) {
            if (inNext(rows.at(i)))
                continue;
            beginRemoveRows({}, int(i), int(i));
            rows.removeAt(i);
            endRemoveRows();
        }
        for (qsizetype i = 0; i < next.size(); ++i) {
            const Row &wanted = next.at(i);
            qsizetype found = i;
            while (found < rows.size() && !(key(rows.at(found)) == key(wanted)))
                ++found;
            if (found == rows.size()) {
                beginInsertRows({}, int(i), int(i));
                rows.insert(i, wanted);
                endInsertRows();
                continue;
            }
            if (found != i) {
                beginMoveRows({}, int(found), int(found), {}, int(i));
                rows.move(found, i);
                endMoveRows();
            }
            if (!(rows.at(i) == wanted)) {
                rows[i] = wanted;
                emit dataChanged(index(int(i)), index(int(i)));
            }
        }
    }
};
