/*
 * Sets up one list's column as a one-column board and fills a strip of label chips above it. The
 * constructor builds the column and measures the chips once. The visible height, which the view
 * writes, is turned into the column's height by listViewHeight. That height is announced again
 * whenever the board asks for a resize or the rows' total height changes.
 */
#include "PNPListColumnViewController.h"

#include "PNPCard.h"
#include "PNPDeviceProfile.h"
#include "PNPList.h"
#include "PNPListCardLabelsView.h"
#include "PNPScreenContext.h"
#include "PNPTextMeasurer.h"

#include <algorithm>

namespace {
bool tablet()
{
    // Reads the device profile on each call, so the constructor asks it once for the width and
    // once for the name cap.
    return PNPScreenContext::shared().device->isTablet();
}

// The labels of the list's open cards, each once, by colour.
QList<PNPLabel> labelsOfCards(const PNPList *list)
{
    // contains() keeps the first copy of each label.
    QList<PNPLabel> labels;
    for (const PNPCard *card : list->openCards())
        for (const PNPLabel &label : card->allLabels())
            if (!labels.contains(label))
                labels.append(label);
    // The sort is stable, so labels of the same colour stay in the order their cards first showed
    // them.
    std::stable_sort(labels.begin(), labels.end(),
        [](const PNPLabel &a, const PNPLabel &b) { return a.color() < b.color(); });
    return labels;
}
} // namespace

PNPListColumnViewController::PNPListColumnViewController(PNPList *list, bool readOnly, QObject *parent)
    : PNPViewController(parent)
    , m_columns(new PNPBoardColumns(this, tablet() ? 268 : 256, tablet() ? 110 : 50, this))
{
    setTitle(list->name());
    m_columns->setReadOnly(readOnly);
    m_columns->setLists({ list });
    // Both signals only tell QML to read listViewHeight again; the height is worked out when it is
    // read.
    connect(m_columns, &PNPBoardColumns::listViewNeedsResize, this,
        &PNPListColumnViewController::listViewHeightChanged);
    connect(listView()->cards(), &PNPListCardsModel::totalHeightChanged, this,
        &PNPListColumnViewController::listViewHeightChanged);

    const qreal width = listView()->width();
    const QList<PNPLabel> labels = labelsOfCards(list);
    const PNPTextMeasurer &measurer = PNPTextMeasurer::current();
    for (const PNPLabelView &chip : PNPListCardLabelsView::labelViews(labels, false, width, measurer))
        m_labelViews.append(QVariant::fromValue(chip));
    // The strip is as wide as the column and starts at the padding in both directions.
    m_labelsFrame = QRectF(padding(), padding(), width,
        PNPListCardLabelsView::sizeForLabels(labels, false, width, measurer).height());
}

qreal PNPListColumnViewController::listViewTop() const
{
    // Example: a strip 30 high gives 22 + 30 + 22 = 74; with no labels the column starts at 22.
    return m_labelsFrame.height() > 0 ? m_labelsFrame.bottom() + padding() : padding();
}

PNPListView *PNPListColumnViewController::listView() const
{
    return m_columns->listViews().value(0);
}

void PNPListColumnViewController::setVisibleHeight(qreal height)
{
    if (height == m_visibleHeight)
        return;
    m_visibleHeight = height;
    emit listViewHeightChanged();
}

qreal PNPListColumnViewController::listViewHeight() const
{
    const PNPListView *column = listView();
    // Limit is the visible height less what the strip adds above the column. Example: visible 600
    // and top 74 give 600 − 52 = 548.
    const qreal limit = m_visibleHeight - (listViewTop() - padding());
    // The rows are summed only until they fill what minHeight leaves. They can pass it, so qMin
    // caps the result at the limit. qMax gives 0 when the strip is taller than the visible height.
    return qMax(qreal(0),
        qMin(column->minHeight() + column->cards()->heightOfRowsUpTo(limit - column->minHeight()), limit));
}
