/*
 * Keeps the checklist and a delete callback. Reaching the slider's end runs the callback when one
 * is set.
 */
#include "PNPChecklistMenuViewController.h"

PNPChecklistMenuViewController::PNPChecklistMenuViewController(
    PNPChecklist *checklist, std::function<void()> onDelete, QObject *parent)
    : PNPViewController(parent)
    , m_checklist(checklist)
    , m_onDelete(std::move(onDelete))
{
}

void PNPChecklistMenuViewController::didSlideToDelete()
{
    if (m_onDelete)
        m_onDelete();
}
