#pragma once

#include "PNPBadgeView.h"

#include <QColor>
#include <QHash>
#include <QString>

class QQmlEngine;

// The colours a card tile is drawn in, read once from the views' theme singleton (PNPTheme of the module
// Pinloom), so that the tile drawn in C++ looks like the views around it.
struct PNPCardTilePalette {
    QColor cardBackground;
    QColor unsavedCardBackground;
    QColor cardNormalBorder;
    QColor cardActiveBorder;
    QColor cardName;
    QColor unsavedCardName;
    QColor coverBackground;
    QColor tileListName;
    QColor cardNameShadow;
    QColor pictureInitials;
    QColor ghostOverlay;
    QColor tint;
    qreal cardCornerRadius = 6;
    QString iconFont;
    QHash<int, QColor> labelColors; // by PNPLabelColor
    QHash<int, QColor> badgeBackgrounds; // by PNPBadgeView::Look
    QHash<int, QColor> badgeTexts;

    QColor labelColor(int color) const { return labelColors.value(color, labelColors.value(-1)); }
    QColor badgeBackground(PNPBadgeView::Look look) const { return badgeBackgrounds.value(int(look)); }
    QColor badgeText(PNPBadgeView::Look look) const { return badgeTexts.value(int(look)); }

    // The palette of the engine's theme, read on first use.
    static const PNPCardTilePalette &forEngine(QQmlEngine *engine);
};
