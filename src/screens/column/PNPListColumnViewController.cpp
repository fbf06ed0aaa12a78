#include "PNPListColumnViewController.h"

#include "PNPDeviceProfile.h"
#include "PNPList.h"
#include "PNPScreenContext.h"

namespace {
bool tablet()
{
    return PNPScreenContext::shared().device->isTablet();
}
} // namespace

PNPListColumnViewController::PNPListColumnViewController(PNPList *list, bool readOnly, QObject *parent)
    : PNPViewController(parent)
    , m_columns(new PNPBoardColumns(this, tablet() ? 268 : 256, tablet() ? 110 : 50, this))
{
    setTitle(list->name());
    m_columns->setReadOnly(readOnly);
    m_columns->setLists({ list });
    connect(m_columns, &PNPBoardColumns::listViewNeedsResize, this,
        &PNPListColumnViewController::listViewHeightChanged);
    connect(listView()->cards(), &PNPListCardsModel::totalHeightChanged, this,
        &PNPListColumnViewController::listViewHeightChanged);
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
    return qMin(column->minHeight() + column->cards()->totalHeight(), m_visibleHeight);
}
