/*
 * Serves the HTML side of sign-in: password log-in, a local page standing in for an OpenID
 * provider, the token grant and its approval, and sign-up, all registered as public routes. A
 * client's authorize address is checked by authorizeProblem, and without a session cookie the
 * browser goes through /login or the provider flow. Both of those end by setting the session
 * cookie and redirecting back to the authorize address. The grant page then embeds a request key
 * and signature from the grant store, and approve exchanges them for a token delivered in the
 * fragment of the completion page. Sign-up hashes the password on a worker thread and finishes in
 * createAccount, which shows the same grant page.
 */
#include "WebPages.h"

#include "DemoSeed.h"
#include "FieldValues.h"
#include "HtmlPage.h"
#include "MemberAccounts.h"
#include "PasswordHasher.h"
#include "Router.h"
#include "ServerLog.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString sessionCookieName = u"pinora_session"_s;

// Builds one hidden form field; only the value is escaped, and every caller passes a literal name.
QString hidden(const QString &name, const QString &value)
{
    return u"<input type=\"hidden\" name=\"%1\" value=\"%2\">"_s.arg(name, HtmlPage::escape(value));
}

// The action and error text are escaped here, while hiddenFields is inserted as given, so callers
// pass markup already built by hidden(). An empty error or cancelUrl leaves that part out.
QString passwordForm(
    const QString &action, const QString &hiddenFields, const QString &error, const QString &cancelUrl)
{
    QString form;
    if (!error.isEmpty())
        form += u"<p class=\"error\">"_s + HtmlPage::escape(error) + u"</p>"_s;
    form += u"<form method=\"post\" action=\"%1\">%2"
            "<label for=\"user\">User name or e-mail</label><input type=\"text\" id=\"user\" name=\"user\" "
            "autofocus>"
            "<label for=\"password\">Password</label><input type=\"password\" id=\"password\" "
            "name=\"password\">"
            "<button type=\"submit\">Log in</button></form>"_s.arg(HtmlPage::escape(action), hiddenFields);
    if (!cancelUrl.isEmpty())
        form += u"<p><a href=\"%1\">Cancel</a></p>"_s.arg(HtmlPage::escape(cancelUrl));
    return form;
}

// A secret as the service hands them out: 64 lower-case hexadecimal digits.
bool isSecretShaped(const QString &text)
{
    // Compiled once on first use; the anchors make the whole text match, so upper-case digits or a
    // 63- or 65-character string fail.
    static const QRegularExpression shape(u"^[0-9a-f]{64}$"_s);
    return shape.match(text).hasMatch();
}

} // namespace

void WebPages::registerRoutes(Router &router)
{
    using Method = ApiRequest::Method;
    // Wraps a member handler so each route calls it on this object; router is captured by
    // reference, so the helper only works while registerRoutes runs. Every route here is public,
    // since these pages serve visitors who have no token yet.
    const auto page
        = [&](Method method, const QString &path, ApiResponse (WebPages::*handler)(RequestContext &)) {
              router.add(
                  method, path, [this, handler](RequestContext &c) { return (this->*handler)(c); },
                  Router::Access::Public);
          };
    page(Method::Get, u"/"_s, &WebPages::index);
    page(Method::Get, u"/login"_s, &WebPages::loginPage);
    page(Method::Post, u"/login"_s, &WebPages::loginSubmit);
    page(Method::Post, u"/authenticate_openid"_s, &WebPages::authenticateOpenId);
    page(Method::Get, u"/openid/provider"_s, &WebPages::providerPage);
    page(Method::Post, u"/openid/provider"_s, &WebPages::providerSubmit);
    page(Method::Get, u"/1/authorize"_s, &WebPages::authorize);
    page(Method::Post, u"/1/token/approve"_s, &WebPages::approve);
    page(Method::Get, u"/signup"_s, &WebPages::signupPage);
    page(Method::Post, u"/signup"_s, &WebPages::signupSubmit);
    router.add(
        Method::Get, u"/forgot"_s,
        [this](RequestContext &) {
            return simplePage(u"Forgot password"_s,
                u"<p>This local Pinora service sends no e-mail. Ask whoever runs it to set a new password, "
                "or sign up again with another address.</p><p><a href=\"/login\">Back to log in</a></p>"_s);
        },
        Router::Access::Public);
    router.add(
        Method::Get, u"/legal"_s,
        [this](RequestContext &) {
            return simplePage(u"Terms of Service"_s,
                u"<p>This is a local stand-in for the Pinora service, for development and tests. Data stays "
                "in the file the service was started with. No warranty of any kind.</p>"_s);
        },
        Router::Access::Public);
    router.add(
        Method::Get, u"/iosLoginComplete"_s,
        [this](
            RequestContext &) { return simplePage(u"Signed in"_s, u"<p>You can return to the app.</p>"_s); },
        Router::Access::Public);
    // Shared card and board links get one placeholder page, whatever the link value.
    for (const QString &path : { u"/c/:link"_s, u"/b/:link"_s }) {
        router.add(
            Method::Get, path,
            [this](RequestContext &) {
                return simplePage(u"Pinora"_s, u"<p>Open this link in the Pinloom app.</p>"_s);
            },
            Router::Access::Public);
    }
}

