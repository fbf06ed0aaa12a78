#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include <QtQml/qqmlregistration.h>
#include <QtQmlIntegration/qqmlintegration.h>
#include <functional>

class PNPCard;
class PNPCardPlaceholderData;
class PNPListCardTableViewCell;

// The rows of a list column, in order: its cards' tiles and, during a drag, invisible placeholder rows.
// Each row has the height its tile takes at the column's width (a placeholder's own), computed without
// building a tile when first asked for (a long column that shows its first rows measures only those);
// tiles are made for the rows a view shows and kept while their card is in the column.
class PNPListCardsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rows of a column are the board's")
    Q_PROPERTY(qreal totalHeight READ totalHeight NOTIFY totalHeightChanged)
public:
    enum Role { KindRole = Qt::UserRole + 1, HeightRole, TileRole };
    enum class Kind { Card, Placeholder };
    Q_ENUM(Kind)

    // A card or a placeholder (not owned).
    struct Entry {
        PNPCard *card = nullptr;
        PNPCardPlaceholderData *placeholder = nullptr;
        // The card's `pos`, a placeholder's `fakePos`.
        double pos() const;
        bool operator==(const Entry &other) const = default;
    };

    explicit PNPListCardsModel(qreal tileWidth, QObject *parent = nullptr);
    ~PNPListCardsModel() override;

    qreal tileWidth() const { return m_tileWidth; }
    void setTileWidth(qreal width);

    const QList<Entry> &entries() const;
    void setEntries(const QList<Entry> &entries);
    // The rows come from the loader when they are first asked for, so that a column far from the shown
    // part of a board does not read its cards from the store.
    using EntriesLoader = std::function<QList<Entry>()>;
    void setEntriesLoader(EntriesLoader loader);
    bool isLoaded() const { return !m_loader; }
    // Reads the rows now if they were not; no one has seen them before, so nothing is announced.
    void load() const;
    void insertEntry(int row, const Entry &entry);
    void removeEntryAt(int row);
    // The card's row, -1 when it is not in the column.
    int rowOfCard(const PNPCard *card) const;
    qreal heightAt(int row) const;
    qreal totalHeight() const;
    // The rows' heights summed from the first until the sum reaches `limit` (or the rows end).
    qreal heightOfRowsUpTo(qreal limit) const;
    // The tile of a card's row, made when first asked for.
    PNPListCardTableViewCell *tileForCard(PNPCard *card) const;
    // The card's tile fills itself again from the card.
    void reloadCard(PNPCard *card);
    // Every row's height computed again; rows whose height changed say so, and rows not measured yet are
    // measured when next asked for.
    void recalculateHeights();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void totalHeightChanged();

private:
    static constexpr qreal unmeasuredHeight = -1;

    qreal heightOf(const Entry &entry) const;
    void forgetTile(PNPCard *card);

    qreal m_tileWidth;
    mutable EntriesLoader m_loader;
    mutable QList<Entry> m_entries;
    mutable QList<qreal> m_heights; // unmeasuredHeight until asked for
    mutable QHash<const PNPCard *, PNPListCardTableViewCell *> m_tiles; // children of this
};
