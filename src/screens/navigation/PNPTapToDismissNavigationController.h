#pragma once

#include "PNPReasonableNavigationController.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

class PNPTapToDismissNavigationController;

// May keep a sheet open when the member taps outside it.
class PNPTapToDismissNavigationControllerDelegate {
public:
    virtual ~PNPTapToDismissNavigationControllerDelegate() = default;
    virtual bool shouldDismissNavigationController(PNPTapToDismissNavigationController *container) = 0;
};

// The navigation container of the tablet's form sheets: a tap outside the sheet dismisses it (animated),
// unless its delegate says no. The window's view reports such taps without holding back other touches.
class PNPTapToDismissNavigationController : public PNPReasonableNavigationController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    using PNPReasonableNavigationController::PNPReasonableNavigationController;

    template <class Delegate> void setTapToDismissDelegate(Delegate *delegate)
    {
        m_tapToDismissDelegate.set(delegate);
    }

    void didTapOutside() override;

private:
    PNPWeakDelegate<PNPTapToDismissNavigationControllerDelegate> m_tapToDismissDelegate;
};
