/*
 * Paints a whole card tile into one QQuickPaintedItem from the frames and views its
 * PNPListCardTableViewCell holds. setTile subscribes to the tile's layout, reload and cell-state
 * signals, and the constructor subscribes to the shared picture cache; each path ends in update(),
 * which schedules paint. paint draws the box in item coordinates, then translates to the card
 * frame for the labels, cover, name, badges and members, which are placed in box coordinates. It
 * restores the painter before the list-name line, which is placed in item coordinates. A 0-to-1
 * highlight value, driven by a QVariantAnimation, tints the border. paintCover and paintName
 * record what they showed, and painted announces it.
 */
#include "PNPCardTileItem.h"

#include "PNPBadgeView.h"
#include "PNPCardTileLayout.h"
#include "PNPCardTilePalette.h"
#include "PNPLabelView.h"
#include "PNPListCardMembersView.h"
#include "PNPListCardTableViewCell.h"
#include "PNPMemberImageView.h"
#include "PNPPictureCache.h"
#include "PNPRoundedBoxPainter.h"
#include "PNPTextMeasurer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {
constexpr qreal labelChipRadius = 2;
constexpr qreal badgeChipRadius = 2;
constexpr qreal badgeIconPixelSize = 14;
constexpr qreal initialsInset = 2;
constexpr qreal minimumInitialsPixelSize = 10;
constexpr qreal adminStripeWidth = 2;
constexpr qreal adminStripeHeight = 8;
constexpr qreal adminStripeInset = 4;
constexpr int adminStripes = 3;

QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
        from.greenF() + (to.greenF() - from.greenF()) * t, from.blueF() + (to.blueF() - from.blueF()) * t,
        from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

void fillRoundedRect(QPainter *painter, const QRectF &rect, qreal radius, const QColor &color)
{
    PNPRoundedBoxPainter::draw(painter, rect, radius, color);
}

// A rounded rectangle filled and bordered inside its bounds with a 1-point line, as the views draw one.
void drawBorderedRect(
    QPainter *painter, const QRectF &rect, qreal radius, const QColor &fill, const QColor &border)
{
    PNPRoundedBoxPainter::draw(painter, rect, radius, fill, border, PNPCardTileLayout::cardBorderWidth);
}

// The picture drawn into `place` by the content mode: filling it cropped, fitted whole, or centred.
void drawPicture(
    QPainter *painter, const QImage &picture, const QRectF &place, PNPSmartContentImageView::ContentMode mode)
{
    // Center keeps the picture's own size. A 200x100 picture in a 100x100 place becomes 200x100
    // under AspectFill, cropping 50 on each side, and 100x50 under AspectFit, leaving 25 free
    // above and below.
    QSizeF size = picture.size();
    if (mode == PNPSmartContentImageView::ContentMode::AspectFill)
        size.scale(place.size(), Qt::KeepAspectRatioByExpanding);
    else if (mode == PNPSmartContentImageView::ContentMode::AspectFit)
        size.scale(place.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(place.center());
    painter->save();
    // IntersectClip keeps any clip the caller already set, such as a member's rounded path. Save
    // and restore keep this clip from reaching later parts.
    painter->setClipRect(place, Qt::IntersectClip);
    painter->drawImage(target, picture);
    painter->restore();
}
} // namespace

PNPCardTileItem::PNPCardTileItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The highlight fades over the cell's own state-animation time.
    m_highlightAnimation.setDuration(PNPListCardTableViewCell::cellStateAnimationMs);
    m_highlightAnimation.setEasingCurve(QEasingCurve::OutQuad);
    // Each animation step stores the value and repaints.
    connect(&m_highlightAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_highlight = value.toReal();
        update();
    });
    // The cache reports every arrival; pictureArrived keeps only this tile's pictures.
    connect(
        &PNPPictureCache::shared(), &PNPPictureCache::pictureArrived, this, &PNPCardTileItem::pictureArrived);
}

