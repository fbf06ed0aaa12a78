// The boards list and activity paging against a private local service: a signed-in member's boards
// arrive grouped by organization; the tablet's inline form creates a board that opens and then shows in the
// list and on the service; a board's activity loads a first page, adds only what is new when a
// refresh connects to it, starts over when it does not, and pages back through older history.
#include "BoardActivityScreen.h"
#include "PNPAction.h"
#include "PNPAddBoardView.h"
#include "PNPBoard.h"
#include "PNPBoardSectionsModel.h"
#include "PNPBoardViewController.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPMember.h"
#include "PNPMemberBoardsPadViewController.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPOrganization.h"
#include "PNPReasonableNavigationController.h"
#include "PNPSubmodelListModel.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int flowTimeoutMs = 30000;
} // namespace

class TestScreensBoardsEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boardsGroupedByOrganization();
    void tabletInlineFormCreatesABoard();
    void activityPaging();

private:
    PNPMember *signIn(const QString &username);
    bool addCards(PNPList *list, int count);

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
};

void TestScreensBoardsEndToEnd::init()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    ScreenTestEnvironment::Options options;
    options.siteUrl = m_server->baseUrl().toString();
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
}

void TestScreensBoardsEndToEnd::cleanup()
{
    m_environment.reset();
    m_server.reset();
}

PNPMember *TestScreensBoardsEndToEnd::signIn(const QString &username)
{
    return ServiceSession::signIn(*m_environment, m_server->logInDemo(username));
}

bool TestScreensBoardsEndToEnd::addCards(PNPList *list, int count)
{
    QObject requestor;
    int created = 0;
    bool failed = false;
    for (int i = 0; i < count; ++i) {
        PNPCard *card = PNPCard::insertNew();
        card->setName(u"Card %1"_s.arg(i));
        card->setPos(1e7 + i);
        card->setList(list);
        card->setBoard(list->board());
        m_environment->pinloom()->createCard(
            card, &requestor, [&created](PNPCard *) { ++created; },
            [&failed](PNPRequest *, const PNPError &) { failed = true; });
        // One at a time, so that the service dates them in order.
        if (!QTest::qWaitFor([&] { return created == i + 1 || failed; }, flowTimeoutMs) || failed)
            return false;
    }
    return true;
}

void TestScreensBoardsEndToEnd::boardsGroupedByOrganization()
{
    PNPMember *alice = signIn(u"alice"_s);
    QVERIFY(alice);
    auto *screen = new PNPMemberBoardsViewController(alice);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    // Appearing online loads the member, his organizations and boards.
    QTRY_VERIFY_WITH_TIMEOUT(
        !screen->isRefreshing() && !screen->cachedSortedBoards().isEmpty(), flowTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_environment->pinloom()->outstandingRequestCountForRequestor(screen), 0, flowTimeoutMs);
    QVERIFY(screen->numberOfSections() >= 2);
    QStringList headers;
    for (int section = 0; section < screen->numberOfSections(); ++section) {
        headers.append(screen->titleForHeaderInSection(section));
        PNPOrganization *organization = screen->organizationForSection(section);
        for (PNPBoard *board : screen->boardsForSection(section)) {
            QCOMPARE(board->organization(), organization);
            QVERIFY(!board->closed());
        }
    }
    QCOMPARE(headers.first(), u"Boards"_s);
    QVERIFY2(headers.contains(u"Acme Corporation"_s), qPrintable(headers.join(u", "_s)));
    int listed = 0;
    for (int section = 0; section < screen->numberOfSections(); ++section)
        listed += int(screen->boardsForSection(section).size());
    QCOMPARE(listed, int(alice->openBoards().size()));
}

void TestScreensBoardsEndToEnd::tabletInlineFormCreatesABoard()
{
    m_environment.reset();
    ScreenTestEnvironment::Options options;
    options.siteUrl = m_server->baseUrl().toString();
    options.idiom = PNPDeviceProfile::Idiom::Tablet;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    const QString token = m_server->logInDemo(u"alice"_s);
    PNPMember *alice = ServiceSession::signIn(*m_environment, token);
    QVERIFY(alice);
    auto *screen = new PNPMemberBoardsPadViewController;
    screen->setMember(alice);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(screen));
    QTRY_VERIFY_WITH_TIMEOUT(
        !screen->isRefreshing() && !screen->boardsForSection(0).isEmpty(), flowTimeoutMs);
    const qsizetype listedBefore = screen->sections()->sections().at(0).thumbnails.size();

    screen->beginAddingBoard(0);
    PNPAddBoardView *form = screen->currentAddBoardView();
    QVERIFY(form);
    form->setEditing(true);
    form->setBoardName(u"Launch Plan"_s);
    form->returnPressed();
    QVERIFY(form->isAdding());
    // Made on the service, it opens at once.
    QTRY_VERIFY_WITH_TIMEOUT(
        qobject_cast<PNPBoardViewController *>(screen->navigationController()->topViewController()),
        flowTimeoutMs);
    auto *opened
        = qobject_cast<PNPBoardViewController *>(screen->navigationController()->topViewController());
    QCOMPARE(opened->board()->name(), u"Launch Plan"_s);
    const QString identifier = opened->board()->identifier();
    QVERIFY(!identifier.isEmpty());
    QVERIFY(!screen->currentAddBoardView());
    const ServerTestClient service(*m_server, token);
    QCOMPARE(ServerTestData::boardId(service, u"Launch Plan"_s), identifier);

    // Back on the list: the board's thumbnail is in its section, where the "Add Board" button is again.
    screen->shouldDismissBoardViewController(opened);
    QTRY_COMPARE(screen->navigationController()->topViewController(), screen);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_environment->pinloom()->outstandingRequestCountForRequestor(screen), 0, flowTimeoutMs);
    const PNPBoardSectionsModel::Section personal = screen->sections()->sections().at(0);
    QCOMPARE(personal.thumbnails.size(), listedBefore + 1);
    QVERIFY(std::any_of(personal.thumbnails.cbegin(), personal.thumbnails.cend(),
        [&](const PNPBoardThumbnailsModel::Thumbnail &thumbnail) {
            return thumbnail.board->identifier() == identifier;
        }));
    QVERIFY(personal.canAdd);
    QVERIFY(!personal.adding);
}

