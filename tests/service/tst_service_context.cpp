/*
 * Tests the client service context and the launch of the application. It covers how a token gives
 * a member identifier, which URLs each target site uses, the OAuth header, the keychain wrapper
 * (round trip, read-ahead, no event processing during sign-in and sign-out) and what launching
 * does to the store, settings and badge. init gives each test a new folder and a new keychain
 * identifier, and cleanup resets that keychain item. launch builds the app delegate on that
 * folder, so several launches in one test see each other's data. Tests that touch the keychain
 * skip when no secure store answers, unless the environment variable demands one.
 */
#include "PNPAction.h"
#include "PNPCard.h"
#include "PNPHttpClient.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPMember.h"
#include "PNPPersistentStore.h"
#include "PNPPushRegistration.h"
#include "PNPUserDefaults.h"
#include "PNPinloom.h"
#include "PinloomAppDelegate.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

// Each test launches the application into its own folder, with its own settings and keychain item.
class TestServiceContext : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void authorizationFromToken_data();
    void authorizationFromToken();
    void targetSites_data();
    void targetSites();
    void unknownSiteKeepsThePreviousValues();
    void authorizationHeader();
    void keychainRoundTrip();
    void keychainReadAheadYieldsToLaterWrites_data();
    void keychainReadAheadYieldsToLaterWrites();
    void keychainAccountReplacesTokenMember();
    void keychainRunsNoOtherEventsDuringSignInAndOut();
    void authorizedMemberIsMadeOnce();
    void storeIsResetOnFirstStartAndNewVersion();
    void logoutSignsOutAndEmptiesEverything();
    void badgeCountsTheStoredUnreadNotificationsAtLaunch();

private:
    std::unique_ptr<PinloomAppDelegate> launch(const QString &bundleVersion = QStringLiteral("1.0"));
    void requireSecureStore(PNPKeychainItemWrapper *keychain);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_keychainIdentifier;
};

void TestServiceContext::init()
{
    // Assigning a new folder deletes the previous test's folder, so no settings or store carry
    // over between tests.
    m_dir = std::make_unique<QTemporaryDir>();
    m_keychainIdentifier
        = QStringLiteral("com.pinora.pinloom.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void TestServiceContext::cleanup()
{
    // A temporary wrapper resets the item, so a secret written by one test is not read by the
    // next.
    PNPKeychainItemWrapper(m_keychainIdentifier).resetKeychainItem();
}

std::unique_ptr<PinloomAppDelegate> TestServiceContext::launch(const QString &bundleVersion)
{
    // The folder, settings file, bundle version and keychain identifier all come from the test, so
    // repeated launches within one test share settings and store.
    auto delegate = std::make_unique<PinloomAppDelegate>(PinloomLaunchEnvironment { m_dir->path(),
        m_dir->filePath(QStringLiteral("settings.ini")), bundleVersion, m_keychainIdentifier, {} });
    delegate->didFinishLaunchingWithOptions({});
    return delegate;
}

void TestServiceContext::requireSecureStore(PNPKeychainItemWrapper *keychain)
{
    if (keychain->isSecureStoreAvailable())
        return;
    // With PINLOOM_REQUIRE_KEYRING set, a missing secure store fails the test instead of skipping
    // it.
    if (qEnvironmentVariableIsSet("PINLOOM_REQUIRE_KEYRING"))
        QFAIL("The Secret Service started for the tests did not answer");
    QSKIP("No Secret Service here; ./test starts one");
}

void TestServiceContext::authorizationFromToken_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("member");
    // The member identifier is the part before the first slash.
    QTest::newRow("slash") << QStringLiteral("m123/abc/def") << QStringLiteral("m123");
    QTest::newRow("no slash") << QStringLiteral("plaintoken") << QStringLiteral("plaintoken");
    // A token that starts with a slash gives an empty member identifier.
    QTest::newRow("leading slash") << QStringLiteral("/abc") << QString();
    QTest::newRow("none") << QString() << QString();
}

void TestServiceContext::authorizationFromToken()
{
    QFETCH(QString, token);
    QFETCH(QString, member);
    const PNPAuthorization authorization = PNPAuthorization::authorizationFromToken(token);
    QCOMPARE(authorization.token, token);
    QCOMPARE(authorization.memberIdentifier, member);
    // QCOMPARE treats empty and null strings as equal, so nullness is checked separately: a null
    // token must give a null member, not an empty one.
    if (token.isNull())
        QVERIFY(authorization.memberIdentifier.isNull());
}

void TestServiceContext::targetSites_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<QString>("apiBase");
    QTest::addColumn<QString>("siteBase");
    QTest::newRow("production") << 0 << QStringLiteral("https://api.pinora.example/1")
                                << QStringLiteral("https://pinora.example");
    QTest::newRow("staging") << 1 << QStringLiteral("https://staging.pinora.example/1")
                             << QStringLiteral("https://staging.pinora.example");
    QTest::newRow("custom") << 2 << QStringLiteral("http://127.0.0.1:8380/1")
                            << QStringLiteral("http://127.0.0.1:8380");
}