void PNPCardTileItem::setTile(PNPListCardTableViewCell *tile)
{
    // Setting the same tile again returns early, so its signals are never connected twice.
    if (tile == m_tile)
        return;
    // Cuts every connection from the old tile to this item, so a recycled item no longer repaints
    // for it.
    if (m_tile)
        m_tile->disconnect(this);
    m_tile = tile;
    if (tile) {
        connect(tile, &PNPListCardTableViewCell::layoutChanged, this, &PNPCardTileItem::tileLaidOut);
        connect(tile, &PNPListCardTableViewCell::reloaded, this, &PNPCardTileItem::tileLaidOut);
        connect(tile, &PNPListCardTableViewCell::cellStateChanged, this, &PNPCardTileItem::cellStateChanged);
        m_highlightAnimation.stop();
        // A new tile starts at its own highlight state without animating from the previous tile's
        // value.
        m_highlight = tile->isHighlighted() ? 1 : 0;
    }
    // This runs for a null tile too, so the item repaints as empty; its width changes only when
    // there is a tile.
    tileLaidOut();
    emit tileChanged();
}

void PNPCardTileItem::tileLaidOut()
{
    if (m_tile)
        setWidth(m_tile->width());
    update();
}

void PNPCardTileItem::cellStateChanged()
{
    // Only the current tile's signal reaches here, because setTile disconnects the old one.
    const qreal target = m_tile->isHighlighted() ? 1 : 0;
    m_highlightAnimation.stop();
    if (m_tile->isCellStateAnimated()) {
        // Starting from the current value means a reversal halfway fades back from where it is
        // instead of jumping.
        m_highlightAnimation.setStartValue(m_highlight);
        m_highlightAnimation.setEndValue(target);
        m_highlightAnimation.start();
    } else {
        m_highlight = target;
        update();
    }
}

void PNPCardTileItem::pictureArrived(const QUrl &url)
{
    // Arrivals for other cards' pictures cause no repaint.
    if (pictureUrls().contains(url))
        update();
}

QList<QUrl> PNPCardTileItem::pictureUrls() const
{
    QList<QUrl> urls;
    if (!m_tile)
        return urls;
    if (m_tile->coverShown())
        urls.append(m_tile->coverUrl());
    for (QObject *view : m_tile->memberViews()) {
        // memberViews must hold PNPMemberImageView objects, because static_cast does not check the
        // type.
        const auto *picture = static_cast<PNPMemberImageView *>(view);
        if (picture->pictureShown())
            urls.append(picture->pictureUrl());
    }
    return urls;
}

void PNPCardTileItem::paint(QPainter *painter)
{
    if (!m_tile)
        return;
    const PNPCardTilePalette &palette = PNPCardTilePalette::forEngine(qmlEngine(this));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    paintBox(painter, palette);
    // The translation lets the part frames, which are in card-box coordinates, land inside the
    // box; the restore returns to item coordinates for the list-name line.
    painter->save();
    painter->translate(m_tile->cardFrame().topLeft());
    paintLabels(painter, palette);
    paintCover(painter, palette);
    paintName(painter, palette);
    paintBadges(painter, palette);
    paintMembers(painter, palette);
    painter->restore();
    paintListName(painter, palette);
    // Emitted after every paint so the test properties are read again.
    emit painted();
}

void PNPCardTileItem::paintBox(QPainter *painter, const PNPCardTilePalette &palette) const
{
    const QRectF box = m_tile->cardFrame();
    const qreal radius = palette.cardCornerRadius;
    // The glow is drawn only while highlighted, with its alpha scaled: an alpha of 0.8 at
    // highlight 0.5 gives 0.4. It is drawn around a box grown by 1 on each side, with radius + 1
    // so the corners stay concentric.
    if (m_highlight > 0) {
        // The active border's glow, just outside the box.
        QColor glow = palette.cardActiveBorder;
        glow.setAlphaF(glow.alphaF() * m_highlight);
        drawBorderedRect(painter, box.adjusted(-1, -1, 1, 1), radius + 1, Qt::transparent, glow);
    }
    // The border moves from the normal to the active colour as the highlight goes from 0 to 1.
    drawBorderedRect(painter, box, radius,
        m_tile->isSaved() ? palette.cardBackground : palette.unsavedCardBackground,
        mix(palette.cardNormalBorder, palette.cardActiveBorder, m_highlight));
}