void TestScreensBoardsEndToEnd::activityPaging()
{
    PNPMember *alice = signIn(u"alice"_s);
    QVERIFY(alice);
    // A fresh board of alice's with one list, so that its whole history is known to the test.
    PNPBoard *board = PNPBoard::boardWithName(u"Paging"_s, nullptr, PNPBoard::visibilityPrivate());
    QObject requestor;
    PNPBoard *created = nullptr;
    m_environment->pinloom()->createBoard(
        board, &requestor, [&created](PNPBoard *answer) { created = answer; },
        [](PNPRequest *, const PNPError &) {});
    QTRY_VERIFY_WITH_TIMEOUT(created, flowTimeoutMs);
    PNPList *list = PNPList::insertNew();
    list->setName(u"To Do"_s);
    list->setPos(16384);
    list->setBoard(created);
    bool listCreated = false;
    m_environment->pinloom()->createList(
        list, &requestor, [&listCreated](PNPList *) { listCreated = true; },
        [](PNPRequest *, const PNPError &) {});
    QTRY_VERIFY_WITH_TIMEOUT(listCreated, flowTimeoutMs);
    QVERIFY(addCards(list, 12));

    auto *activity = new BoardActivityScreen(created);
    m_environment->presenter()->setRootNavigationController(new PNPReasonableNavigationController(activity));
    QVERIFY(activity->submodels().isEmpty());

    // First page: 10 rows, more may follow.
    activity->loadFirstPageOfSubmodelsAnimated(false);
    QTRY_VERIFY_WITH_TIMEOUT(!activity->isLoadingSubmodels(), flowTimeoutMs);
    QCOMPARE(activity->submodels().size(), 10);
    QVERIFY(activity->mightBeMoreSubmodels());
    const QString newestBefore = activity->submodels().first()->identifier();

    // Two new actions: the refresh connects and only they are added at the top.
    QVERIFY(addCards(list, 2));
    activity->loadFirstPageOfSubmodelsAnimated(false);
    QTRY_VERIFY_WITH_TIMEOUT(!activity->isLoadingSubmodels(), flowTimeoutMs);
    QCOMPARE(activity->submodels().size(), 12);
    QCOMPARE(activity->submodels().at(2)->identifier(), newestBefore);

    // Fifteen new actions: the page does not reach the rows, which start over with it.
    QVERIFY(addCards(list, 15));
    activity->loadFirstPageOfSubmodelsAnimated(false);
    QTRY_VERIFY_WITH_TIMEOUT(!activity->isLoadingSubmodels(), flowTimeoutMs);
    QCOMPARE(activity->submodels().size(), 10);
    QVERIFY(activity->mightBeMoreSubmodels());

    // Next pages go back in time until a short page ends the history.
    activity->loadNextPageOfSubmodelsAnimated(false);
    QTRY_VERIFY_WITH_TIMEOUT(!activity->isLoadingSubmodels(), flowTimeoutMs);
    QCOMPARE(activity->submodels().size(), 20);
    for (qsizetype i = 1; i < activity->submodels().size(); ++i)
        QVERIFY(activity->submodels().at(i - 1)->date() >= activity->submodels().at(i)->date());
    while (activity->mightBeMoreSubmodels()) {
        activity->loadNextPageOfSubmodelsAnimated(false);
        QTRY_VERIFY_WITH_TIMEOUT(!activity->isLoadingSubmodels(), flowTimeoutMs);
    }
    QVERIFY(activity->submodels().size() >= 30); // board creation, list, 29 cards
    QCOMPARE(activity->submodelRows()->rowCount(), int(activity->submodels().size()));
}

QTEST_MAIN(TestScreensBoardsEndToEnd)
#include "tst_screens_boards_e2e.moc"