ApiResponse WebPages::simplePage(const QString &title, const QString &body, int status)
{
    return ApiResponse::html(HtmlPage::render(title, body), status);
}

QString WebPages::sessionCookie(const QString &sessionId)
{
    // HttpOnly keeps page scripts from reading the cookie; SameSite=Lax still sends it on
    // top-level navigations such as the redirect back to the authorize page.
    return sessionCookieName + u'=' + sessionId + u"; Path=/; HttpOnly; SameSite=Lax"_s;
}

std::optional<QString> WebPages::sessionMember(const ApiRequest &request)
{
    // Each cookie pair is trimmed and the first one named pinora_session wins: for "a=1;
    // pinora_session=abc" the value "abc" goes to the grant store, which decides whether it names
    // a member. With no header or no such cookie the result is nothing.
    const QList<QByteArray> cookies = request.header("Cookie").split(';');
    for (const QByteArray &raw : cookies) {
        const QByteArray cookie = raw.trimmed();
        if (cookie.startsWith(QByteArray(sessionCookieName.toUtf8() + "=")))
            return m_server.grants.sessionMember(
                QString::fromLatin1(cookie.mid(sessionCookieName.size() + 1)));
    }
    return std::nullopt;
}

bool WebPages::isSafeRelative(const QString &url)
{
    // Only the grant page continues a sign-in. Browsers drop tabs and line ends from addresses
    // ("/<TAB>/host" becomes "//host"), so no control or white-space character passes either.
    if (!url.startsWith(u"/1/authorize?"_s) || url.size() >= 2048)
        return false;
    return std::none_of(url.cbegin(), url.cend(),
        [](QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7f || c == u'\\' || c.isSpace(); });
}

QString WebPages::demoAccountsTable() const
{
    // The table, with the demo passwords in clear text, appears only when the database holds the
    // demo seed; otherwise the pages show nothing extra.
    if (!DemoSeed::isSeeded(m_server.database))
        return {};
    QString rows;
    for (const DemoSeed::Account &account : DemoSeed::accounts()) {
        rows += u"<tr><td>%1</td><td>%2</td><td>%3</td></tr>"_s.arg(HtmlPage::escape(account.username),
            HtmlPage::escape(account.password), HtmlPage::escape(account.fullName));
    }
    return u"<h2>Demo accounts</h2><table><tr><th>User</th><th>Password</th><th>Name</th></tr>"_s + rows
        + u"</table>"_s;
}

ApiResponse WebPages::index(RequestContext &)
{
    return simplePage(u"Pinora (local)"_s,
        u"<p>The local Pinora service. The API is under <code>/1</code>.</p>"
        "<p><a href=\"/login\">Log in</a> · <a href=\"/signup\">Sign up</a></p>"_s
            + demoAccountsTable());
}

ApiResponse WebPages::loginPage(RequestContext &context)
{
    // The returnUrl from the query becomes a hidden field only when isSafeRelative accepts it;
    // anything else is dropped silently, and a successful log-in then ends at "/".
    const QString returnUrl = context.request.queryValue(u"returnUrl"_s);
    return simplePage(u"Log in"_s,
        passwordForm(u"/login"_s, isSafeRelative(returnUrl) ? hidden(u"returnUrl"_s, returnUrl) : QString(),
            QString(), QString())
            + demoAccountsTable());
}

