// Adding, archiving and unarchiving lists on the board screen against a private local service, on both
// layouts: the add-list form's states, the new list's position, a failed creation giving the name back,
// the list menu, archiving a list and its socket hold; the board's archive with its archived cards
// (search, order, empty texts, the card opened from it) and archived lists (sending one back).
#include "BoardsListScreen.h"
#include "PNPAddListView.h"
#include "PNPAlertQueue.h"
#include "PNPArchivedCardsViewController.h"
#include "PNPArchivedListsViewController.h"
#include "PNPBoard.h"
#include "PNPBoardArchiveViewController.h"
#include "PNPBoardColumns.h"
#include "PNPBoardViewController.h"
#include "PNPCard.h"
#include "PNPCardViewController.h"
#include "PNPColumnTableView.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListMenuViewController.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPManualClock.h"
#include "PNPPresentation.h"
#include "PNPStandardScreenContext.h"
#include "PNPWebSocket.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using Idiom = PNPDeviceProfile::Idiom;

namespace {
constexpr int timeoutMs = 30000;
}

// Upper bound in milliseconds for every wait on the service or on a screen's load here, so a stuck
// request fails the check instead of hanging the run.
class TestScreensBoardListsEndToEnd : public QObject {
    Q_OBJECT

private slots:
    // There is no init slot: each test calls start itself, so that it can choose the phone or
    // tablet layout first.
    void cleanup();

    void addingAList_data();
    void addingAList();
    void closingTheFormCreatesNothing_data();
    void closingTheFormCreatesNothing();
    void aFailedCreationGivesTheNameBack();
    void archivingAList_data();
    void archivingAList();
    void listMenu_data();
    void listMenu();
    void addAListArchiveItAndSendItBackFromTheArchive_data();
    void addAListArchiveItAndSendItBackFromTheArchive();
    void archivedCards_data();
    void archivedCards();
    void archivedCardFollowsTheCardOpenedFromIt_data();
    void archivedCardFollowsTheCardOpenedFromIt();
    void archivedLists_data();
    void archivedLists();
    void archiveRefusedOfflineAndFailedLoads();

private:
    // Starts a fresh service process and a screen environment on the given layout, wired to the
    // manual clock, with the network set as the other tests expect, and signs in the demo member
    // alice both for the service client and for the screens.
    void start(Idiom idiom = Idiom::Tablet);
    // The board as the boards list opens it, once its load ended.
    PNPBoardViewController *openFromBoardsList(const QString &boardName);
    // The board's lists as the service itself reports them; the tests pass "all", "open" or
    // "closed" as the filter.
    QJsonArray serviceLists(const QString &boardId, const QString &filter) const;
    // Counts list entities in the local store with that exact name; a count above one would mean
    // the same list was stored twice.
    int storedListsNamed(const QString &name) const;
    // Opens the board's archive and waits for its cards.
    PNPBoardArchiveViewController *openArchive(PNPBoardViewController *screen);
    // Archives a new card of that name in the board's list of that name.
    void addArchivedCard(const QString &boardId, const QString &listName, const QString &cardName);
    // The socket whose blocker count every test checks against zero once its requests have ended,
    // alongside the screen's own socket holds.
    PNPWebSocket *socket() const { return m_environment->pinloom()->webSocket(); }

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_api;
    // Declared before m_environment, so it is constructed before the environment that points to it
    // and destroyed after it.
    PNPManualClock m_clock;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPMember *m_member = nullptr;
};

// Defaults to the tablet layout; listMenu and the archive tests pass the phone layout to cover the
// other presentation.
void TestScreensBoardListsEndToEnd::start(Idiom idiom)
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    ScreenTestEnvironment::Options options;
    options.idiom = idiom;
    options.siteUrl = m_server->baseUrl().toString();
    options.liveClock = &m_clock;
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    const QString token = m_server->logInDemo(u"alice"_s);
    m_api = std::make_unique<ServerTestClient>(*m_server, token);
    m_member = ServiceSession::signIn(*m_environment, token);
    QVERIFY(m_member);
}

// Tears down in this order so that the screens and their socket go before the service client and
// the service process they talk to.
void TestScreensBoardListsEndToEnd::cleanup()
{
    m_environment.reset();
    m_api.reset();
    m_server.reset();
}

