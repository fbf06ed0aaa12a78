// The sign-in screens without a service: every validation and alert, the requests they send, what the
// web pages lead to, the site selector, and the root screens of both layouts. Direct requests are
// answered by the test; the API (member load) points at a closed port, so it fails at once.
#include "PNPAlertQueue.h"
#include "PNPAuthSelectionController.h"
#include "PNPAuthSelectionPadViewController.h"
#include "PNPDeviceProfile.h"
#include "PNPForgotPasswordViewController.h"
#include "PNPGoogleLogInViewController.h"
#include "PNPLogInViewController.h"
#include "PNPMemberBoardsPadViewController.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPModalNavigationController.h"
#include "PNPPresentation.h"
#include "PNPReasonableNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPSignInRules.h"
#include "PNPSignUpViewController.h"
#include "PNPSiteSelectorPadViewController.h"
#include "PNPSiteSelectorViewController.h"
#include "PNPStandardScreenContext.h"
#include "PNPTapToDismissNavigationController.h"
#include "PNPTermsOfServiceViewController.h"
#include "PNPUrlOpener.h"
#include "PNPUserDefaults.h"
#include "PNPWebPageHost.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Shared by many rows. "Sorry" is the title of most alerts, while "incorrect" comes with an empty
// title.
const QString sorry = QStringLiteral("Sorry");
const QString incorrect = QStringLiteral("The email or password was incorrect.");

// Counts the Google screen's two outcomes, for tests that set it as the delegate.
class GoogleDelegate : public QObject, public PNPGoogleLogInViewControllerDelegate {
public:
    int loggedIn = 0;
    int cancelled = 0;
    void googleLogInControllerDidLogIn(PNPGoogleLogInViewController *) override { ++loggedIn; }
    void googleLogInControllerCanceledLogIn(PNPGoogleLogInViewController *) override { ++cancelled; }
};
} // namespace

class TestScreensSignIn : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Log in
    void logInOffline();
    void logInWithEmptyFields();
    void logInSendsTheCredentials();
    void logInRefusals_data();
    void logInRefusals();
    void logInAnswerWithoutToken();
    void logInAlertsOnlyWhileOnScreen();
    void logInReturnKeys();
    void logInLeadsToGoogleAndForgotPassword();

    // Google
    void googleLoadsTheOpenIdPost();
    void googlePageEvents();
    void webPageStaysOnTheSite_data();
    void webPageStaysOnTheSite();
    void googleCancelReturnsToLogIn();
    void googleLoadFailure();
    void googleToken();

    // Sign up
    void signUpOffline();
    void signUpValidation_data();
    void signUpValidation();
    void signUpTrimsTheName();
    void signUpApprovesTheGrant();
    void signUpSourceOnTablet();
    void signUpDuplicateEmail();
    void signUpFailures_data();
    void signUpFailures();

    // Pages and site selector
    void sitePages();
    void siteSelector();
    void siteSelectorOnTablet();

    // Root screens
    void phoneRootControls();
    void phoneRootPageIndicator_data();
    void phoneRootPageIndicator();
    void phoneRootPresentsTheForms();
    void phoneRootShowsBoardsWhenSignedIn();
    void tabletRoot();
    void tabletRootShowsHomeWhenSignedIn();

private:
    // Drops the current environment before building one for the given idiom, so at most one exists
    // at a time.
    void relaunch(PNPDeviceProfile::Idiom idiom);
    // Shows `screen` as the root screen, on screen.
    template <class Screen> Screen *show(Screen *screen)
    {
        // Wrapped in a navigation container of its own, so navigationController() and pushes from
        // the screen work.
        m_environment->presenter()->setRootNavigationController(
            new PNPReasonableNavigationController(screen));
        return screen;
    }
    void expectAlert(const QString &title, const QString &message);
    void signIn();

    std::unique_ptr<ScreenTestEnvironment> m_environment;
};

void TestScreensSignIn::init()
{
    relaunch(PNPDeviceProfile::Idiom::Phone);
}

void TestScreensSignIn::cleanup()
{
    m_environment.reset();
}

void TestScreensSignIn::relaunch(PNPDeviceProfile::Idiom idiom)
{
    m_environment.reset();
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
}

// Checks the showing alert's title, message and single OK button, then answers it, so the next
// expectation sees only a later alert. QVERIFY2 prints the expected message on failure.
void TestScreensSignIn::expectAlert(const QString &title, const QString &message)
{
    PNPAlertQueue *alerts = m_environment->alerts();
    QVERIFY2(alerts->isAlertShowing(), qPrintable(message));
    QCOMPARE(alerts->alertTitle(), title);
    QCOMPARE(alerts->alertMessage(), message);
    QCOMPARE(alerts->alertButtons(), QStringList({ u"OK"_s }));
    alerts->answerAlert(0);
    QVERIFY(!alerts->isAlertShowing());
}

// Signs in without a request. As googleToken shows, the part before "/" becomes the member
// identifier, here m1.
void TestScreensSignIn::signIn()
{
    PNPinloom *pinloom = m_environment->pinloom();
    pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(QStringLiteral("m1/token")));
    QVERIFY(pinloom->isAuthorized());
}

