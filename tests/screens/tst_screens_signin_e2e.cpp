// The sign-in flows against a private local service, with the real direct requests and the real keychain:
// a password log-in and a sign-up each end with the token in the keychain and the home screen shown; the
// service's refusals reach the alerts; a log-out or a revoked token returns to the sign-in buttons on both
// layouts; leaving a screen cancels its reads.
#include "PNPAlertQueue.h"
#include "PNPAuthSelectionController.h"
#include "PNPAuthSelectionPadViewController.h"
#include "PNPCrashReporter.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPLogInViewController.h"
#include "PNPMember.h"
#include "PNPMemberBoardsPadViewController.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPMemberMenuViewController.h"
#include "PNPNavigationController.h"
#include "PNPReasonableNavigationController.h"
#include "PNPRequest.h"
#include "PNPSignUpViewController.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"

#include <QTest>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {
// Upper bound for each QTRY wait, 30 seconds, since every flow waits on real requests to a
// separate service process.
constexpr int flowTimeoutMs = 30000;
}

// Each test function, and each data row, gets its own service process from init and its own
// environment from launch, so no sign-in or keychain state carries over between rows.
class TestScreensSignInEndToEnd : public QObject {
    Q_OBJECT

private slots:
    // Starts a fresh local service before every test function and data row; if it fails to start,
    // the test fails with the process's own error text.
    void init();
    // The environment is destroyed first, while the service it was pointed at is still running,
    // and the service process last.
    void cleanup();

    void passwordLogIn_data();
    void passwordLogIn();
    void wrongPassword();
    void signUp();
    void signUpWithAnAddressInUse();
    void signingOutReturnsToTheSignInButtons_data();
    void signingOutReturnsToTheSignInButtons();
    void leavingCancelsReads();

private:
    // Must run before any other helper, because showRoot, topScreen, expectSignedIn and
    // signInBeforeLaunch all go through m_environment.
    void launch(PNPDeviceProfile::Idiom idiom);
    PNPViewController *showRoot(PNPDeviceProfile::Idiom idiom);
    PNPViewController *topScreen() const;
    void expectSignedIn(const QString &fullName);
    // What the keychain holds for an app that starts signed in: the member's token and identifier.
    void signInBeforeLaunch(const QString &username);

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
};

void TestScreensSignInEndToEnd::init()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
}

void TestScreensSignInEndToEnd::cleanup()
{
    m_environment.reset();
    m_server.reset();
}

void TestScreensSignInEndToEnd::launch(PNPDeviceProfile::Idiom idiom)
{
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    options.siteUrl = m_server->baseUrl().toString();
    // With the real loader, requests go over the network to the local service at siteUrl.
    options.realURLLoader = true;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
}

PNPViewController *TestScreensSignInEndToEnd::showRoot(PNPDeviceProfile::Idiom idiom)
{
    // Tablet and phone roots share no more specific type, so both branches are cast to
    // PNPViewController to give the conditional one result type.
    PNPViewController *root = idiom == PNPDeviceProfile::Idiom::Tablet
        ? static_cast<PNPViewController *>(new PNPAuthSelectionPadViewController)
        : static_cast<PNPViewController *>(new PNPAuthSelectionController);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(root));
    return root;
}

PNPViewController *TestScreensSignInEndToEnd::topScreen() const
{
    // Reads the top navigation controller, so a screen presented over the root stack, such as the
    // tablet member menu, counts as the top screen too.
    return m_environment->presenter()->topNavigationController()->topViewController();
}

void TestScreensSignInEndToEnd::expectSignedIn(const QString &fullName)
{
    // Polls until the home screen is on top; the cast yields null while it is not.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<PNPMemberBoardsViewController *>(topScreen()), flowTimeoutMs);
    // Nothing may still be presented over the home screen, for example an alert or the log-in
    // sheet.
    QVERIFY(m_environment->presenter()->presentations().isEmpty());
    PNPinloom *pinloom = m_environment->pinloom();
    QVERIFY(pinloom->isAuthorized());
    QCOMPARE(qobject_cast<PNPMemberBoardsViewController *>(topScreen())->memberName(), fullName);
    // A fresh read of the keychain item finds the token and the member it belongs to.
    PNPKeychainItemWrapper keychain(m_environment->keychainIdentifier());
    QCOMPARE(keychain.secret(), pinloom->authorization()->token);
    QCOMPARE(keychain.account(), pinloom->authorizedMember()->identifier());
    // Without this check, an empty account and an empty member identifier would still compare
    // equal.
    QVERIFY(!keychain.account().isEmpty());
}

void TestScreensSignInEndToEnd::signInBeforeLaunch(const QString &username)
{
    // Signs in on the service directly, without any screen, then stores the result the way the app
    // would after its own sign-in.
    PNPinloom *pinloom = m_environment->pinloom();
    pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(m_server->logInDemo(username)));
    // A throwaway requestor owns the member read; the empty error callback means a failed read
    // shows up only as the timeout below.
    QObject requestor;
    PNPMember *member = nullptr;
    pinloom->getAuthorizedMemberWithRequestor(
        &requestor, [&member](PNPMember *loaded) { member = loaded; }, [](PNPRequest *, const PNPError &) {});
    QTRY_VERIFY_WITH_TIMEOUT(member, flowTimeoutMs);
    pinloom->setAuthorizedMember(member);
    pinloom->setAuthorizationMemberIdentifier(member->identifier());
    // Saving only after the member has loaded lets the keychain hold both the token and the member
    // identifier.
    pinloom->saveAuthorizationToKeychain();
}