ApiResponse WebPages::loginSubmit(RequestContext &context)
{
    const ApiRequest &request = context.request;
    // The return address arrives again from the posted form and is checked afresh, since the field
    // need not match what the page offered.
    const QString returnUrl = request.field(u"returnUrl"_s);
    const QString hiddenReturn = isSafeRelative(returnUrl) ? hidden(u"returnUrl"_s, returnUrl) : QString();
    // memberId is empty for an unknown name, in which case passwordHashOf supplies an empty hash.
    const auto memberId = MemberAccounts::findForLogin(m_server.database, request.field(u"user"_s));
    const auto refused = [this, hiddenReturn](const QString &message, int status) {
        return simplePage(u"Log in"_s, passwordForm(u"/login"_s, hiddenReturn, message, QString()), status);
    };
    // checkPassword gets the remote address, member, password and stored hash. The first callback
    // builds the 429 page for too many attempts, and the second receives the verdict. A wrong
    // password answers 200 with the form and a message; success creates a session and redirects
    // with its cookie.
    return m_server.signIns.checkPassword(
        request.remoteAddress(), memberId, request.field(u"password"_s), passwordHashOf(memberId),
        [refused] { return refused(tooManyAttempts(), 429); },
        [this, memberId, returnUrl, refused](bool valid) {
            if (!valid)
                return refused(u"The email or password was incorrect."_s, 200);
            return ApiResponse::redirect(isSafeRelative(returnUrl) ? returnUrl : u"/"_s)
                .withHeader("Set-Cookie", sessionCookie(m_server.grants.createSession(*memberId)).toUtf8());
        });
}

ApiResponse WebPages::authenticateOpenId(RequestContext &context)
{
    const QString returnUrl = context.request.field(u"returnUrl"_s);
    // Only the grant page may start this flow; an address failing here is answered with 400 before
    // any flow is created.
    if (!isSafeRelative(returnUrl) || !returnUrl.startsWith(u"/1/authorize?"_s))
        return ApiResponse::html(
            HtmlPage::render(u"Sign-in problem"_s, u"<p>Invalid return address.</p>"_s), 400);
    // The return address is parsed as a GET request carrying the caller's Host header, so
    // authorizeProblem judges it, completion address included, just as authorize will later.
    const ApiRequest authorizeRequest = ApiRequest::make(
        ApiRequest::Method::Get, returnUrl.toUtf8(), { { "Host", context.request.header("Host") } }, {});
    if (const auto problem = authorizeProblem(authorizeRequest))
        return ApiResponse::html(
            HtmlPage::render(u"Sign-in problem"_s, u"<p>"_s + HtmlPage::escape(*problem) + u"</p>"_s), 400);
    // The flow id stands for the return address in the grant store; the provider pages look it up
    // by id.
    return ApiResponse::redirect(u"/openid/provider?flow="_s + m_server.grants.createFlow(returnUrl));
}

ApiResponse WebPages::providerPage(RequestContext &context)
{
    const QString flow = context.request.queryValue(u"flow"_s);
    // An unknown or ended flow sends the visitor to the plain log-in page instead of showing a
    // form.
    if (!m_server.grants.flowReturnUrl(flow))
        return ApiResponse::redirect(u"/login"_s);
    return simplePage(u"Sign in with your account"_s,
        u"<p>This page stands in for the outside identity provider.</p>"_s
            + passwordForm(u"/openid/provider"_s, hidden(u"flow"_s, flow), QString(), u"/login"_s));
}

ApiResponse WebPages::providerSubmit(RequestContext &context)
{
    const ApiRequest &request = context.request;
    const QString flow = request.field(u"flow"_s);
    if (!m_server.grants.flowReturnUrl(flow))
        return ApiResponse::redirect(u"/login"_s);
    const auto memberId = MemberAccounts::findForLogin(m_server.database, request.field(u"user"_s));
    const auto refused = [this, flow](const QString &message, int status) {
        return simplePage(u"Sign in with your account"_s,
            passwordForm(u"/openid/provider"_s, hidden(u"flow"_s, flow), message, u"/login"_s), status);
    };
    return m_server.signIns.checkPassword(
        request.remoteAddress(), memberId, request.field(u"password"_s), passwordHashOf(memberId),
        [refused] { return refused(tooManyAttempts(), 429); },
        [this, memberId, flow, refused](bool valid) {
            if (!valid)
                return refused(u"The email or password was incorrect."_s, 200);
            // The flow may have ended while the password was checked.
            const auto returnUrl = m_server.grants.flowReturnUrl(flow);
            if (!returnUrl)
                return ApiResponse::redirect(u"/login"_s);
            // Ending the flow before redirecting makes each flow lead to at most one session.
            m_server.grants.endFlow(flow);
            return ApiResponse::redirect(*returnUrl)
                .withHeader("Set-Cookie", sessionCookie(m_server.grants.createSession(*memberId)).toUtf8());
        });
}