// ---- Log in ----

void TestScreensSignIn::logInOffline()
{
    // Offline, the attempt stops before touching the network: no request and no cookie deletion,
    // unlike the online attempt with a missing password below.
    m_environment->network().set(true, false);
    auto *logIn = show(new PNPLogInViewController);
    logIn->setUsername(QStringLiteral("alice"));
    logIn->setPassword(QStringLiteral("secret"));
    logIn->logIn();
    expectAlert(sorry,
        QStringLiteral(
            "We cannot login to your Pinora account, because your iPad is not connected to the Internet."));
    QVERIFY(m_environment->loader().requests().isEmpty());
    QCOMPARE(m_environment->loader().cookieDeletions(), 0);
}

void TestScreensSignIn::logInWithEmptyFields()
{
    auto *logIn = show(new PNPLogInViewController);
    QCOMPARE(logIn->title(), QStringLiteral("Log In"));
    QCOMPARE(logIn->firstResponder(), QStringLiteral("username"));
    // Return in the username field moves focus to the password field. Logging in with the password
    // still empty then fails locally.
    logIn->usernameReturnPressed();
    logIn->setUsername(QStringLiteral("alice"));
    logIn->logIn();
    // Online, cookies are cleared even though validation then fails and nothing is sent.
    QCOMPARE(m_environment->loader().cookieDeletions(), 1);
    QVERIFY(m_environment->loader().requests().isEmpty());
    expectAlert(QString(), incorrect);
    // Focus returns to the username field after the alert.
    QCOMPARE(logIn->firstResponder(), QStringLiteral("username"));
}

void TestScreensSignIn::logInSendsTheCredentials()
{
    auto *logIn = show(new PNPLogInViewController);
    logIn->setUsername(QStringLiteral("alice@example.com"));
    logIn->setPassword(QStringLiteral("a b&c"));
    logIn->logIn();
    QCOMPARE(m_environment->loader().requests().size(), 1);
    const PNPRecordingURLLoader::Request &request = m_environment->loader().requests().constFirst();
    QCOMPARE(request.url, QUrl(QStringLiteral("http://127.0.0.1:9/1/login")));
    // Form encoding of the fields: "@" becomes %40, the space %20 and "&" %26, so the password "a
    // b&c" cannot split into another field. The commas in scope become %2C.
    QCOMPARE(request.body,
        QByteArray("user=alice%40example.com&password=a%20b%26c&appKey=pinloom&expiration=never"
                   "&scope=read%2Cwrite%2Caccount&identifier=Pinora%20for%20iOS"));
    QVERIFY(logIn->isActivityIndicatorAnimating());
    // While the request is out, no field keeps focus.
    QCOMPARE(logIn->firstResponder(), QString());
    logIn->logIn(); // while one is on its way
    // Still one request, because a second tap during the first sends nothing.
    QCOMPARE(m_environment->loader().requests().size(), 1);
}

void TestScreensSignIn::logInRefusals_data()
{
    QTest::addColumn<bool>("transport");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    const QString unable = PNPSignInRules::unableToLogInMessage();
    // Both 401 bodies name a credential problem and give the untitled "incorrect" message. A 500
    // or no answer at all gives the general "Sorry" alert.
    QTest::newRow("invalid password")
        << false << 401 << QByteArray("Error\ninvalid password\n") << QString() << incorrect;
    QTest::newRow("account not found")
        << false << 401 << QByteArray("Error\naccount not found\n") << QString() << incorrect;
    QTest::newRow("server error") << false << 500 << QByteArray("oops") << sorry << unable;
    QTest::newRow("no answer") << true << 0 << QByteArray() << sorry << unable;
}

void TestScreensSignIn::logInRefusals()
{
    QFETCH(bool, transport);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, title);
    QFETCH(QString, message);
    auto *logIn = show(new PNPLogInViewController);
    logIn->setUsername(QStringLiteral("alice"));
    logIn->setPassword(QStringLiteral("wrong"));
    logIn->logIn();
    m_environment->loader().answer(transport ? PNPRecordingURLLoader::transportFailure()
                                             : PNPRecordingURLLoader::answerWith(status, body));
    // The indicator stops before the alert is checked.
    QVERIFY(!logIn->isActivityIndicatorAnimating());
    expectAlert(title, message);
    QVERIFY(!m_environment->pinloom()->isAuthorized());
}

void TestScreensSignIn::logInAnswerWithoutToken()
{
    auto *logIn = show(new PNPLogInViewController);
    logIn->setUsername(QStringLiteral("alice"));
    logIn->setPassword(QStringLiteral("secret"));
    logIn->logIn();
    // A 200 whose JSON has no token still stores an authorization, with an empty token. The alert
    // comes later, hence the polling check.
    m_environment->loader().answer(PNPRecordingURLLoader::answerWith(200, R"({"id":"x"})"));
    QVERIFY(m_environment->pinloom()->authorization().has_value());
    QVERIFY(m_environment->pinloom()->authorization()->token.isEmpty());
    QTRY_VERIFY(m_environment->alerts()->isAlertShowing());
    QVERIFY(!logIn->isActivityIndicatorAnimating());
    expectAlert(sorry, PNPSignInRules::unableToLogInMessage());
}

