/*
 * Holds the checklist header's frame, progress-bar rect, name and completion for QML. setFrame
 * derives the bar's rect from the row width, and reloadWithReadOnly reads the checklist's name and
 * completion. Both compute the fill width as floor(bar width × completion), so either one can come
 * first.
 */
#include "PNPChecklistHeaderView.h"

#include "PNPChecklist.h"

#include <QtMath>

PNPChecklistHeaderView::PNPChecklistHeaderView(PNPChecklist *checklist, QObject *parent)
    : QObject(parent)
    , m_checklist(checklist)
{
}

void PNPChecklistHeaderView::setFrame(const QRectF &frame, qreal progressRightPadding)
{
    const qreal barLeft = leftInset + percentWidth;
    // The bar starts at 14 + 44 = 58 and is centred in the 26 points under the name row: 44 + (70
    // - 44 - 8) / 2 = 53. A row 400 wide with padding 40 gives a bar 302 wide, and the width never
    // goes below 0.
    const QRectF progressFrame(barLeft, nameRowHeight + (height - nameRowHeight - progressHeight) / 2,
        qMax<qreal>(0, frame.width() - barLeft - progressRightPadding), progressHeight);
    if (frame == m_frame && progressFrame == m_progressFrame)
        return;
    m_frame = frame;
    m_progressFrame = progressFrame;
    // The fill is recomputed from the stored completion, so a resize keeps the same fraction: 302
    // × 0.5 = 151.
    m_progressWidth = std::floor(m_progressFrame.width() * m_completion);
    emit frameChanged();
    emit contentChanged();
}

void PNPChecklistHeaderView::reloadWithReadOnly(bool readOnly, bool animated)
{
    PNPChecklist *checklist = m_checklist;
    if (!checklist)
        return;
    m_readOnly = readOnly;
    m_name = checklist->name();
    m_completion = checklist->completionPercentage();
    m_percentText = percentTextFor(m_completion);
    m_progressWidth = std::floor(m_progressFrame.width() * m_completion);
    m_progressAnimated = animated;
    emit contentChanged();
}

void PNPChecklistHeaderView::showName(const QString &name)
{
    m_name = name;
    emit contentChanged();
}

QString PNPChecklistHeaderView::percentTextFor(float completion)
{
    // %.0f rounds to the nearest whole number, so two of three items (66.67) read "67%".
    return QString::asprintf("%.0f%%", 100.0 * completion);
}