// Drives the real path: the boards list is shown for the device's layout, refreshed, the named
// board is picked and opened, and the board screen is awaited on top of the navigation stack.
PNPBoardViewController *TestScreensBoardListsEndToEnd::openFromBoardsList(const QString &boardName)
{
    PNPMemberBoardsViewController *boards
        = showBoardsList(*m_environment, m_member, m_environment->screens()->device()->idiom());
    // Returns null when the list never finishes refreshing or stays empty within the timeout.
    if (!QTest::qWaitFor(
            [&] { return !boards->isRefreshing() && !boards->cachedSortedBoards().isEmpty(); }, timeoutMs))
        return nullptr;
    PNPBoard *board = nullptr;
    // The loop does not stop at the first match, so with two boards of the same name the later one
    // in sorted order is opened.
    for (PNPBoard *listed : boards->cachedSortedBoards())
        if (listed->name() == boardName)
            board = listed;
    if (!board)
        return nullptr;
    boards->showBoardViewForBoard(board);
    PNPBoardViewController *screen = nullptr;
    // The wait's result is not checked: after a timeout the screen returned may be null or still
    // loading, which the callers' QVERIFY(screen) or later checks then catch.
    QTest::qWaitFor(
        [&] {
            screen
                = qobject_cast<PNPBoardViewController *>(boards->navigationController()->topViewController());
            // Also waits for the socket to be subscribed, so checks on socket holds and blockers
            // start from a settled socket.
            return screen && !screen->isReloading()
                && socket()->readyState() == PNPSubscriptionState::Subscribed;
        },
        timeoutMs);
    return screen;
}

QJsonArray TestScreensBoardListsEndToEnd::serviceLists(const QString &boardId, const QString &filter) const
{
    return m_api->get(u"/boards/%1/lists?filter=%2"_s.arg(boardId, filter)).array();
}

int TestScreensBoardListsEndToEnd::storedListsNamed(const QString &name) const
{
    int count = 0;
    // Each matching name adds one, since the comparison's bool converts to 0 or 1.
    for (PNPList *list : PNPManagedObjectContext::current()->fetch<PNPList>())
        count += list->name() == name;
    return count;
}

// Returns null when no navigation controller is presented over the board or its top screen is not
// the archive.
PNPBoardArchiveViewController *TestScreensBoardListsEndToEnd::openArchive(PNPBoardViewController *screen)
{
    screen->didTapArchiveButton();
    PNPNavigationController *container
        = m_environment->presenter()->presentedNavigationController(screen->navigationController());
    auto *archive
        = qobject_cast<PNPBoardArchiveViewController *>(container ? container->topViewController() : nullptr);
    // The archive's cards arrive asynchronously; the wait ends once the optional holds a value,
    // possibly an empty list, and its result is not checked.
    if (archive)
        QTest::qWaitFor(
            [&] { return archive->cardsViewController()->allArchivedCards().has_value(); }, timeoutMs);
    return archive;
}

void TestScreensBoardListsEndToEnd::addArchivedCard(
    const QString &boardId, const QString &listName, const QString &cardName)
{
    // The lists are looked up with the "all" filter so that an archived list such as "Ideas (old)"
    // can receive a card too.
    const QString list
        = ServerTestData::named(serviceLists(boardId, u"all"_s), listName).value(u"id"_s).toString();
    const QString card = m_api->postForm(u"/lists/%1/cards"_s.arg(list), { { u"name"_s, cardName } })
                             .object()
                             .value(u"id"_s)
                             .toString();
    // Archiving is a second request that sets closed on the card just created; a non-200 answer
    // fails the calling test here.
    QCOMPARE(m_api->putForm(u"/cards/%1"_s.arg(card), { { u"closed"_s, u"true"_s } }).status, 200);
}

// typed is what reaches the form; listName is what should be created: surrounding spaces are
// trimmed, and a line break both submits and cuts the name there, so "Split\nthe rest" yields
// "Split".
void TestScreensBoardListsEndToEnd::addingAList_data()
{
    QTest::addColumn<QString>("boardName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressesAdd");
    QTest::addColumn<QString>("listName");

    QTest::newRow("after the last list")
        << u"Product Roadmap"_s << u"  Review later \n"_s << false << u"Review later"_s;
    // Only this row presses the add button; in the other two the line break in the typed text
    // alone starts the creation.
    QTest::newRow("first list") << u"Empty Board"_s << u"First"_s << true << u"First"_s;
    QTest::newRow("a line break adds") << u"Product Roadmap"_s << u"Split\nthe rest"_s << false << u"Split"_s;
}

