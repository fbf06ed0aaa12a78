/*
 * Drives the sign-up screen as a chain of three steps. signUp checks the fields and posts the
 * form. signUpAnswered reads the grant page and posts its requestKey and signature to the approve
 * address. approvalAnswered takes the token from the address the approval ended on and hands it to
 * adoptToken. m_activity stays set from the first post until one of these steps ends the chain,
 * and it is the only guard against a second sign-up. Every failure after the first post goes
 * through failAsynchronously, which shows its alert only while m_onScreen holds.
 */
#include "PNPSignUpViewController.h"

#include "PNPAlertPresenter.h"
#include "PNPDeviceProfile.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPSignInMemberLoad.h"
#include "PNPSignInRules.h"
#include "PNPStrings.h"
#include "PNPTermsOfServiceViewController.h"
#include "PNPURLLoader.h"
#include "PNPUtils.h"
#include "PNPinloom.h"

#include <QStringDecoder>

namespace {
const QString nameField = QStringLiteral("name");
const QString emailField = QStringLiteral("email");
const QString passwordField = QStringLiteral("password");

// True when the bytes decode as UTF-8 without error; the decoded text itself is thrown away.
bool isReadableText(const QByteArray &body)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    Q_UNUSED(text)
    return !decoder.hasError();
}
} // namespace

PNPSignUpViewController::PNPSignUpViewController(QObject *parent)
    : PNPViewController(parent)
{
    setTitle(QStringLiteral("Sign Up"));
}

void PNPSignUpViewController::setFullName(const QString &name)
{
    if (name == m_fullName)
        return;
    m_fullName = name;
    emit fieldsChanged();
}

void PNPSignUpViewController::setEmail(const QString &email)
{
    if (email == m_email)
        return;
    m_email = email;
    emit fieldsChanged();
}

void PNPSignUpViewController::setPassword(const QString &password)
{
    if (password == m_password)
        return;
    m_password = password;
    emit fieldsChanged();
}

// Emits even for the same field, so refuse can give the keyboard back to a field that already had
// it.
void PNPSignUpViewController::setFirstResponder(const QString &field)
{
    m_firstResponder = field;
    emit firstResponderChanged();
}

void PNPSignUpViewController::setActivity(bool animating)
{
    if (animating == m_activity)
        return;
    m_activity = animating;
    emit activityChanged();
}

void PNPSignUpViewController::viewDidAppear(bool animated)
{
    PNPViewController::viewDidAppear(animated);
    m_onScreen = true;
    setFirstResponder(nameField);
}

void PNPSignUpViewController::viewDidDisappear(bool animated)
{
    PNPViewController::viewDidDisappear(animated);
    m_onScreen = false;
}

void PNPSignUpViewController::nameReturnPressed()
{
    setFirstResponder(emailField);
}

void PNPSignUpViewController::emailReturnPressed()
{
    setFirstResponder(passwordField);
}

void PNPSignUpViewController::passwordReturnPressed()
{
    signUp();
}

void PNPSignUpViewController::showTermsOfService()
{
    navigationController()->pushViewController(new PNPTermsOfServiceViewController, true);
}

void PNPSignUpViewController::refuse(const QString &message, const QString &field)
{
    PNPScreenContext::shared().alerts->showAlert(
        PNPAlert { QString(), message, { QStringLiteral("OK") }, [self = QPointer(this), field](int) {
                      if (self)
                          self->setFirstResponder(field);
                  } });
}

void PNPSignUpViewController::signUp()
{
    if (m_activity)
        return; // a sign-up is on its way
    if (offline()) {
        showAlert(QStringLiteral("Sorry"), PNPSignInRules::noInternetForSignUpMessage());
        return;
    }
    PNPScreenContext::shared().cookies->deleteAllCookies();
    // The trimmed name is written back through setFullName, so the view shows it too; the e-mail
    // and the password are not trimmed.
    setFullName(PNPStrings::trim(m_fullName));
    // Lengths count UTF-16 units: "Ann" (3) is refused, "Anna" (4) passes.
    if (m_fullName.size() <= 3) {
        refuse(QStringLiteral("Full name must be at least four characters long."), nameField);
        return;
    }
    if (!PNPUtils::isProbablyAnEmailAddress(m_email)) {
        refuse(QStringLiteral("Invalid email address."), emailField);
        return;
    }
    if (m_password.size() <= 3) {
        refuse(QStringLiteral("Password must be at least four characters long."), passwordField);
        return;
    }
    setFirstResponder(QString());
    setActivity(true);
    const bool tablet = PNPScreenContext::shared().device->isTablet();
    PNPScreenContext::shared().urlLoader->post(QUrl(pinloom()->urlForSignUp(tablet)),
        PNPSignInRules::signUpBody(m_fullName, m_email, m_password, pinloom()->returnUrl(), tablet), this,
        [this](const PNPURLLoadResult &result) { signUpAnswered(result); });
}

void PNPSignUpViewController::failAsynchronously()
{
    setActivity(false);
    if (m_onScreen)
        showAlert(QStringLiteral("Sorry"), PNPSignInRules::unableToCreateAccountMessage());
}

void PNPSignUpViewController::signUpAnswered(const PNPURLLoadResult &result)
{
    if (result.isFailure()) {
        failAsynchronously();
        return;
    }
    // A body that is not valid UTF-8 is treated like the duplicate-address answer and gets the
    // same alert.
    if (!isReadableText(result.body) || PNPSignInRules::isDuplicateEmailAnswer(result.bodyText())) {
        setActivity(false);
        if (m_onScreen) {
            // Unlike refuse, this alert has a title and no callback, so the e-mail field gets the
            // keyboard at once rather than after OK.
            PNPScreenContext::shared().alerts->showAlert(PNPAlert { QStringLiteral("Sorry"),
                QStringLiteral("There is already an account associated with this email address."),
                { QStringLiteral("OK") }, {} });
            setFirstResponder(emailField);
        }
        return;
    }
    const QString page = result.bodyText();
    // m_activity stays set through this second request. A field missing from the page becomes an
    // empty value instead of stopping the chain.
    PNPScreenContext::shared().urlLoader->post(QUrl(pinloom()->urlForApprove()),
        PNPSignInRules::approveBody(PNPSignInRules::grantPageFieldValue(page, QStringLiteral("requestKey")),
            PNPSignInRules::grantPageFieldValue(page, QStringLiteral("signature"))),
        this, [this](const PNPURLLoadResult &answer) { approvalAnswered(answer); });
}

void PNPSignUpViewController::approvalAnswered(const PNPURLLoadResult &result)
{
    // A failed approval and an address without a token both give a null token;
    // tokenFromCompletionUrl never returns an empty non-null string.
    const QString token = result.isFailure()
        ? QString()
        : PNPSignInRules::tokenFromCompletionUrl(result.finalUrl, pinloom()->fullOpenIdReturnURL());
    if (token.isNull()) {
        failAsynchronously();
        return;
    }
    PNPSignInMemberLoad::adoptToken(
        token, this,
        [this] {
            setActivity(false);
            if (auto *delegate = m_delegate.get())
                delegate->signUpControllerDidSignUp(this);
        },
        [this] { failAsynchronously(); });
}
