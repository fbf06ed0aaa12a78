/*
 * Holds the add-item row's frame and read-only flag for QML. Each setter stores a new value and
 * emits its signal only when the value differs, so repeated layouts or reloads send nothing.
 */
#include "PNPAddCheckItemView.h"

#include "PNPChecklist.h"

PNPAddCheckItemView::PNPAddCheckItemView(PNPChecklist *checklist, QObject *parent)
    : QObject(parent)
    , m_checklist(checklist)
{
}

void PNPAddCheckItemView::setFrame(const QRectF &frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    emit frameChanged();
}

void PNPAddCheckItemView::reloadWithReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    emit readOnlyChanged();
}
