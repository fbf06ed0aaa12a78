#pragma once

#include "PNPNavigationController.h"

#include <QtQml/qqmlregistration.h>

// The navigation container of the phone's root and the base of the tablet's sheets: the screen on top
// decides the orientations, and the keyboard goes away with its field even when the container is shown
// as a form sheet.
class PNPReasonableNavigationController : public PNPNavigationController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    using PNPNavigationController::PNPNavigationController;

    bool disablesAutomaticKeyboardDismissal() const override { return false; }
};