void TestScreensSignInEndToEnd::passwordLogIn_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone") << false;
    QTest::newRow("tablet") << true;
}

void TestScreensSignInEndToEnd::passwordLogIn()
{
    QFETCH(bool, tablet);
    const auto idiom = tablet ? PNPDeviceProfile::Idiom::Tablet : PNPDeviceProfile::Idiom::Phone;
    launch(idiom);
    REQUIRE_SECURE_STORE(*m_environment);
    PNPViewController *root = showRoot(idiom);
    // The two roots name their log-in action differently, so the slot is called by name; a wrong
    // name makes invokeMethod fail and the cast below then yields null.
    QMetaObject::invokeMethod(root, tablet ? "logIn" : "showLoginView");
    auto *logIn = qobject_cast<PNPLogInViewController *>(topScreen());
    QVERIFY(logIn);
    // Uses the service's seeded credentials, so the log-in goes through the real password check.
    const PinoraServerProcess::DemoAccount alice = PinoraServerProcess::demoAccount(QStringLiteral("alice"));
    logIn->setUsername(alice.username);
    logIn->setPassword(alice.password);
    logIn->logIn();
    expectSignedIn(alice.fullName);
}

void TestScreensSignInEndToEnd::wrongPassword()
{
    launch(PNPDeviceProfile::Idiom::Phone);
    // The log-in screen is the root itself, without a selection screen under it.
    auto *logIn = new PNPLogInViewController;
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(logIn));
    logIn->setUsername(QStringLiteral("alice"));
    logIn->setPassword(QStringLiteral("not-her-password"));
    logIn->logIn();
    QTRY_VERIFY_WITH_TIMEOUT(m_environment->alerts()->isAlertShowing(), flowTimeoutMs);
    // The service's refusal reaches the alert queue with this exact text.
    QCOMPARE(m_environment->alerts()->alertMessage(), QStringLiteral("The email or password was incorrect."));
    QVERIFY(!m_environment->pinloom()->isAuthorized());
}

void TestScreensSignInEndToEnd::signUp()
{
    launch(PNPDeviceProfile::Idiom::Phone);
    REQUIRE_SECURE_STORE(*m_environment);
    auto *root = static_cast<PNPAuthSelectionController *>(showRoot(PNPDeviceProfile::Idiom::Phone));
    root->showSignUpView();
    auto *signUp = qobject_cast<PNPSignUpViewController *>(topScreen());
    QVERIFY(signUp);
    // The spaces around the name are deliberate: the home screen must show it trimmed.
    signUp->setFullName(QStringLiteral("  Zoe Zimmer "));
    signUp->setEmail(
        QStringLiteral("zoe-%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(8)));
    signUp->setPassword(QStringLiteral("zoe-password"));
    signUp->signUp();
    expectSignedIn(QStringLiteral("Zoe Zimmer"));
}

void TestScreensSignInEndToEnd::signUpWithAnAddressInUse()
{
    launch(PNPDeviceProfile::Idiom::Phone);
    auto *signUp = new PNPSignUpViewController;
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(signUp));
    signUp->setFullName(QStringLiteral("Another Alice"));
    // Alice's address already belongs to a seeded account, so the service refuses the sign-up.
    signUp->setEmail(PinoraServerProcess::demoAccount(QStringLiteral("alice")).email);
    signUp->setPassword(QStringLiteral("whatever"));
    signUp->signUp();
    QTRY_VERIFY_WITH_TIMEOUT(m_environment->alerts()->isAlertShowing(), flowTimeoutMs);
    QCOMPARE(m_environment->alerts()->alertMessage(),
        QStringLiteral("There is already an account associated with this email address."));
    // After the refusal, focus goes back to the email field.
    QCOMPARE(signUp->firstResponder(), QStringLiteral("email"));
}

void TestScreensSignInEndToEnd::signingOutReturnsToTheSignInButtons_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<bool>("revoked");
    // Four rows: each layout with each way of losing the session.
    QTest::newRow("phone, log-out") << false << false;
    QTest::newRow("phone, revoked token") << false << true;
    QTest::newRow("tablet, log-out") << true << false;
    QTest::newRow("tablet, revoked token") << true << true;
}

