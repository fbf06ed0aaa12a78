#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The phone board's geometry: column width and paddings by zoom level and orientation, the column area's
// frame, and the paging arithmetic. One column fills a page when zoomed in; the overview draws the column
// area at 0.6 scale.
namespace PNPBoardPhoneGeometry {
constexpr qreal listMargin = 22;
constexpr qreal zoomedOutScale = 0.6;
constexpr qreal maxListNameHeight = 50;
constexpr qreal titleButtonIconWidth = 30;
// How far the board scrolls by itself only once a carried card is this far past its edge (zoomed in).
constexpr qreal zoomedInCardFrameScrollInsetX = 30;
// The sidebar's cover is this dark when the sidebar is fully out.
constexpr qreal coverMaxOpacity = 0.25;

// The application frame's width and the status bar frame's width as the platform gives them (in the
// device's portrait coordinates): the column keeps a margin on each side and 20 points more.
qreal listWidth(qreal applicationFrameWidth, qreal statusBarFrameWidth, bool portrait);
// Zoomed out a margin on every side; zoomed in half a margin at the sides and none at the top while a
// card is added; 20 points more at the top for the status bar when the header is away (landscape, or a
// card is added) on system version 7.0 or later.
QMarginsF padding(bool zoomedOut, bool addingCard, bool portrait, const QString &systemVersion);
// Where the column area stands below the header's bottom edge: the whole width zoomed out, 21 points in
// from each side zoomed in (one column's pitch in portrait).
QRectF scrollViewFrame(bool zoomedOut, qreal headerBottom, const QSizeF &view);
// Zoomed in, the area takes touches anywhere below the header, although it is narrower.
QRectF hitFrame(qreal headerBottom, const QSizeF &view);
// The page (a multiple of the page width) nearest to the offset, within the content.
qreal nearestPage(qreal x, qreal pageWidth, qreal contentWidth);
int currentPage(qreal x, qreal pageWidth);
// One page per list, and one for adding a list when that can be done.
int numberOfPages(int numberOfLists, bool canAddLists);
// The offset that shows the column at `index`: its page when paging, else the column centred within the
// content.
qreal offsetToShowList(
    int index, qreal listWidth, qreal paddingLeft, qreal boundsWidth, qreal contentWidth, bool paging);
// The offset that keeps the shown part's centre when its width changes.
qreal offsetKeepingCentre(qreal offset, qreal oldWidth, qreal newWidth);
// The sidebar's cover: darker as the sidebar comes out.
qreal coverOpacity(qreal revealedAmount, qreal sidebarWidth);
} // namespace PNPBoardPhoneGeometry
