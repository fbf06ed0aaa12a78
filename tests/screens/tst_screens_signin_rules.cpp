// The sign-in flows' texts and decisions: the POST bodies, the answers' meaning, the token rule, the grant
// page's fields, where a finished page leads, the viewport script and the page that posts a form.
#include "PNPSignInRules.h"
#include "PNPWebPageHost.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

using namespace PNPSignInRules;

class TestScreensSignInRules : public QObject {
    Q_OBJECT

private slots:
    void bodies();
    void incorrectCredentials_data();
    void incorrectCredentials();
    void logInToken_data();
    void logInToken();
    void duplicateEmail();
    void grantPageFields_data();
    void grantPageFields();
    void completionToken_data();
    void completionToken();
    void finishedPageOutcome_data();
    void finishedPageOutcome();
    void viewport();
    void postFormPage();
    void messages_data();
    void messages();
};

// Each body is form-encoded with every value percent-encoded, and a space becomes %20 rather than
// '+'. Even '%' is escaped, so "p&ss w=rd,%2" becomes p%26ss%20w%3Drd%2C%252 and a value that
// already looks escaped is not decoded. Fixed fields follow the caller's values in a set order.
void TestScreensSignInRules::bodies()
{
    // The third argument becomes the app key field. The fixed expiration, scope and identifier
    // fields come after it, and the commas inside the scope value are escaped as well.
    QCOMPARE(logInBody(QStringLiteral("alice@example.com"), QStringLiteral("p&ss w=rd,%2"),
                 QStringLiteral("pinloom")),
        QByteArray("user=alice%40example.com&password=p%26ss%20w%3Drd%2C%252&appKey=pinloom&expiration=never"
                   "&scope=read%2Cwrite%2Caccount&identifier=Pinora%20for%20iOS"));
    // The return URL is escaped as one value, so its '?', '&' and '=' cannot split the body, and
    // '+' becomes %2B so the server does not read it as a space.
    QCOMPARE(openIdBody(QStringLiteral("https://www.google.com/accounts/o8/id"),
                 QStringLiteral("/1/authorize?key=k&name=A+B")),
        QByteArray("openid_identifier=https%3A%2F%2Fwww.google.com%2Faccounts%2Fo8%2Fid"
                   "&returnUrl=%2F1%2Fauthorize%3Fkey%3Dk%26name%3DA%2BB&confirmNew=true"));
    QCOMPARE(signUpBody(QStringLiteral("Ann Lee"), QStringLiteral("ann@example.com"),
                 QStringLiteral("secret"), QStringLiteral("/r"), false),
        QByteArray(
            "fullName=Ann%20Lee&email=ann%40example.com&password=secret&returnUrl=%2Fr&source=iphone"));
    // Only the final flag differs from the call above, and the only change it makes is the value
    // of the trailing source field.
    QCOMPARE(signUpBody(QStringLiteral("Ann Lee"), QStringLiteral("ann@example.com"),
                 QStringLiteral("secret"), QStringLiteral("/r"), true),
        QByteArray("fullName=Ann%20Lee&email=ann%40example.com&password=secret&returnUrl=%2Fr&source=ipad"));
    // The approve body always ends with approve=Allow, whatever the request key and signature are.
    QCOMPARE(approveBody(QStringLiteral("rk 1"), QStringLiteral("s/g")),
        QByteArray("requestKey=rk%201&signature=s%2Fg&approve=Allow"));
}

// The match is exact on the whole body: an "Error" line, one of the two known reasons, and a final
// line feed. A missing trailing newline or any other reason counts as a different failure, and an
// empty body is not an incorrect-credentials answer.
void TestScreensSignInRules::incorrectCredentials_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("incorrect");
    QTest::newRow("invalid password") << QStringLiteral("Error\ninvalid password\n") << true;
    QTest::newRow("account not found") << QStringLiteral("Error\naccount not found\n") << true;
    QTest::newRow("without the last line feed") << QStringLiteral("Error\ninvalid password") << false;
    QTest::newRow("other error") << QStringLiteral("Error\nserver down\n") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestScreensSignInRules::incorrectCredentials()
{
    QFETCH(QString, body);
    QFETCH(bool, incorrect);
    QCOMPARE(isIncorrectCredentialsAnswer(body), incorrect);
}

