#pragma once

#include "PNPBadge.h"
#include "PNPLabel.h"

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>

class PNPCard;
class PNPTextMeasurer;

// What a card tile shows that decides its geometry.
struct PNPCardTileContent {
    QList<PNPLabel> labels;
    bool hasCover = false;
    QString name;
    QList<PNPBadge> badges;
    qsizetype memberCount = 0;

    static PNPCardTileContent forCard(const PNPCard &card);
};

// How a screen sets its tiles: the width, the space around the card box (margin) and inside its border
// (padding), and whether the list-name line and the cover show.
struct PNPCardTileSettings {
    qreal width = 0;
    QMarginsF margin;
    QMarginsF padding;
    bool showsListName = false;
    bool showsCoverImage = false;

    // The tiles of a list column and of the archived cards.
    static PNPCardTileSettings listColumn(qreal width);
    static PNPCardTileSettings archivedCards(qreal width);
};

// Where every part of a card tile goes: computed from the card's content alone, so that a column sizes its
// rows without building a tile and the tile lays itself out by the same numbers. Frames of the parts are in
// the card box's coordinates; the box and the list-name line in the tile's. Each strip is as wide as the
// box's inner width, the members block as wide as its pictures.
class PNPCardTileLayout {
public:
    static constexpr qreal cardBorderWidth = 1;
    static constexpr qreal gapAfterPart = 6;
    static constexpr qreal listNameHeight = 22;
    // The cover picture asked for is at least this wide, whatever the tile's width.
    static constexpr qreal coverImageMinWidth = 242;

    static QFont nameLabelFont();
    static QFont listNameLabelFont();
    // The size of a name in the name font, wrapped at words within maxSize; zero for no text.
    static QSizeF sizeForNameLabelWithText(
        const QString &text, const QSizeF &maxSize, const PNPTextMeasurer &measurer);

    PNPCardTileLayout(const PNPCardTileContent &content, const PNPCardTileSettings &settings,
        const PNPTextMeasurer &measurer);

    qreal innerWidth() const { return m_innerWidth; }
    QRectF labelsFrame() const { return m_labelsFrame; }
    bool coverShown() const { return m_coverFrame.height() > 0; }
    QRectF coverFrame() const { return m_coverFrame; }
    bool nameShown() const { return m_nameFrame.height() > 0; }
    QRectF nameFrame() const { return m_nameFrame; }
    QRectF badgesFrame() const { return m_badgesFrame; }
    QRectF membersFrame() const { return m_membersFrame; }
    QRectF cardFrame() const { return m_cardFrame; }
    QRectF listNameFrame() const { return m_listNameFrame; }
    qreal rowHeight() const { return m_rowHeight; }

private:
    qreal m_innerWidth = 0;
    QRectF m_labelsFrame;
    QRectF m_coverFrame;
    QRectF m_nameFrame;
    QRectF m_badgesFrame;
    QRectF m_membersFrame;
    QRectF m_cardFrame;
    QRectF m_listNameFrame;
    qreal m_rowHeight = 0;
};