void TestScreensBoardListsEndToEnd::addingAList()
{
    QFETCH(QString, boardName);
    QFETCH(QString, typed);
    QFETCH(bool, pressesAdd);
    QFETCH(QString, listName);

    start();
    // "Empty Board" is not demo data: it is created on the service before the boards list loads so
    // that it shows up there with no lists.
    if (boardName == u"Empty Board"_s)
        QCOMPARE(m_api->postForm(u"/boards"_s, { { u"name"_s, boardName } }).status, 200);
    PNPBoardViewController *screen = openFromBoardsList(boardName);
    QVERIFY(screen);
    const QList<PNPListView *> before = screen->columns()->listViews();
    // A new list goes 16384 past the last one, or at 16384 on an empty board; a last list at
    // 65536, for example, gives 81920.
    const double expectedPos = before.isEmpty() ? 16384 : before.last()->list()->pos() + 16384;

    QVERIFY(screen->canAddLists());
    screen->createList();
    PNPAddListView *form = screen->addListView();
    QVERIFY(screen->isAddingList());
    // While the form is open the add-list button is hidden, and a second createList is treated as
    // an internal inconsistency and throws.
    QVERIFY(!screen->canAddLists()); // the add-list button is hidden
    QVERIFY(form->isShown());
    // 88 is the form's height while editing; after it closes without creating it is back at 44.
    QCOMPARE(form->height(), 88);
    QVERIFY(form->textViewHasKeyboard());
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, screen->createList());

    form->setText(typed);
    if (pressesAdd)
        form->didTapAddButton();
    // Right after submitting, before the service answers: the form shows the trimmed name in its
    // label, gives up the keyboard and the screen holds the socket once.
    QCOMPARE(form->state(), PNPAddListView::State::Adding);
    QCOMPARE(form->nameLabelText(), listName);
    QVERIFY(!form->textViewHasKeyboard());
    QCOMPARE(screen->socketHolds(), 1);

    // The form closes only when the service has answered the creation.
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isAddingList(), timeoutMs);
    QVERIFY(!form->isShown());
    QVERIFY(screen->canAddLists());
    const QList<PNPListView *> after = screen->columns()->listViews();
    QCOMPARE(after.size(), before.size() + 1);
    PNPList *added = after.last()->list();
    QCOMPARE(added->name(), listName);
    // The position is checked both in the store and on the service, so it must be the value sent,
    // not one the service chose.
    QCOMPARE(added->pos(), expectedPos);
    QVERIFY(!added->identifier().isEmpty());
    QCOMPARE(ServerTestData::named(serviceLists(screen->board()->identifier(), u"open"_s), listName)
                 .value(u"pos"_s)
                 .toDouble(),
        expectedPos);
    QCOMPARE(screen->socketHolds(), 0);
    QCOMPARE(socket()->socketBlockers(), 0);
    // The service's own announcement of the list came in after the answer and made no second one.
    QTest::qWait(500);
    QCOMPARE(storedListsNamed(listName), 1);
    QCOMPARE(screen->columns()->listViews().size(), before.size() + 1);
}

// Four ways of leaving the form, none of which may create a list on the service.
void TestScreensBoardListsEndToEnd::closingTheFormCreatesNothing_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("only spaces added") << u"add spaces"_s;
    QTest::newRow("the keyboard goes away") << u"lose keyboard"_s;
    QTest::newRow("cancel while typing") << u"cancel"_s;
    QTest::newRow("cancel without the keyboard") << u"cancel without keyboard"_s;
}

void TestScreensBoardListsEndToEnd::closingTheFormCreatesNothing()
{
    QFETCH(QString, how);

    start();
    PNPBoardViewController *screen = openFromBoardsList(u"Product Roadmap"_s);
    QVERIFY(screen);
    // Counts all lists, archived ones included, so any list created by mistake is seen however it
    // ended up.
    const qsizetype lists = serviceLists(screen->board()->identifier(), u"all"_s).size();
    screen->createList();
    PNPAddListView *form = screen->addListView();
    // A name of only spaces counts as nothing typed: pressing add closes the form instead of
    // sending anything.
    if (how == u"add spaces"_s) {
        form->setText(u"   "_s);
        form->didTapAddButton();
    } else if (how == u"lose keyboard"_s) {
        form->setText(u"Half typed"_s);
        form->setTextViewHasKeyboard(false);
    } else if (how == u"cancel"_s) {
        form->cancel();
    } else {
        // The form is already closed here, so the cancel that follows must change nothing.
        form->setTextViewHasKeyboard(false); // already closes the form
        QVERIFY(!screen->isAddingList());
        form->cancel();
    }

    QVERIFY(!screen->isAddingList());
    QVERIFY(screen->canAddLists());
    // However it closed, the form is back in its editing state at the short height, fading out
    // before it hides.
    QCOMPARE(form->state(), PNPAddListView::State::Editing);
    QVERIFY(!form->textViewHasKeyboard());
    QCOMPARE(form->height(), 44);
    QCOMPARE(form->opacity(), 0); // fading out ...
    // QTRY_VERIFY waits for the fade with QTest's default timeout of five seconds.
    QTRY_VERIFY(!form->isShown()); // ... then hidden at full opacity again
    QCOMPARE(form->opacity(), 1);
    QCOMPARE(screen->socketHolds(), 0);
    QCOMPARE(serviceLists(screen->board()->identifier(), u"all"_s).size(), lists);
}