// A token comes only from a JSON object with a string "token" member. A missing member, a number,
// text that is not JSON and a top-level array all give a null string.
void TestScreensSignInRules::logInToken_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("token");
    QTest::newRow("token") << QByteArray(R"({"token":"abc123"})") << QStringLiteral("abc123");
    QTest::newRow("no token") << QByteArray(R"({"id":"x"})") << QString();
    QTest::newRow("not a string") << QByteArray(R"({"token":5})") << QString();
    QTest::newRow("not JSON") << QByteArray("<html>") << QString();
    QTest::newRow("array") << QByteArray(R"(["token"])") << QString();
}

void TestScreensSignInRules::logInToken()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, token);
    QCOMPARE(tokenFromLogInAnswer(body), token);
    // QCOMPARE treats a null and an empty QString as equal, so nullness is checked on its own. The
    // rule is that no token means null, not merely empty.
    QCOMPARE(tokenFromLogInAnswer(body).isNull(), token.isNull());
}

// The duplicate-email answer is recognised by its known sentence anywhere in the returned HTML.
// Other page text does not match.
void TestScreensSignInRules::duplicateEmail()
{
    QVERIFY(isDuplicateEmailAnswer(
        QStringLiteral("<p>There is already an account associated with that email address.</p>")));
    QVERIFY(!isDuplicateEmailAnswer(QStringLiteral("<p>Allow access</p>")));
}

// A value is read only from the pattern name="X" value="..." with exactly one space between the
// two. A field that is absent, an empty value, or two spaces all give a null string. Each field in
// a page is found by its own name.
void TestScreensSignInRules::grantPageFields_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    const QString page = QStringLiteral("<form><input type=\"hidden\" name=\"requestKey\" value=\"rk-123\">\n"
                                        "<input type=\"hidden\" name=\"signature\" value=\"c2ln\"></form>");
    QTest::newRow("request key") << page << QStringLiteral("requestKey") << QStringLiteral("rk-123");
    QTest::newRow("signature") << page << QStringLiteral("signature") << QStringLiteral("c2ln");
    QTest::newRow("absent") << page << QStringLiteral("token") << QString();
    QTest::newRow("empty value") << QStringLiteral("name=\"signature\" value=\"\"")
                                 << QStringLiteral("signature") << QString();
    QTest::newRow("two spaces") << QStringLiteral("name=\"signature\"  value=\"x\"")
                                << QStringLiteral("signature") << QString();
}

void TestScreensSignInRules::grantPageFields()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(grantPageFieldValue(page, name), value);
}

// A token is found only when the address without its fragment equals the completion address
// exactly, with the same port, no query and no extra path. The fragment must also hold a non-empty
// value after its last '='. For example "#a=b&token=x=y" gives "y", because everything up to the
// last '=' is ignored rather than parsed as pairs.
void TestScreensSignInRules::completionToken_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("token");
    const QString site = QStringLiteral("http://127.0.0.1:8380");
    QTest::newRow("completion") << site + QStringLiteral("/iosLoginComplete#token=abc")
                                << QStringLiteral("abc");
    QTest::newRow("after the last =")
        << site + QStringLiteral("/iosLoginComplete#a=b&token=x=y") << QStringLiteral("y");
    QTest::newRow("query before #") << site + QStringLiteral("/iosLoginComplete?x=1#token=abc") << QString();
    QTest::newRow("extra path") << site + QStringLiteral("/iosLoginComplete/more#token=abc") << QString();
    QTest::newRow("other site") << QStringLiteral("http://127.0.0.1:8381/iosLoginComplete#token=abc")
                                << QString();
    QTest::newRow("no fragment") << site + QStringLiteral("/iosLoginComplete") << QString();
    QTest::newRow("fragment without =") << site + QStringLiteral("/iosLoginComplete#abc") << QString();
    QTest::newRow("empty token") << site + QStringLiteral("/iosLoginComplete#token=") << QString();
}

void TestScreensSignInRules::completionToken()
{
    QFETCH(QString, address);
    QFETCH(QString, token);
    const QString found
        = tokenFromCompletionUrl(QUrl(address), QStringLiteral("http://127.0.0.1:8380/iosLoginComplete"));
    QCOMPARE(found, token);
    QCOMPARE(found.isNull(), token.isNull());
}

