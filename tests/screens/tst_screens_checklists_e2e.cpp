// The checklists screen and the pickers against a private local service, with a second client reading
// what the service stores: a checklist added with items, one checked, one moved to the top; an item
// another client deleted moved on the screen (it leaves quietly); a due date chosen on the phone and a
// label picked.
#include "PNPAlertQueue.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPCardDueDatePhoneViewController.h"
#include "PNPCardLabelSelectViewController.h"
#include "PNPCardVoteViewController.h"
#include "PNPCheckItemView.h"
#include "PNPChecklist.h"
#include "PNPChecklistItem.h"
#include "PNPChecklistsPhoneViewController.h"
#include "PNPManagedObjectContext.h"
#include "PNPNavigationController.h"
#include "PNPWindowPresenter.h"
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
// Upper bound for each QTRY_* wait and for show(); these checks poll the local service or the
// screen until the expected state appears.
constexpr int timeoutMs = 30000;
} // namespace

// Each test starts its own service process and signs in as "alice". m_api reads and changes the
// service directly, while the screens act through m_environment as the same member.
class TestScreensChecklistsEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checklistWithItemsCheckedAndReordered();
    void movingAnItemAnotherClientDeleted();
    void dueDateAndLabel();

private:
    PNPCard *loadDemoCard();
    // The screen as the second one of the window's root container, as the card screen pushes it.
    template <class Screen> Screen *show(Screen *screen, PNPCard *card);
    // The card's checklists as the service has them: per checklist its name and its items' "name:state" in
    // position order.
    QStringList serviceChecklists(const QString &cardId) const;

    // Owned in creation order: service, then the second client on it, then the screen environment.
    // cleanup() resets them in reverse.
    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_api;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPMember *m_member = nullptr;
};

void TestScreensChecklistsEndToEnd::init()
{
    m_server = std::make_unique<PinoraServerProcess>();
    // A service that failed to start ends the test here with its own error text.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    // One token serves both the second client and the screens' sign-in, so both act as the same
    // member.
    const QString token = m_server->logInDemo(u"alice"_s);
    m_api = std::make_unique<ServerTestClient>(*m_server, token);
    ScreenTestEnvironment::Options options;
    options.siteUrl = m_server->baseUrl().toString();
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    m_member = ServiceSession::signIn(*m_environment, token);
    // Without a member, none of the screens below can be built.
    QVERIFY(m_member);
}

void TestScreensChecklistsEndToEnd::cleanup()
{
    // The environment goes first and the service last, so nothing is left talking to a stopped
    // service.
    m_environment.reset();
    m_api.reset();
    m_server.reset();
}

// Picks the first card of the demo board "Product Roadmap" that is not archived, sits in a list
// and has no checklists, due date or labels, so each test starts from a blank card. Returns
// nullptr if the board fails to load or no card matches.
PNPCard *TestScreensChecklistsEndToEnd::loadDemoCard()
{
    PNPBoard *board
        = ServiceSession::loadBoard(*m_environment, ServerTestData::boardId(*m_api, u"Product Roadmap"_s));
    if (!board)
        return nullptr;
    for (PNPCard *card : board->cards())
        if (!card->isArchived() && card->list() && card->checklists().isEmpty() && !card->due().isValid()
            && card->labels().isEmpty())
            return card;
    return nullptr;
}

template <class Screen> Screen *TestScreensChecklistsEndToEnd::show(Screen *screen, PNPCard *card)
{
    // A card vote screen stands in as the root, and the screen under test is pushed above it
    // without animation. That makes it the second screen in the container.
    auto *container = new PNPNavigationController(new PNPCardVoteViewController(card));
    m_environment->presenter()->setRootNavigationController(container);
    container->pushViewController(screen, false);
    // On timeout this only warns and still returns the screen; the test's later checks then fail
    // on their own.
    if (!QTest::qWaitFor([&] { return screen->isVisible(); }, timeoutMs))
        qWarning("the screen did not appear");
    return screen;
}