void TestScreensSignIn::logInAlertsOnlyWhileOnScreen()
{
    auto *logIn = show(new PNPLogInViewController);
    logIn->setUsername(u"alice"_s);
    logIn->setPassword(u"wrong"_s);
    logIn->logIn();
    logIn->forgotPassword(); // another screen covers the log-in screen before the answer comes
    QVERIFY(!logIn->isOnScreen());
    m_environment->loader().answer(PNPRecordingURLLoader::answerWith(401, "Error\ninvalid password\n"));
    // The refusal's alert is dropped because the log-in screen is covered, but the indicator still
    // stops.
    QVERIFY(!m_environment->alerts()->isAlertShowing());
    QVERIFY(!logIn->isActivityIndicatorAnimating());
}

void TestScreensSignIn::logInReturnKeys()
{
    auto *logIn = show(new PNPLogInViewController);
    // Return in the username field moves focus to the password field.
    logIn->usernameReturnPressed();
    QCOMPARE(logIn->firstResponder(), QStringLiteral("password"));
    logIn->passwordReturnPressed(); // logs in: the fields are empty
    expectAlert(QString(), incorrect);
}

void TestScreensSignIn::logInLeadsToGoogleAndForgotPassword()
{
    auto *logIn = show(new PNPLogInViewController);
    // Both links push onto the log-in screen's own container. The Google screen is popped first,
    // so Forgot Password lands directly on top of log-in.
    logIn->logInWithGoogle();
    auto *google
        = qobject_cast<PNPGoogleLogInViewController *>(logIn->navigationController()->topViewController());
    QVERIFY(google);
    QCOMPARE(google->title(), QStringLiteral("Google Log In"));
    logIn->navigationController()->popViewControllerAnimated(false);
    logIn->forgotPassword();
    auto *forgot
        = qobject_cast<PNPForgotPasswordViewController *>(logIn->navigationController()->topViewController());
    QVERIFY(forgot);
    QCOMPARE(forgot->title(), QStringLiteral("Forgot Password"));
}

// ---- Google ----

void TestScreensSignIn::googleLoadsTheOpenIdPost()
{
    auto *google = show(new PNPGoogleLogInViewController);
    // Showing the Google screen clears cookies once and starts the first load.
    QCOMPARE(m_environment->loader().cookieDeletions(), 1);
    PNPWebPageHost *page = google->webPage();
    QCOMPARE(page->loadSerial(), 1);
    QCOMPARE(page->requestedUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/authenticate_openid")));
    // The first load requests authenticate_openid with generated HTML holding the fields checked
    // here.
    QVERIFY(page->requestedHtml().contains(
        QStringLiteral("name=\"openid_identifier\" value=\"https://www.google.com/accounts/o8/id\"")));
    QVERIFY(page->requestedHtml().contains(QStringLiteral("name=\"returnUrl\" value=\"")
        + m_environment->pinloom()->returnUrl().toHtmlEscaped()));
    QVERIFY(page->requestedHtml().contains(QStringLiteral("name=\"confirmNew\" value=\"true\"")));
    QVERIFY(!page->bounces());
}

void TestScreensSignIn::googlePageEvents()
{
    auto *google = show(new PNPGoogleLogInViewController);
    PNPWebPageHost *page = google->webPage();
    page->setWidth(320);
    QSignalSpy scripts(page, &PNPWebPageHost::javaScriptRequested);
    // While loading, the page is hidden and busy. When the load finishes it shows again and asks
    // for exactly one script, the viewport script for the width set above.
    page->didStartLoad(QUrl(QStringLiteral("http://127.0.0.1:9/authenticate_openid")));
    QVERIFY(page->isHidden());
    QVERIFY(page->isBusy());
    page->didFinishLoad(QUrl(QStringLiteral("http://127.0.0.1:9/openid/provider?flow=1")));
    QVERIFY(!page->isHidden());
    QVERIFY(!page->isBusy());
    QCOMPARE(scripts.size(), 1);
    QCOMPARE(scripts.constFirst().constFirst().toString(), PNPSignInRules::viewportScript(320));
}

void TestScreensSignIn::webPageStaysOnTheSite_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("openedOutside");
    // Only the site's own host and port stay in the page. A main-frame address elsewhere, even the
    // same host on another port, is refused and handed to the URL opener. A subframe elsewhere and
    // a javascript: address are refused without being opened.
    QTest::newRow("a page of the site")
        << QUrl(QStringLiteral("http://127.0.0.1:9/openid/provider?flow=1")) << true << true << false;
    QTest::newRow("another site") << QUrl(QStringLiteral("https://evil.example/login")) << true << false
                                  << true;
    QTest::newRow("another port") << QUrl(QStringLiteral("http://127.0.0.1:10/login")) << true << false
                                  << true;
    QTest::newRow("a frame of another site")
        << QUrl(QStringLiteral("https://ads.example/frame")) << false << false << false;
    QTest::newRow("a script address")
        << QUrl(QStringLiteral("javascript:alert(1)")) << true << false << false;
}

