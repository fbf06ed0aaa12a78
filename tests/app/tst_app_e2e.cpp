// The application as it is launched, against a private local service: what its launch order starts
// (the offline creation queue) works without any test wiring.

#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPList.h"
#include "PNPLocalCard.h"
#include "PNPLocalComment.h"
#include "PNPManagedObjectContext.h"
#include "PNPManualClock.h"
#include "PNPPersistentStore.h"
#include "PNPSiteTable.h"
#include "PNPSyncManager.h"
#include "PNPinloom.h"
#include "PinloomAppDelegate.h"
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace Qt::StringLiterals;
using namespace ServerTestData;

namespace {
// Bound on each wait for the service or the sync queue to catch up: 20 seconds.
constexpr int timeoutMs = 20000;
}

// One local service runs for the whole test run. Each test gets a fresh data folder, a fresh
// keychain item and a freshly launched application.
class AppE2ETest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createdWhileTheServiceIsStoppedIsDeliveredOnItsReturn();
    void createdBeforeARestartIsDeliveredByTheNextLaunch();

private:
    // Launches the application in the test's folder, signed in through the keychain as alice.
    void launch();
    void stop();
    PNPManagedObjectContext *context() const { return m_delegate->store()->mainContext(); }
    // The stored object with the identifier, made with only it when the store has none.
    template <class Entity> Entity *stored(const QString &identifier);
    void addCommentAndCard(const QString &text);
    // How often the service holds the comment on the card, and a card of that name on the board.
    int serviceCommentCount(const QString &text) const;
    int serviceCardCount(const QString &name) const;

    // Started once in initTestCase; a test may stop it, and init restarts it.
    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_api;
    // The token and identifiers are looked up once from the demo data, in initTestCase.
    QString m_token;
    QString m_memberId;
    QString m_board;
    QString m_card;
    QString m_list;

    std::unique_ptr<QTemporaryDir> m_directory;
    QString m_keychainIdentifier;
    // Handed to the application as its live clock, so a test moves past the sync error pause by
    // advancing it instead of waiting.
    PNPManualClock m_clock;
    std::unique_ptr<PinloomAppDelegate> m_delegate;
};

void AppE2ETest::initTestCase()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    m_token = m_server->logInDemo(u"alice"_s);
    m_api = std::make_unique<ServerTestClient>(*m_server, m_token);
    m_memberId = memberId(*m_api);
    m_board = boardId(*m_api, u"Product Roadmap"_s);
    const QJsonObject board = m_api->get(boardPath(m_board)).object();
    m_card = named(board.value(u"cards"_s).toArray(), u"Dark mode"_s).value(u"id"_s).toString();
    m_list = named(board.value(u"lists"_s).toArray(), u"Backlog"_s).value(u"id"_s).toString();
    QVERIFY(!m_card.isEmpty() && !m_list.isEmpty());
    // Points the custom site at the local service before any launch, since launch picks
    // PNPSiteTable::custom.
    PNPSiteTable::setCustomSiteUrlOverride(m_server->baseUrl().toString());
}

void AppE2ETest::init()
{
    // A test that failed between stopping and restarting the service leaves it down; each test
    // needs it running.
    if (!m_server->isRunning())
        QVERIFY(m_server->restart());
    m_directory = std::make_unique<QTemporaryDir>();
    // The random suffix keeps each test's keychain item apart from the others and from earlier
    // runs.
    m_keychainIdentifier
        = u"com.pinora.pinloom.app-test."_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    PNPKeychainItemWrapper keychain(m_keychainIdentifier);
    // Without a secret store the test is skipped, unless PINLOOM_REQUIRE_KEYRING is set, which
    // turns the skip into a failure.
    if (!keychain.isSecureStoreAvailable()) {
        if (qEnvironmentVariableIsSet("PINLOOM_REQUIRE_KEYRING"))
            QFAIL("The Secret Service started for the tests did not answer");
        QSKIP("No Secret Service here; scripts/with-keyring starts one");
    }
    // Account and token are written before launch, which checks that the application comes up
    // authorized.
    keychain.setAccount(m_memberId);
    keychain.setSecret(m_token);
    launch();
}

void AppE2ETest::cleanup()
{
    stop();
    // Removes the test's keychain item after stop() has destroyed the application.
    PNPKeychainItemWrapper(m_keychainIdentifier).resetKeychainItem();
}

void AppE2ETest::launch()
{
    PinloomLaunchEnvironment environment;
    environment.dataDirectory = m_directory->path();
    environment.settingsFile = m_directory->filePath(u"settings.ini"_s);
    environment.bundleVersion = u"1.0"_s;
    environment.keychainIdentifier = m_keychainIdentifier;
    environment.targetSite = PNPSiteTable::custom;
    environment.liveClock = &m_clock;
    m_delegate = std::make_unique<PinloomAppDelegate>(environment);
    QVERIFY(m_delegate->didFinishLaunchingWithOptions({}));
    QVERIFY(m_delegate->pinloom()->isAuthorized());
}

