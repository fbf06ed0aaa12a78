/*
 * Computes a card tile's geometry from its content and the screen's settings. Parts stack from the
 * top: labels, cover, name, then badges with the members block beside or below them, with gaps
 * only after parts that show. The card box's height follows from where the stack ends, and the row
 * adds the margins and any list-name line.
 */
#include "PNPCardTileLayout.h"

#include "PNPCard.h"
#include "PNPListCardBadgesView.h"
#include "PNPListCardLabelsView.h"
#include "PNPListCardMembersView.h"
#include "PNPTextMeasurer.h"

#include <QtMath>

#include <limits>

PNPCardTileContent PNPCardTileContent::forCard(const PNPCard &card)
{
    return { card.allLabels(), card.coverAttachment() != nullptr, card.name(), card.badges(),
        card.members().size() };
}

PNPCardTileSettings PNPCardTileSettings::listColumn(qreal width)
{
    // The margins are left, top, right and bottom.
    return { width, QMarginsF(6, 1, 6, 4), QMarginsF(7, 7, 7, 7), false, true };
}

PNPCardTileSettings PNPCardTileSettings::archivedCards(qreal width)
{
    return { width, QMarginsF(11, 4, 11, 4), QMarginsF(7, 7, 7, 7), true, true };
}

QFont PNPCardTileLayout::nameLabelFont()
{
    return PNPFonts::systemFont(15);
}

QFont PNPCardTileLayout::listNameLabelFont()
{
    return PNPFonts::systemFont(13);
}

QSizeF PNPCardTileLayout::sizeForNameLabelWithText(
    const QString &text, const QSizeF &maxSize, const PNPTextMeasurer &measurer)
{
    return measurer.sizeOfText(text, nameLabelFont(), maxSize, PNPTextMeasurer::Wrapping::WordWrap);
}

PNPCardTileLayout::PNPCardTileLayout(
    const PNPCardTileContent &content, const PNPCardTileSettings &settings, const PNPTextMeasurer &measurer)
{
    const QMarginsF &m = settings.margin;
    const QMarginsF &p = settings.padding;
    // A width of 300 in a list column gives 300 − 12 − 14 − 2 = 272 inside, starting at x 8.
    const qreal inner = settings.width - m.left() - m.right() - p.left() - p.right() - 2 * cardBorderWidth;
    const qreal left = p.left() + cardBorderWidth;
    m_innerWidth = inner;

    const QSizeF labels = PNPListCardLabelsView::sizeForLabels(content.labels, true, inner, measurer);
    m_labelsFrame = QRectF(left, cardBorderWidth, inner, labels.height());
    // The label strip, when there is one, takes the place of the top padding.
    qreal y = labels.height() > 0 ? labels.height() + 4 : p.top();
    y += 1;

    if (settings.showsCoverImage && content.hasCover) {
        // The cover is half the inner width, rounded: 272 gives 136.
        const qreal coverHeight = qRound(inner / 2);
        m_coverFrame = QRectF(left, y, inner, coverHeight);
        y += coverHeight + gapAfterPart;
    } else {
        m_coverFrame = QRectF(left, y, inner, 0);
    }

    const qreal nameHeight = qRound(
        sizeForNameLabelWithText(content.name, QSizeF(inner, std::numeric_limits<qreal>::max()), measurer)
            .height());
    m_nameFrame = QRectF(left, y, inner, nameHeight);
    // An empty name adds no height and no gap.
    if (nameHeight > 0)
        y += nameHeight + gapAfterPart;

    const QSizeF badges = PNPListCardBadgesView::sizeForBadges(content.badges, inner, true, measurer);
    m_badgesFrame = QRectF(left, y, inner, badges.height());

    // The pictures overhang the card box by 2 points on the right (and at the bottom, below).
    const QSizeF members = PNPListCardMembersView::sizeForViewWithMemberCount(content.memberCount, inner);
    // The right edge lands 2 past the box's right edge, since the box is inner + p.left + p.right
    // + 2 wide.
    const qreal membersLeft = p.left() + p.right() + inner + 4 - members.width();
    qreal membersTop = y;
    qreal bottom = y + badges.height();
    if (badges.height() > 0 && members.height() > 0) {
        // Members that would start within a gap of the badges' end drop below the badges;
        // otherwise they share the row and the bottom follows the members alone.
        if (membersLeft < left + badges.width() + gapAfterPart) {
            membersTop = y + badges.height() + gapAfterPart;
            bottom += gapAfterPart;
        } else {
            bottom -= badges.height();
        }
    }
    if (members.height() > 0)
        bottom += members.height() - 2 - p.bottom() - 1;
    if (badges.height() <= 0 && members.height() <= 0)
        bottom -= gapAfterPart; // the gap after the name is taken back
    m_membersFrame = QRectF(membersLeft, membersTop, members.width(), members.height());

    const qreal boxHeight = bottom + p.bottom() + cardBorderWidth;
    m_cardFrame = QRectF(m.left(), m.top(), settings.width - m.left() - m.right(), boxHeight);
    m_listNameFrame = QRectF(m.left() + p.left(), boxHeight + m.bottom(),
        settings.width - m.left() - m.right() - p.left() - p.right(),
        settings.showsListName ? listNameHeight : 0);
    m_rowHeight = m.top() + m.bottom() + boxHeight + (settings.showsListName ? listNameHeight : 0);
}
