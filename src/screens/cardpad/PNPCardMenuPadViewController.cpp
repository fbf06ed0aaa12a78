/*
 * Forwards the menu's two actions to its delegate, and does nothing while no delegate is set.
 */
#include "PNPCardMenuPadViewController.h"

void PNPCardMenuPadViewController::didTapArchiveButton()
{
    if (m_delegate)
        m_delegate->cardMenuDidRequestArchive(this);
}

void PNPCardMenuPadViewController::didSlideToDelete()
{
    if (m_delegate)
        m_delegate->cardMenuDidRequestDelete(this);
}
