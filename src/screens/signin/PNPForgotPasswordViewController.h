/*
 * Declares a site page screen whose only own parts are its title setup and the address it loads,
 * both defined in its source file.
 */
#pragma once

#include "PNPSitePageViewController.h"

#include <QtQml/qqmlregistration.h>

// The site's forgot-password page.
class PNPForgotPasswordViewController : public PNPSitePageViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    explicit PNPForgotPasswordViewController(QObject *parent = nullptr);
    QUrl pageUrl() const override;
};
