// A list column against a private local service: a card added while the service is stopped waits as an
// unsynced tile (also in the column of the next launch) and gets its identifier once the service is back,
// and the service holds it once.
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPManualClock.h"
#include "PNPSyncManager.h"
#include "PNPViewController.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Upper bound for each QTRY wait on the sync manager, both for the refused delivery and for the
// later save.
constexpr int timeoutMs = 30000;
}

// Each test starts its own server process and screen environment in init and destroys them in
// cleanup. No state carries over between tests except through the relaunch inside the second test.
class TestScreensColumnEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cardAddedWhileTheServiceIsStoppedGetsItsIdentifier();
    void cardAddedBeforeARestartIsShownAndDeliveredByTheNextLaunch();

private:
    // The demo board loaded into the store; nullptr when that failed.
    PNPBoard *loadBoard(const QString &name);
    // Scans the board's lists in order and returns the first one whose name matches exactly, or
    // nullptr when none does. Callers check the result with QVERIFY before using it.
    static PNPList *listNamed(PNPBoard *board, const QString &name);
    // Adds a card through the column's editor while the service is stopped, and waits for the refused
    // delivery.
    void addCardWhileStopped(PNPListView *listView, const QString &name);
    // Reads the board straight from the service through the test client, bypassing the app, and
    // counts the cards named name. The tests expect 1: a count of 2 would mean the retried
    // delivery created the card twice.
    int serviceCardCount(const QString &boardId, const QString &name) const;

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_api;
    // Given to the environment as its live clock, so time only moves when a test calls advance;
    // the retry after a server error waits on this clock.
    PNPManualClock m_clock;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
};

// The server must be running before logInDemo can issue a token. That same token is used for the
// direct test client and for signing the app in, so both act as the same demo user.
void TestScreensColumnEndToEnd::init()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    const QString token = m_server->logInDemo(u"alice"_s);
    m_api = std::make_unique<ServerTestClient>(*m_server, token);
    ScreenTestEnvironment::Options options;
    options.siteUrl = m_server->baseUrl().toString();
    options.liveClock = &m_clock;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    QVERIFY(ServiceSession::signIn(*m_environment, token));
}

// Teardown runs in reverse order of creation: the app environment goes first, then the client,
// then the server process they talk to.
void TestScreensColumnEndToEnd::cleanup()
{
    m_environment.reset();
    m_api.reset();
    m_server.reset();
}

PNPBoard *TestScreensColumnEndToEnd::loadBoard(const QString &name)
{
    return ServiceSession::loadBoard(*m_environment, ServerTestData::boardId(*m_api, name));
}

PNPList *TestScreensColumnEndToEnd::listNamed(PNPBoard *board, const QString &name)
{
    for (PNPList *list : board->lists())
        if (list->name() == name)
            return list;
    return nullptr;
}

void TestScreensColumnEndToEnd::addCardWhileStopped(PNPListView *listView, const QString &name)
{
    // The server is stopped before the editor is used, so the new card's delivery has to fail.
    // Waiting for a valid lastServerErrorDate proves the app tried to deliver it and was refused,
    // rather than never trying.
    m_server->stop();
    listView->beginAddingCardButtonPressed();
    listView->setAddCardText(name + u"\n"_s);
    auto *sync = static_cast<PNPSyncManager *>(m_environment->pinloom()->syncManager());
    QTRY_VERIFY_WITH_TIMEOUT(sync->lastServerErrorDate().isValid(), timeoutMs);
}

int TestScreensColumnEndToEnd::serviceCardCount(const QString &boardId, const QString &name) const
{
    int count = 0;
    const QJsonArray cards
        = m_api->get(ServerTestData::boardPath(boardId)).object().value(u"cards"_s).toArray();
    for (const QJsonValue &card : cards)
        count += card.toObject().value(u"name"_s).toString() == name ? 1 : 0;
    return count;
}