QStringList TestScreensChecklistsEndToEnd::serviceChecklists(const QString &cardId) const
{
    QStringList checklists;
    // A missing "checklists" key yields an empty array, and so an empty list.
    const QJsonArray all
        = m_api->get(u"/cards/%1?checklists=all"_s.arg(cardId)).object().value(u"checklists"_s).toArray();
    for (const QJsonValue &checklist : all) {
        QList<QPair<double, QString>> items;
        for (const QJsonValue &item : checklist.toObject().value(u"checkItems"_s).toArray())
            items.append({ item.toObject().value(u"pos"_s).toDouble(),
                item.toObject().value(u"name"_s).toString() + u':'
                    + item.toObject().value(u"state"_s).toString() });
        // Pairs sort by "pos" first, so names come out in position order; equal positions fall
        // back to the "name:state" text.
        std::sort(items.begin(), items.end());
        QStringList names;
        for (const auto &item : items)
            names.append(item.second);
        // For example, one checklist "Checklist" holding items three, one and two in position
        // order gives "Checklist [three:incomplete, one:incomplete, two:complete]".
        checklists.append(
            checklist.toObject().value(u"name"_s).toString() + u" [" + names.join(u", ") + u']');
    }
    return checklists;
}

void TestScreensChecklistsEndToEnd::checklistWithItemsCheckedAndReordered()
{
    PNPCard *card = loadDemoCard();
    QVERIFY(card);
    const QString cardId = card->identifier();
    auto *screen = show(new PNPChecklistsPhoneViewController(card, m_member), card);
    // The add, check and drag calls below need an editable screen.
    QVERIFY(!screen->isReadOnly());

    screen->addChecklist();
    // The card had no checklists, so the first sorted one is the one just added.
    PNPChecklist *checklist = screen->cachedSortedChecklists().first();
    // The identifier appears once the service has created the checklist. Items are added only
    // after that, so their requests have a checklist to name.
    QTRY_VERIFY_WITH_TIMEOUT(!checklist->identifier().isEmpty(), timeoutMs);
    for (const QString &name : { u"one"_s, u"two"_s, u"three"_s })
        screen->addItemReturnPressed(screen->addViewFor(checklist), name);
    // The three items exist locally at once, before the service has confirmed any of them.
    QCOMPARE(checklist->items().size(), 3);
    const auto allKnown = [checklist] {
        const QList<PNPChecklistItem *> items = checklist->items();
        return std::all_of(items.cbegin(), items.cend(),
            [](PNPChecklistItem *item) { return !item->identifier().isEmpty(); });
    };
    // The local identifiers are waited for first, and then the stored state on the service.
    QTRY_VERIFY_WITH_TIMEOUT(allKnown(), timeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(serviceChecklists(cardId),
        QStringList { u"Checklist [one:incomplete, two:incomplete, three:incomplete]"_s }, timeoutMs);

    // Check "two", then move "three" to the top (rows: header 0–70, one 70–114, two 114–158, three 158–202).
    screen->didTapCheckButton(screen->viewFor(checklist->allItems().at(1)));
    // The drag starts in the row of "three". Ending at y 60 lands it in the header band of the row
    // map above, which puts it first.
    QVERIFY(screen->beginDrag(screen->viewFor(checklist->allItems().at(2)), { 100, 10 }, false));
    screen->moveDrag({ 100, 60 });
    screen->endDrag();
    QCOMPARE(checklist->allItems().first()->name(), u"three"_s);
    // The moved item's new position is set locally at once. The service read below then confirms
    // "three" ahead of "one".
    QCOMPARE(checklist->allItems().first()->pos(), 8192.0);
    QTRY_COMPARE_WITH_TIMEOUT(serviceChecklists(cardId),
        QStringList { u"Checklist [three:incomplete, one:incomplete, two:complete]"_s }, timeoutMs);
    // Neither an alert nor the error view appeared at any point in the flow.
    QVERIFY(!m_environment->alerts()->isAlertShowing());
    QVERIFY(!screen->isErrorViewShown());
}

void TestScreensChecklistsEndToEnd::movingAnItemAnotherClientDeleted()
{
    PNPCard *card = loadDemoCard();
    QVERIFY(card);
    auto *screen = show(new PNPChecklistsPhoneViewController(card, m_member), card);
    screen->addChecklist();
    PNPChecklist *checklist = screen->cachedSortedChecklists().first();
    QTRY_VERIFY_WITH_TIMEOUT(!checklist->identifier().isEmpty(), timeoutMs);
    screen->addItemReturnPressed(screen->addViewFor(checklist), u"kept"_s);
    screen->addItemReturnPressed(screen->addViewFor(checklist), u"gone"_s);
    // allItems keeps insertion order, so the last item is "gone".
    PNPChecklistItem *gone = checklist->allItems().last();
    QCOMPARE(gone->name(), u"gone"_s);
    // The delete request below needs the item's identifier from the service.
    QTRY_VERIFY_WITH_TIMEOUT(!gone->identifier().isEmpty(), timeoutMs);

    // The other client deletes it while this screen still shows it; the member moves it to the top.
    QCOMPARE(m_api
                 ->del(u"/cards/%1/checklist/%2/checkItem/%3"_s.arg(
                     card->identifier(), checklist->identifier(), gone->identifier()))
                 .status,
        200);
    // Dragging the stale item sends a move for an item the service no longer has.
    QVERIFY(screen->beginDrag(screen->viewFor(gone), { 100, 10 }, false));
    screen->moveDrag({ 100, 60 });
    screen->endDrag();
    // The failed move ends with the item marked deleted locally instead of an error.
    QTRY_VERIFY_WITH_TIMEOUT(gone->isDeleted(), timeoutMs);
    // Only "kept" is left in the screen's sorted items, and no error view shows.
    QCOMPARE(screen->cachedSortedCheckItems(checklist).size(), 1);
    QCOMPARE(screen->cachedSortedCheckItems(checklist).first()->name(), u"kept"_s);
    QVERIFY(!screen->isErrorViewShown());
    // This is a single read, not a wait: by now the service must already hold just "kept".
    QCOMPARE(serviceChecklists(card->identifier()), QStringList { u"Checklist [kept:incomplete]"_s });
}

void TestScreensChecklistsEndToEnd::dueDateAndLabel()
{
    PNPCard *card = loadDemoCard();
    QVERIFY(card);
    const QString cardId = card->identifier();

    // Opened and left untouched: the proposal (tomorrow, next five minutes) becomes the due date.
    auto *due = show(new PNPCardDueDatePhoneViewController(card, m_member), card);
    // date() before any change is the screen's proposal, which must be valid.
    const QDateTime proposed = due->date();
    QVERIFY(proposed.isValid());
    // Popping the screen with nothing touched is what stores the proposal as the card's due date.
    due->navigationController()->popViewControllerAnimated(false);
    // The service's "due" text is parsed as ISO with milliseconds and compared with the proposal.
    QTRY_COMPARE_WITH_TIMEOUT(
        QDateTime::fromString(
            m_api->get(u"/cards/%1"_s.arg(cardId)).object().value(u"due"_s).toString(), Qt::ISODateWithMs),
        proposed, timeoutMs);

    auto *labels = new PNPCardLabelSelectViewController(card, m_member);
    // The background is set before the picker is shown.
    labels->setBackgroundColor(PNPPickerBackground::CardScreen);
    show(labels, card);
    // The checks below expect row 3 to give the service colour "red" and hasLabelOfColor(3)
    // locally.
    labels->selectRow(3);
    QTRY_COMPARE_WITH_TIMEOUT(m_api->get(u"/cards/%1"_s.arg(cardId))
                                  .object()
                                  .value(u"labels"_s)
                                  .toArray()
                                  .first()
                                  .toObject()
                                  .value(u"color"_s)
                                  .toString(),
        u"red"_s, timeoutMs);
    QVERIFY(card->hasLabelOfColor(3));
    // Waits until the local context has no unsaved changes, so no edit is left pending when the
    // test ends.
    QTRY_VERIFY_WITH_TIMEOUT(!PNPManagedObjectContext::current()->hasChanges(), timeoutMs);
}

QTEST_MAIN(TestScreensChecklistsEndToEnd)
#include "tst_screens_checklists_e2e.moc"
