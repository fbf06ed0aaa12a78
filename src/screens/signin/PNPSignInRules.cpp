/*
 * Holds stateless helpers. Each body builder runs a fixed template through formBody. The answer
 * readers compare text, parse JSON, match a regular expression or slice the final address. Nothing
 * here touches the network; the screens pass in the bodies and addresses they got back.
 */
#include "PNPSignInRules.h"

#include "PNPURLEncoding.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace PNPSignInRules {

namespace {
// Fills the %1 … %9 of a form body with the values, each percent-encoded, in one pass (an encoded value
// may itself hold "%2…").
QByteArray formBody(const QString &format, const QStringList &values)
{
    QString body;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Only a digit right after "%" is a placeholder; a trailing "%" or a "%a" is copied as it
        // is. Digit d takes values[d-1], so "%1" takes the first value. "%0" asks for index -1,
        // which QStringList::value turns into an empty string, as it does for a digit past the end
        // of the list.
        if (c == QLatin1Char('%') && i + 1 < format.size() && format[i + 1].isDigit()) {
            body += PNPURLEncoding::urlEncode(values.value(format[i + 1].digitValue() - 1));
            ++i;
        } else {
            body += c;
        }
    }
    return body.toUtf8();
}
} // namespace

QByteArray logInBody(const QString &user, const QString &password, const QString &appKey)
{
    return formBody(QStringLiteral("user=%1&password=%2&appKey=%3&expiration=never&scope=%4&identifier=%5"),
        { user, password, appKey, QStringLiteral("read,write,account"), QStringLiteral("Pinora for iOS") });
}

QByteArray openIdBody(const QString &openIdIdentifier, const QString &returnUrl)
{
    return formBody(
        QStringLiteral("openid_identifier=%1&returnUrl=%2&confirmNew=true"), { openIdIdentifier, returnUrl });
}

QByteArray signUpBody(const QString &fullName, const QString &email, const QString &password,
    const QString &returnUrl, bool tablet)
{
    return formBody(tablet ? QStringLiteral("fullName=%1&email=%2&password=%3&returnUrl=%4&source=ipad")
                           : QStringLiteral("fullName=%1&email=%2&password=%3&returnUrl=%4&source=iphone"),
        { fullName, email, password, returnUrl });
}

QByteArray approveBody(const QString &requestKey, const QString &signature)
{
    return formBody(QStringLiteral("requestKey=%1&signature=%2&approve=Allow"), { requestKey, signature });
}

bool isIncorrectCredentialsAnswer(const QString &body)
{
    return body == QLatin1String("Error\ninvalid password\n")
        || body == QLatin1String("Error\naccount not found\n");
}

QString tokenFromLogInAnswer(const QByteArray &body)
{
    // Invalid JSON or a document that is not an object gives an empty object, so a missing "token"
    // and a non-string "token" both end in a null QString.
    const QJsonValue token = QJsonDocument::fromJson(body).object().value(QLatin1String("token"));
    return token.isString() ? token.toString() : QString();
}

bool isDuplicateEmailAnswer(const QString &body)
{
    return body.contains(QLatin1String("There is already an account associated with that email address."));
}

QString grantPageFieldValue(const QString &page, const QString &name)
{
    // The ".*" is greedy, and "." stops at a newline, so the match runs to the last quote on that
    // line. For example, "requestKey" value="abc" /> matches up to abc" and splits into "",
    // requestKey, " value=", abc, "", so parts[3] is abc.
    const QRegularExpression pattern(
        QLatin1Char('"') + QRegularExpression::escape(name) + QStringLiteral("\" value=\".*\""));
    const QRegularExpressionMatch match = pattern.match(page);
    if (!match.hasMatch())
        return {};
    const QStringList parts = match.captured(0).split(QLatin1Char('"'));
    return parts.size() < 4 ? QString() : parts[3];
}

QString tokenFromCompletionUrl(const QUrl &url, const QString &fullOpenIdReturnURL)
{
    // Both sides are compared in fully encoded form, so fullOpenIdReturnURL has to be given in
    // that form to match.
    const QString address = url.toString(QUrl::FullyEncoded);
    const qsizetype hash = address.indexOf(QLatin1Char('#'));
    if (hash < 0 || address.left(hash) != fullOpenIdReturnURL)
        return {};
    const QString fragment = address.mid(hash + 1);
    // The last "=" is used, so a fragment "a=1&token=xyz" yields "xyz".
    const qsizetype equals = fragment.lastIndexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    const QString token = QUrl::fromPercentEncoding(fragment.mid(equals + 1).toUtf8());
    // An empty token after the "=" becomes a null string, so callers can rely on isNull alone.
    return token.isEmpty() ? QString() : token;
}

PageOutcome outcomeOfFinishedPage(
    const QUrl &url, const QString &fullOpenIdReturnURL, const QString &urlBaseForLogIn)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    // The return address is tested first, so a completion address that also starts with
    // urlBaseForLogIn still counts as TakeToken.
    if (address.startsWith(fullOpenIdReturnURL))
        return PageOutcome::TakeToken;
    if (address.startsWith(urlBaseForLogIn))
        return PageOutcome::Cancelled;
    return PageOutcome::ShowPage;
}

QString viewportScript(qreal width)
{
    return QString::asprintf(
        "viewport=document.querySelector('meta[name=viewport]');viewport.setAttribute('content', "
        "'maximum-scale=1.0,width=%f,initial-scale=1.0,user-scalable=0');",
        double(width));
}

QString unableToLogInMessage()
{
    return QStringLiteral(
        "We were unable to login to your account. Pinora might be down for maintenance. Please try "
        "again in a few minutes.");
}

QString unableToCreateAccountMessage()
{
    return QStringLiteral(
        "We were unable to create your account. Pinora might be down for maintenance. Please try "
        "again in a few minutes.");
}

QString noInternetForSignUpMessage()
{
    return QStringLiteral(
        "We cannot create a Pinora account for you, because your iPad is not connected to the "
        "Internet.");
}

} // namespace PNPSignInRules
