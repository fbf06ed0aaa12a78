#pragma once

#include "PNPListCardTableViewCell.h"
#include "PNPSmartContentImageView.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

struct PNPCardTilePalette;

// A card tile drawn as one item: everything its PNPListCardTableViewCell says (the box, the label chips,
// the cover, the name, the badges, the member pictures, the list-name line) is painted once into the
// item's cached picture, so that a row of a scrolling column costs a single item. It draws again when
// the tile reloads or lays out, when one of its pictures arrives and while its highlight animates. An
// item without a tile (a placeholder row) draws nothing.
class PNPCardTileItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PNPListCardTableViewCell *tile READ tile WRITE setTile NOTIFY tileChanged)
    // The row's height, which a placeholder row without a tile also has.
    Q_PROPERTY(qreal rowHeight READ height WRITE setHeight NOTIFY heightChanged)
    // How the cover picture fills its place once it has arrived (for tests).
    Q_PROPERTY(PNPSmartContentImageView::ContentMode coverContentMode READ coverContentMode NOTIFY painted)
    Q_PROPERTY(bool coverPictureShown READ coverPictureShown NOTIFY painted)
    // The name needed more lines than its frame holds and was cut (for tests).
    Q_PROPERTY(bool nameTruncated READ isNameTruncated NOTIFY painted)
public:
    explicit PNPCardTileItem(QQuickItem *parent = nullptr);

    PNPListCardTableViewCell *tile() const { return m_tile; }
    void setTile(PNPListCardTableViewCell *tile);

    PNPSmartContentImageView::ContentMode coverContentMode() const { return m_coverContentMode; }
    bool coverPictureShown() const { return m_coverPictureShown; }
    bool isNameTruncated() const { return m_nameTruncated; }

    void paint(QPainter *painter) override;

signals:
    void tileChanged();
    void painted();

private:
    void tileLaidOut();
    void cellStateChanged();
    void pictureArrived(const QUrl &url);
    QList<QUrl> pictureUrls() const;

    void paintBox(QPainter *painter, const PNPCardTilePalette &palette) const;
    void paintLabels(QPainter *painter, const PNPCardTilePalette &palette) const;
    void paintCover(QPainter *painter, const PNPCardTilePalette &palette);
    void paintName(QPainter *painter, const PNPCardTilePalette &palette);
    void paintBadges(QPainter *painter, const PNPCardTilePalette &palette) const;
    void paintMembers(QPainter *painter, const PNPCardTilePalette &palette) const;
    void paintListName(QPainter *painter, const PNPCardTilePalette &palette) const;

    QPointer<PNPListCardTableViewCell> m_tile;
    qreal m_highlight = 0; // 0 normal, 1 highlighted
    QVariantAnimation m_highlightAnimation;
    PNPSmartContentImageView::ContentMode m_coverContentMode = PNPSmartContentImageView::ContentMode::Center;
    bool m_coverPictureShown = false;
    bool m_nameTruncated = false;
};
