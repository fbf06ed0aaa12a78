// Sign-in: the API log-in, the web flows (identity provider, grant page, approval,
// sign-up) that end at "/iosLoginComplete#token=…", and what they refuse.
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Name=value part of the first Set-Cookie, with attributes after the first ';' dropped. For
// example, "sid=abc; Path=/" gives "sid=abc". A cookie without ';' is returned whole, and an
// answer without cookies gives an empty value.
QByteArray cookieOf(const HttpAnswer &answer)
{
    for (const QByteArray &cookie : answer.setCookies)
        return cookie.left(cookie.indexOf(';'));
    return {};
}

// The value the app scrapes from the grant page: the name in quotes, a space, value=, the value in quotes.
QString scrape(const QByteArray &page, const QString &name)
{
    // The name goes into the pattern as is, so it must contain no regex characters. The names used
    // here are plain words.
    const auto match
        = QRegularExpression(u"\""_s + name + u"\" value=\"[^\"]*\""_s).match(QString::fromUtf8(page));
    // Splitting the whole match on '"' gives "", name, " value=", value, "". Entry 3 is the value:
    // "requestKey" value="k1" gives k1. Without a match the result is empty.
    return match.hasMatch() ? match.captured(0).split(u'"').value(3) : QString();
}

QString encode(const QString &text)
{
    // Percent-encodes every character except the unreserved ones, so '@' becomes %40 and ','
    // becomes %2C. Values are then safe inside a form body or query.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

// Unlike the permissions test, one service lasts for all test functions. Accounts, tokens and
// mails made by one test remain for the later ones.
class ServerSignInTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void passwordLogIn_data();
    void passwordLogIn();
    void invalidTokens_data();
    void invalidTokens();
    void identityProviderFlow();
    void cancelAndDeny();
    void signUpFlow();
    void signUpWithKnownAddress();
    void invitationOnlyWithItsSecret();
    void grantCannotBeReplayedOrForged();
    void refusedReturnAddresses_data();
    void refusedReturnAddresses();
    void tokenScopeAndRevocation();
    void operatorRevokesEveryToken();
    void logInReturnsOnlyToTheGrantPage_data();
    void logInReturnsOnlyToTheGrantPage();
    void pagesHaveViewport_data();
    void pagesHaveViewport();

private:
    // Grant-page path that asks for a token to be sent to the given completion address.
    QString returnUrl(const QString &completion) const;
    // The token the app would accept from the address where the approval ended, or empty when the
    // app would reject it.
    QString tokenFromFinalUrl(const HttpAnswer &answer) const;

    std::unique_ptr<PinoraServerProcess> m_server;
    // Client with no token, used for the anonymous requests of every flow.
    std::unique_ptr<ServerTestClient> m_client;
};

void ServerSignInTest::initTestCase()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    // Created without a token, so requests carry only the headers each test adds.
    m_client = std::make_unique<ServerTestClient>(*m_server);
}

QString ServerSignInTest::returnUrl(const QString &completion) const
{
    // The completion address is inserted into return_url as given, not percent-encoded. Callers
    // that put the whole path into a form or query encode it there.
    return u"/1/authorize?key=%1&return_url=%2&scope=read,write,account&expires=never&response_type=token&"
           "return_method=fragment&name=Pinora+for+iOS"_s.arg(PinoraServerProcess::appKey(), completion);
}

// The address before '#' is compared exactly with the base URL plus /iosLoginComplete. For
// ".../iosLoginComplete#token=abc" the result is "abc". A fragment without '=' is returned whole.
QString ServerSignInTest::tokenFromFinalUrl(const HttpAnswer &answer) const
{
    // The app's rule: the address before "#" must be the completion address exactly,
    // the token is the text after the last "=" of the fragment.
    if (answer.finalUrl.adjusted(QUrl::RemoveFragment).toString()
        != m_server->baseUrl().toString() + u"/iosLoginComplete"_s)
        return {};
    return answer.finalUrl.fragment().section(u'=', -1);
}

