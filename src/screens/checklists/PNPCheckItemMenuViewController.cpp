/*
 * Keeps the check item and the two callbacks the caller supplies. Reaching the slider's end runs
 * the delete callback and the button runs the convert callback; an empty callback makes that
 * control do nothing.
 */
#include "PNPCheckItemMenuViewController.h"

PNPCheckItemMenuViewController::PNPCheckItemMenuViewController(
    PNPChecklistItem *item, std::function<void()> onDelete, std::function<void()> onConvert, QObject *parent)
    : PNPViewController(parent)
    , m_item(item)
    , m_onDelete(std::move(onDelete))
    , m_onConvert(std::move(onConvert))
{
}

void PNPCheckItemMenuViewController::didSlideToDelete()
{
    if (m_onDelete)
        m_onDelete();
}

void PNPCheckItemMenuViewController::didTapConvertButton()
{
    if (m_onConvert)
        m_onConvert();
}