// A service error on the creation puts the form back as it was before submitting, with the trimmed
// text kept for another try.
void TestScreensBoardListsEndToEnd::aFailedCreationGivesTheNameBack()
{
    start();
    PNPBoardViewController *screen = openFromBoardsList(u"Product Roadmap"_s);
    QVERIFY(screen);
    // The pattern is anchored on both ends, so it matches only the creation path for this board's
    // lists and not other requests on the same board.
    QVERIFY(m_server->failNext(u"^/1/boards/%1/lists$"_s.arg(screen->board()->identifier()), 500));
    const qsizetype columns = screen->columns()->listViews().size();
    screen->createList();
    PNPAddListView *form = screen->addListView();
    form->setText(u"  Try again  "_s);
    form->didTapAddButton();

    // The failure shows the standard "Whoops!" alert; the form stays open for editing, with its
    // keyboard and full height.
    QTRY_VERIFY_WITH_TIMEOUT(m_environment->alerts()->isAlertShowing(), timeoutMs);
    QCOMPARE(m_environment->alerts()->alertTitle(), u"Whoops!"_s);
    QVERIFY(screen->isAddingList());
    QVERIFY(form->isShown());
    QCOMPARE(form->state(), PNPAddListView::State::Editing);
    QCOMPARE(form->text(), u"Try again"_s);
    QVERIFY(form->textViewHasKeyboard());
    QCOMPARE(form->height(), 88);
    // Nothing was stored for the failed name and no column was added, and the socket hold taken
    // for the request is released.
    QCOMPARE(storedListsNamed(u"Try again"_s), 0);
    QCOMPARE(screen->columns()->listViews().size(), columns);
    QCOMPARE(screen->socketHolds(), 0);
    QCOMPARE(socket()->socketBlockers(), 0);

    // The second tap sends the text left in the form; only the first matching request was made to
    // fail, so this one creates the list.
    form->didTapAddButton(); // and once more, now answered
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isAddingList(), timeoutMs);
    QCOMPARE(screen->columns()->listViews().last()->list()->name(), u"Try again"_s);
}

void TestScreensBoardListsEndToEnd::archivingAList_data()
{
    QTest::addColumn<bool>("fails");

    QTest::newRow("answered") << false;
    QTest::newRow("failed") << true;
}

// Archiving is applied at once: the list is flagged and its column leaves before the service
// answers, while the request holds the socket.
void TestScreensBoardListsEndToEnd::archivingAList()
{
    QFETCH(bool, fails);

    start();
    PNPBoardViewController *screen = openFromBoardsList(u"Product Roadmap"_s);
    QVERIFY(screen);
    // Index 2 is the demo board's third list; the name check guards that assumption.
    PNPList *review = screen->columns()->listViews().at(2)->list();
    QCOMPARE(review->name(), u"Review"_s);
    // Only the "failed" row makes the next update of this list answer 500.
    if (fails)
        QVERIFY(m_server->failNext(u"^/1/lists/%1$"_s.arg(review->identifier()), 500));

    screen->archiveList(review);
    QVERIFY(review->isArchived());
    QCOMPARE(screen->columns()->listViews().size(), 3);
    QVERIFY(!screen->columns()->listViewForList(review));
    QCOMPARE(screen->socketHolds(), 1);
    QCOMPARE(socket()->socketBlockers(), 1);

    // The hold and the blocker both end when the request ends, whether it was answered or failed.
    QTRY_COMPARE_WITH_TIMEOUT(screen->socketHolds(), 0, timeoutMs);
    QCOMPARE(socket()->socketBlockers(), 0);
    QCOMPARE(m_environment->alerts()->isAlertShowing(), fails);
    // A failed archive only raises an alert: the list stays archived locally and its column does
    // not come back.
    QVERIFY(review->isArchived()); // not undone on failure
    QCOMPARE(screen->columns()->listViews().size(), 3);
    // On the service the list is among the closed ones only if the request was answered, so the
    // lookup is empty exactly in the failed row.
    QCOMPARE(ServerTestData::named(serviceLists(screen->board()->identifier(), u"closed"_s), u"Review"_s)
                 .isEmpty(),
        fails);
}

void TestScreensBoardListsEndToEnd::listMenu_data()
{
    QTest::addColumn<Idiom>("idiom");

    QTest::newRow("phone: action sheet") << Idiom::Phone;
    QTest::newRow("tablet: popover") << Idiom::Tablet;
}