// One row per log-in attempt. The expected body is compared only when it is not empty.
void ServerSignInTest::passwordLogIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("appKey");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("user name") << u"alice"_s << u"alice-demo-1"_s << PinoraServerProcess::appKey() << 200
                               << QByteArray();
    // A mixed-case address is expected to log in as bob.
    QTest::newRow("e-mail") << u"Bob@Example.com"_s << u"bob-demo-2"_s << PinoraServerProcess::appKey() << 200
                            << QByteArray();
    QTest::newRow("wrong password") << u"alice"_s << u"alice-demo-2"_s << PinoraServerProcess::appKey() << 401
                                    << QByteArray("Error\ninvalid password\n");
    QTest::newRow("unknown account") << u"zed"_s << u"whatever"_s << PinoraServerProcess::appKey() << 401
                                     << QByteArray("Error\naccount not found\n");
    // An invited address without an account gets the same answer as an unknown account.
    QTest::newRow("invited, no account yet")
        << u"erin@example.com"_s << QString() << PinoraServerProcess::appKey() << 401
        << QByteArray("Error\naccount not found\n");
    // The right password with another application key is refused, and this row does not check the
    // body.
    QTest::newRow("other application")
        << u"alice"_s << u"alice-demo-1"_s << u"other"_s << 401 << QByteArray();
}

void ServerSignInTest::passwordLogIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, appKey);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    const QByteArray form = u"user=%1&password=%2&appKey=%3&expiration=never&scope=%4&identifier=%5"_s
                                .arg(encode(user), encode(password), encode(appKey),
                                    encode(u"read,write,account"_s), encode(u"Pinora for iOS"_s))
                                .toUtf8();
    const HttpAnswer answer = m_client->send(
        "POST", m_client->apiUrl(u"/login"_s), "application/x-www-form-urlencoded", form, false);
    QCOMPARE(answer.status, status);
    // A refusal is plain text, not JSON, and the body is checked when the row gives one.
    if (status != 200) {
        QVERIFY(answer.contentType.startsWith("text/plain"));
        if (!body.isEmpty())
            QCOMPARE(answer.body, body);
        return;
    }
    const QString token = answer.object().value(u"token"_s).toString();
    // The token must be exactly 64 lowercase hexadecimal characters.
    QVERIFY(QRegularExpression(u"^[0-9a-f]{64}$"_s).match(token).hasMatch());
    ServerTestClient client(*m_server, token);
    // The new token must work for an authorized request.
    QCOMPARE(client.get(u"/members/me"_s).status, 200);
}

// Runs after initTestCase, so m_server already exists and real tokens can be fetched here.
void ServerSignInTest::invalidTokens_data()
{
    QTest::addColumn<QByteArray>("authorization");
    QTest::newRow("none") << QByteArray();
    // Right shape, 64 characters, but not a token the service issued.
    QTest::newRow("unknown token") << QByteArray(
                                          "OAuth realm=\"x\",oauth_consumer_key=\"pinloom\",oauth_token=\"")
            + QByteArray(64, 'a') + "\"";
    // A real token for alice, presented under another consumer key.
    QTest::newRow("other application")
        << QByteArray("OAuth realm=\"x\",oauth_consumer_key=\"other\",oauth_token=\"")
            + m_server->logInDemo(u"alice"_s).toLatin1() + "\"";
    // A real token, but sent under the Bearer scheme rather than OAuth.
    QTest::newRow("not OAuth") << QByteArray("Bearer ") + m_server->logInDemo(u"alice"_s).toLatin1();
}

void ServerSignInTest::invalidTokens()
{
    QFETCH(QByteArray, authorization);
    Headers headers;
    // The "none" row sends no Authorization header at all.
    if (!authorization.isEmpty())
        headers.append({ "Authorization", authorization });
    // Every bad token must get the same plain-text 401 on both paths, and no JSON.
    for (const QString &path : { u"/members/me"_s, u"/members/me/boards?filter=open"_s }) {
        const HttpAnswer answer
            = m_client->send("GET", m_client->apiUrl(path), {}, {}, false, false, headers);
        QCOMPARE(answer.status, 401);
        QCOMPARE(answer.body, QByteArray("invalid token\n"));
        QVERIFY(!answer.isJson());
    }
}