void TestScreensColumnEndToEnd::cardAddedWhileTheServiceIsStoppedGetsItsIdentifier()
{
    PNPBoard *board = loadBoard(u"Product Roadmap"_s);
    QVERIFY(board);
    PNPList *backlog = listNamed(board, u"Backlog"_s);
    QVERIFY(backlog);
    PNPViewController screen;
    screen.reachabilityChanged();
    PNPBoardColumns columns(&screen, 268, 110);
    columns.setLists({ backlog });
    PNPListView *listView = columns.listViewForList(backlog);
    // The new tile is expected at index shownBefore, i.e. appended after the cards already shown.
    const int shownBefore = columns.numberOfCardsInListView(listView);

    const QString name = u"Added while the service was stopped"_s;
    addCardWhileStopped(listView, name);
    QCOMPARE(columns.numberOfCardsInListView(listView), shownBefore + 1);
    PNPListCardTableViewCell *tile = columns.cardViewForIndex(listView, shownBefore);
    QCOMPARE(tile->name(), name);
    QVERIFY(!tile->isSaved());
    // The unsynced card is the only one the column tracks as local; the tile is not yet saved.
    QCOMPARE(columns.trackedLocalCards().size(), 1);

    QVERIFY(m_server->restart());
    // Restarting alone is not enough. The clock is moved just past the pause that follows a server
    // error, so that the retry can run within the QTRY timeout.
    m_clock.advance(PNPSyncManager::serverErrorPause + 1);
    QTRY_VERIFY_WITH_TIMEOUT(tile->isSaved(), timeoutMs);
    QVERIFY(columns.trackedLocalCards().isEmpty());
    // Being saved gives the card a non-empty identifier, and the column stops tracking it as
    // local.
    QVERIFY(!tile->card()->identifier().isEmpty());
    QCOMPARE(serviceCardCount(board->identifier(), name), 1);
}

void TestScreensColumnEndToEnd::cardAddedBeforeARestartIsShownAndDeliveredByTheNextLaunch()
{
    // The authorization is written to the secure store so that the relaunched environment is still
    // signed in; isAuthorized checks this after the relaunch.
    REQUIRE_SECURE_STORE(*m_environment);
    m_environment->pinloom()->saveAuthorizationToKeychain();
    PNPBoard *board = loadBoard(u"Product Roadmap"_s);
    QVERIFY(board);
    const QString boardId = board->identifier();
    const QString name = u"Added before a restart"_s;
    {
        PNPViewController screen;
        screen.reachabilityChanged();
        PNPBoardColumns columns(&screen, 268, 110);
        columns.setLists({ listNamed(board, u"Backlog"_s) });
        addCardWhileStopped(columns.listViews().first(), name);
    }

    m_environment->relaunch();
    QVERIFY(m_environment->pinloom()->isAuthorized());
    // The board pointer from before the relaunch is not reused. The board is looked up again by
    // identifier in the current context.
    board = PNPManagedObjectContext::current()->objectWithIdentifier<PNPBoard>(boardId);
    QVERIFY(board);
    PNPViewController screen;
    screen.reachabilityChanged();
    PNPBoardColumns columns(&screen, 268, 110);
    columns.setLists({ listNamed(board, u"Backlog"_s) });
    PNPListView *listView = columns.listViews().first();
    // After the relaunch the unsynced card is expected as the last tile of the Backlog column.
    PNPListCardTableViewCell *tile
        = columns.cardViewForIndex(listView, columns.numberOfCardsInListView(listView) - 1);
    QCOMPARE(tile->name(), name);
    QVERIFY(!tile->isSaved());
    QCOMPARE(columns.trackedLocalCards().size(), 1);

    QVERIFY(m_server->restart());
    m_clock.advance(PNPSyncManager::serverErrorPause + 1);
    QTRY_VERIFY_WITH_TIMEOUT(tile->isSaved(), timeoutMs);
    QVERIFY(columns.trackedLocalCards().isEmpty());
    QCOMPARE(serviceCardCount(boardId, name), 1);
}

QTEST_MAIN(TestScreensColumnEndToEnd)
#include "tst_screens_column_e2e.moc"