// The same menu button opens an action sheet on the phone and a popover on the tablet; both
// archive the list.
void TestScreensBoardListsEndToEnd::listMenu()
{
    QFETCH(Idiom, idiom);

    start(idiom);
    PNPBoardViewController *screen = openFromBoardsList(u"Product Roadmap"_s);
    QVERIFY(screen);
    // The fourth list of the demo board, "Done", whose name is checked on the service at the end.
    PNPListView *done = screen->columns()->listViews().at(3);
    PNPList *list = done->list();
    // The rectangle is the button's frame; on the tablet it becomes the popover's anchor.
    done->didTapMenuButton(QRectF(500, 120, 36, 36));

    PNPAlertQueue *alerts = m_environment->alerts();
    PNPNavigationController *popover
        = m_environment->presenter()->presentedNavigationController(screen->navigationController());
    if (idiom == Idiom::Phone) {
        // On the phone nothing is presented over the board; the action sheet holds the only choice
        // plus Cancel, with the archive button marked destructive.
        QVERIFY(!popover);
        QCOMPARE(alerts->actionSheetButtons(), QStringList({ u"Archive List"_s, u"Cancel"_s }));
        QCOMPARE(alerts->destructiveButtonIndex(), 0);
        QCOMPARE(alerts->cancelButtonIndex(), 1);
        alerts->answerActionSheet(0);
    } else {
        QVERIFY(!alerts->isActionSheetShowing());
        QVERIFY(popover);
        // On the tablet the popover is the first presentation, anchored at the tapped rectangle
        // and sized to the menu's own view size.
        PNPPresentation *presentation = m_environment->presenter()->presentations().first();
        QVERIFY(presentation->isPopover());
        QCOMPARE(presentation->anchor(), QRectF(500, 120, 36, 36));
        auto *menu = qobject_cast<PNPListMenuViewController *>(popover->topViewController());
        QVERIFY(menu);
        QCOMPARE(menu->list(), list);
        QCOMPARE(presentation->popoverSize(), menu->viewSize());
        menu->didTapArchiveListButton();
        // Archiving from the popover also dismisses it.
        QTRY_VERIFY(
            !m_environment->presenter()->presentedNavigationController(screen->navigationController()));
    }
    // On either layout the list is archived locally at once, leaving three columns, and the
    // service has it as closed once the socket hold ends.
    QVERIFY(list->isArchived());
    QCOMPARE(screen->columns()->listViews().size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(screen->socketHolds(), 0, timeoutMs);
    QVERIFY(!ServerTestData::named(serviceLists(screen->board()->identifier(), u"closed"_s), u"Done"_s)
                 .isEmpty());
}

void TestScreensBoardListsEndToEnd::addAListArchiveItAndSendItBackFromTheArchive_data()
{
    QTest::addColumn<Idiom>("idiom");
    QTest::addColumn<int>("columnCount");

    // columnCount is how many columns the archive's card table shows on each layout.
    QTest::newRow("phone") << Idiom::Phone << 1;
    QTest::newRow("tablet") << Idiom::Tablet << 2;
}

void TestScreensBoardListsEndToEnd::addAListArchiveItAndSendItBackFromTheArchive()
{
    QFETCH(Idiom, idiom);
    QFETCH(int, columnCount);

    start(idiom);
    PNPBoardViewController *screen = openFromBoardsList(u"Product Roadmap"_s);
    QVERIFY(screen);
    QStringList names;
    for (PNPListView *listView : screen->columns()->listViews())
        names.append(listView->name());
    // Assumes the demo board's four lists in this order, with at least four cards in Backlog.
    QCOMPARE(names, QStringList({ u"Backlog"_s, u"In Progress"_s, u"Review"_s, u"Done"_s }));
    QVERIFY(screen->columns()->numberOfCardsInListView(screen->columns()->listViews().first()) >= 4);

    screen->createList();
    // The trailing line break alone submits the form.
    screen->addListView()->setText(u"Launch checklist\n"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isAddingList(), timeoutMs);
    PNPListView *added = screen->columns()->listViews().last();
    QCOMPARE(added->name(), u"Launch checklist"_s);
    PNPList *list = added->list();

    added->didTapMenuButton(QRectF(800, 100, 36, 36));
    if (idiom == Idiom::Phone) {
        // Button 0 of the action sheet is "Archive List", as listMenu shows.
        m_environment->alerts()->answerActionSheet(0);
    } else {
        auto *menu = qobject_cast<PNPListMenuViewController *>(
            m_environment->presenter()
                ->presentedNavigationController(screen->navigationController())
                ->topViewController());
        QVERIFY(menu);
        menu->didTapArchiveListButton();
        QTRY_VERIFY(
            !m_environment->presenter()->presentedNavigationController(screen->navigationController()));
    }
    QCOMPARE(screen->columns()->listViews().size(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(screen->socketHolds(), 0, timeoutMs);

    // The archive opens on its cards child; "Old prototype" is the only archived card in the demo
    // data.
    PNPBoardArchiveViewController *archive = openArchive(screen);
    QVERIFY(archive);
    QCOMPARE(archive->title(), u"Archive"_s);
    QCOMPARE(archive->columnCount(), columnCount);
    QCOMPARE(archive->activeChildViewController(), archive->cardsViewController());
    QCOMPARE(archive->cardsViewController()->columnTableView()->columnCount(), columnCount);
    QCOMPARE(archive->cardsViewController()->sortedArchivedCards().size(), 1);
    QCOMPARE(archive->cardsViewController()->sortedArchivedCards().first()->name(), u"Old prototype"_s);

    // Switching to the lists scope makes the lists child active; its lists load asynchronously.
    archive->setSelectedScope(PNPBoardArchiveViewController::Lists);
    PNPArchivedListsViewController *lists = archive->listsViewController();
    QCOMPARE(archive->activeChildViewController(), lists);
    QTRY_VERIFY_WITH_TIMEOUT(lists->archivedLists().has_value(), timeoutMs);
    // Two archived lists: "Ideas (old)" from the demo data, then the one just archived, whose row
    // refers to the very stored list entity and is editable for alice.
    QCOMPARE(lists->rows()->rows().size(), 2);
    QCOMPARE(lists->rows()->rows().at(0).name, u"Ideas (old)"_s);
    QCOMPARE(lists->rows()->rows().at(1).name, u"Launch checklist"_s);
    QCOMPARE(lists->rows()->rows().at(1).list, list);
    QVERIFY(!lists->rows()->rows().at(1).readonly);

    // Unarchiving applies at once: the row leaves, the list is no longer archived and its column
    // is appended as the fifth; the service catches up afterwards.
    lists->didTapUnarchiveButton(1);
    QCOMPARE(lists->rows()->rows().size(), 1);
    QVERIFY(!list->isArchived());
    QCOMPARE(screen->columns()->listViews().size(), 5);
    QCOMPARE(screen->columns()->listViews().last()->list(), list);
    QTRY_VERIFY_WITH_TIMEOUT(
        !ServerTestData::named(serviceLists(screen->board()->identifier(), u"open"_s), u"Launch checklist"_s)
             .isEmpty(),
        timeoutMs);
    QVERIFY(!m_environment->alerts()->isAlertShowing());
}

void TestScreensBoardListsEndToEnd::archivedCards_data()
{
    QTest::addColumn<QString>("boardName");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("noCardsText");

    // The expected order is by name with case ignored, so "apple pie" precedes "Crème brûlée" and
    // "zebra crossing" precedes "Zest".
    const QStringList all { u"apple pie"_s, u"Crème brûlée"_s, u"Old prototype"_s, u"zebra crossing"_s,
        u"Zest"_s };
    QTest::newRow("all, by name") << u"Product Roadmap"_s << QString() << all << QString();
    // Search ignores case and accents and matches any part of a name, as the next row's "ze"
    // shows.
    QTest::newRow("case and accents ignored")
        << u"Product Roadmap"_s << u"CREME brulee"_s << QStringList { u"Crème brûlée"_s } << QString();
    QTest::newRow("part of a name") << u"Product Roadmap"_s << u"ze"_s
                                    << QStringList { u"zebra crossing"_s, u"Zest"_s } << QString();
    // The empty text differs: "No cards found" when a search hides every card, "No archived cards"
    // when the archive itself is empty.
    QTest::newRow("nothing matches") << u"Product Roadmap"_s << u"nothing like it"_s << QStringList()
                                     << u"No cards found"_s;
    QTest::newRow("empty archive") << u"Alice's Private Plans"_s << QString() << QStringList()
                                   << u"No archived cards"_s;
}

void TestScreensBoardListsEndToEnd::archivedCards()
{
    QFETCH(QString, boardName);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    QFETCH(QString, noCardsText);

    start();
    // Only the Product Roadmap rows get extra archived cards; the private board is left with an
    // empty archive.
    if (boardName == u"Product Roadmap"_s) {
        const QString boardId = ServerTestData::boardId(*m_api, boardName);
        for (const QString &name : { u"zebra crossing"_s, u"apple pie"_s, u"Crème brûlée"_s, u"Zest"_s })
            addArchivedCard(boardId, u"Backlog"_s, name);
        // A card archived inside an archived list is missing from every expected result, so such
        // cards are kept out of the card archive.
        addArchivedCard(boardId, u"Ideas (old)"_s, u"In an archived list"_s);
    }
    PNPBoardViewController *screen = openFromBoardsList(boardName);
    QVERIFY(screen);
    PNPBoardArchiveViewController *archive = openArchive(screen);
    QVERIFY(archive);
    PNPArchivedCardsViewController *cards = archive->cardsViewController();
    // openArchive already waited for the cards, so no load is still running.
    QVERIFY(!cards->isLoading());

    cards->setSearchText(search);
    QStringList names;
    for (const PNPCard *card : cards->sortedArchivedCards())
        names.append(card->name());
    QCOMPARE(names, shown);
    // The empty label and the shadow are shown exactly opposite to each other, depending only on
    // whether any card is shown.
    QCOMPARE(cards->isNoCardsLabelShown(), shown.isEmpty());
    QCOMPARE(cards->isShadowShown(), !shown.isEmpty());
    if (shown.isEmpty())
        QCOMPARE(cards->noCardsText(), noCardsText);

    // Row k in column k mod 2, position k div 2; each tile names its list and is as wide as its column.
    PNPColumnTableView *table = cards->columnTableView();
    table->setWidth(540);
    QCOMPARE(table->columnWidth(), 259);
    const QVariantList columns = table->columns();
    QCOMPARE(columns.size(), 2);
    for (int column = 0; column < 2; ++column) {
        const QVariantList rows = columns.at(column).toMap().value(u"rows"_s).toList();
        // Column 0 gets the even indices and column 1 the odd ones: five cards give 3 and 2 rows,
        // one card gives 1 and 0, none gives 0 and 0.
        QCOMPARE(rows.size(), (shown.size() + 1 - column) / 2);
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(rows.at(row).toMap().value(u"index"_s).toInt(), column + 2 * row);
    }
    if (!shown.isEmpty()) {
        // The first tile takes the column's width and names the card's list with an "In list: "
        // prefix.
        PNPListCardTableViewCell *tile = table->cellForRowAtIndex(0);
        QCOMPARE(tile->width(), 259);
        QVERIFY(tile->shouldShowListName());
        QVERIFY(tile->listName().startsWith(u"In list: "_s));
    }
}

void TestScreensBoardListsEndToEnd::archivedCardFollowsTheCardOpenedFromIt_data()
{
    QTest::addColumn<Idiom>("idiom");
    QTest::addColumn<PNPPresentationStyle>("archiveStyle");

    // archiveStyle is how the archive is presented over the board on each layout, checked again
    // when it comes back after the card.
    QTest::newRow("tablet") << Idiom::Tablet << PNPPresentationStyle::FormSheet;
    QTest::newRow("phone") << Idiom::Phone << PNPPresentationStyle::FullScreen;
}

void TestScreensBoardListsEndToEnd::archivedCardFollowsTheCardOpenedFromIt()
{
    QFETCH(Idiom, idiom);
    QFETCH(PNPPresentationStyle, archiveStyle);
    start(idiom);
    PNPBoardViewController *screen = openFromBoardsList(u"Product Roadmap"_s);
    QVERIFY(screen);
    PNPBoardArchiveViewController *archive = openArchive(screen);
    QVERIFY(archive);
    PNPArchivedCardsViewController *cards = archive->cardsViewController();
    // The first archived card in name order; "Old prototype" in the demo data.
    PNPCard *card = cards->sortedArchivedCards().first();

    // Chosen while no board listens, the card is only remembered and followed.
    archive->setDelegate<PNPBoardViewController>(nullptr);
    cards->columnTableView()->didSelectRowAtIndex(0);
    QCOMPARE(cards->activeCard(), card);
    QCOMPARE(cards->columnTableView()->selectedIndex(), -1); // deselected again
    // Unarchived and archived again on the card's screen.
    card->setClosed(false);
    card->save();
    QVERIFY(cards->sortedArchivedCards().isEmpty());
    QCOMPARE(cards->noCardsText(), u"No archived cards"_s);
    card->setClosed(true);
    card->save();
    QCOMPARE(cards->sortedArchivedCards(), QList<PNPCard *> { card });

    // The board closes the archive and opens the card.
    archive->setDelegate(screen);
    cards->columnTableView()->didSelectRowAtIndex(0);
    QVERIFY(screen->currentCardController());
    QCOMPARE(screen->currentCardController()->card(), card);
    // Over the board is the card's screen, not the archive.
    QTRY_VERIFY(m_environment->presenter()->presentedNavigationController(screen->navigationController())
        && m_environment->presenter()
                ->presentedNavigationController(screen->navigationController())
                ->topViewController()
            == screen->currentCardController()->cardScreen());

    // Closing the card brings the same archive back, as it was shown, with its cards child and without
    // loading again; the card unarchived meanwhile has left it.
    archive->setSelectedScope(1);
    card->setClosed(false);
    card->save();
    // At once: a card screen still open would load the card again, archived as the service has it.
    screen->dismissCurrentCardAnimated(false, {});
    // Once the card's controller is gone, the same archive object is presented again with its
    // original style.
    QTRY_VERIFY(!screen->currentCardController());
    PNPNavigationController *shown = nullptr;
    QTRY_VERIFY(
        (shown = m_environment->presenter()->presentedNavigationController(screen->navigationController()))
        && shown->topViewController() == archive);
    QCOMPARE(shown->presentation()->style(), archiveStyle);
    QCOMPARE(archive->activeChildViewController(), cards);
    // The card unarchived before closing is gone from the returning archive, and it was not loaded
    // again.
    QVERIFY(cards->sortedArchivedCards().isEmpty());
    QVERIFY(!cards->isLoading());

    // Dismissed for good, it goes.
    QPointer<PNPNavigationController> gone(shown);
    archive->dismissViewControllerAnimated(false);
    QTRY_VERIFY(!gone);
}

void TestScreensBoardListsEndToEnd::archivedLists_data()
{
    // An observer's archived-list rows are read-only, and unarchiving them must do nothing.
    QTest::addColumn<QString>("username");
    QTest::addColumn<bool>("readonly");

    QTest::newRow("member who may edit") << u"alice"_s << false;
    QTest::newRow("observer") << u"carol"_s << true;
}

void TestScreensBoardListsEndToEnd::archivedLists()
{
    QFETCH(QString, username);
    QFETCH(bool, readonly);

    start();
    // Signs the screens in as another demo member; m_api stays signed in as alice.
    if (username != u"alice"_s)
        m_member = ServiceSession::signIn(*m_environment, m_server->logInDemo(username));
    PNPBoardViewController *screen = openFromBoardsList(u"Product Roadmap"_s);
    QVERIFY(screen);
    PNPBoardArchiveViewController *archive = openArchive(screen);
    QVERIFY(archive);
    // Scope 2 is outside the archive's scopes and throws instead of being clamped.
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, archive->setSelectedScope(2));
    archive->setSelectedScope(PNPBoardArchiveViewController::Lists);
    PNPArchivedListsViewController *lists = archive->listsViewController();
    QTRY_VERIFY_WITH_TIMEOUT(lists->archivedLists().has_value(), timeoutMs);
    // The tester checks the rows model's consistency for as long as it lives, that is, through the
    // unarchiving below.
    QAbstractItemModelTester tester(lists->rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(lists->rows()->rows().size(), 1);
    QCOMPARE(lists->rows()->rows().first().readonly, readonly);
    QVERIFY(!lists->isNoListsLabelShown());

    // For the editor the row goes, the empty label shows and a fifth column appears; for the
    // observer the row stays and the board keeps four columns.
    lists->didTapUnarchiveButton(0);
    QCOMPARE(lists->isNoListsLabelShown(), !readonly);
    QCOMPARE(screen->columns()->listViews().size(), readonly ? 4 : 5);

    // Back on screen, the cards are active again and nothing loads twice.
    archive->viewWillDisappear(false);
    archive->viewDidDisappear(false);
    archive->viewWillAppear(false);
    archive->viewDidAppear(false);
    QCOMPARE(archive->activeChildViewController(), archive->cardsViewController());
    QCOMPARE(archive->selectedScope(), int(PNPBoardArchiveViewController::Cards));
    QVERIFY(!archive->cardsViewController()->isLoading());
}

void TestScreensBoardListsEndToEnd::archiveRefusedOfflineAndFailedLoads()
{
    start();
    PNPBoardViewController *screen = openFromBoardsList(u"Product Roadmap"_s);
    QVERIFY(screen);
    // In this network state, which the alert calls offline, tapping the archive presents nothing
    // and explains why.
    m_environment->network().set(true, false);
    screen->didTapArchiveButton();
    QVERIFY(!m_environment->presenter()->presentedNavigationController(screen->navigationController()));
    QCOMPARE(m_environment->alerts()->alertTitle(), u"Offline"_s);
    QCOMPARE(m_environment->alerts()->alertMessage(), u"Pinora cannot load the archive while offline."_s);
    // The alert is answered before the network comes back, so the later checks see only the alert
    // from the failed load.
    m_environment->alerts()->answerAlert(0);
    m_environment->network().set(true, true);

    // A failed cards load still presents the archive; it shows an alert, stops loading and leaves
    // the cards without a value instead of an empty list.
    QVERIFY(m_server->failNext(u"^/1/boards/%1/cards$"_s.arg(screen->board()->identifier()), 500));
    screen->didTapArchiveButton();
    auto *archive = qobject_cast<PNPBoardArchiveViewController *>(
        m_environment->presenter()
            ->presentedNavigationController(screen->navigationController())
            ->topViewController());
    QVERIFY(archive);
    PNPArchivedCardsViewController *cards = archive->cardsViewController();
    QTRY_VERIFY_WITH_TIMEOUT(m_environment->alerts()->isAlertShowing(), timeoutMs);
    QVERIFY(!cards->isLoading());
    QVERIFY(!cards->allArchivedCards().has_value());

    // The next appearance tries again.
    archive->viewWillDisappear(false);
    archive->viewDidDisappear(false);
    archive->viewWillAppear(false);
    archive->viewDidAppear(false);
    QTRY_VERIFY_WITH_TIMEOUT(cards->allArchivedCards().has_value(), timeoutMs);
    QCOMPARE(cards->sortedArchivedCards().size(), 1);
}

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestScreensBoardListsEndToEnd)
#include "tst_screens_board_lists_e2e.moc"