void TestServiceContext::targetSites()
{
    QFETCH(int, site);
    QFETCH(QString, apiBase);
    QFETCH(QString, siteBase);
    PNPUserDefaults defaults(m_dir->filePath(QStringLiteral("settings.ini")));
    PNPinloom pinloom(site, &defaults, m_keychainIdentifier);
    pinloom.configureHttpClient();
    QCOMPARE(pinloom.APIBaseUrl(), apiBase);
    QCOMPARE(pinloom.siteBaseUrl(), siteBase);
    QCOMPARE(pinloom.httpClient()->baseUrl().toString(), apiBase);
}

void TestServiceContext::unknownSiteKeepsThePreviousValues()
{
    PNPUserDefaults defaults(m_dir->filePath(QStringLiteral("settings.ini")));
    PNPinloom pinloom(1, &defaults, m_keychainIdentifier);
    const QString key = pinloom.APIKey();
    // Site 3 is not one of the known sites: the number is stored, the API key and API base keep
    // their staging values, and the site base becomes null.
    pinloom.setTargetSite(3);
    QCOMPARE(pinloom.targetSite(), 3);
    QCOMPARE(pinloom.APIKey(), key);
    QCOMPARE(pinloom.APIBaseUrl(), QStringLiteral("https://staging.pinora.example/1"));
    QVERIFY(pinloom.siteBaseUrl().isNull());
}

void TestServiceContext::authorizationHeader()
{
    PNPUserDefaults defaults(m_dir->filePath(QStringLiteral("settings.ini")));
    PNPinloom pinloom(2, &defaults, m_keychainIdentifier);
    pinloom.configureHttpClient();
    pinloom.setAuthorization(PNPAuthorization::authorizationFromToken(QStringLiteral("m1/secret")));
    // The realm is the API base of the custom site, and oauth_token carries the whole token,
    // member part included.
    QCOMPARE(pinloom.httpClient()->defaultHeader(QStringLiteral("Authorization")),
        QStringLiteral(
            "OAuth "
            "realm=\"http://127.0.0.1:8380/1\",oauth_consumer_key=\"pinloom\",oauth_token=\"m1/secret\""));
    QVERIFY(pinloom.isAuthorized());
    // An empty token leaves the service context unauthorized.
    pinloom.setAuthorization(PNPAuthorization::authorizationFromToken(QStringLiteral("")));
    QVERIFY(!pinloom.isAuthorized());
}