// Full identity-provider path: start, provider page, a failed and a successful sign-in, the grant
// page with the session cookie, approval, and a token that belongs to carol.
void ServerSignInTest::identityProviderFlow()
{
    const QString completion = m_server->baseUrl().toString() + u"/iosLoginComplete"_s;
    const HttpAnswer start = m_client->send("POST",
        QUrl(m_server->baseUrl().toString() + u"/authenticate_openid"_s), "application/x-www-form-urlencoded",
        u"openid_identifier=%1&returnUrl=%2&confirmNew=true"_s
            .arg(encode(u"https://www.google.com/accounts/o8/id"_s), encode(returnUrl(completion)))
            .toUtf8(),
        false);
    // The start answers with a redirect to the provider page of this same service.
    QCOMPARE(start.status, 302);
    // The location may be site-relative, so it is resolved against the service's base URL.
    const QUrl provider = m_server->baseUrl().resolved(QUrl(QString::fromUtf8(start.location)));
    const HttpAnswer page = m_client->send("GET", provider, {}, {}, false);
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("name=\"viewport\""));

    // The flow value from the provider address ties the sign-in posts to this start.
    const QString flow = QUrlQuery(provider).queryItemValue(u"flow"_s);
    const HttpAnswer wrong = m_client->send("POST", provider.adjusted(QUrl::RemoveQuery),
        "application/x-www-form-urlencoded", u"flow=%1&user=alice&password=nope"_s.arg(flow).toUtf8(), false);
    // A wrong password shows the page again with 200 and the word "incorrect", not an error
    // status.
    QCOMPARE(wrong.status, 200);
    QVERIFY(wrong.body.contains("incorrect"));
    const HttpAnswer signedIn
        = m_client->send("POST", provider.adjusted(QUrl::RemoveQuery), "application/x-www-form-urlencoded",
            u"flow=%1&user=carol&password=carol-demo-3"_s.arg(flow).toUtf8(), false);
    // Success redirects to the grant page and sets the session cookie needed to load it.
    QCOMPARE(signedIn.status, 302);
    QVERIFY(QString::fromUtf8(signedIn.location).startsWith(u"/1/authorize?"_s));
    const QByteArray cookie = cookieOf(signedIn);
    QVERIFY(!cookie.isEmpty());

    const HttpAnswer grant
        = m_client->send("GET", m_server->baseUrl().resolved(QUrl(QString::fromUtf8(signedIn.location))), {},
            {}, false, false, { { "Cookie", cookie } });
    QCOMPARE(grant.status, 200);
    // The grant page carries requestKey and signature, which the approval must send back.
    const QString requestKey = scrape(grant.body, u"requestKey"_s);
    const QString signature = scrape(grant.body, u"signature"_s);
    QVERIFY(!requestKey.isEmpty());
    QVERIFY(!signature.isEmpty());
    // Approval sends the scraped pair with approve=Allow. The answer's final address must be the
    // completion address with the token in its fragment.
    const HttpAnswer approved = m_client->send("POST",
        QUrl(m_server->baseUrl().toString() + u"/1/token/approve"_s), "application/x-www-form-urlencoded",
        u"requestKey=%1&signature=%2&approve=Allow"_s.arg(requestKey, signature).toUtf8(), false, true,
        { { "Cookie", cookie } });
    QCOMPARE(approved.status, 200);
    const QString token = tokenFromFinalUrl(approved);
    QVERIFY2(!token.isEmpty(), qPrintable(approved.finalUrl.toString()));
    ServerTestClient client(*m_server, token);
    // The token belongs to carol, who signed in with the provider, not to anyone else.
    QCOMPARE(client.get(u"/members/me"_s).object().value(u"username"_s).toString(), u"carol"_s);
}

void ServerSignInTest::cancelAndDeny()
{
    const QString completion = m_server->baseUrl().toString() + u"/iosLoginComplete"_s;
    // An unknown flow id goes back to the log-in page instead of showing an error.
    const HttpAnswer unknownFlow = m_client->send(
        "GET", QUrl(m_server->baseUrl().toString() + u"/openid/provider?flow=0"_s), {}, {}, false);
    QCOMPARE(unknownFlow.status, 302);
    QCOMPARE(unknownFlow.location, QByteArray("/login"));

    // Password log-in through the web form, with the grant page as return address.
    const HttpAnswer login = m_client->send("POST", QUrl(m_server->baseUrl().toString() + u"/login"_s),
        "application/x-www-form-urlencoded",
        u"user=bob&password=bob-demo-2&returnUrl=%1"_s.arg(encode(returnUrl(completion))).toUtf8(), false);
    QCOMPARE(login.status, 302);
    const HttpAnswer grant
        = m_client->send("GET", m_server->baseUrl().resolved(QUrl(QString::fromUtf8(login.location))), {}, {},
            false, false, { { "Cookie", cookieOf(login) } });
    // Denying the same grant redirects to /login, with no token in the answer.
    const HttpAnswer denied = m_client->send("POST",
        QUrl(m_server->baseUrl().toString() + u"/1/token/approve"_s), "application/x-www-form-urlencoded",
        u"requestKey=%1&signature=%2&deny=Deny"_s
            .arg(scrape(grant.body, u"requestKey"_s), scrape(grant.body, u"signature"_s))
            .toUtf8(),
        false);
    QCOMPARE(denied.status, 302);
    QCOMPARE(denied.location, QByteArray("/login"));

    // Without a browser session the grant page first asks to log in, then comes back.
    const HttpAnswer anonymous
        = m_client->send("GET", m_server->baseUrl().resolved(QUrl(returnUrl(completion))), {}, {}, false);
    QCOMPARE(anonymous.status, 302);
    QVERIFY(anonymous.location.startsWith("/login?returnUrl="));
}

