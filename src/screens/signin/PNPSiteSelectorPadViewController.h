#pragma once

#include "PNPSiteSelectorViewController.h"

#include <QtQml/qqmlregistration.h>

// The tablet's site selector, shown as a form sheet that stays until the member taps outside it.
class PNPSiteSelectorPadViewController : public PNPSiteSelectorViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    using PNPSiteSelectorViewController::PNPSiteSelectorViewController;
    QString viewName() const override { return QStringLiteral("PNPSiteSelectorViewController"); }

protected:
    bool dismissesAfterChoosing() const override { return false; }
};
