/*
 * Declares the terms-of-service page: a site-page controller that overrides only its page address.
 */
#pragma once

#include "PNPSitePageViewController.h"

#include <QtQml/qqmlregistration.h>

// The site's terms of service.
class PNPTermsOfServiceViewController : public PNPSitePageViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    explicit PNPTermsOfServiceViewController(QObject *parent = nullptr);
    QUrl pageUrl() const override;
};
