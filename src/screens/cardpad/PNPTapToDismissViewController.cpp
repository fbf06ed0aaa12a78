/*
 * Wraps this screen in a navigation container with no bar and sets itself as that container's tap
 * delegate. Outside taps then call didTapOutside() and the container never closes.
 */
#include "PNPTapToDismissViewController.h"

PNPTapToDismissNavigationController *PNPTapToDismissViewController::makeSheetContainer()
{
    auto *container = new PNPTapToDismissNavigationController(this);
    container->setNavigationBarHidden(true);
    container->setTapToDismissDelegate(this);
    return container;
}

bool PNPTapToDismissViewController::shouldDismissNavigationController(PNPTapToDismissNavigationController *)
{
    didTapOutside();
    return false;
}
