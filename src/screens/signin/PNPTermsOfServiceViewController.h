#pragma once

#include "PNPSitePageViewController.h"

// The site's terms of service.
class PNPTermsOfServiceViewController : public PNPSitePageViewController {
    Q_OBJECT
public:
    explicit PNPTermsOfServiceViewController(QObject *parent = nullptr);
    QUrl pageUrl() const override;
};