// Sign-up with the grant page as return address. The answer itself holds the grant form, which the
// app approves to get a token for the new account.
void ServerSignInTest::signUpFlow()
{
    const QString completion = m_server->baseUrl().toString() + u"/iosLoginComplete"_s;
    const QUrl signUpUrl(m_server->baseUrl().toString()
        + u"/signup?mobileApp=1&source=iphone&returnUrl=%1&useIPhoneWelcomeBoard=1"_s.arg(
            encode(returnUrl(completion))));
    // Post to the sign-up address with its query intact. The form repeats returnUrl and source.
    const HttpAnswer page = m_client->send("POST", signUpUrl, "application/x-www-form-urlencoded",
        u"fullName=%1&email=%2&password=%3&returnUrl=%4&source=iphone"_s
            .arg(encode(u"Grace Green"_s), encode(u"grace@example.org"_s), encode(u"grace-pass"_s),
                encode(returnUrl(completion)))
            .toUtf8(),
        false, true);
    QCOMPARE(page.status, 200);
    const QString requestKey = scrape(page.body, u"requestKey"_s);
    const QString signature = scrape(page.body, u"signature"_s);
    QVERIFY(!requestKey.isEmpty());
    // The app approves without the cookie of the sign-up answer.
    const HttpAnswer approved = m_client->send("POST",
        QUrl(m_server->baseUrl().toString() + u"/1/token/approve"_s), "application/x-www-form-urlencoded",
        u"requestKey=%1&signature=%2&approve=Allow"_s.arg(requestKey, signature).toUtf8(), false, true);
    QCOMPARE(approved.status, 200);
    const QString token = tokenFromFinalUrl(approved);
    QVERIFY2(!token.isEmpty(), qPrintable(approved.finalUrl.toString()));
    ServerTestClient grace(*m_server, token);
    QCOMPARE(grace.get(u"/members/me"_s).object().value(u"fullName"_s).toString(), u"Grace Green"_s);
    // The new account has a board named "Welcome Board".
    QVERIFY(!ServerTestData::boardId(grace, u"Welcome Board"_s).isEmpty());
    // The chosen password works for an ordinary log-in as well.
    QVERIFY(!m_server->logIn(u"grace@example.org"_s, u"grace-pass"_s).isEmpty());
}

// Signing up with alice's address must show an error page and no grant form, and must leave
// alice's account unchanged.
void ServerSignInTest::signUpWithKnownAddress()
{
    const HttpAnswer page
        = m_client->send("POST", QUrl(m_server->baseUrl().toString() + u"/signup?mobileApp=1&source=ipad"_s),
            "application/x-www-form-urlencoded",
            "fullName=Alice+Again&email=alice%40example.com&password=secret1&source=ipad", false);
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("There is already an account associated with that email address."));
    QVERIFY(scrape(page.body, u"requestKey"_s).isEmpty());
    // alice can still log in with her demo password, so the attempt did not overwrite her account.
    QVERIFY(!m_server->logInDemo(u"alice"_s).isEmpty()); // the account is unchanged
}

