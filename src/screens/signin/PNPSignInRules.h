#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The texts and decisions of the sign-in flows, apart from the screens: the bodies of the sign-in POSTs
// (every value percent-encoded), how the service's answers are read, where the web pages lead, and the
// script that fits a page to the screen.
namespace PNPSignInRules {

// "user=%@&password=%@&appKey=%@&expiration=never&scope=%@&identifier=%@"
QByteArray logInBody(const QString &user, const QString &password, const QString &appKey);
// "openid_identifier=%@&returnUrl=%@&confirmNew=true"
QByteArray openIdBody(const QString &openIdIdentifier, const QString &returnUrl);
// "fullName=%@&email=%@&password=%@&returnUrl=%@&source=ipad" (or "iphone" on a phone)
QByteArray signUpBody(const QString &fullName, const QString &email, const QString &password,
    const QString &returnUrl, bool tablet);
// "requestKey=%@&signature=%@&approve=Allow"
QByteArray approveBody(const QString &requestKey, const QString &signature);

// The password log-in's refusal of the credentials: exactly "Error\ninvalid password\n" or
// "Error\naccount not found\n".
bool isIncorrectCredentialsAnswer(const QString &body);
// The token of a log-in answer: the JSON object's "token" (a null string when there is none).
QString tokenFromLogInAnswer(const QByteArray &body);
// The sign-up refusal for an address already in use.
bool isDuplicateEmailAnswer(const QString &body);

// The value of a grant page's field: the first match of `"name" value="…"`, split at double quotes,
// fourth part; empty when there is no match or fewer parts.
QString grantPageFieldValue(const QString &page, const QString &name);

// The token at the end of the web flows: the address up to "#" must equal `fullOpenIdReturnURL` exactly,
// and the token is the text after the last "=" of the fragment. A null string when there is none.
QString tokenFromCompletionUrl(const QUrl &url, const QString &fullOpenIdReturnURL);

// What a finished page of the web sign-in means, checked in this order.
enum class PageOutcome { TakeToken, Cancelled, ShowPage };
PageOutcome outcomeOfFinishedPage(
    const QUrl &url, const QString &fullOpenIdReturnURL, const QString &urlBaseForLogIn);

// A page load stopped on purpose (replaced by another load): no failure.
inline constexpr int cancelledLoadErrorCode = -999;

// Fits the page's viewport to a web view of that width.
QString viewportScript(qreal width);

// ---- Alert texts shared by the sign-in screens (their title is "Sorry") ----
QString unableToLogInMessage();
QString unableToCreateAccountMessage();
QString noInternetForSignUpMessage();

} // namespace PNPSignInRules