void TestScreensSignIn::webPageStaysOnTheSite()
{
    QFETCH(QUrl, url);
    QFETCH(bool, mainFrame);
    QFETCH(bool, accepted);
    QFETCH(bool, openedOutside);
    // Records addresses instead of opening them. It is swapped into the shared context for the
    // screen, then the previous opener is put back so later tests don't reach this local object.
    struct RecordingOpener : PNPUrlOpener {
        QList<QUrl> opened;
        void openUrl(const QUrl &url) override { opened.append(url); }
    } opener;
    PNPUrlOpener *previous = std::exchange(PNPScreenContext::shared().urlOpener, &opener);
    auto *google = show(new PNPGoogleLogInViewController);
    QCOMPARE(google->webPage()->acceptsNavigation(url, mainFrame), accepted);
    PNPScreenContext::shared().urlOpener = previous;
    QCOMPARE(opener.opened, openedOutside ? QList<QUrl> { url } : QList<QUrl>());
}

void TestScreensSignIn::googleCancelReturnsToLogIn()
{
    auto *logIn = show(new PNPLogInViewController);
    logIn->logInWithGoogle();
    auto *google
        = qobject_cast<PNPGoogleLogInViewController *>(logIn->navigationController()->topViewController());
    // Loading the site's log-in page inside the Google screen counts as cancelling: the container
    // returns to the log-in screen with no alert.
    google->webPage()->didStartLoad(QUrl(QStringLiteral("http://127.0.0.1:9/login")));
    google->webPage()->didFinishLoad(QUrl(QStringLiteral("http://127.0.0.1:9/login")));
    QCOMPARE(logIn->navigationController()->topViewController(), logIn);
    QVERIFY(!m_environment->alerts()->isAlertShowing());

    GoogleDelegate delegate;
    // Never placed in a container, so the test deletes it itself. A finished load of /login with a
    // query still reaches the delegate's cancel.
    auto *other = new PNPGoogleLogInViewController;
    other->setDelegate(&delegate);
    other->webPage()->didFinishLoad(QUrl(QStringLiteral("http://127.0.0.1:9/login?returnUrl=x")));
    QCOMPARE(delegate.cancelled, 1);
    delete other;
}

void TestScreensSignIn::googleLoadFailure()
{
    auto *root = show(new PNPAuthSelectionController);
    // The log-in screen here lives in the full-screen presentation made by showLoginView.
    root->showLoginView();
    auto *logIn = qobject_cast<PNPLogInViewController *>(
        m_environment->presenter()->visibleViewControllers().constLast());
    QVERIFY(logIn);
    logIn->logInWithGoogle();
    auto *google
        = qobject_cast<PNPGoogleLogInViewController *>(logIn->navigationController()->topViewController());
    // A cancelled load gives no alert. Error -102 does, while the form is still presented.
    google->webPage()->didFailLoad(
        QUrl(QStringLiteral("http://127.0.0.1:9/x")), PNPSignInRules::cancelledLoadErrorCode);
    QVERIFY(!m_environment->alerts()->isAlertShowing());
    google->webPage()->didFailLoad(QUrl(QStringLiteral("http://127.0.0.1:9/x")), -102);
    QCOMPARE(m_environment->presenter()->presentations().size(), 1);
    expectAlert(sorry,
        QStringLiteral("We were unable to load the login page. Pinora might be down for maintenance. "
                       "Please try again in a few minutes."));
    // Once the alert is answered, no presentation remains.
    QVERIFY(m_environment->presenter()->presentations().isEmpty());
}

void TestScreensSignIn::googleToken()
{
    GoogleDelegate delegate;
    auto *google = show(new PNPGoogleLogInViewController);
    google->setDelegate(&delegate);
    // An address with more before "#" than the completion address gives no token.
    google->webPage()->didFinishLoad(
        QUrl(QStringLiteral("http://127.0.0.1:9/iosLoginComplete?x=1#token=abc")));
    // The page stops being busy even though no token was found.
    QVERIFY(!google->webPage()->isBusy());
    expectAlert(sorry, PNPSignInRules::unableToLogInMessage());
    QVERIFY(!m_environment->pinloom()->isAuthorized());

    google->webPage()->didFinishLoad(
        QUrl(QStringLiteral("http://127.0.0.1:9/iosLoginComplete#token=m7/abc")));
    // For token m7/abc, the member identifier is the part before the slash, m7.
    QCOMPARE(m_environment->pinloom()->authorization()->token, QStringLiteral("m7/abc"));
    QCOMPARE(m_environment->pinloom()->authorization()->memberIdentifier, QStringLiteral("m7"));
    QCOMPARE(google->authorization()->token, QStringLiteral("m7/abc"));
    // The member load goes to a closed port and fails.
    QTRY_VERIFY(m_environment->alerts()->isAlertShowing());
    expectAlert(sorry, PNPSignInRules::unableToLogInMessage());
    // With the member load failing, the delegate never hears of a log-in.
    QCOMPARE(delegate.loggedIn, 0);
}