// An invitation by address is tied to the secret mailed with it, not to the address. Signing up
// with only the address makes a separate account.
void ServerSignInTest::invitationOnlyWithItsSecret()
{
    ServerTestClient alice(*m_server, m_server->logInDemo(u"alice"_s));
    const QString plans = ServerTestData::boardId(alice, u"Alice's Private Plans"_s);
    QCOMPARE(alice.putForm(u"/boards/%1/members"_s.arg(plans), { { u"email"_s, u"invited@example.org"_s } })
                 .status,
        200);
    // Signs up, then approves whatever grant form the page holds. The returned client's token is
    // empty when the app would not accept the approval.
    const auto signUp = [&](const QString &password, const QString &invitation) {
        const HttpAnswer page = m_client->send("POST",
            m_server->baseUrl().resolved(QUrl(u"/signup?source=ipad"_s)), "application/x-www-form-urlencoded",
            ServerTestClient::formBody(
                { { u"fullName"_s, u"Invited Person"_s }, { u"email"_s, u"invited@example.org"_s },
                    { u"password"_s, password }, { u"invitation"_s, invitation } }),
            false);
        const HttpAnswer approved = m_client->send("POST",
            m_server->baseUrl().resolved(QUrl(u"/1/token/approve"_s)), "application/x-www-form-urlencoded",
            ServerTestClient::formBody({ { u"requestKey"_s, scrape(page.body, u"requestKey"_s) },
                { u"signature"_s, scrape(page.body, u"signature"_s) }, { u"approve"_s, u"Allow"_s } }),
            false, true);
        return ServerTestClient(*m_server, tokenFromFinalUrl(approved));
    };
    // Whoever signs up first with the address gets a new account, not the invitation.
    const ServerTestClient stranger = signUp(u"stranger-pass"_s, QString());
    QCOMPARE(stranger.get(u"/members/me"_s).status, 200);
    QVERIFY(stranger.get(ServerTestData::boardPath(plans)).status >= 400);
    // The secret mailed for the invitation turns the placeholder into an account, once.
    QDir outbox(m_server->dataFile() + u".outbox"_s);
    const QStringList mails = outbox.entryList(QDir::Files);
    // Exactly one mail is expected: the invitation sent above.
    QCOMPARE(mails.size(), 1);
    QFile mail(outbox.filePath(mails.first()));
    QVERIFY(mail.open(QIODevice::ReadOnly));
    // The secret is the text after "invitation=" in the mail, with surrounding whitespace removed.
    const QString secret = QString::fromUtf8(mail.readAll()).section(u"invitation="_s, 1).trimmed();
    const ServerTestClient invited = signUp(u"invited-pass"_s, secret);
    QCOMPARE(invited.get(ServerTestData::boardPath(plans)).status, 200);
    // Using the same secret a second time gives no access to the board.
    QVERIFY(signUp(u"again-pass"_s, secret).get(ServerTestData::boardPath(plans)).status >= 400);
}

// A request key belongs to one approval attempt. A changed signature is refused and uses the key
// up, so the genuine signature fails afterwards. An invented key fails as well.
void ServerSignInTest::grantCannotBeReplayedOrForged()
{
    const HttpAnswer page = m_client->send("POST",
        QUrl(m_server->baseUrl().toString() + u"/signup?source=ipad"_s), "application/x-www-form-urlencoded",
        "fullName=Henry+Hill&email=henry%40example.org&password=henry-pass&source=ipad", false);
    const QString requestKey = scrape(page.body, u"requestKey"_s);
    const QString signature = scrape(page.body, u"signature"_s);
    const QUrl approve(m_server->baseUrl().toString() + u"/1/token/approve"_s);
    QString forged = signature;
    // Changes the first character: 'a' becomes 'b', anything else becomes 'a'. The forged
    // signature always differs from the real one.
    forged[0] = forged[0] == u'a' ? u'b' : u'a';
    const HttpAnswer tampered = m_client->send("POST", approve, "application/x-www-form-urlencoded",
        u"requestKey=%1&signature=%2&approve=Allow"_s.arg(requestKey, forged).toUtf8(), false);
    QCOMPARE(tampered.status, 400);
    // A refused attempt uses the request up as well.
    const HttpAnswer after = m_client->send("POST", approve, "application/x-www-form-urlencoded",
        u"requestKey=%1&signature=%2&approve=Allow"_s.arg(requestKey, signature).toUtf8(), false);
    // The real signature now fails too, because the refused attempt used the request up.
    QCOMPARE(after.status, 400);
    const HttpAnswer guessed = m_client->send("POST", approve, "application/x-www-form-urlencoded",
        "requestKey=1&signature=1&approve=Allow", false);
    // A key and signature that the service never issued are refused with 400.
    QCOMPARE(guessed.status, 400);
}

