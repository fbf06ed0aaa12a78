/*
 * Drives the password log-in screen. logIn checks the connection and the fields, clears cookies
 * and posts the credentials. logInAnswered either shows an alert or hands the answer's token to
 * PNPSignInMemberLoad::adoptToken, whose success reaches memberLoaded and then the delegate.
 * m_activity is both the spinner and the guard against a second request, so each path that ends a
 * request clears it. m_onScreen, kept by viewDidAppear and viewDidDisappear, decides whether a
 * late answer may still show an alert. The Google screen reports back through the two delegate
 * methods at the end.
 */
#include "PNPLogInViewController.h"

#include "PNPAlertPresenter.h"
#include "PNPForgotPasswordViewController.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPSignInMemberLoad.h"
#include "PNPSignInRules.h"
#include "PNPURLLoader.h"
#include "PNPinloom.h"

namespace {
const QString usernameField = QStringLiteral("username");
const QString passwordField = QStringLiteral("password");
} // namespace

PNPLogInViewController::PNPLogInViewController(QObject *parent)
    : PNPViewController(parent)
{
    setTitle(QStringLiteral("Log In"));
}

void PNPLogInViewController::setUsername(const QString &username)
{
    if (username == m_username)
        return;
    m_username = username;
    emit fieldsChanged();
}

void PNPLogInViewController::setPassword(const QString &password)
{
    if (password == m_password)
        return;
    m_password = password;
    emit fieldsChanged();
}

// Unlike the other setters, this one emits even when the value is unchanged, so asking again for
// "username" after an alert still signals the view.
void PNPLogInViewController::setFirstResponder(const QString &field)
{
    m_firstResponder = field;
    emit firstResponderChanged();
}

void PNPLogInViewController::setActivity(bool animating)
{
    if (animating == m_activity)
        return;
    m_activity = animating;
    emit activityChanged();
}

void PNPLogInViewController::viewDidAppear(bool animated)
{
    PNPViewController::viewDidAppear(animated);
    m_onScreen = true;
    setFirstResponder(usernameField);
}

void PNPLogInViewController::viewDidDisappear(bool animated)
{
    PNPViewController::viewDidDisappear(animated);
    m_onScreen = false;
}

void PNPLogInViewController::usernameReturnPressed()
{
    setFirstResponder(passwordField);
}

void PNPLogInViewController::passwordReturnPressed()
{
    logIn();
}

void PNPLogInViewController::showIncorrectCredentialsAlert()
{
    PNPScreenContext::shared().alerts->showAlert(
        PNPAlert { QString(), QStringLiteral("The email or password was incorrect."),
            { QStringLiteral("OK") }, [self = QPointer(this)](int) {
                // The alert can outlive the screen; the QPointer makes the callback do nothing
                // once the screen is deleted.
                if (self)
                    self->setFirstResponder(usernameField);
            } });
}

void PNPLogInViewController::showUnableToLogInAlert()
{
    showAlert(QStringLiteral("Sorry"), PNPSignInRules::unableToLogInMessage());
}

void PNPLogInViewController::logIn()
{
    if (m_activity)
        return; // a log-in is on its way
    if (offline()) {
        showAlert(QStringLiteral("Sorry"),
            QStringLiteral(
                "We cannot login to your Pinora account, because your iPad is not connected to the "
                "Internet."));
        return;
    }
    // Cookies are deleted before the empty-field check, so even an attempt refused for empty
    // fields clears them.
    PNPScreenContext::shared().cookies->deleteAllCookies();
    if (m_username.isEmpty() || m_password.isEmpty()) {
        showIncorrectCredentialsAlert();
        return;
    }
    setFirstResponder(QString());
    setActivity(true);
    PNPScreenContext::shared().urlLoader->post(QUrl(pinloom()->urlForLogin()),
        PNPSignInRules::logInBody(m_username, m_password, pinloom()->APIKey()), this,
        [this](const PNPURLLoadResult &result) { logInAnswered(result); });
}

void PNPLogInViewController::logInAnswered(const PNPURLLoadResult &result)
{
    // m_activity is cleared before the on-screen check, so an answer that arrives after the screen
    // has left does not block the next attempt.
    if (result.isFailure()) {
        setActivity(false);
        if (!m_onScreen)
            return;
        if (PNPSignInRules::isIncorrectCredentialsAnswer(result.bodyText()))
            showIncorrectCredentialsAlert();
        else
            showUnableToLogInAlert();
        return;
    }
    PNPSignInMemberLoad::adoptToken(
        PNPSignInRules::tokenFromLogInAnswer(result.body), this, [this] { memberLoaded(); },
        [this] {
            setActivity(false);
            if (m_onScreen)
                showUnableToLogInAlert();
        });
}

void PNPLogInViewController::memberLoaded()
{
    setActivity(false);
    if (auto *delegate = m_delegate.get())
        delegate->logInControllerDidLogIn(this);
}

void PNPLogInViewController::logInWithGoogle()
{
    auto *google = new PNPGoogleLogInViewController;
    google->setDelegate(this);
    navigationController()->pushViewController(google, true);
}

void PNPLogInViewController::forgotPassword()
{
    navigationController()->pushViewController(new PNPForgotPasswordViewController, true);
}

// Passes the Google sign-in on to this screen's delegate as if this screen had logged in.
// m_activity is not touched here, since logInWithGoogle never sets it.
void PNPLogInViewController::googleLogInControllerDidLogIn(PNPGoogleLogInViewController *)
{
    if (auto *delegate = m_delegate.get())
        delegate->logInControllerDidLogIn(this);
}

// Pops back to this screen itself rather than one level, so nothing the Google screen left above
// it stays on the stack.
void PNPLogInViewController::googleLogInControllerCanceledLogIn(PNPGoogleLogInViewController *)
{
    navigationController()->popToViewController(this, true);
}
