// The base screen without a service: online and offline, the change notices, the failure banner and its
// timer, the tablet's alerts by method number, and the stale authorization.
#include "PNPAlertQueue.h"
#include "PNPError.h"
#include "PNPReasonableNavigationController.h"
#include "PNPRequest.h"
#include "PNPScreenContext.h"
#include "PNPStandardScreenContext.h"
#include "PNPViewController.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Counts the calls the base screen makes to reachabilityActuallyChanged, so the tests can tell a
// real change of reachability from a repeated state, from a change seen while loading and from one
// after the screen left.
class CountingScreen : public PNPViewController {
public:
    int changes = 0;
    void reachabilityActuallyChanged() override { ++changes; }
};

// A network-domain failure, code 99, shared by the tests: on a phone it raises the banner, on a
// tablet an alert, and it must not count as a revoked token.
PNPError networkError()
{
    return PNPError(PNPError::networkDomain(), 99, QStringLiteral("unreachable"));
}
} // namespace

class TestScreensBase : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlineFollowsReachabilityWhileShown();
    void noChangeNoticeWhileLoading();
    void undeterminedReachabilityIsOffline();
    void onlineFollowsTheCurrentSignIn_data();
    void onlineFollowsTheCurrentSignIn();
    void phoneFailureShowsOneBannerForTwoSeconds();
    void bannerPivot();
    void tabletFailureAlerts_data();
    void tabletFailureAlerts();
    void ordinaryFailuresAreNotRevokedTokens();
    void errorBlockOfAGoneScreenDoesNothing();

private:
    CountingScreen *showScreen();

    // Rebuilt by init for each test, so the manual clock, the alert queue and the network state
    // never carry over; tabletFailureAlerts replaces it with a tablet environment.
    std::unique_ptr<ScreenTestEnvironment> m_environment;
};

void TestScreensBase::init()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
}

void TestScreensBase::cleanup()
{
    m_environment.reset();
}

// Makes the screen the window's root, which shows it and so starts its reachability observation;
// unlike noChangeNoticeWhileLoading, callers do not delete the screen themselves.
CountingScreen *TestScreensBase::showScreen()
{
    auto *screen = new CountingScreen;
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    return screen;
}

void TestScreensBase::onlineFollowsReachabilityWhileShown()
{
    CountingScreen *screen = showScreen();
    QVERIFY(screen->online());
    QCOMPARE(screen->changes, 0);

    // The first argument tells whether reachability is determined, the second whether the network
    // is reachable, as undeterminedReachabilityIsOffline shows; here it goes offline, which is one
    // notice.
    m_environment->network().set(true, false);
    QVERIFY(screen->offline());
    QCOMPARE(screen->changes, 1);
    m_environment->network().set(true, false); // no actual change
    QCOMPARE(screen->changes, 1);
    m_environment->network().set(true, true);
    QVERIFY(screen->online());
    QCOMPARE(screen->changes, 2);

    // Not observed once the screen left.
    screen->viewWillDisappear(false);
    QVERIFY(!screen->isVisible());
    // Once hidden, the screen keeps the value it last saw: the network goes unreachable, yet no
    // notice arrives and online() stays true.
    m_environment->network().set(true, false);
    QCOMPARE(screen->changes, 2);
    QVERIFY(screen->online());
}

void TestScreensBase::noChangeNoticeWhileLoading()
{
    m_environment->network().set(true, false);
    // Loaded but never presented, so the test deletes it itself; the offline state is read at load
    // time without counting as a change.
    auto *screen = new CountingScreen;
    screen->loadViewIfNeeded();
    QVERIFY(screen->offline());
    QCOMPARE(screen->changes, 0);
    delete screen;
}

void TestScreensBase::undeterminedReachabilityIsOffline()
{
    // Reachable but undetermined counts as offline; becoming determined and reachable is exactly
    // one change.
    m_environment->network().set(false, true);
    CountingScreen *screen = showScreen();
    QVERIFY(!screen->isReachabilityDetermined());
    QVERIFY(screen->offline());
    m_environment->network().set(true, true);
    QVERIFY(screen->isReachabilityDetermined());
    QVERIFY(screen->online());
    QCOMPARE(screen->changes, 1);
}

void TestScreensBase::onlineFollowsTheCurrentSignIn_data()
{
    // The token the screen was made under and the service context's token now; empty: signed out.
    QTest::addColumn<QString>("madeUnder");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("online");
    QTest::newRow("same sign-in") << u"first"_s << u"first"_s << true;
    QTest::newRow("another sign-in since") << u"first"_s << u"second"_s << false;
    QTest::newRow("signed in since") << QString() << u"second"_s << false;
    QTest::newRow("signed out since") << u"first"_s << QString() << true;
    QTest::newRow("never signed in") << QString() << QString() << true;
}

void TestScreensBase::onlineFollowsTheCurrentSignIn()
{
    QFETCH(QString, madeUnder);
    QFETCH(QString, current);
    QFETCH(bool, online);
    PNPinloom *pinloom = m_environment->pinloom();
    if (!madeUnder.isEmpty())
        pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(madeUnder));
    CountingScreen *screen = showScreen();
    QVERIFY(screen->online());
    // The sign-in is only touched when the tokens differ: a logout first, then the new token if
    // there is one. Traced through the rows, the screen goes offline only where another non-empty
    // token is now current; a sign-out or no sign-in at all leaves it online.
    if (current != madeUnder) {
        pinloom->logoutWithCompletion({});
        if (!current.isEmpty())
            pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(current));
    }
    QCOMPARE(screen->online(), online);
    // Adopting the current authorization makes the screen online again in every row.
    screen->setAuthorization(pinloom->authorization());
    QVERIFY(screen->online());
}