void ServerSignInTest::tokenScopeAndRevocation()
{
    const PinoraServerProcess::DemoAccount bob = PinoraServerProcess::demoAccount(u"bob"_s);
    // bob's log-in with a chosen scope and an expiry of one hour. The result is the token from the
    // JSON answer.
    const auto logIn = [&](const QString &scope) {
        return m_client
            ->send("POST", m_client->apiUrl(u"/login"_s), "application/x-www-form-urlencoded",
                ServerTestClient::formBody({ { u"user"_s, bob.username }, { u"password"_s, bob.password },
                    { u"appKey"_s, PinoraServerProcess::appKey() }, { u"expiration"_s, u"1hour"_s },
                    { u"scope"_s, scope } }),
                false)
            .object()
            .value(u"token"_s)
            .toString();
    };
    ServerTestClient reader(*m_server, logIn(u"read"_s));
    QCOMPARE(reader.get(u"/members/me"_s).status, 200);
    // A read-only token cannot create a board.
    QCOMPARE(reader.postForm(u"/boards"_s, { { u"name"_s, u"Not allowed"_s } }).status, 401);
    const QString writerToken = logIn(u"read,write"_s);
    ServerTestClient writer(*m_server, writerToken);
    // Adding write to the scope lets the same member create a board.
    QCOMPARE(writer.postForm(u"/boards"_s, { { u"name"_s, u"Allowed"_s } }).status, 200);
    // Log-out: a token ends itself, whatever its scope; another member's token is not his to end.
    QCOMPARE(
        ServerTestClient(*m_server, m_server->logInDemo(u"dave"_s)).del(u"/tokens/"_s + writerToken).status,
        404);
    // A token may end itself, and it stops working right after.
    QCOMPARE(writer.del(u"/tokens/"_s + writerToken).status, 200);
    QCOMPARE(writer.get(u"/members/me"_s).status, 401);
    // reader ends a different, freshly issued token of bob's. His own token keeps working, so
    // ending one token leaves bob's other tokens alone.
    QCOMPARE(reader.del(u"/tokens/"_s + logIn(u"read"_s)).status, 200);
    QCOMPARE(reader.get(u"/members/me"_s).status, 200);
}

// Two separate tokens for carol. Running the service binary named by PINORA_SERVER with
// --revoke-tokens on the same data file must end both while the service keeps running.
void ServerSignInTest::operatorRevokesEveryToken()
{
    ServerTestClient carol(*m_server, m_server->logInDemo(u"carol"_s));
    ServerTestClient again(*m_server, m_server->logInDemo(u"carol"_s));
    QCOMPARE(carol.get(u"/members/me"_s).status, 200);
    QProcess revoke;
    revoke.start(qEnvironmentVariable("PINORA_SERVER"),
        { u"--data"_s, m_server->dataFile(), u"--revoke-tokens"_s, u"carol"_s });
    // Waits up to 30000 ms for the tool to finish, and then needs exit code 0.
    QVERIFY(revoke.waitForFinished(30000));
    QCOMPARE(revoke.exitCode(), 0);
    // The running service now refuses both of carol's tokens.
    QCOMPARE(carol.get(u"/members/me"_s).status, 401);
    QCOMPARE(again.get(u"/members/me"_s).status, 401);
}

// After a form log-in, only the exact grant-page address is followed. Every other return address
// falls back to "/".
void ServerSignInTest::logInReturnsOnlyToTheGrantPage_data()
{
    QTest::addColumn<QString>("returnTo");
    QTest::addColumn<QByteArray>("location");
    const QString grant = returnUrl(m_server->baseUrl().toString() + u"/iosLoginComplete"_s);
    QTest::newRow("the grant page") << grant << grant.toUtf8();
    // Browsers drop a tab or line feed inside an address, so these would read as "//evil.example",
    // an address on another host.
    QTest::newRow("tab before a second slash") << u"/\t/evil.example"_s << QByteArray("/");
    QTest::newRow("line feed before a second slash") << u"/\n/evil.example"_s << QByteArray("/");
    QTest::newRow("two slashes") << u"//evil.example"_s << QByteArray("/");
    QTest::newRow("backslash") << u"/\\evil.example"_s << QByteArray("/");
    // An absolute address is refused even though its path looks like the grant page.
    QTest::newRow("absolute") << u"https://evil.example/1/authorize?"_s << QByteArray("/");
    // A site-relative address that is not the grant page is not followed either.
    QTest::newRow("another page of the site") << u"/members/me"_s << QByteArray("/");
    // The grant page with one extra trailing character is refused, so the match must be exact.
    QTest::newRow("grant page with a tab") << grant + u"\t"_s << QByteArray("/");
}

