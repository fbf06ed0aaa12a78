#pragma once

#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPWebPageHost.h")

class PNPGoogleLogInViewController;
class PNPWebPageHost;

class PNPGoogleLogInViewControllerDelegate {
public:
    virtual ~PNPGoogleLogInViewControllerDelegate() = default;
    virtual void googleLogInControllerDidLogIn(PNPGoogleLogInViewController *controller) = 0;
    virtual void googleLogInControllerCanceledLogIn(PNPGoogleLogInViewController *controller) = 0;
};

// Sign-in with a Google account through the service's web pages: each time the screen is about to appear
// the cookies are deleted and the web view posts to the site's OpenID entry. Every finished page is
// checked: the completion address carries the token, the site's log-in page means the member cancelled,
// any other page is fitted to the screen and shown.
class PNPGoogleLogInViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPWebPageHost *webPage READ webPage CONSTANT)
public:
    explicit PNPGoogleLogInViewController(QObject *parent = nullptr);

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    PNPWebPageHost *webPage() const { return m_webPage; }
    bool isOnScreen() const { return m_onScreen; }

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void webViewDidStartLoad(const QUrl &url);
    void webViewDidFinishLoad(const QUrl &url);
    void webViewDidFailLoad(const QUrl &url, int errorCode);

private:
    void takeToken(const QUrl &url);
    void showUnableToLogInAlert();

    PNPWebPageHost *m_webPage;
    PNPWeakDelegate<PNPGoogleLogInViewControllerDelegate> m_delegate;
    bool m_onScreen = false;
};
