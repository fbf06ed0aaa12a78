/*
 * Plain arithmetic for the phone board's layout with no state of its own: each function takes the
 * measures and flags it needs and returns a width, margins, a frame or an offset. The view
 * controller calls them again whenever zoom, orientation or the header change.
 */
#include "PNPBoardPhoneGeometry.h"

#include <QVersionNumber>

#include <cmath>

namespace PNPBoardPhoneGeometry {

qreal listWidth(qreal applicationFrameWidth, qreal statusBarFrameWidth, bool portrait)
{
    const qreal width = portrait ? applicationFrameWidth : applicationFrameWidth + statusBarFrameWidth;
    // An application frame 320 wide gives 320 − 44 − 20 = 256.
    return width - 2 * listMargin - 20;
}

QMarginsF padding(bool zoomedOut, bool addingCard, bool portrait, const QString &systemVersion)
{
    QMarginsF insets = zoomedOut
        ? QMarginsF(listMargin, listMargin, listMargin, listMargin)
        : QMarginsF(listMargin / 2, addingCard ? 0 : listMargin, listMargin / 2, listMargin);
    // Versions are compared numerically, so 10.0 counts as later than 7.0, unlike a string
    // comparison.
    if ((!portrait || addingCard) && QVersionNumber::fromString(systemVersion) >= QVersionNumber(7, 0))
        insets.setTop(insets.top() + 20);
    return insets;
}

QRectF scrollViewFrame(bool zoomedOut, qreal headerBottom, const QSizeF &view)
{
    const qreal height = view.height() - headerBottom;
    if (zoomedOut)
        return QRectF(0, headerBottom, view.width(), height);
    // 11 + 10 = 21 in on the left, and 44 + 20 − 21 = 21 on the right.
    return QRectF(listMargin / 2 + 10, headerBottom, view.width() - listMargin - 20, height);
}

QRectF hitFrame(qreal headerBottom, const QSizeF &view)
{
    return QRectF(0, headerBottom, view.width(), view.height() - headerBottom);
}

qreal nearestPage(qreal x, qreal pageWidth, qreal contentWidth)
{
    if (pageWidth <= 0)
        return 0;
    const qreal page = std::round(x / pageWidth) * pageWidth;
    // Clamped so the last page starts no later than the content's end and never below 0; x 700
    // with 320-wide pages rounds 2.19 to 2, giving 640.
    return qMax(qreal(0), qMin(page, contentWidth - pageWidth));
}

int currentPage(qreal x, qreal pageWidth)
{
    return pageWidth > 0 ? int(std::lround(x / pageWidth)) : 0;
}

int numberOfPages(int numberOfLists, bool canAddLists)
{
    return numberOfLists + (canAddLists ? 1 : 0);
}

qreal offsetToShowList(
    int index, qreal listWidth, qreal paddingLeft, qreal boundsWidth, qreal contentWidth, bool paging)
{
    if (paging)
        return boundsWidth * index;
    const qreal x
        = (listWidth + listMargin) * index - listMargin + paddingLeft + listWidth / 2 - boundsWidth / 2;
    return qMax(qreal(0), qMin(x, contentWidth - boundsWidth));
}

qreal offsetKeepingCentre(qreal offset, qreal oldWidth, qreal newWidth)
{
    return offset + oldWidth / 2 - newWidth / 2;
}

qreal coverOpacity(qreal revealedAmount, qreal sidebarWidth)
{
    // A 260-wide sidebar that is 130 out gives 0.125; a zero width gives no cover.
    return sidebarWidth > 0 ? coverMaxOpacity * revealedAmount / sidebarWidth : 0;
}

} // namespace PNPBoardPhoneGeometry