void PNPCardTileItem::paintLabels(QPainter *painter, const PNPCardTilePalette &palette) const
{
    // Chip positions are relative to the labels strip, so the strip's corner is added to each.
    const QPointF strip = m_tile->labelsFrame().topLeft();
    for (const QVariant &value : m_tile->labelViews()) {
        const auto chip = value.value<PNPLabelView>();
        fillRoundedRect(painter,
            QRectF(strip + QPointF(chip.x(), chip.y()), QSizeF(chip.width(), chip.height())), labelChipRadius,
            palette.labelColor(chip.color()));
    }
}

void PNPCardTileItem::paintCover(QPainter *painter, const PNPCardTilePalette &palette)
{
    // The flags are reset on every paint, so a tile that loses its cover reads false.
    m_coverPictureShown = false;
    if (!m_tile->coverShown())
        return;
    const QRectF place = m_tile->coverFrame();
    // The background shows until the cache has the picture; a later pictureArrived repaints with
    // it.
    painter->fillRect(place, palette.coverBackground);
    const QImage picture = PNPPictureCache::shared().picture(m_tile->coverUrl());
    if (picture.isNull())
        return;
    m_coverContentMode = PNPSmartContentImageView::contentModeForImage(picture.size(), place.size());
    m_coverPictureShown = true;
    drawPicture(painter, picture, place, m_coverContentMode);
}

void PNPCardTileItem::paintName(QPainter *painter, const PNPCardTilePalette &palette)
{
    // Reset so a hidden name reads as not truncated.
    m_nameTruncated = false;
    if (!m_tile->nameShown())
        return;
    const QRectF frame = m_tile->nameFrame();
    const QFont font = PNPCardTileLayout::nameLabelFont();
    // Wrapped as the tile's geometry measured it: at words, and inside a word longer than the line.
    QTextLayout layout(m_tile->name(), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    QList<QTextLine> lines;
    // Each line takes the frame's width and sits under the one before it, until the text runs out.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(frame.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        lines.append(line);
    }
    layout.endLayout();
    painter->setPen(m_tile->isSaved() ? palette.cardName : palette.unsavedCardName);
    painter->setFont(font);
    // Lines below the frame are cut; the last line shown then ends in an ellipsis.
    qsizetype shown = 0;
    // The half-point tolerance absorbs the layout's rounding of the name height: a frame of
    // qRound(36.4) = 36 still shows a line ending at 36.4.
    while (shown < lines.size() && lines.at(shown).naturalTextRect().bottom() <= frame.height() + 0.5)
        ++shown;
    m_nameTruncated = shown < lines.size();
    for (qsizetype i = 0; i < shown; ++i) {
        const QTextLine &line = lines.at(i);
        // The last shown line is elided from its own start to the end of the whole name, so the
        // ellipsis stands for all the text that was cut. It is drawn at its baseline, y plus
        // ascent.
        if (m_nameTruncated && i == shown - 1) {
            const QString rest = m_tile->name().mid(line.textStart());
            const QString elided = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, frame.width());
            painter->drawText(frame.topLeft() + QPointF(0, line.y() + line.ascent()), elided);
        } else {
            line.draw(painter, frame.topLeft());
        }
    }
}

void PNPCardTileItem::paintBadges(QPainter *painter, const PNPCardTilePalette &palette) const
{
    const QPointF strip = m_tile->badgesFrame().topLeft();
    QFont iconFont(palette.iconFont);
    iconFont.setPixelSize(badgeIconPixelSize);
    const QFont textFont = PNPBadgeView::badgeFont();
    const QFontMetricsF textMetrics(textFont);
    for (const QVariant &value : m_tile->badgeViews()) {
        const auto chip = value.value<PNPBadgeView>();
        const QRectF rect(strip + QPointF(chip.x(), chip.y()), QSizeF(chip.width(), chip.height()));
        fillRoundedRect(painter, rect, badgeChipRadius, palette.badgeBackground(chip.look()));
        painter->setPen(palette.badgeText(chip.look()));
        painter->setFont(iconFont);
        // The icon box is 16 wide, starts at the padding and spans the full height.
        const QRectF icon(rect.x() + chip.padding(), rect.y(), PNPBadgeView::iconWidth, rect.height());
        painter->drawText(icon, Qt::AlignCenter, chip.iconGlyph());
        // With x 0, width 51 and padding 4, the icon spans 4 to 20, and the text starts at 23 with
        // width 51 − 4 − 20 − 6 = 21. This matches the width sizeForBadgeWithText gave.
        const QRectF text(icon.right() + PNPBadgeView::textInset, rect.y(),
            rect.right() - chip.padding() - icon.right() - 2 * PNPBadgeView::textInset, rect.height());
        painter->setFont(textFont);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
            textMetrics.elidedText(chip.text(), Qt::ElideRight, text.width()));
    }
}

