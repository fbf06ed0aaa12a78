/*
 * A list model whose rows are each either a card or a placeholder holding a card's height. Setting
 * a loader does not read rows: the first call that needs them runs the loader once and marks every
 * height unmeasured. Heights are then measured and cached row by row as they are read. A tile is
 * made on request for each card, parented to the model, and deleted later when its row goes or the
 * model is reset.
 */
#include "PNPListCardsModel.h"

#include "PNPCard.h"
#include "PNPCardTileLayout.h"
#include "PNPListCardTableViewCell.h"
#include "PNPPlaceholderData.h"
#include "PNPTextMeasurer.h"

#include <limits>
#include <utility>

double PNPListCardsModel::Entry::pos() const
{
    // A row without a card is a placeholder and uses its fakePos.
    return card ? card->pos() : placeholder->fakePos;
}

PNPListCardsModel::PNPListCardsModel(qreal tileWidth, QObject *parent)
    : QAbstractListModel(parent)
    , m_tileWidth(tileWidth)
{
}

PNPListCardsModel::~PNPListCardsModel() = default;

// Existing tiles take the new width and the cached heights are measured again.
void PNPListCardsModel::setTileWidth(qreal width)
{
    if (width == m_tileWidth)
        return;
    m_tileWidth = width;
    for (PNPListCardTableViewCell *tile : std::as_const(m_tiles))
        tile->setWidth(width);
    recalculateHeights();
}

const QList<PNPListCardsModel::Entry> &PNPListCardsModel::entries() const
{
    // Even this const accessor loads pending rows first.
    load();
    return m_entries;
}

void PNPListCardsModel::setEntries(const QList<Entry> &entries)
{
    setEntriesLoader([entries] { return entries; });
    load();
}

void PNPListCardsModel::setEntriesLoader(EntriesLoader loader)
{
    // The cache is emptied and the loader stored without running; totalHeightChanged fires because
    // the rows are now unknown.
    beginResetModel();
    // Views may still hold the old tiles until the reset reaches them.
    for (PNPListCardTableViewCell *tile : std::as_const(m_tiles))
        tile->deleteLater();
    m_tiles.clear();
    m_entries.clear();
    m_heights.clear();
    m_loader = std::move(loader);
    endResetModel();
    emit totalHeightChanged();
}

void PNPListCardsModel::load() const
{
    if (!m_loader)
        return;
    // std::exchange clears the loader before calling it, so it runs once. Three entries give three
    // heights, all unmeasuredHeight.
    m_entries = std::exchange(m_loader, nullptr)();
    m_heights = QList<qreal>(m_entries.size(), unmeasuredHeight);
}

void PNPListCardsModel::insertEntry(int row, const Entry &entry)
{
    // Loading first keeps row an index into the loaded rows.
    load();
    beginInsertRows({}, row, row);
    m_entries.insert(row, entry);
    m_heights.insert(row, unmeasuredHeight);
    endInsertRows();
    emit totalHeightChanged();
}

void PNPListCardsModel::removeEntryAt(int row)
{
    load();
    beginRemoveRows({}, row, row);
    const Entry entry = m_entries.takeAt(row);
    m_heights.removeAt(row);
    endRemoveRows();
    // The card's tile is deleted only after the views have seen the row go.
    if (entry.card)
        forgetTile(entry.card);
    emit totalHeightChanged();
}

int PNPListCardsModel::rowOfCard(const PNPCard *card) const
{
    load();
    for (int row = 0; row < m_entries.size(); ++row)
        if (m_entries.at(row).card == card)
            return row;
    return -1;
}

qreal PNPListCardsModel::heightAt(int row) const
{
    load();
    qreal &height = m_heights[row];
    // Measured once and then cached until recalculateHeights or a reset.
    if (height == unmeasuredHeight)
        height = heightOf(m_entries.at(row));
    return height;
}

qreal PNPListCardsModel::totalHeight() const
{
    return heightOfRowsUpTo(std::numeric_limits<qreal>::infinity());
}

// Adds rows until the sum reaches the limit, measuring each row it reads, and the row that crosses
// the limit counts. Heights 40, 60, 80 with limit 90 give 40, then 100, and it stops at 100.
qreal PNPListCardsModel::heightOfRowsUpTo(qreal limit) const
{
    load();
    qreal sum = 0;
    for (int row = 0; row < m_entries.size() && sum < limit; ++row)
        sum += heightAt(row);
    return sum;
}

PNPListCardTableViewCell *PNPListCardsModel::tileForCard(PNPCard *card) const
{
    // operator[] enters a null slot first; the const_cast lets this const method parent the tile
    // to the model.
    PNPListCardTableViewCell *&tile = m_tiles[card];
    if (!tile) {
        tile = new PNPListCardTableViewCell(
            PNPCardTileSettings::listColumn(m_tileWidth), const_cast<PNPListCardsModel *>(this));
        tile->setCard(card);
    }
    return tile;
}

void PNPListCardsModel::reloadCard(PNPCard *card)
{
    if (PNPListCardTableViewCell *tile = m_tiles.value(card))
        tile->reload();
}

void PNPListCardsModel::recalculateHeights()
{
    if (!isLoaded())
        return; // measured when read
    // Unmeasured rows stay unmeasured but still mark a change. Each measured row whose height
    // differs gets a HeightRole dataChanged.
    bool changed = false;
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_heights.at(row) == unmeasuredHeight) {
            changed = true;
            continue;
        }
        const qreal height = heightOf(m_entries.at(row));
        if (height == m_heights.at(row))
            continue;
        m_heights[row] = height;
        changed = true;
        emit dataChanged(index(row), index(row), { HeightRole });
    }
    if (changed)
        emit totalHeightChanged();
}

int PNPListCardsModel::rowCount(const QModelIndex &parent) const
{
    load();
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant PNPListCardsModel::data(const QModelIndex &index, int role) const
{
    // An invalid index, or one with a valid parent, gives an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = entries().at(index.row());
    switch (role) {
    case KindRole:
        return QVariant::fromValue(entry.card ? Kind::Card : Kind::Placeholder);
    case HeightRole:
        return heightAt(index.row());
    case TileRole:
        return QVariant::fromValue(entry.card ? tileForCard(entry.card) : nullptr);
    default:
        return {};
    }
}

QHash<int, QByteArray> PNPListCardsModel::roleNames() const
{
    return { { KindRole, "kind" }, { HeightRole, "rowHeight" }, { TileRole, "tile" } };
}

qreal PNPListCardsModel::heightOf(const Entry &entry) const
{
    // A placeholder row keeps the cellHeight it was made with.
    return entry.card ? PNPListCardTableViewCell::cellHeightForCard(
               *entry.card, PNPCardTileSettings::listColumn(m_tileWidth), PNPTextMeasurer::current())
                      : entry.placeholder->cellHeight;
}

void PNPListCardsModel::forgetTile(PNPCard *card)
{
    if (PNPListCardTableViewCell *tile = m_tiles.take(card))
        tile->deleteLater();
}