// dave logs in through the web form with the row's return address, and the redirect must go
// exactly to the expected location.
void ServerSignInTest::logInReturnsOnlyToTheGrantPage()
{
    QFETCH(QString, returnTo);
    QFETCH(QByteArray, location);
    const PinoraServerProcess::DemoAccount dave = PinoraServerProcess::demoAccount(u"dave"_s);
    const HttpAnswer answer = m_client->send("POST", m_server->baseUrl().resolved(QUrl(u"/login"_s)),
        "application/x-www-form-urlencoded",
        ServerTestClient::formBody(
            { { u"user"_s, dave.username }, { u"password"_s, dave.password }, { u"returnUrl"_s, returnTo } }),
        false);
    QCOMPARE(answer.status, 302);
    QCOMPARE(answer.location, location);
}

// Completion addresses that must be refused. Each one differs from base URL plus /iosLoginComplete
// by host, path, user info or scheme.
void ServerSignInTest::refusedReturnAddresses_data()
{
    QTest::addColumn<QString>("completion");
    const QString site = m_server->baseUrl().toString();
    QTest::newRow("other host") << u"http://evil.example.com/iosLoginComplete"_s;
    QTest::newRow("other path") << site + u"/elsewhere"_s;
    QTest::newRow("longer path") << site + u"/iosLoginComplete/more"_s;
    // The right host and port, but with user info in front of the host.
    QTest::newRow("user info") << u"http://evil@127.0.0.1:%1/iosLoginComplete"_s.arg(m_server->port());
    QTest::newRow("other scheme") << u"javascript:alert(1)//iosLoginComplete"_s;
}

// Both grant entry points must answer 400. The log-in form, given the completion itself, must fall
// back to "/".
void ServerSignInTest::refusedReturnAddresses()
{
    QFETCH(QString, completion);
    const HttpAnswer authorize
        = m_client->send("GET", m_server->baseUrl().resolved(QUrl(returnUrl(completion))), {}, {}, false);
    QCOMPARE(authorize.status, 400);
    const HttpAnswer openId = m_client->send("POST",
        QUrl(m_server->baseUrl().toString() + u"/authenticate_openid"_s), "application/x-www-form-urlencoded",
        u"openid_identifier=x&returnUrl=%1&confirmNew=true"_s.arg(encode(returnUrl(completion))).toUtf8(),
        false);
    QCOMPARE(openId.status, 400);
    // The log-in form only follows site-relative addresses.
    const HttpAnswer login = m_client->send("POST", QUrl(m_server->baseUrl().toString() + u"/login"_s),
        "application/x-www-form-urlencoded",
        u"user=bob&password=bob-demo-2&returnUrl=%1"_s.arg(encode(completion)).toUtf8(), false);
    QCOMPARE(login.status, 302);
    QCOMPARE(login.location, QByteArray("/"));
}

// Row names are the paths themselves.
void ServerSignInTest::pagesHaveViewport_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &path : { u"/"_s, u"/login"_s, u"/forgot?mobileApp=1"_s, u"/legal?mobileApp=1"_s,
             u"/iosLoginComplete"_s, u"/signup"_s })
        QTest::newRow(qPrintable(path)) << path;
}

// Each page must answer 200 with HTML that contains a viewport meta tag.
void ServerSignInTest::pagesHaveViewport()
{
    QFETCH(QString, path);
    const HttpAnswer page = m_client->send("GET", QUrl(m_server->baseUrl().toString() + path), {}, {}, false);
    QCOMPARE(page.status, 200);
    QVERIFY(page.contentType.startsWith("text/html"));
    QVERIFY(page.body.contains("<meta name=\"viewport\""));
}

// A QCoreApplication is enough, as no test here needs widgets.
QTEST_GUILESS_MAIN(ServerSignInTest)
#include "tst_server_signin.moc"
