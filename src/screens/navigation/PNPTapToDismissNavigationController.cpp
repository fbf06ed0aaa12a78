/*
 * An outside tap dismisses the sheet, animated, unless a delegate is set and refuses.
 */
#include "PNPTapToDismissNavigationController.h"

#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"

void PNPTapToDismissNavigationController::didTapOutside()
{
    if (auto *delegate = m_tapToDismissDelegate.get();
        delegate && !delegate->shouldDismissNavigationController(this))
        return;
    PNPScreenContext::shared().presenter->dismissNavigationController(this, true);
}