// ---- Sign up ----

void TestScreensSignIn::signUpOffline()
{
    // Offline, sign-up refuses before sending anything.
    m_environment->network().set(true, false);
    auto *signUp = show(new PNPSignUpViewController);
    signUp->signUp();
    expectAlert(sorry,
        QStringLiteral("We cannot create a Pinora account for you, because your iPad is not connected to the "
                       "Internet."));
    QVERIFY(m_environment->loader().requests().isEmpty());
}

void TestScreensSignIn::signUpValidation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    // Fields are checked in the order name, email, password. The first that fails gives its
    // message and takes focus, whatever follows it.
    const QString shortName = QStringLiteral("Full name must be at least four characters long.");
    const QString badEmail = QStringLiteral("Invalid email address.");
    const QString shortPassword = QStringLiteral("Password must be at least four characters long.");
    QTest::newRow("three letters") << u"Ann"_s << u"ann@example.com"_s << u"secret"_s << shortName
                                   << u"name"_s;
    // The name is trimmed of surrounding spaces and the line break before its length is counted,
    // leaving "Ann", three characters.
    QTest::newRow("three letters in spaces")
        << u"  Ann \n"_s << u"ann@example.com"_s << u"secret"_s << shortName << u"name"_s;
    QTest::newRow("name before e-mail") << u"Ann"_s << u"nope"_s << u"x"_s << shortName << u"name"_s;
    QTest::newRow("e-mail") << u"Ann Lee"_s << u"ann@example"_s << u"secret"_s << badEmail << u"email"_s;
    QTest::newRow("e-mail before password") << u"Ann Lee"_s << u"ann"_s << u"x"_s << badEmail << u"email"_s;
    QTest::newRow("password") << u"Ann Lee"_s << u"ann@example.com"_s << u"abc"_s << shortPassword
                              << u"password"_s;
}

void TestScreensSignIn::signUpValidation()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, field);
    auto *signUp = show(new PNPSignUpViewController);
    QCOMPARE(signUp->firstResponder(), QStringLiteral("name"));
    signUp->setFullName(name);
    signUp->setEmail(email);
    signUp->setPassword(password);
    signUp->signUp();
    // Cookies are cleared even when validation stops the request.
    QCOMPARE(m_environment->loader().cookieDeletions(), 1);
    QVERIFY(m_environment->loader().requests().isEmpty());
    expectAlert(QString(), message);
    QCOMPARE(signUp->firstResponder(), field);
}

void TestScreensSignIn::signUpTrimsTheName()
{
    auto *signUp = show(new PNPSignUpViewController);
    QCOMPARE(signUp->title(), QStringLiteral("Sign Up"));
    // Return moves focus from name to email to password, and return in the password field submits.
    signUp->nameReturnPressed();
    QCOMPARE(signUp->firstResponder(), QStringLiteral("email"));
    signUp->emailReturnPressed();
    QCOMPARE(signUp->firstResponder(), QStringLiteral("password"));
    signUp->setFullName(QStringLiteral("  Alice \t"));
    signUp->setEmail(QStringLiteral("alice@example.com"));
    signUp->setPassword(QStringLiteral("abcd"));
    signUp->passwordReturnPressed();
    // The form's name field itself now holds the trimmed value.
    QCOMPARE(signUp->fullName(), QStringLiteral("Alice"));
    QCOMPARE(m_environment->loader().requests().size(), 1);
    const PNPRecordingURLLoader::Request &request = m_environment->loader().requests().constFirst();
    QCOMPARE(request.url, QUrl(m_environment->pinloom()->urlForSignUp(false)));
    // The body is built by the shared rule from the trimmed name and the environment's return
    // address.
    QCOMPARE(request.body,
        PNPSignInRules::signUpBody(QStringLiteral("Alice"), QStringLiteral("alice@example.com"),
            QStringLiteral("abcd"), m_environment->pinloom()->returnUrl(), false));
    QVERIFY(signUp->isActivityIndicatorAnimating());
}

