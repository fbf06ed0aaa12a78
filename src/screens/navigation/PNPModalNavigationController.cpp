/*
 * Closes a modally presented navigation container from its close button, deferring to the modal
 * delegate when one is set.
 */
#include "PNPModalNavigationController.h"

#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"

PNPModalNavigationController::PNPModalNavigationController(
    PNPViewController *rootViewController, int style, QObject *parent)
    : PNPNavigationController(rootViewController, parent)
    , m_style(style)
{
}

void PNPModalNavigationController::didTapCloseButton()
{
    // When a delegate is set, dismissal is left entirely to it and the presenter is not called.
    if (auto *delegate = m_modalDelegate.get())
        delegate->modalNavigationControllerDidTapDismiss(this);
    else
        PNPScreenContext::shared().presenter->dismissNavigationController(this, true);
}
