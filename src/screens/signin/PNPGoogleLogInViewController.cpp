/*
 * Drives the Google sign-in through an embedded web page. Each appearance clears the cookies and
 * posts the OpenID request, and each page start hides the page behind a busy state. PNPSignInRules
 * sorts each finished page into taking a token, cancelling, or showing the page. A token goes to
 * PNPSignInMemberLoad, whose callbacks either tell the delegate or end the busy state with an
 * alert. m_onScreen is true between viewDidAppear and viewDidDisappear and keeps failure alerts
 * from showing while the screen is not visible.
 */
#include "PNPGoogleLogInViewController.h"

#include "PNPAlertPresenter.h"
#include "PNPScreenContext.h"
#include "PNPSignInMemberLoad.h"
#include "PNPSignInRules.h"
#include "PNPURLLoader.h"
#include "PNPWebPageHost.h"
#include "PNPinloom.h"

PNPGoogleLogInViewController::PNPGoogleLogInViewController(QObject *parent)
    : PNPViewController(parent)
    , m_webPage(new PNPWebPageHost(this))
{
    setTitle(QStringLiteral("Google Log In"));
    connect(
        m_webPage, &PNPWebPageHost::pageStarted, this, &PNPGoogleLogInViewController::webViewDidStartLoad);
    connect(
        m_webPage, &PNPWebPageHost::pageFinished, this, &PNPGoogleLogInViewController::webViewDidFinishLoad);
    connect(m_webPage, &PNPWebPageHost::pageFailed, this, &PNPGoogleLogInViewController::webViewDidFailLoad);
}

void PNPGoogleLogInViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    // Every attempt starts with no stored cookies.
    PNPScreenContext::shared().cookies->deleteAllCookies();
    m_webPage->loadPost(QUrl(pinloom()->urlForAuthenticateOpenid()),
        PNPSignInRules::openIdBody(PNPinloom::openIdIdentifier(), pinloom()->returnUrl()));
}

void PNPGoogleLogInViewController::viewDidAppear(bool animated)
{
    PNPViewController::viewDidAppear(animated);
    m_onScreen = true;
}

void PNPGoogleLogInViewController::viewDidDisappear(bool animated)
{
    PNPViewController::viewDidDisappear(animated);
    m_onScreen = false;
}

void PNPGoogleLogInViewController::webViewDidStartLoad(const QUrl &)
{
    // Every load hides the page until webViewDidFinishLoad decides it may be shown, so pages in
    // between are never seen.
    m_webPage->setHidden(true);
    m_webPage->setBusy(true);
}

void PNPGoogleLogInViewController::webViewDidFinishLoad(const QUrl &url)
{
    switch (PNPSignInRules::outcomeOfFinishedPage(
        url, pinloom()->fullOpenIdReturnURL(), pinloom()->urlBaseForLogIn())) {
    case PNPSignInRules::PageOutcome::TakeToken:
        takeToken(url);
        break;
    case PNPSignInRules::PageOutcome::Cancelled:
        // Cancelling only tells the delegate; closing this screen is left to the delegate.
        if (auto *delegate = m_delegate.get())
            delegate->googleLogInControllerCanceledLogIn(this);
        break;
    case PNPSignInRules::PageOutcome::ShowPage:
        m_webPage->runJavaScript(PNPSignInRules::viewportScript(m_webPage->width()));
        m_webPage->setHidden(false);
        m_webPage->setBusy(false);
        break;
    }
}

void PNPGoogleLogInViewController::webViewDidFailLoad(const QUrl &, int errorCode)
{
    // A failure with this code ends silently: there is no alert and no dismissal.
    if (errorCode == PNPSignInRules::cancelledLoadErrorCode)
        return;
    PNPScreenContext::shared().alerts->showAlert(PNPAlert { QStringLiteral("Sorry"),
        QStringLiteral("We were unable to load the login page. Pinora might be down for maintenance. Please "
                       "try again in a few minutes."),
        { QStringLiteral("OK") }, [self = QPointer(this)](int) {
            if (self)
                self->dismissViewControllerAnimated(true);
        } });
}

void PNPGoogleLogInViewController::showUnableToLogInAlert()
{
    showAlert(QStringLiteral("Sorry"), PNPSignInRules::unableToLogInMessage());
}

void PNPGoogleLogInViewController::takeToken(const QUrl &url)
{
    const QString token = PNPSignInRules::tokenFromCompletionUrl(url, pinloom()->fullOpenIdReturnURL());
    // A null token means the completion address yielded none. The busy state ends, and the alert
    // shows only while the screen is visible.
    if (token.isNull()) {
        m_webPage->setBusy(false);
        if (m_onScreen)
            showUnableToLogInAlert();
        return;
    }
    PNPSignInMemberLoad::adoptToken(
        token, this,
        [this] {
            if (auto *delegate = m_delegate.get())
                delegate->googleLogInControllerDidLogIn(this);
        },
        [this] {
            // On failure this takes the same path as a missing token: the busy state ends, and the
            // alert shows only if the screen is visible.
            m_webPage->setBusy(false);
            if (m_onScreen)
                showUnableToLogInAlert();
        });
}