void TestScreensSignIn::signUpApprovesTheGrant()
{
    auto *signUp = show(new PNPSignUpViewController);
    signUp->setFullName(QStringLiteral("Alice Archer"));
    signUp->setEmail(QStringLiteral("alice@example.com"));
    signUp->setPassword(QStringLiteral("abcd"));
    signUp->signUp();
    // A 200 page with hidden requestKey and signature fields leads to the approval request.
    m_environment->loader().answer(PNPRecordingURLLoader::answerWith(200,
        "<form><input type=\"hidden\" name=\"requestKey\" value=\"rk1\">"
        "<input type=\"hidden\" name=\"signature\" value=\"sg1\"></form>"));
    // Only one request again: answering removed the sign-up request, leaving the approval.
    QCOMPARE(m_environment->loader().requests().size(), 1);
    const PNPRecordingURLLoader::Request &approve = m_environment->loader().requests().constFirst();
    QCOMPARE(approve.url, QUrl(QStringLiteral("http://127.0.0.1:9/1/token/approve")));
    QCOMPARE(approve.body, QByteArray("requestKey=rk1&signature=sg1&approve=Allow"));

    // The approval's final address carries the token after "#", and m9/t becomes the
    // authorization.
    m_environment->loader().answer(PNPRecordingURLLoader::answerWith(
        200, "<p>Signed in</p>", QUrl(QStringLiteral("http://127.0.0.1:9/iosLoginComplete#token=m9/t"))));
    QCOMPARE(m_environment->pinloom()->authorization()->token, QStringLiteral("m9/t"));
    QCOMPARE(signUp->authorization()->token, QStringLiteral("m9/t"));
    QTRY_VERIFY(m_environment->alerts()->isAlertShowing()); // the member load fails: closed port
    // A failed member load after sign-up uses the account-creation message, not the log-in one.
    expectAlert(sorry, PNPSignInRules::unableToCreateAccountMessage());
    QVERIFY(!signUp->isActivityIndicatorAnimating());
}

void TestScreensSignIn::signUpSourceOnTablet()
{
    relaunch(PNPDeviceProfile::Idiom::Tablet);
    auto *signUp = show(new PNPSignUpViewController);
    signUp->setFullName(QStringLiteral("Alice"));
    signUp->setEmail(QStringLiteral("alice@example.com"));
    signUp->setPassword(QStringLiteral("abcd"));
    signUp->signUp();
    const PNPRecordingURLLoader::Request &request = m_environment->loader().requests().constFirst();
    // On the tablet, both the sign-up address and the body say where the request came from.
    QVERIFY(request.url.toString().contains(QStringLiteral("source=ipad")));
    QVERIFY(request.url.toString().contains(QStringLiteral("useIPadWelcomeBoard=1")));
    QVERIFY(request.body.endsWith("&source=ipad"));
}

void TestScreensSignIn::signUpDuplicateEmail()
{
    auto *signUp = show(new PNPSignUpViewController);
    signUp->setFullName(QStringLiteral("Alice"));
    signUp->setEmail(QStringLiteral("alice@example.com"));
    signUp->setPassword(QStringLiteral("abcd"));
    signUp->signUp();
    m_environment->loader().answer(PNPRecordingURLLoader::answerWith(
        200, "<p>There is already an account associated with that email address.</p>"));
    // The page's duplicate-account sentence gives its own alert. Focus goes to the email field and
    // no approval is sent.
    expectAlert(sorry, QStringLiteral("There is already an account associated with this email address."));
    QCOMPARE(signUp->firstResponder(), QStringLiteral("email"));
    QVERIFY(m_environment->loader().requests().isEmpty());
}

void TestScreensSignIn::signUpFailures_data()
{
    QTest::addColumn<int>("failingStep"); // 0: the sign-up POST, 1: the approval
    QTest::addColumn<bool>("transport");
    QTest::addColumn<QString>("finalUrl");
    QTest::newRow("sign-up not answered") << 0 << true << QString();
    QTest::newRow("sign-up server error") << 0 << false << QString();
    QTest::newRow("approval not answered") << 1 << true << QString();
    QTest::newRow("approval without token") << 1 << false << QStringLiteral("http://127.0.0.1:9/login");
    QTest::newRow("undecodable answer") << 2 << false << QString();
}

void TestScreensSignIn::signUpFailures()
{
    QFETCH(int, failingStep);
    QFETCH(bool, transport);
    QFETCH(QString, finalUrl);
    auto *signUp = show(new PNPSignUpViewController);
    signUp->setFullName(QStringLiteral("Alice"));
    signUp->setEmail(QStringLiteral("alice@example.com"));
    signUp->setPassword(QStringLiteral("abcd"));
    signUp->signUp();
    PNPRecordingURLLoader &loader = m_environment->loader();
    // This row's answer leads to the duplicate-email alert and ends the test there.
    if (failingStep == 2) {
        loader.answer(PNPRecordingURLLoader::answerWith(200, QByteArray("\xff\xfe\xfd")));
        expectAlert(sorry, QStringLiteral("There is already an account associated with this email address."));
        return;
    }
    if (failingStep == 1)
        loader.answer(PNPRecordingURLLoader::answerWith(200, "<p>grant</p>"));
    // A sign-up failure is a 500. An approval failure is a 200 whose final address has no token.
    loader.answer(transport
            ? PNPRecordingURLLoader::transportFailure()
            : PNPRecordingURLLoader::answerWith(failingStep == 0 ? 500 : 200, "x", QUrl(finalUrl)));
    // Each failure stops the indicator, alerts with the account-creation message and leaves nobody
    // signed in.
    QVERIFY(!signUp->isActivityIndicatorAnimating());
    expectAlert(sorry, PNPSignInRules::unableToCreateAccountMessage());
    QVERIFY(!m_environment->pinloom()->isAuthorized());
}