void AppE2ETest::stop()
{
    // Destroying the delegate ends the application, but the data folder stays for a later launch
    // in the same test.
    m_delegate.reset();
}

// Saves a placeholder for a card or list the application has not fetched, so the local comment and
// card have something to point at.
template <class Entity> Entity *AppE2ETest::stored(const QString &identifier)
{
    if (Entity *object = context()->objectWithIdentifier<Entity>(identifier))
        return object;
    auto *object = context()->insert<Entity>();
    object->setIdentifier(identifier);
    context()->save();
    return object;
}

void AppE2ETest::addCommentAndCard(const QString &text)
{
    auto *comment = context()->insert<PNPLocalComment>();
    comment->setText(text);
    comment->setCard(stored<PNPCard>(m_card));
    comment->setDateCreated(QDateTime::currentDateTimeUtc());
    auto *card = context()->insert<PNPLocalCard>();
    card->setName(text);
    card->setClosed(false);
    // One millisecond after the comment, so the two creation times differ.
    card->setDateCreated(QDateTime::currentDateTimeUtc().addMSecs(1));
    card->setPos(1e9);
    card->setIdList(m_list);
    card->setList(stored<PNPList>(m_list));
    QVERIFY(context()->save());
}

int AppE2ETest::serviceCommentCount(const QString &text) const
{
    int count = 0;
    const QJsonArray actions
        = m_api->get(u"/cards/%1/actions?filter=commentCard&limit=1000"_s.arg(m_card)).array();
    for (const QJsonValue &action : actions)
        count += action.toObject().value(u"data"_s).toObject().value(u"text"_s).toString() == text ? 1 : 0;
    return count;
}

int AppE2ETest::serviceCardCount(const QString &name) const
{
    int count = 0;
    const QJsonArray cards = m_api->get(boardPath(m_board)).object().value(u"cards"_s).toArray();
    for (const QJsonValue &card : cards)
        count += card.toObject().value(u"name"_s).toString() == name ? 1 : 0;
    return count;
}

void AppE2ETest::createdWhileTheServiceIsStoppedIsDeliveredOnItsReturn()
{
    // Cast to the concrete sync manager to read lastServerErrorDate.
    auto *sync = static_cast<PNPSyncManager *>(m_delegate->pinloom()->syncManager());
    m_server->stop();
    addCommentAndCard(u"made while the service was down"_s);
    // The refused connection pauses the queue; nothing is lost meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(sync->lastServerErrorDate().isValid(), timeoutMs);
    QCOMPARE(context()->fetch<PNPLocalComment>().size(), 1);

    QVERIFY(m_server->restart());
    // One unit past the pause lets the paused queue try again at once.
    m_clock.advance(PNPSyncManager::serverErrorPause + 1);
    // A local comment is removed once the service has it.
    QTRY_VERIFY_WITH_TIMEOUT(context()->fetch<PNPLocalComment>().isEmpty(), timeoutMs);
    // A local card keeps its row but gets the service's identifier once it is created there.
    QTRY_VERIFY_WITH_TIMEOUT(!context()->fetch<PNPLocalCard>().first()->identifier().isEmpty(), timeoutMs);
    QCOMPARE(serviceCommentCount(u"made while the service was down"_s), 1);
    QCOMPARE(serviceCardCount(u"made while the service was down"_s), 1);
}

void AppE2ETest::createdBeforeARestartIsDeliveredByTheNextLaunch()
{
    m_server->stop();
    addCommentAndCard(u"left behind at a restart"_s);
    // The application stops with the comment and card still queued in its stored data.
    stop();
    QVERIFY(m_server->restart());

    // The new application starts from the same folder, so its queue has to pick up what the
    // previous one left.
    launch();
    QTRY_VERIFY_WITH_TIMEOUT(context()->fetch<PNPLocalComment>().isEmpty(), timeoutMs);
    const QList<PNPLocalCard *> cards = context()->fetch<PNPLocalCard>();
    // Exactly one local card: the second launch made no copy.
    QCOMPARE(cards.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!cards.first()->identifier().isEmpty(), timeoutMs);
    QCOMPARE(serviceCommentCount(u"left behind at a restart"_s), 1);
    QCOMPARE(serviceCardCount(u"left behind at a restart"_s), 1);
}

QTEST_GUILESS_MAIN(AppE2ETest)
#include "tst_app_e2e.moc"
