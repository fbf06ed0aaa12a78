/*
 * Sizes and places member pictures in a grid of fixed pitch, filled from the right edge leftwards.
 */
#include "PNPListCardMembersView.h"

#include "PNPInternalInconsistencyException.h"

#include <QtMath>

namespace {
qsizetype columnsThatFit(qreal width)
{
    // A width holds n columns when n*40 + (n-1)*2 <= width; adding one gap first turns this into
    // floor((width+2)/42). For example, a width of 124 holds 3.
    return qsizetype(std::floor((width + PNPListCardMembersView::gap) / PNPListCardMembersView::pitch));
}
} // namespace

QSizeF PNPListCardMembersView::sizeForViewWithMemberCount(qsizetype count, qreal maxWidth)
{
    if (count <= 0)
        return QSizeF(0, 0);
    const qsizetype columns = qMin(count, columnsThatFit(maxWidth));
    if (columns <= 0)
        throw PNPInternalInconsistencyException(QStringLiteral("cols > 0"));
    const qsizetype rows = (count + columns - 1) / columns;
    return { pictureSize * columns + gap * (columns - 1), pictureSize * rows + gap * (rows - 1) };
}

QList<QPointF> PNPListCardMembersView::pictureOrigins(qsizetype count, qreal blockWidth)
{
    const qsizetype columns = qMax<qsizetype>(1, qMin(count, columnsThatFit(blockWidth)));
    QList<QPointF> origins;
    origins.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        origins.append(QPointF(blockWidth - pitch * (i % columns) - pictureSize, pitch * (i / columns)));
    return origins;
}