// Unlike the token rule, the outcome ignores a query. A completion address with "?x" still means
// TakeToken, and the log-in page with any query means Cancelled. Every other finished page, such
// as the provider or grant page, is shown.
void TestScreensSignInRules::finishedPageOutcome_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("outcome");
    const QString site = QStringLiteral("http://127.0.0.1:8380");
    QTest::newRow("completion") << site + QStringLiteral("/iosLoginComplete#token=abc")
                                << int(PageOutcome::TakeToken);
    QTest::newRow("completion with query")
        << site + QStringLiteral("/iosLoginComplete?x#token=abc") << int(PageOutcome::TakeToken);
    QTest::newRow("log-in page") << site + QStringLiteral("/login") << int(PageOutcome::Cancelled);
    QTest::newRow("log-in page with return")
        << site + QStringLiteral("/login?returnUrl=%2F1") << int(PageOutcome::Cancelled);
    QTest::newRow("provider page") << site + QStringLiteral("/openid/provider?flow=1")
                                   << int(PageOutcome::ShowPage);
    QTest::newRow("grant page") << site + QStringLiteral("/1/authorize?key=k") << int(PageOutcome::ShowPage);
}

void TestScreensSignInRules::finishedPageOutcome()
{
    QFETCH(QString, address);
    QFETCH(int, outcome);
    // The enum is compared as int, as in the data rows, so a failure prints plain numbers.
    QCOMPARE(
        int(outcomeOfFinishedPage(QUrl(address), QStringLiteral("http://127.0.0.1:8380/iosLoginComplete"),
            QStringLiteral("http://127.0.0.1:8380/login"))),
        outcome);
}

// The width is written with six decimals, so 320 becomes 320.000000. The script stores the meta
// element in a global viewport variable and then sets its content, fixing the scale at 1.0 and
// turning user scaling off.
void TestScreensSignInRules::viewport()
{
    QCOMPARE(viewportScript(320),
        QStringLiteral(
            "viewport=document.querySelector('meta[name=viewport]');viewport.setAttribute('content', "
            "'maximum-scale=1.0,width=320.000000,initial-scale=1.0,user-scalable=0');"));
}

// The page holds a form that posts to the given URL with one input per body pair. The values
// appear percent-decoded and then HTML-escaped, so '"' becomes &quot; and '&', '<', '>' become
// entities, and a quote inside a value cannot close its attribute early.
void TestScreensSignInRules::postFormPage()
{
    const QString page
        = PNPWebPageHost::postFormPage(QUrl(QStringLiteral("http://127.0.0.1:8380/authenticate_openid")),
            openIdBody(QStringLiteral("https://id.example/\"x\""), QStringLiteral("/1/authorize?a=1&b=<2>")));
    QVERIFY(page.contains(
        QStringLiteral("<form method=\"post\" action=\"http://127.0.0.1:8380/authenticate_openid\"")));
    QVERIFY(page.contains(
        QStringLiteral("name=\"openid_identifier\" value=\"https://id.example/&quot;x&quot;\"")));
    QVERIFY(page.contains(QStringLiteral("name=\"returnUrl\" value=\"/1/authorize?a=1&amp;b=&lt;2&gt;\"")));
    QVERIFY(page.contains(QStringLiteral("name=\"confirmNew\" value=\"true\"")));
}

// The three user messages are fixed strings, and any change to their wording has to be matched
// here word for word.
void TestScreensSignInRules::messages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unable to log in")
        << unableToLogInMessage()
        << u"We were unable to login to your account. Pinora might be down for maintenance. Please try again "
           "in a few minutes."_s;
    QTest::newRow("unable to create")
        << unableToCreateAccountMessage()
        << u"We were unable to create your account. Pinora might be down for maintenance. Please try again in "
           "a few minutes."_s;
    QTest::newRow("offline sign-up")
        << noInternetForSignUpMessage()
        << u"We cannot create a Pinora account for you, because your iPad is not connected to the Internet."_s;
}

void TestScreensSignInRules::messages()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(message, expected);
}

QTEST_GUILESS_MAIN(TestScreensSignInRules)
#include "tst_screens_signin_rules.moc"
