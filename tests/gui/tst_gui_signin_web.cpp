// The web sign-in in a real web view (WebEngine under Xvfb) against a private local service: the Google
// flow goes through the service's identity and grant pages and ends with the token in the keychain and the
// home screen; cancelling on the identity page returns to the log-in screen; the forgot-password page loads.
#include "PNPAlertQueue.h"
#include "PNPAuthSelectionController.h"
#include "PNPGoogleLogInViewController.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPLogInViewController.h"
#include "PNPMember.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPNavigationController.h"
#include "PNPSitePageViewController.h"
#include "PNPSiteTable.h"
#include "PNPStandardScreenContext.h"
#include "PNPWebPageHost.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinloomAppDelegate.h"
#include "PinloomShell.h"
#include "PinoraServerProcess.h"
#include "XvfbDisplay.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QtWebEngineQuick>

#include <unistd.h>

namespace {
// Every wait on a web page, and on the screen that follows one, gets this 60-second limit.
constexpr int pageTimeoutMs = 60000;

// True only when the page exists, has stopped loading, is shown, and its URL path equals path. Any
// query is ignored. A null page gives false, so a retried check can begin before the page is made.
bool pageShownAt(const PNPWebPageHost *page, const QString &path)
{
    return page && !page->isBusy() && !page->isHidden() && page->url().path() == path;
}
} // namespace

// Each test gets its own service process, data directory and keychain identifier, all built in
// init and removed in cleanup.
class TestGuiSignInWeb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void googleSignIn();
    void cancelOnTheIdentityPage();
    void forgotPasswordPage();

private:
    PNPViewController *topScreen() const;
    PNPLogInViewController *openLogIn();
    void runJavaScript(const QString &script);

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<QTemporaryDir> m_directory;
    QString m_keychainIdentifier;
    std::unique_ptr<PinloomAppDelegate> m_delegate;
    std::unique_ptr<PinloomShell> m_shell;
};

void TestGuiSignInWeb::initTestCase()
{
    PinloomShell::applyLook();
}

void TestGuiSignInWeb::init()
{
    // A new service process for each test. If it fails to start, its error string is reported.
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    m_directory = std::make_unique<QTemporaryDir>();
    // A random suffix keeps each test's stored token apart from other runs.
    m_keychainIdentifier
        = QStringLiteral("com.pinora.pinloom.gui-test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The custom site's URL points at the local service, and the launch below targets that custom
    // site.
    PNPSiteTable::setCustomSiteUrlOverride(m_server->baseUrl().toString());
    PinloomLaunchEnvironment launch;
    launch.dataDirectory = m_directory->path();
    launch.settingsFile = m_directory->filePath(QStringLiteral("settings.ini"));
    launch.bundleVersion = QStringLiteral("1.0");
    launch.keychainIdentifier = m_keychainIdentifier;
    launch.targetSite = PNPSiteTable::custom;
    m_delegate = std::make_unique<PinloomAppDelegate>(launch);
    m_shell = std::make_unique<PinloomShell>(m_delegate.get(), PNPDeviceProfile::Idiom::Phone);
    // The callback uses m_shell, which is set on the line above, before launching.
    m_delegate->setRootScreenPresenter([this](PNPinloom *pinloom) { m_shell->presentRootScreen(pinloom); });
    // The launch must succeed and the window must be exposed before any test drives it.
    QVERIFY(m_delegate->didFinishLaunchingWithOptions({}));
    QVERIFY(m_shell->window());
    QTRY_VERIFY(m_shell->window()->isExposed());
}

void TestGuiSignInWeb::cleanup()
{
    // The shell goes first. The keychain item is cleared while the delegate still exists, and the
    // service is stopped last.
    m_shell.reset();
    PNPKeychainItemWrapper(m_keychainIdentifier).resetKeychainItem();
    m_delegate.reset();
    m_server.reset();
}

PNPViewController *TestGuiSignInWeb::topScreen() const
{
    return m_shell->screens()->windowPresenter()->topNavigationController()->topViewController();
}

PNPLogInViewController *TestGuiSignInWeb::openLogIn()
{
    // Returns null if the top screen is not the auth selection screen, or if the log-in screen did
    // not come on top after showLoginView.
    auto *root = qobject_cast<PNPAuthSelectionController *>(topScreen());
    if (!root)
        return nullptr;
    root->showLoginView();
    return qobject_cast<PNPLogInViewController *>(topScreen());
}

void TestGuiSignInWeb::runJavaScript(const QString &script)
{
    // Views made by the stack of screens hang in the item tree, not always in the object tree.
    QList<QQuickItem *> items { m_shell->window()->contentItem() };
    // Taking items from the end makes this a depth-first search. The script goes to the first
    // visible item named webEngineView, and its result is not awaited.
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (item->objectName() == QLatin1String("webEngineView") && item->isVisible()) {
            QVERIFY(QMetaObject::invokeMethod(item, "runJavaScript", Q_ARG(QString, script)));
            return;
        }
        items += item->childItems();
    }
    // Reached only when no visible web view is in the tree.
    QFAIL("No web view shows");
}