void TestServiceContext::keychainRoundTrip()
{
    {
        PNPKeychainItemWrapper item(m_keychainIdentifier);
        requireSecureStore(&item);
        QCOMPARE(item.account(), QString());
        QCOMPARE(item.secret(), QString());
        item.setAccount(QStringLiteral("member-1"));
        item.setSecret(QStringLiteral("member-1/token"));
    }
    {
        // A second wrapper on the same identifier must read what the first one wrote.
        PNPKeychainItemWrapper item(m_keychainIdentifier);
        QCOMPARE(item.account(), QStringLiteral("member-1"));
        QCOMPARE(item.secret(), QStringLiteral("member-1/token"));
        item.resetKeychainItem();
        QCOMPARE(item.secret(), QString());
    }
    // After the reset, a fresh wrapper finds no secret either, so the reset is not only in memory.
    QCOMPARE(PNPKeychainItemWrapper(m_keychainIdentifier).secret(), QString());
}

void TestServiceContext::keychainReadAheadYieldsToLaterWrites_data()
{
    QTest::addColumn<QString>("written"); // after the read ahead started; "-" resets the item
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing written since") << QString() << QStringLiteral("m1/stored");
    QTest::newRow("written since") << QStringLiteral("m1/new") << QStringLiteral("m1/new");
    QTest::newRow("reset since") << QStringLiteral("-") << QString();
}

void TestServiceContext::keychainReadAheadYieldsToLaterWrites()
{
    QFETCH(QString, written);
    QFETCH(QString, expected);
    PNPKeychainItemWrapper writer(m_keychainIdentifier);
    requireSecureStore(&writer);
    writer.setSecret(QStringLiteral("m1/stored"));
    // A read started here must not override writes made after it: a later secret wins, and a later
    // reset leaves no secret.
    PNPKeychainItemWrapper::readAhead(m_keychainIdentifier);
    if (written == QStringLiteral("-"))
        writer.resetKeychainItem();
    else if (!written.isEmpty())
        writer.setSecret(written);
    QCOMPARE(PNPKeychainItemWrapper(m_keychainIdentifier).secret(), expected);
}

void TestServiceContext::keychainRunsNoOtherEventsDuringSignInAndOut()
{
    auto delegate = launch();
    PNPinloom *pinloom = delegate->pinloom();
    requireSecureStore(pinloom->keychain());
    // A timer due at once stands for the network and timer callbacks of the application.
    bool otherEventRan = false;
    QTimer::singleShot(0, this, [&] { otherEventRan = true; });
    pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(QStringLiteral("m9/token")));
    pinloom->saveAuthorizationToKeychain();
    // The timer due at once has not run when the save returns, so saving processed no events;
    // QTRY_VERIFY then runs the event loop until it fires.
    QVERIFY(!otherEventRan);
    QTRY_VERIFY(otherEventRan);
    QCOMPARE(PNPKeychainItemWrapper(m_keychainIdentifier).secret(), QStringLiteral("m9/token"));

    otherEventRan = false;
    QTimer::singleShot(0, this, [&] { otherEventRan = true; });
    pinloom->logoutWithCompletion([] {});
    // Logout must neither process events nor leave the secret in the keychain.
    QVERIFY(!otherEventRan);
    QCOMPARE(PNPKeychainItemWrapper(m_keychainIdentifier).secret(), QString());
}

void TestServiceContext::keychainAccountReplacesTokenMember()
{
    {
        PNPKeychainItemWrapper item(m_keychainIdentifier);
        requireSecureStore(&item);
        // Without an account, the keychain gives the member identifier as empty, even though the
        // token itself would give "fromtoken".
        item.setSecret(QStringLiteral("fromtoken/secret")); // no account written
    }
    auto delegate = launch();
    const PNPAuthorization authorization = delegate->pinloom()->authorizationFromKeychain();
    QCOMPARE(authorization.token, QStringLiteral("fromtoken/secret"));
    QCOMPARE(authorization.memberIdentifier, QString());
    QVERIFY(delegate->pinloom()->isAuthorized());
}

void TestServiceContext::authorizedMemberIsMadeOnce()
{
    auto delegate = launch();
    PNPinloom *pinloom = delegate->pinloom();
    // Before authorization there is no member.
    QVERIFY(!pinloom->authorizedMember());
    pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(QStringLiteral("m42/token")));
    PNPMember *member = pinloom->authorizedMember();
    QVERIFY(member);
    QCOMPARE(member->identifier(), QStringLiteral("m42"));
    // The member is made once and returned again: one stored member, and no unsaved changes.
    QCOMPARE(pinloom->authorizedMember(), member);
    QCOMPARE(PNPMember::findAll().size(), 1);
    QVERIFY(!member->hasChanges());
}

