#pragma once

#include "PNPSiteSelectorViewController.h"

// The tablet's site selector, shown as a form sheet that stays until the member taps outside it.
class PNPSiteSelectorPadViewController : public PNPSiteSelectorViewController {
    Q_OBJECT
public:
    using PNPSiteSelectorViewController::PNPSiteSelectorViewController;
    QString viewName() const override { return QStringLiteral("PNPSiteSelectorViewController"); }

protected:
    bool dismissesAfterChoosing() const override { return false; }
};