QString WebPages::passwordHashOf(const std::optional<QString> &memberId) const
{
    if (!memberId)
        return {};
    // Reads the stored hash; an id with no row yields a null value and so an empty string.
    return m_server.database.scalar(u"SELECT password_hash FROM members WHERE id = ?"_s, { *memberId })
        .toString();
}

QString WebPages::tooManyAttempts()
{
    return u"Too many failed attempts. Please wait a little and try again."_s;
}

bool WebPages::isOwnCompletionUrl(const QString &url, const ApiRequest &request) const
{
    // StrictMode refuses addresses with invalid characters instead of repairing them. Then only
    // http or https to exactly /iosLoginComplete, with no query, fragment or user info, passes.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || (parsed.scheme() != u"http"_s && parsed.scheme() != u"https"_s)
        || parsed.path() != u"/iosLoginComplete"_s || parsed.hasQuery() || parsed.hasFragment()
        || !parsed.userInfo().isEmpty())
        return false;
    const QString authority
        = parsed.host() + (parsed.port() >= 0 ? u':' + QString::number(parsed.port()) : QString());
    const QUrl site(m_server.site);
    const QString siteAuthority
        = site.host() + (site.port() >= 0 ? u':' + QString::number(site.port()) : QString());
    // Either the host the request was sent to or the configured site address is accepted.
    return authority == QString::fromUtf8(request.header("Host")) || authority == siteAuthority;
}

std::optional<QString> WebPages::authorizeProblem(const ApiRequest &request) const
{
    // Checks run in a fixed order and the first failure's text is returned.
    if (request.queryValue(u"key"_s) != m_server.authenticator.appKey())
        return u"Unknown application key."_s;
    if (!isOwnCompletionUrl(request.queryValue(u"return_url"_s), request))
        return u"The return address is not accepted."_s;
    // Empty pieces are skipped, so "read,,write" gives read and write, each of which must be one
    // of the three known scopes; "," leaves nothing and fails with "A scope is required."
    const QStringList scopes = request.queryValue(u"scope"_s).split(u',', Qt::SkipEmptyParts);
    for (const QString &scope : scopes) {
        if (!QStringList { u"read"_s, u"write"_s, u"account"_s }.contains(scope))
            return u"Unknown scope."_s;
    }
    if (scopes.isEmpty())
        return u"A scope is required."_s;
    // expires must be one of four literal values; a missing parameter gives an empty string, which
    // is refused.
    if (!QStringList { u"never"_s, u"1hour"_s, u"1day"_s, u"30days"_s }.contains(
            request.queryValue(u"expires"_s)))
        return u"Unknown expiration."_s;
    if (request.queryValue(u"response_type"_s) != u"token"_s)
        return u"Unknown response type."_s;
    if (request.queryValue(u"name"_s).size() > 100)
        return u"The application name is too long."_s;
    return std::nullopt;
}

ApiResponse WebPages::grantPage(const GrantStore::Terms &terms, const QString &applicationName)
{
    const QString &memberId = terms.memberId;
    // createGrant stores the terms and returns a key and signature, which go into hidden fields so
    // approve can take the grant back. The full name is looked up only for display, and an empty
    // application name shows as "An application".
    const GrantStore::Grant grant = m_server.grants.createGrant(terms);
    const QString fullName
        = m_server.database.scalar(u"SELECT full_name FROM members WHERE id = ?"_s, { memberId }).toString();
    return simplePage(u"Allow access"_s,
        u"<p><strong>%1</strong> asks to read and change your boards and account, %2.</p>"
        "<form method=\"post\" action=\"/1/token/approve\">%3%4"
        "<button type=\"submit\" name=\"approve\" value=\"Allow\">Allow</button> "
        "<button type=\"submit\" name=\"deny\" value=\"Deny\">Deny</button></form>"_s.arg(
            HtmlPage::escape(applicationName.isEmpty() ? u"An application"_s : applicationName),
            HtmlPage::escape(fullName), hidden(u"requestKey"_s, grant.requestKey),
            hidden(u"signature"_s, grant.signature)));
}