void PNPCardTileItem::paintMembers(QPainter *painter, const PNPCardTilePalette &palette) const
{
    const QPointF block = m_tile->membersFrame().topLeft();
    const QList<QObject *> views = m_tile->memberViews();
    const QVariantList origins = m_tile->memberOrigins();
    // Views and origins are paired by index, so the loop stops at the shorter list.
    for (qsizetype i = 0; i < views.size() && i < origins.size(); ++i) {
        const auto *picture = static_cast<const PNPMemberImageView *>(views.at(i));
        const QRectF rect(block + origins.at(i).toPointF(),
            QSizeF(PNPListCardMembersView::pictureSize, PNPListCardMembersView::pictureSize));
        const qreal radius = picture->cornerRadius();
        drawBorderedRect(painter, rect, radius, picture->backgroundColor(), picture->borderColor());
        const QImage image
            = picture->pictureShown() ? PNPPictureCache::shared().picture(picture->pictureUrl()) : QImage();
        if (!image.isNull()) {
            // The picture is clipped 1 inside the border, with radius − 1, so the border stays
            // visible around it.
            const QRectF inside = rect.adjusted(1, 1, -1, -1);
            QPainterPath clip;
            clip.addRoundedRect(inside, radius - 1, radius - 1);
            painter->save();
            painter->setClipPath(clip, Qt::IntersectClip);
            drawPicture(painter, image, inside, PNPSmartContentImageView::ContentMode::AspectFill);
            painter->restore();
        } else if (picture->initialsShown()) {
            // The initials shrink to fit, down to a smallest size, and are cut after that.
            const QRectF place = rect.adjusted(initialsInset, initialsInset, -initialsInset, -initialsInset);
            QFont font = PNPFonts::boldSystemFont(picture->fontSize());
            // The font shrinks one pixel at a time until the initials fit or the size reaches 10;
            // text still too wide at 10 is elided.
            while (font.pixelSize() > minimumInitialsPixelSize
                && QFontMetricsF(font).horizontalAdvance(picture->initials()) > place.width())
                font.setPixelSize(font.pixelSize() - 1);
            painter->setFont(font);
            painter->setPen(palette.pictureInitials);
            painter->drawText(place, Qt::AlignCenter,
                QFontMetricsF(font).elidedText(picture->initials(), Qt::ElideRight, place.width()));
        }
        // The ghost overlay covers whatever the picture shows.
        if (picture->ghostOverlayShown())
            fillRoundedRect(painter, rect, radius, palette.ghostOverlay);
        if (picture->adminIndicatorShown()) {
            // Three stripes 2 wide and 8 tall are drawn 4, 8 and 12 from the picture's left edge,
            // each with its bottom 4 above the picture's bottom.
            for (int stripe = 0; stripe < adminStripes; ++stripe)
                painter->fillRect(QRectF(rect.left() + adminStripeInset + 2 * adminStripeWidth * stripe,
                                      rect.bottom() - adminStripeInset - adminStripeHeight, adminStripeWidth,
                                      adminStripeHeight),
                    palette.tint);
        }
    }
}

void PNPCardTileItem::paintListName(QPainter *painter, const PNPCardTilePalette &palette) const
{
    if (!m_tile->shouldShowListName())
        return;
    const QRectF frame = m_tile->listNameFrame();
    const QFont font = PNPCardTileLayout::listNameLabelFont();
    const QString text = QFontMetricsF(font).elidedText(m_tile->listName(), Qt::ElideRight, frame.width());
    painter->setFont(font);
    // Raised: the shadow one point below the text.
    painter->setPen(palette.cardNameShadow);
    painter->drawText(frame.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->setPen(palette.tileListName);
    painter->drawText(frame, Qt::AlignLeft | Qt::AlignVCenter, text);
}