void TestScreensBase::phoneFailureShowsOneBannerForTwoSeconds()
{
    CountingScreen *screen = showScreen();
    PNPManualScreenClock &clock = m_environment->clock();
    screen->handleErrorBlock()(nullptr, networkError());
    QVERIFY(screen->isErrorViewShown());
    QVERIFY(screen->isErrorViewAnimated());
    clock.advance(1500);
    screen->handleErrorBlock()(nullptr, networkError()); // within two seconds: nothing more
    // The second failure neither restarts nor adds a timer, so the banner hides 2000 ms after the
    // first: still shown at 1500 + 499, gone one millisecond later.
    QCOMPARE(clock.pendingTimerCount(), 1);
    clock.advance(499);
    QVERIFY(screen->isErrorViewShown());
    clock.advance(1);
    QVERIFY(!screen->isErrorViewShown());
    QVERIFY(!screen->hasErrorViewTimer());
    // The phone raised no alert for these failures, only the banner.
    QVERIFY(!m_environment->alerts()->isAlertShowing());

    // With the banner and its timer gone, the next failure shows it again.
    screen->handleErrorBlock()(nullptr, networkError());
    QVERIFY(screen->isErrorViewShown());
}

void TestScreensBase::bannerPivot()
{
    CountingScreen *screen = showScreen();
    // With the view's top at 0 or 64 the pivot stays 0; at -120 it becomes 120, the distance the
    // view reaches above the window.
    QCOMPARE(screen->errorViewPivotPosition(), 0.0);
    screen->setViewTopInWindow(64);
    QCOMPARE(screen->errorViewPivotPosition(), 0.0);
    screen->setViewTopInWindow(-120);
    QCOMPARE(screen->errorViewPivotPosition(), 120.0);
}

void TestScreensBase::tabletFailureAlerts_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("button");
    const QString read = QStringLiteral(
        "Pinora failed to refresh. Please check your internet connection and try again in a moment.");
    const QString write = QStringLiteral(
        "Something went wrong with that last request. It's possible that recent changes were not saved.");
    // Method -2 stands for no request at all and gets the read message like GET; POST, PUT and
    // DELETE get the message about unsaved changes and the ':-(' button.
    QTest::newRow("no request") << -2 << read << QStringLiteral("OK");
    QTest::newRow("GET") << int(PNPRequestMethod::Get) << read << QStringLiteral("OK");
    QTest::newRow("POST") << int(PNPRequestMethod::Post) << write << QStringLiteral(":-(");
    QTest::newRow("PUT") << int(PNPRequestMethod::Put) << write << QStringLiteral(":-(");
    QTest::newRow("DELETE") << int(PNPRequestMethod::Delete) << write << QStringLiteral(":-(");
}

void TestScreensBase::tabletFailureAlerts()
{
    QFETCH(int, method);
    QFETCH(QString, message);
    QFETCH(QString, button);
    // The idiom is fixed when the environment is built, so the tablet case replaces the one init
    // made before showing a screen.
    m_environment.reset();
    ScreenTestEnvironment::Options options;
    options.idiom = PNPDeviceProfile::Idiom::Tablet;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    CountingScreen *screen = showScreen();
    std::unique_ptr<PNPRequest> request;
    if (method >= 0)
        request = std::make_unique<PNPRequest>(PNPRequestMethod(method),
            QUrl(QStringLiteral("http://127.0.0.1:9/1/cards/1")), QStringLiteral("/cards/1"));
    // The request stays null for a negative method, so the block is given no request.
    screen->handleErrorBlock()(request.get(), networkError());
    PNPAlertQueue *alerts = m_environment->alerts();
    QVERIFY(alerts->isAlertShowing());
    QCOMPARE(alerts->alertTitle(), QStringLiteral("Whoops!"));
    QCOMPARE(alerts->alertMessage(), message);
    QCOMPARE(alerts->alertButtons(), QStringList({ button }));
    // On a tablet the failure goes to the alert queue instead of the banner.
    QVERIFY(!screen->isErrorViewShown());
}

void TestScreensBase::ordinaryFailuresAreNotRevokedTokens()
{
    PNPRequest request(PNPRequestMethod::Get, QUrl(QStringLiteral("http://127.0.0.1:9/1/members/me")),
        QStringLiteral("/members/me"));
    // A mapping failure with a request, a network failure, and a mapping failure with no request
    // are each not taken for a revoked token.
    QVERIFY(!PNPViewController::isRevokedToken(
        PNPError(PNPError::mappingDomain(), PNPError::UnexpectedResponse, QStringLiteral("not JSON")),
        &request));
    QVERIFY(!PNPViewController::isRevokedToken(networkError(), &request));
    QVERIFY(!PNPViewController::isRevokedToken(
        PNPError(PNPError::mappingDomain(), PNPError::UnexpectedResponse, QStringLiteral("not JSON")),
        nullptr));
}

void TestScreensBase::errorBlockOfAGoneScreenDoesNothing()
{
    auto *screen = new CountingScreen;
    // The block is taken while the screen exists and called after it is deleted: no alert shows
    // and no banner timer is pending.
    const PNPErrorBlock block = screen->handleErrorBlock();
    delete screen;
    block(nullptr, networkError());
    QVERIFY(!m_environment->alerts()->isAlertShowing());
    QCOMPARE(m_environment->clock().pendingTimerCount(), 0);
}

QTEST_GUILESS_MAIN(TestScreensBase)
#include "tst_screens_base.moc"