void TestScreensSignInEndToEnd::signingOutReturnsToTheSignInButtons()
{
    QFETCH(bool, tablet);
    QFETCH(bool, revoked);
    const auto idiom = tablet ? PNPDeviceProfile::Idiom::Tablet : PNPDeviceProfile::Idiom::Phone;
    launch(idiom);
    REQUIRE_SECURE_STORE(*m_environment);
    PNPinloom *pinloom = m_environment->pinloom();
    signInBeforeLaunch(QStringLiteral("bob"));
    PNPViewController *root = showRoot(idiom);
    PNPNavigationController *container = root->navigationController();
    // Depth 2 means the root pushed the home screen on top of itself because the keychain already
    // held a session.
    QCOMPARE(container->depth(), 2); // signed in: the home screen shows
    // The crash reporter learns the member's name only from the home screen's loads, not from the
    // keychain.
    QCOMPARE(PNPCrashReporter::userName(), QStringLiteral("not logged in"));

    // The home screen's loads name the member to the crash reporter.
    auto *home = qobject_cast<PNPMemberBoardsViewController *>(container->topViewController());
    QVERIFY(home);
    home->loadDataFromServer();
    // Waits until every request the home screen made has finished, so its member name has reached
    // the crash reporter.
    QTRY_COMPARE_WITH_TIMEOUT(pinloom->outstandingRequestCountForRequestor(home), 0, flowTimeoutMs);
    QCOMPARE(PNPCrashReporter::userName(), QStringLiteral("bob"));
    QVERIFY(!m_environment->alerts()->isAlertShowing());

    if (revoked) {
        // The service no longer knows the token.
        pinloom->setAuthorization(
            PNPAuthorization::authorizationFromToken(QStringLiteral("0123456789abcdef")));
        // The member read goes through the home screen's own error handler, which has to sign out
        // when the service rejects the token.
        pinloom->getAuthorizedMemberWithRequestor(home, {}, home->handleErrorBlock());
        QTRY_VERIFY_WITH_TIMEOUT(!pinloom->isAuthorized(), flowTimeoutMs);
    } else if (tablet) {
        // On a tablet, log-out lives in a member menu presented over the home screen.
        static_cast<PNPMemberBoardsPadViewController *>(home)->showMemberMenu(980, 44);
        auto *menu = qobject_cast<PNPMemberMenuViewController *>(
            m_environment->presenter()->topNavigationController()->topViewController());
        QVERIFY(menu);
        menu->logOut();
    } else {
        home->showMenu();
        m_environment->alerts()->answerActionSheet(1); // "Logout"
    }
    // Each of the three paths must end in the same state: signed out, stack back to the root, no
    // alert, keychain token cleared.
    QVERIFY(!pinloom->isAuthorized());
    QCOMPARE(container->depth(), 1);
    QCOMPARE(container->topViewController(), root);
    QVERIFY(!m_environment->alerts()->isAlertShowing());
    QVERIFY(PNPKeychainItemWrapper(m_environment->keychainIdentifier()).secret().isEmpty());
    QCOMPARE(PNPCrashReporter::userName(), QStringLiteral("not logged in"));

    // The root made while signed in offers its log-in and sign-up buttons, not the offline notice.
    QVERIFY(root->online());
    // Only the phone root reports whether its buttons or its offline notice are shown.
    if (auto *phoneRoot = qobject_cast<PNPAuthSelectionController *>(root)) {
        QVERIFY(phoneRoot->controlsShown());
        QVERIFY(!phoneRoot->disconnectedShown());
    }
}

void TestScreensSignInEndToEnd::leavingCancelsReads()
{
    launch(PNPDeviceProfile::Idiom::Phone);
    PNPinloom *pinloom = m_environment->pinloom();
    pinloom->setAuthorization(
        PNPAuthorization::authorizationFromToken(m_server->logInDemo(QStringLiteral("bob"))));
    // The service holds back every answer to the member read for 1500 ms, so the request is still
    // in flight when the screen leaves.
    QVERIFY(m_server->addDelay(QStringLiteral("^/1/members/me$"), 1500));
    auto *screen = new PNPMemberBoardsViewController(nullptr);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    bool answered = false;
    pinloom->getAuthorizedMemberWithRequestor(
        screen, [&answered](PNPMember *) { answered = true; }, screen->handleErrorBlock());
    // Exactly one read is tracked for the screen as its requestor.
    QCOMPARE(pinloom->outstandingRequestCountForRequestor(screen), 1);
    screen->viewWillDisappear(false);
    // Leaving the screen cancels its reads, and the count drops to zero at once, without waiting
    // for the service.
    QCOMPARE(pinloom->outstandingRequestCountForRequestor(screen), 0);

    // A second load with the same delay, started later, ends after the first would have.
    QObject other;
    bool otherAnswered = false;
    // This read has its own requestor and the same delay, so when it answers, the cancelled read
    // would have answered too.
    pinloom->getAuthorizedMemberWithRequestor(
        &other, [&otherAnswered](PNPMember *) { otherAnswered = true; },
        [](PNPRequest *, const PNPError &) {});
    QTRY_VERIFY_WITH_TIMEOUT(otherAnswered, flowTimeoutMs);
    // The cancelled read calls neither callback: no success, no error view and no alert.
    QVERIFY(!answered);
    QVERIFY(!screen->isErrorViewShown());
    QVERIFY(!m_environment->alerts()->isAlertShowing());
}

// QTEST_MAIN provides main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestScreensSignInEndToEnd)
#include "tst_screens_signin_e2e.moc"