void TestGuiSignInWeb::googleSignIn()
{
    // A separate probe item tests whether the secure store answers. Without one, the test fails if
    // PINLOOM_REQUIRE_KEYRING is set and is skipped otherwise.
    if (!PNPKeychainItemWrapper(m_keychainIdentifier + QStringLiteral(".probe")).isSecureStoreAvailable()) {
        if (qEnvironmentVariableIsSet("PINLOOM_REQUIRE_KEYRING"))
            QFAIL("The Secret Service started for the tests did not answer");
        QSKIP("No Secret Service here; scripts/with-keyring starts one");
    }
    PNPLogInViewController *logIn = openLogIn();
    QVERIFY(logIn);
    logIn->logInWithGoogle();
    auto *google = qobject_cast<PNPGoogleLogInViewController *>(topScreen());
    QVERIFY(google);

    // The service's stand-in for the identity provider.
    QTRY_VERIFY_WITH_TIMEOUT(
        pageShownAt(google->webPage(), QStringLiteral("/openid/provider")), pageTimeoutMs);
    // The service's demo account, whose user name, password and full name the steps below use.
    const PinoraServerProcess::DemoAccount carol = PinoraServerProcess::demoAccount(QStringLiteral("carol"));
    // Fills the fields with ids user and password and submits the page's first form. The account's
    // values are placed inside single quotes.
    runJavaScript(QStringLiteral("document.getElementById('user').value = '%1';"
                                 "document.getElementById('password').value = '%2';"
                                 "document.forms[0].submit();")
                      .arg(carol.username, carol.password));

    // The grant page, approved.
    QTRY_VERIFY_WITH_TIMEOUT(pageShownAt(google->webPage(), QStringLiteral("/1/authorize")), pageTimeoutMs);
    runJavaScript(QStringLiteral("document.querySelector('button[name=approve]').click();"));

    // The member's boards screen on top marks the end of the flow.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<PNPMemberBoardsViewController *>(topScreen()), pageTimeoutMs);
    PNPinloom *pinloom = m_delegate->pinloom();
    QVERIFY(pinloom->isAuthorized());
    QCOMPARE(qobject_cast<PNPMemberBoardsViewController *>(topScreen())->memberName(), carol.fullName);
    // No presented screen is left, so the Google screen was dismissed.
    QVERIFY(m_shell->screens()->windowPresenter()->presentations().isEmpty());
    PNPKeychainItemWrapper keychain(m_keychainIdentifier);
    // The stored secret is the token, and the stored account is the member's identifier.
    QCOMPARE(keychain.secret(), pinloom->authorization()->token);
    QCOMPARE(keychain.account(), pinloom->authorizedMember()->identifier());
}

void TestGuiSignInWeb::cancelOnTheIdentityPage()
{
    PNPLogInViewController *logIn = openLogIn();
    QVERIFY(logIn);
    logIn->logInWithGoogle();
    auto *google = qobject_cast<PNPGoogleLogInViewController *>(topScreen());
    QTRY_VERIFY_WITH_TIMEOUT(
        pageShownAt(google->webPage(), QStringLiteral("/openid/provider")), pageTimeoutMs);
    // Following the page's link to /login is the cancel.
    runJavaScript(QStringLiteral("document.querySelector('a[href=\"/login\"]').click();"));
    // The same log-in controller is back on top, with no alert and no authorization.
    QTRY_COMPARE_WITH_TIMEOUT(topScreen(), logIn, pageTimeoutMs);
    QVERIFY(!m_shell->screens()->alertQueue()->isAlertShowing());
    QVERIFY(!m_delegate->pinloom()->isAuthorized());
}

void TestGuiSignInWeb::forgotPasswordPage()
{
    PNPLogInViewController *logIn = openLogIn();
    QVERIFY(logIn);
    logIn->forgotPassword();
    auto *page = qobject_cast<PNPSitePageViewController *>(topScreen());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(pageShownAt(page->webPage(), QStringLiteral("/forgot")), pageTimeoutMs);
    // The page is opened with exactly this query.
    QCOMPARE(page->webPage()->url().query(), QStringLiteral("mobileApp=1"));
}

int main(int argc, char *argv[])
{
    // Returns 1 when neither a display nor xvfb-run is available.
    if (!XvfbDisplay::ensure(argc, argv)) {
        qCritical("No display and no xvfb-run: the web view cannot run");
        return 1;
    }
    // When running as root, the WebEngine sandbox is turned off through its environment variable
    // before WebEngine starts.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // QtWebEngineQuick::initialize must be called before the QGuiApplication is constructed.
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    TestGuiSignInWeb test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gui_signin_web.moc"
