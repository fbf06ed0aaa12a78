#pragma once

#include "PNPSitePageViewController.h"

// The site's forgot-password page.
class PNPForgotPasswordViewController : public PNPSitePageViewController {
    Q_OBJECT
public:
    explicit PNPForgotPasswordViewController(QObject *parent = nullptr);
    QUrl pageUrl() const override;
};
