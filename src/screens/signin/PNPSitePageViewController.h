#pragma once

#include "PNPViewController.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPWebPageHost.h")

class PNPWebPageHost;

// A page of the site shown as it is (forgot password, terms of service): loaded each time the screen is
// about to appear, hidden behind a spinner while it loads, fitted to the screen when it finished. Nothing
// on the page ends the screen; the member goes back with the navigation.
class PNPSitePageViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPWebPageHost *webPage READ webPage CONSTANT)
public:
    explicit PNPSitePageViewController(QObject *parent = nullptr);

    PNPWebPageHost *webPage() const { return m_webPage; }
    // The page's address on the current site.
    virtual QUrl pageUrl() const = 0;

    void viewWillAppear(bool animated) override;
    QString viewName() const override { return QStringLiteral("PNPSitePageViewController"); }

    void webViewDidStartLoad(const QUrl &url);
    void webViewDidFinishLoad(const QUrl &url);
    void webViewDidFailLoad(const QUrl &url, int errorCode);

private:
    PNPWebPageHost *m_webPage;
};
