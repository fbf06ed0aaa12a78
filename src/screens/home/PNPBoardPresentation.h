#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PNPBoard;
class PNPOrganization;

// How boards and organizations appear in the boards lists: the visibility mark, the height of a board's
// row and the columns of a board's thumbnail.
namespace PNPBoardPresentation {
Q_NAMESPACE
QML_ELEMENT

// The coloured mark of a visibility; a board shows none for the usual one (org for a board of an
// organization, private for a personal one).
enum VisibilityMark { NoMark, PrivateMark, OrgMark, PublicMark };
Q_ENUM_NS(VisibilityMark)

VisibilityMark visibilityMark(const PNPBoard *board);
// The mark of a board visibility itself (private, org or public), usual or not.
VisibilityMark markForVisibility(quint32 visibility);
// The mark of an organization's own visibility: public or private, none otherwise.
VisibilityMark visibilityMark(const PNPOrganization *organization);
// "Private", "Org", "Public"; empty for no mark.
QString visibilityMarkText(VisibilityMark mark);

// The picture of an organization in its section's header: the first letters of the first two words of its
// name ("Open Source Guild" gives "OS").
QString organizationInitials(const PNPOrganization *organization);

// A board row's height: its name wrapped in 260 points of the 17-point system font, plus 24 points, plus
// 4 when the organization's name shows under it, rounded up and at least 42 points.
qreal rowHeight(const PNPBoard *board, bool showsOrganizationName);

// The height fractions (0.1 to 1) of the thumbnail's columns: one per open list (at most four) for a board
// opened on this device, else the placeholder columns 0.2, 0.5, 0.8.
QList<double> thumbnailColumns(const PNPBoard *board);

// A thumbnail: its size, the title strip along its bottom, the columns drawn in the area above the strip.
inline constexpr QSizeF thumbnailSize { 256, 192 };
inline constexpr qreal thumbnailTitleHeight = 44;

// Where a thumbnail's columns stand in the area above its title and how opaque each is: with the pitch
// P = floor((area width − 22) / 3.2), column j starts at 11 + j × P, 11 points from the top, is P − 11 wide
// and floor(fraction × (area height − 11)) high; placeholder columns are half opaque and the fourth column
// fades.
struct ThumbnailColumn {
    QRectF frame;
    qreal opacity = 1;
    bool operator==(const ThumbnailColumn &) const = default;
};
QList<ThumbnailColumn> thumbnailColumnLayout(const QList<double> &fractions, bool placeholder);

} // namespace PNPBoardPresentation