// ---- Pages and site selector ----

void TestScreensSignIn::sitePages()
{
    auto *terms = show(new PNPTermsOfServiceViewController);
    QCOMPARE(terms->title(), QStringLiteral("Terms of Service"));
    // A plain address with mobileApp=1 and no generated HTML.
    QCOMPARE(terms->webPage()->requestedUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/legal?mobileApp=1")));
    QVERIFY(terms->webPage()->requestedHtml().isEmpty());
    terms->webPage()->didStartLoad(terms->webPage()->requestedUrl());
    QVERIFY(terms->webPage()->isBusy() && terms->webPage()->isHidden());
    QSignalSpy scripts(terms->webPage(), &PNPWebPageHost::javaScriptRequested);
    terms->webPage()->didFinishLoad(terms->webPage()->requestedUrl());
    QVERIFY(!terms->webPage()->isBusy() && !terms->webPage()->isHidden());
    QCOMPARE(scripts.size(), 1);
    terms->viewWillAppear(false); // each appearance loads again
    // The second appearance made load serial 2.
    QCOMPARE(terms->webPage()->loadSerial(), 2);

    // Never shown; its page address is available from construction.
    auto forgot = std::make_unique<PNPForgotPasswordViewController>();
    QCOMPARE(forgot->pageUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/forgot?mobileApp=1")));
}

void TestScreensSignIn::siteSelector()
{
    auto *root = show(new PNPAuthSelectionController);
    // The hidden gesture: three taps on the logo, not two.
    root->didTapLogo(2);
    QVERIFY(m_environment->presenter()->presentations().isEmpty());
    root->didTapLogo(3);
    auto *selector = qobject_cast<PNPSiteSelectorViewController *>(
        m_environment->presenter()->visibleViewControllers().constLast());
    QVERIFY(selector);
    QCOMPARE(selector->rows(), QStringList({ u"Production site"_s, u"Staging site"_s, u"Custom site"_s }));
    // The selector starts on row 2.
    QCOMPARE(selector->checkedRow(), 2);
    selector->selectRow(1);
    // Picking row 1 changes the target site at once and writes it to the settings file under the
    // target-site key.
    QCOMPARE(m_environment->pinloom()->targetSite(), 1);
    QCOMPARE(QSettings(m_environment->settingsFile(), QSettings::IniFormat)
                 .value(PNPUserDefaults::targetSiteKey)
                 .toInt(),
        1);
    QVERIFY(m_environment->presenter()->presentations().isEmpty()); // the phone's form closes itself
}

void TestScreensSignIn::siteSelectorOnTablet()
{
    relaunch(PNPDeviceProfile::Idiom::Tablet);
    auto *root = show(new PNPAuthSelectionPadViewController);
    root->didTapLogo(3);
    QCOMPARE(m_environment->presenter()->presentations().size(), 1);
    // On the tablet, the selector opens as a form sheet.
    QVERIFY(m_environment->presenter()->presentations().constFirst()->isFormSheet());
    auto *selector = qobject_cast<PNPSiteSelectorPadViewController *>(
        m_environment->presenter()->visibleViewControllers().constLast());
    QVERIFY(selector);
    QSignalSpy checks(selector, &PNPSiteSelectorViewController::checkedRowChanged);
    selector->selectRow(0);
    QCOMPARE(selector->checkedRow(), 0);
    QCOMPARE(checks.size(), 2); // unchecked, then checked
    QCOMPARE(m_environment->pinloom()->targetSite(), 0);
    QCOMPARE(m_environment->presenter()->presentations().size(), 1); // the sheet stays
}

// ---- Root screens ----

void TestScreensSignIn::phoneRootControls()
{
    // While the first flag is false, only the activity indicator shows. Once both are true the
    // controls appear, and setting the second to false brings the disconnected view instead.
    m_environment->network().set(false, false);
    auto *root = show(new PNPAuthSelectionController);
    QCOMPARE(root->title(), QStringLiteral("Log In Options"));
    QVERIFY(root->navigationController()->isNavigationBarHidden());
    QVERIFY(root->isActivityIndicatorAnimating());
    QVERIFY(!root->controlsShown() && !root->disconnectedShown());
    m_environment->network().set(true, true);
    QVERIFY(!root->isActivityIndicatorAnimating());
    QVERIFY(root->controlsShown() && !root->disconnectedShown());
    m_environment->network().set(true, false);
    QVERIFY(!root->controlsShown() && root->disconnectedShown());
}

void TestScreensSignIn::phoneRootPageIndicator_data()
{
    // The page is the offset over width 320, rounded to nearest with halves up and clamped to
    // pages 0 through 5. So 479/320 ≈ 1.497 gives 1, 480/320 = 1.5 gives 2, 5000 gives 5 and -50
    // gives 0.
    QTest::addColumn<qreal>("offset");
    QTest::addColumn<int>("page");
    QTest::newRow("start") << 0.0 << 0;
    QTest::newRow("just under half") << 479.0 << 1;
    QTest::newRow("half rounds up") << 480.0 << 2;
    QTest::newRow("before the start") << -50.0 << 0;
    QTest::newRow("past the end") << 5000.0 << 5;
}

void TestScreensSignIn::phoneRootPageIndicator()
{
    QFETCH(qreal, offset);
    QFETCH(int, page);
    QCOMPARE(PNPAuthSelectionController::pageForScrollOffset(offset, 320), page);
}

void TestScreensSignIn::phoneRootPresentsTheForms()
{
    auto *root = show(new PNPAuthSelectionController);
    root->showLoginView();
    PNPWindowPresenter *presenter = m_environment->presenter();
    QCOMPARE(presenter->presentations().size(), 1);
    // The phone log-in form is a full-screen modal with a close button, and closing it removes the
    // presentation.
    QVERIFY(presenter->presentations().constFirst()->isFullScreen());
    auto *modal = qobject_cast<PNPModalNavigationController *>(presenter->topNavigationController());
    QVERIFY(modal);
    auto *logIn = qobject_cast<PNPLogInViewController *>(modal->topViewController());
    QVERIFY(logIn);
    modal->didTapCloseButton();
    QVERIFY(presenter->presentations().isEmpty());

    root->showSignUpView();
    QVERIFY(
        qobject_cast<PNPSignUpViewController *>(presenter->topNavigationController()->topViewController()));
    // Dismissed directly through the presenter.
    presenter->dismissNavigationController(presenter->topNavigationController(), false);

    // The form's delegate dismisses it; being signed in, the root then shows the boards.
    root->showLoginView();
    signIn();
    // The argument may be null. The root still dismisses the form and, being signed in, pushes the
    // boards without animation for the authorized member.
    root->logInControllerDidLogIn(nullptr);
    QVERIFY(presenter->presentations().isEmpty());
    auto *boards
        = qobject_cast<PNPMemberBoardsViewController *>(root->navigationController()->topViewController());
    QVERIFY(boards);
    QVERIFY(!root->navigationController()->lastChangeAnimated());
    QCOMPARE(boards->member(), m_environment->pinloom()->authorizedMember());
}

void TestScreensSignIn::phoneRootShowsBoardsWhenSignedIn()
{
    signIn();
    auto *root = show(new PNPAuthSelectionController);
    // Signed in before the root appears, it pushes the boards straight away: depth 2, with its own
    // controls hidden.
    QCOMPARE(root->navigationController()->depth(), 2);
    QVERIFY(qobject_cast<PNPMemberBoardsViewController *>(root->navigationController()->topViewController()));
    QVERIFY(!root->controlsShown());
}

void TestScreensSignIn::tabletRoot()
{
    relaunch(PNPDeviceProfile::Idiom::Tablet);
    auto *root = show(new PNPAuthSelectionPadViewController);
    // Intro images are named by page, 0 to 5, and by orientation. Rotating the device switches the
    // names to portrait.
    QCOMPARE(root->introImageNames().constFirst(), QStringLiteral("intro-page0-ipad-landscape.png"));
    QCOMPARE(root->introImageNames().constLast(), QStringLiteral("intro-page5-ipad-landscape.png"));
    m_environment->screens()->device()->rotate();
    QCOMPARE(root->introImageNames().constFirst(), QStringLiteral("intro-page0-ipad-portrait.png"));

    root->logIn();
    PNPWindowPresenter *presenter = m_environment->presenter();
    // On the tablet, the log-in form is a form sheet closed by a tap outside.
    auto *sheet = qobject_cast<PNPTapToDismissNavigationController *>(presenter->topNavigationController());
    QVERIFY(sheet);
    QVERIFY(presenter->presentations().constFirst()->isFormSheet());
    QVERIFY(qobject_cast<PNPLogInViewController *>(sheet->topViewController()));
    sheet->didTapOutside();
    QVERIFY(presenter->presentations().isEmpty());

    root->signUp();
    QVERIFY(
        qobject_cast<PNPSignUpViewController *>(presenter->topNavigationController()->topViewController()));
    signIn();
    // After sign-up, the root shows the tablet home screen and the form is gone.
    root->signUpControllerDidSignUp(nullptr);
    QVERIFY(presenter->presentations().isEmpty());
    QVERIFY(
        qobject_cast<PNPMemberBoardsPadViewController *>(root->navigationController()->topViewController()));
}

void TestScreensSignIn::tabletRootShowsHomeWhenSignedIn()
{
    relaunch(PNPDeviceProfile::Idiom::Tablet);
    signIn();
    auto *root = show(new PNPAuthSelectionPadViewController);
    auto *home
        = qobject_cast<PNPMemberBoardsPadViewController *>(root->navigationController()->topViewController());
    QVERIFY(home);
    // The home screen appears without animation, for the authorized member.
    QVERIFY(!root->navigationController()->lastChangeAnimated());
    QCOMPARE(home->member(), m_environment->pinloom()->authorizedMember());
}

QTEST_GUILESS_MAIN(TestScreensSignIn)
#include "tst_screens_signin.moc"