ApiResponse WebPages::authorize(RequestContext &context)
{
    const ApiRequest &request = context.request;
    if (const auto problem = authorizeProblem(request))
        return ApiResponse::html(
            HtmlPage::render(u"Sign-in problem"_s, u"<p>"_s + HtmlPage::escape(*problem) + u"</p>"_s), 400);
    const auto memberId = sessionMember(request);
    if (!memberId) {
        // Rebuilds this authorize address from the path and decoded query, percent-encoding each
        // key and value, so that log-in returns the browser here. chop drops the final '&';
        // authorizeProblem has already required parameters, so the query has entries. The whole
        // address is then encoded once more as the returnUrl value.
        QString self = request.path() + u'?';
        for (auto it = request.query().constBegin(); it != request.query().constEnd(); ++it) {
            self += QString::fromLatin1(QUrl::toPercentEncoding(it.key())) + u'='
                + QString::fromLatin1(QUrl::toPercentEncoding(it.value())) + u'&';
        }
        self.chop(1);
        return ApiResponse::redirect(
            u"/login?returnUrl="_s + QString::fromLatin1(QUrl::toPercentEncoding(self)));
    }
    // A '+' in the application name becomes a space, as in form encoding.
    return grantPage({ *memberId, request.queryValue(u"scope"_s), request.queryValue(u"expires"_s) },
        request.queryValue(u"name"_s).replace(u'+', u' '));
}

ApiResponse WebPages::approve(RequestContext &context)
{
    const ApiRequest &request = context.request;
    const QString requestKey = request.field(u"requestKey"_s);
    // Anything but an explicit Allow without deny counts as refusal, and the pending grant is
    // dropped so its key can no longer be used.
    if (request.hasField(u"deny"_s) || request.field(u"approve"_s) != u"Allow"_s) {
        m_server.grants.dropGrant(requestKey);
        return ApiResponse::redirect(u"/login"_s);
    }
    // takeGrant yields the terms only for a matching key and signature. A session cookie for
    // another member also refuses, while a request without a session cookie is accepted on the key
    // and signature alone.
    const auto terms = m_server.grants.takeGrant(requestKey, request.field(u"signature"_s));
    const auto sessionOwner = sessionMember(request);
    if (!terms || (sessionOwner && *sessionOwner != terms->memberId))
        return ApiResponse::html(HtmlPage::render(u"Sign-in problem"_s,
                                     u"<p>This request is not valid any more. Please start again.</p>"_s),
            400);
    // The token carries the grant's scope and expiration and reaches the client in the fragment of
    // the completion address, which browsers do not send to the server.
    const QString token
        = m_server.authenticator.issueToken(terms->memberId, u"web grant"_s, terms->scope, terms->expiration);
    qCInfo(lcServer) << "token granted to member" << terms->memberId << "through the web flow";
    return ApiResponse::redirect(u"/iosLoginComplete#token="_s + token);
}

ApiResponse WebPages::signupPage(RequestContext &context)
{
    const QString returnUrl = context.request.queryValue(u"returnUrl"_s);
    // The invitation secret is kept only when it has the expected shape, so arbitrary text never
    // reaches the form.
    const QString invitation = context.request.queryValue(u"invitation"_s);
    return simplePage(u"Sign up"_s,
        u"<form method=\"post\" action=\"/signup\">%1"
        "<label for=\"fullName\">Full name</label><input type=\"text\" id=\"fullName\" name=\"fullName\">"
        "<label for=\"email\">E-mail</label><input type=\"email\" id=\"email\" name=\"email\">"
        "<label for=\"password\">Password</label><input type=\"password\" id=\"password\" name=\"password\">"
        "<button type=\"submit\">Create account</button></form>"_s.arg(
            (isSafeRelative(returnUrl) ? hidden(u"returnUrl"_s, returnUrl) : QString())
            + (isSecretShaped(invitation) ? hidden(u"invitation"_s, invitation) : QString())));
}