void TestServiceContext::storeIsResetOnFirstStartAndNewVersion()
{
    {
        auto delegate = launch(QStringLiteral("1.0"));
        QCOMPARE(delegate->userDefaults()->stringForKey(PNPUserDefaults::databaseVersionKey),
            QStringLiteral("1.0"));
        PNPCard::insertNew()->setIdentifier(QStringLiteral("kept"));
        QVERIFY(PNPPersistentStore::defaultStore()->mainContext()->save());
    }
    {
        auto delegate = launch(QStringLiteral("1.0"));
        // A launch with the same version keeps the saved card.
        QVERIFY(PNPCard::findByIdentifier(QStringLiteral("kept")));
    }
    {
        auto delegate = launch(QStringLiteral("1.1"));
        // A new bundle version empties the store and records the new version.
        QVERIFY(!PNPCard::findByIdentifier(QStringLiteral("kept")));
        QCOMPARE(delegate->userDefaults()->stringForKey(PNPUserDefaults::databaseVersionKey),
            QStringLiteral("1.1"));
    }
}

void TestServiceContext::logoutSignsOutAndEmptiesEverything()
{
    auto delegate = launch();
    PNPinloom *pinloom = delegate->pinloom();
    requireSecureStore(pinloom->keychain());
    pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(QStringLiteral("m7/token")));
    pinloom->saveAuthorizationToKeychain();
    QCOMPARE(PNPKeychainItemWrapper(m_keychainIdentifier).secret(), QStringLiteral("m7/token"));
    QVERIFY(pinloom->authorizedMember());

    bool completed = false;
    pinloom->logoutWithCompletion([&] { completed = true; });
    // The completion has run by the time logoutWithCompletion returns.
    QVERIFY(completed);
    // After logout an authorization value remains, but it no longer counts as authorized, and the
    // member, stored members and keychain secret are all gone.
    QVERIFY(pinloom->authorization().has_value());
    QVERIFY(!pinloom->isAuthorized());
    QVERIFY(!pinloom->authorizedMember());
    QVERIFY(PNPMember::findAll().isEmpty());
    QCOMPARE(PNPKeychainItemWrapper(m_keychainIdentifier).secret(), QString());
}

void TestServiceContext::badgeCountsTheStoredUnreadNotificationsAtLaunch()
{
    {
        auto delegate = launch();
        // The badge is read from the shared push registration instance, which stays across
        // launches.
        QCOMPARE(PNPPushRegistration::instance()->applicationBadgeNumber(), 0); // nobody signed in
        requireSecureStore(delegate->pinloom()->keychain());
        delegate->pinloom()->setAuthorization(
            PNPAuthorization::authorizationFromToken(QStringLiteral("m5/token")));
        delegate->pinloom()->saveAuthorizationToKeychain();
        PNPMember *member = delegate->pinloom()->authorizedMember();
        // Two of the three notifications for the member are unread, so the next launch counts 2.
        for (const bool unread : { true, true, false }) {
            auto *notification = PNPAction::insertNew();
            notification->setMemberNotified(member);
            notification->setUnread(unread);
        }
        QVERIFY(PNPPersistentStore::defaultStore()->mainContext()->save());
    }
    auto delegate = launch();
    QCOMPARE(PNPPushRegistration::instance()->applicationBadgeNumber(), 2);
    delegate->pinloom()->logoutWithCompletion([] {});
    // Logout sets the badge back to 0.
    QCOMPARE(PNPPushRegistration::instance()->applicationBadgeNumber(), 0);
}

// QTEST_GUILESS_MAIN runs the tests on a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestServiceContext)
#include "tst_service_context.moc"
