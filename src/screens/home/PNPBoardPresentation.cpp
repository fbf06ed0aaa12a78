/*
 * Turns boards and organizations into what the boards lists draw: a visibility mark and its label,
 * an organization's initials, a board row's height measured from its wrapped name, and a
 * thumbnail's column heights and frames. The models read these on demand: thumbnailColumns gives
 * the fractions a thumbnail stores, and thumbnailColumnLayout turns them into rectangles each time
 * a column role is read.
 */
#include "PNPBoardPresentation.h"

#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPOrganization.h"
#include "PNPTextMeasurer.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace PNPBoardPresentation {

namespace {
constexpr qreal nameWidth = 260;
constexpr qreal nameFontSize = 17;
constexpr qreal rowPadding = 24;
constexpr qreal organizationNameExtra = 4;
constexpr qreal minimumRowHeight = 42;
constexpr qreal unboundedHeight = 1e6;
} // namespace

// The mark is relative: a public board of an organization gets PublicMark, but an org-visible
// board of an organization or a private personal board gets NoMark.
VisibilityMark visibilityMark(const PNPBoard *board)
{
    const PNPPermissionLevel visibility = board->visibilityPermissionLevel();
    const PNPPermissionLevel usual
        = board->organization() ? PNPBoard::visibilityOrg() : PNPBoard::visibilityPrivate();
    return visibility == usual ? NoMark : markForVisibility(visibility);
}

// Any value other than public or org, unknown ones included, falls through to PrivateMark.
VisibilityMark markForVisibility(quint32 visibility)
{
    switch (visibility) {
    case PNPPermissionLevelPublic:
        return PublicMark;
    case PNPPermissionLevelOrg:
        return OrgMark;
    default:
        return PrivateMark;
    }
}

VisibilityMark visibilityMark(const PNPOrganization *organization)
{
    // Public is checked before private, so an organization reporting both shows PublicMark.
    if (organization->isPublic())
        return PublicMark;
    return organization->isPrivate() ? PrivateMark : NoMark;
}

QString visibilityMarkText(VisibilityMark mark)
{
    switch (mark) {
    case PrivateMark:
        return u"Private"_s;
    case OrgMark:
        return u"Org"_s;
    case PublicMark:
        return u"Public"_s;
    case NoMark:
        break;
    }
    return {};
}

QString organizationInitials(const PNPOrganization *organization)
{
    QString initials;
    // SkipEmptyParts leaves only non-empty words, so front() always has a letter to take; a
    // one-word name gives one initial and an empty name gives an empty string.
    const QStringList words = organization->displayName().split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::min<qsizetype>(words.size(), 2); ++i)
        initials.append(words.at(i).front().toUpper());
    return initials;
}

qreal rowHeight(const PNPBoard *board, bool showsOrganizationName)
{
    const QSizeF name
        = PNPTextMeasurer::current().sizeOfText(board->name(), PNPFonts::systemFont(nameFontSize),
            QSizeF(nameWidth, unboundedHeight), PNPTextMeasurer::Wrapping::WordWrap);
    const qreal height = name.height() + rowPadding + (showsOrganizationName ? organizationNameExtra : 0);
    // The sum is rounded up before the floor is applied: a name measuring 41.3 high with the
    // organization name gives 41.3 + 24 + 4 = 69.3, so 70.
    return std::max(std::ceil(height), minimumRowHeight);
}

QList<double> thumbnailColumns(const PNPBoard *board)
{
    if (!board->isCachedLocally())
        return { 0.2, 0.5, 0.8 };
    QList<double> columns;
    const QList<PNPList *> lists = board->openLists();
    for (qsizetype j = 0; j < std::min<qsizetype>(lists.size(), 4); ++j) {
        double weight = 0.5;
        for (const PNPCard *card : lists.at(j)->openCards()) {
            weight += 1;
            if (card->coverAttachment())
                weight += 2;
            if (!card->members().isEmpty())
                weight += 0.5;
            if (card->hasBadges())
                weight += 0.2;
            if (!card->allLabels().isEmpty())
                weight += 0.1;
            // Integer division counts whole runs of 40 characters: an 85-character name adds 0.3 ×
            // 2 = 0.6, and a 39-character one adds nothing.
            weight += 0.3 * double(card->name().size() / 40);
        }
        // A list with two plain cards weighs 0.5 + 1 + 1 = 2.5, so its column is 0.25 of the
        // height; a total of 10 or more is capped at 1.
        columns.append(std::clamp(weight / 10, 0.1, 1.0));
    }
    return columns;
}

QList<ThumbnailColumn> thumbnailColumnLayout(const QList<double> &fractions, bool placeholder)
{
    constexpr qreal inset = 11;
    constexpr qreal fadingOpacity = 0.4;
    const QSizeF area(thumbnailSize.width(), thumbnailSize.height() - thumbnailTitleHeight);
    // Here the area is 256 × 148, so the pitch is floor(234 / 3.2) = 73 and each column is 62
    // wide.
    const qreal pitch = std::floor((area.width() - 2 * inset) / 3.2);
    QList<ThumbnailColumn> columns;
    for (qsizetype j = 0; j < fractions.size(); ++j) {
        // With 148 − 11 = 137 points to fill, a fraction of 0.5 gives floor(68.5) = 68.
        const qreal height = std::floor(fractions.at(j) * (area.height() - inset));
        // Giving opacities of 0.9, or 0.5 for placeholders, with the fourth column scaled by 0.4
        // to 0.36 or 0.2.
        const qreal opacity = (placeholder ? 0.5 : 0.9) * (j == 3 ? fadingOpacity : 1);
        columns.append({ QRectF(inset + qreal(j) * pitch, inset, pitch - inset, height), opacity });
    }
    return columns;
}

} // namespace PNPBoardPresentation