ApiResponse WebPages::signupSubmit(RequestContext &context)
{
    const ApiRequest &request = context.request;
    const QString fullName = request.field(u"fullName"_s).trimmed();
    const QString email = request.field(u"email"_s).trimmed();
    const QString password = request.field(u"password"_s);
    // The name is measured after trimming and must have 4 to 100 characters; the untrimmed
    // password must have 4 to 1000. Each message names only the minimum.
    if (fullName.size() < 4 || fullName.size() > 100)
        return simplePage(
            u"Sign up"_s, u"<p class=\"error\">Full name must be at least four characters long.</p>"_s);
    if (!MemberAccounts::isProbablyEmail(email))
        return simplePage(u"Sign up"_s, u"<p class=\"error\">Invalid email address.</p>"_s);
    if (password.size() < 4 || password.size() > 1000)
        return simplePage(
            u"Sign up"_s, u"<p class=\"error\">Password must be at least four characters long.</p>"_s);
    const QString invitation = request.field(u"invitation"_s);
    // This early check refuses a taken address before the costly hashing. A placeholder of type
    // ghost, or any invitation, lets the request go on, and createAccount checks again.
    const auto existing = MemberAccounts::findByEmail(m_server.database, email);
    if (existing && invitation.isEmpty()
        && m_server.database.scalar(u"SELECT member_type FROM members WHERE id = ?"_s, { *existing })
                .toString()
            != u"ghost"_s)
        return addressTakenPage();
    // The welcome board flags come from the query string of the posted address, not from the form
    // fields.
    const bool welcomeBoard = request.queryValue(u"useIPadWelcomeBoard"_s) == u"1"_s
        || request.queryValue(u"useIPhoneWelcomeBoard"_s) == u"1"_s;
    // The password is hashed on a worker thread; the address is looked at when the hash is ready.
    return ApiResponse::afterWork([this, fullName, email, password, invitation, welcomeBoard] {
        const QString hash = PasswordHasher::hash(password);
        return ApiResponse::Finish([this, fullName, email, hash, invitation, welcomeBoard] {
            return createAccount(fullName, email, hash, invitation, welcomeBoard);
        });
    });
}

ApiResponse WebPages::addressTakenPage()
{
    return simplePage(u"Sign up"_s,
        u"<p class=\"error\">There is already an account associated with that email address.</p>"_s);
}

ApiResponse WebPages::createAccount(const QString &fullName, const QString &email,
    const QString &passwordHash, const QString &invitation, bool welcomeBoard)
{
    Database &db = m_server.database;
    // Only the holder of the secret mailed for an invitation takes over the invited placeholder.
    const auto invited = invitation.isEmpty() ? std::nullopt : m_server.invitations.redeem(invitation);
    // The address is looked up again because another sign-up may have taken it while the password
    // was hashed.
    const auto existing = MemberAccounts::findByEmail(db, email);
    const bool existingIsGhost = existing
        && db.scalar(u"SELECT member_type FROM members WHERE id = ?"_s, { *existing }).toString()
            == u"ghost"_s;
    if (!invited && existing && !existingIsGhost)
        return addressTakenPage();
    QString memberId;
    if (invited) {
        memberId = *invited;
        // The placeholder becomes a normal member. COALESCE keeps any address it already has, and
        // when the address belongs to some member the NULL parameter leaves its email unset.
        db.exec(u"UPDATE members SET member_type = 'normal', full_name = ?, initials = ?, password_hash = ?, "
                "email = COALESCE(email, ?) WHERE id = ?"_s,
            { fullName, MemberAccounts::initialsOf(fullName), passwordHash,
                existing ? QVariant() : QVariant(email.toLower()), memberId });
    } else {
        // Without the secret a new account is made; an invited placeholder gives up the address
        // (its invitation link still works).
        if (existingIsGhost)
            db.exec(u"UPDATE members SET email = NULL WHERE id = ?"_s, { *existing });
        // The user name is the part before '@': "ann@host" gives "ann".
        memberId = MemberAccounts::create(db, fullName, email, passwordHash, email.section(u'@', 0, 0));
    }
    if (welcomeBoard)
        DemoSeed::createWelcomeBoard(m_server, memberId);
    qCInfo(lcServer) << "member" << memberId << "signed up";
    // The new member goes straight to the grant page with every scope and no expiry, and the
    // session cookie lets a later authorize skip log-in.
    ApiResponse page = grantPage({ memberId, u"read,write,account"_s, u"never"_s }, u"Pinora for iOS"_s);
    page.withHeader("Set-Cookie", sessionCookie(m_server.grants.createSession(memberId)).toUtf8());
    return page;
}
