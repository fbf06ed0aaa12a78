#pragma once

#include "PNPTapToDismissNavigationController.h"
#include "PNPViewController.h"

#include <QtQml/qqmlregistration.h>

// A screen shown as a tablet sheet that decides itself what taps mean: a tap outside the sheet reaches
// didTapOutside() (the sheet never closes by itself), a tap inside reaches the subclass through its view.
class PNPTapToDismissViewController : public PNPViewController,
                                      public PNPTapToDismissNavigationControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    using PNPViewController::PNPViewController;

    // The sheet's container, without a bar, reporting outside taps to this screen (which it takes over).
    PNPTapToDismissNavigationController *makeSheetContainer();

    Q_INVOKABLE virtual void didTapOutside() = 0;
    bool shouldDismissNavigationController(PNPTapToDismissNavigationController *container) override;
};
