/*
 * Sizes, styles and picks the icon for badge chips. The static methods need no instance, so a
 * layout can size chips before any view exists. sizeForBadgeWithText measures the text in the
 * badge font on one truncated line, then adds insets, padding and the icon. lookForBadge and
 * iconNameForBadge map a badge's state and type to a background look and an artwork name, and
 * iconGlyph turns that name into a glyph.
 */
#include "PNPBadgeView.h"

#include "PNPIcons.h"
#include "PNPTextMeasurer.h"

#include <QtMath>

QSizeF PNPBadgeView::sizeForBadgeWithText(
    const QString &text, const QSizeF &constraint, qreal padding, const PNPTextMeasurer &measurer)
{
    const qreal textWidth
        = measurer.sizeOfText(text, badgeFont(), constraint, PNPTextMeasurer::Wrapping::SingleLineTruncated)
              .width();
    // Empty text measures 0 and gets no insets, so with padding 4 the chip is 8 + 0 + 16 = 24
    // wide.
    const qreal insetTextWidth = textWidth > 0 ? textWidth + 2 * textInset : 0;
    // Text 20.3 wide with padding 4 gives 8 + ceil(26.3) + 16 = 51.
    return { 2 * padding + std::ceil(insetTextWidth) + iconWidth, std::ceil(constraint.height()) };
}

QFont PNPBadgeView::badgeFont()
{
    return PNPFonts::systemFont(12);
}

PNPBadgeView::Look PNPBadgeView::lookForBadge(const PNPBadge &badge)
{
    if (badge.isComplete())
        return Look::Complete;
    if (badge.isWayOverdue())
        return Look::WayOverdue;
    if (badge.isOverdue())
        return Look::Overdue;
    if (badge.isDueSoon())
        return Look::DueSoon;
    return badge.viewingMemberVoted() ? Look::MemberVoted : Look::Plain;
}

QString PNPBadgeView::iconNameForBadge(const PNPBadge &badge)
{
    switch (badge.badgeType()) {
    case PNPBadgeTypeAttachments:
        return QStringLiteral("attachment-grey.png");
    case PNPBadgeTypeChecklist:
        return badge.isComplete() ? QStringLiteral("checklist-white.png")
                                  : QStringLiteral("checklist-grey.png");
    case PNPBadgeTypeComments:
        return QStringLiteral("comment-grey.png");
    case PNPBadgeTypeDescription:
        return QStringLiteral("description-grey.png");
    case PNPBadgeTypeDueDate:
        // The due-date icon turns white in any of the three coloured due states.
        return badge.isOverdue() || badge.isDueSoon() || badge.isWayOverdue()
            ? QStringLiteral("due-date-white.png")
            : QStringLiteral("due-date-grey.png");
    case PNPBadgeTypeCaseLog:
        return QStringLiteral("caselog-grey.png");
    case PNPBadgeTypeVotes:
        return QStringLiteral("vote-grey.png");
    case PNPBadgeTypeArchived:
        return QStringLiteral("archive-grey.png");
    case PNPBadgeTypeSubscribed:
        return QStringLiteral("subscribe-grey.png");
    }
    // A type not listed above gets an empty name.
    return {};
}

QString PNPBadgeView::iconGlyph() const
{
    return PNPIcons::glyph(iconName());
}
