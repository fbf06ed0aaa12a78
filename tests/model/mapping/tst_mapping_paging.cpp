/*
 * Checks how PNPSubmodelPaging::addPage keeps the known stretch of a history in a
 * PNPModelWithSubmodels built on a board, a card or a member. Each case builds newest-first pages
 * of actions with page(), feeds them to addPage as a refresh (false) or as an older page (true),
 * and reads back the newest and oldest dates, the contiguous actions and the actions addPage
 * returns as newly shown. Pages overlap by identifier, so later pages reuse the same action
 * objects, and the range grows, restarts on a gap or stays as it was. Every case starts from a
 * fresh store holding one saved board "b1", made in init.
 */
#include "MappingTestStore.h"

#include "PNPInternalInconsistencyException.h"
#include "PNPModelWithSubmodels.h"
#include "PNPSubmodelPaging.h"

using namespace Qt::StringLiterals;

// Paged history: the known range of a board's, a card's and a member's history and what each page shows.
class TestMappingPaging : public QObject {
    Q_OBJECT

private slots:
    // Opens a fresh store and saves board "b1" before each case, so every action page() makes for
    // "b1" belongs to m_board.
    void init();
    void cleanup();

    void firstPageSetsTheRange();
    void refreshThatConnectsAddsOnlyNewActions();
    void refreshWithAGapRestartsTheRange();
    void nextPagesExtendTheRange();
    void emptyPagesChangeNothing();
    void nextPageNeedsARange();
    void boardHistoryExcludesNotifications();
    void cardHistoryFollowsTheCard();
    void onlyBoardsCardsAndMembersHaveHistory();

private:
    // `count` actions of the board, one minute apart, the newest `newestMinute` minutes after the epoch
    // used here; newest first, as the service sends them.
    QList<PNPAction *> page(int newestMinute, int count, const QString &boardId = u"b1"_s);
    // Minute m after a fixed UTC start, so minute(0) is the zero that minutes() counts from.
    static QDateTime minute(int m)
    {
        return QDateTime(QDate(2013, 1, 1), QTime(0, 0), Qt::UTC).addSecs(60 * m);
    }
    // Turns each action's date back into its minute number, for example minute(97) gives 97.
    static QList<int> minutes(const QList<PNPAction *> &actions);

    // Owned store, rebuilt by init and dropped by cleanup, so no action outlives a case.
    std::unique_ptr<MappingTestStore> m_store;
    // The board "b1" made in init; its objects live in m_store, so the pointer is only valid
    // during a case.
    PNPBoard *m_board = nullptr;
};

void TestMappingPaging::init()
{
    m_store = std::make_unique<MappingTestStore>();
    QVERIFY(m_store->isOpen());
    m_board = PNPBoard::insertNew();
    m_board->setIdentifier(u"b1"_s);
    QVERIFY(m_board->save());
}

void TestMappingPaging::cleanup()
{
    m_store.reset();
}

QList<PNPAction *> TestMappingPaging::page(int newestMinute, int count, const QString &boardId)
{
    QList<PNPAction *> actions;
    // Counts down from newestMinute for count steps, for example page(100, 10) yields minutes 100
    // down to 91.
    for (int m = newestMinute; m > newestMinute - count; --m) {
        // Finds the action by its "board-minute" identifier before making one, so overlapping
        // pages return the same objects and never duplicate an action.
        auto *action = PNPAction::findByIdentifier(boardId + u'-' + QString::number(m));
        if (!action) {
            action = PNPAction::insertNew();
            action->setIdentifier(boardId + u'-' + QString::number(m));
            action->setBoardId(boardId);
            action->setDate(minute(m));
        }
        actions.append(action);
    }
    return actions;
}

QList<int> TestMappingPaging::minutes(const QList<PNPAction *> &actions)
{
    QList<int> result;
    for (const PNPAction *action : actions)
        result.append(int(minute(0).secsTo(action->date()) / 60));
    return result;
}

void TestMappingPaging::firstPageSetsTheRange()
{
    PNPModelWithSubmodels history(m_board);
    QVERIFY(history.contiguousSubmodels().isEmpty());
    // With no range yet, a refresh shows the whole page and sets both ends of the range from it.
    const QList<PNPAction *> shown = PNPSubmodelPaging::addPage(history, page(100, 10), false);
    QCOMPARE(minutes(shown), (QList<int> { 100, 99, 98, 97, 96, 95, 94, 93, 92, 91 }));
    QCOMPARE(history.dateNewestSubmodel(), minute(100));
    QCOMPARE(history.dateOldestSubmodel(), minute(91));
    QCOMPARE(minutes(history.contiguousSubmodels()), minutes(shown));
    QCOMPARE(m_board->actions().size(), 10);
    // Nothing is left unsaved, so addPage saves the context itself.
    QVERIFY(!m_store->context()->hasChanges()); // saved
}

void TestMappingPaging::refreshThatConnectsAddsOnlyNewActions()
{
    PNPModelWithSubmodels history(m_board);
    PNPSubmodelPaging::addPage(history, page(100, 10), false);
    // page(102, 10) covers 102 to 93 and overlaps the shown 100 to 91, so only 102 and 101 are
    // new, and the range joins to 102 to 91, twelve actions.
    const QList<PNPAction *> shown = PNPSubmodelPaging::addPage(history, page(102, 10), false);
    QCOMPARE(minutes(shown), (QList<int> { 102, 101 }));
    QCOMPARE(history.dateNewestSubmodel(), minute(102));
    QCOMPARE(history.dateOldestSubmodel(), minute(91));
    QCOMPARE(history.contiguousSubmodels().size(), 12);
}

void TestMappingPaging::refreshWithAGapRestartsTheRange()
{
    PNPModelWithSubmodels history(m_board);
    PNPSubmodelPaging::addPage(history, page(100, 10), false);
    // page(115, 10) covers 115 to 106, whose oldest is still newer than the shown newest 100, so
    // the range restarts at 115 to 106 instead of joining.
    const QList<PNPAction *> shown = PNPSubmodelPaging::addPage(history, page(115, 10), false);
    QCOMPARE(shown.size(), 10);
    QCOMPARE(history.dateNewestSubmodel(), minute(115));
    QCOMPARE(history.dateOldestSubmodel(), minute(106));
    QCOMPARE(minutes(history.contiguousSubmodels()).last(), 106); // the older ones wait for next pages
    QCOMPARE(m_board->actions().size(), 20); // and stay in the store

    // Next pages reach the older ones again.
    PNPSubmodelPaging::addPage(history, page(105, 10), true);
    // page(105, 10) covers 105 to 96 and meets the oldest known 106, so the range reaches down to
    // 96, twenty actions in a row.
    QCOMPARE(history.contiguousSubmodels().size(), 20);
}

void TestMappingPaging::nextPagesExtendTheRange()
{
    PNPModelWithSubmodels history(m_board);
    PNPSubmodelPaging::addPage(history, page(100, 10), false);
    // An older page 90 to 87 continues just below the oldest 91, so only the oldest end moves and
    // the range holds 14 actions.
    const QList<PNPAction *> shown = PNPSubmodelPaging::addPage(history, page(90, 4), true);
    QCOMPARE(minutes(shown), (QList<int> { 90, 89, 88, 87 }));
    QCOMPARE(history.dateNewestSubmodel(), minute(100));
    QCOMPARE(history.dateOldestSubmodel(), minute(87));
    QCOMPARE(history.contiguousSubmodels().size(), 14);
}

void TestMappingPaging::emptyPagesChangeNothing()
{
    PNPModelWithSubmodels history(m_board);
    PNPSubmodelPaging::addPage(history, page(100, 10), false);
    QVERIFY(PNPSubmodelPaging::addPage(history, {}, true).isEmpty());
    QVERIFY(PNPSubmodelPaging::addPage(history, {}, false).isEmpty());
    QCOMPARE(history.dateNewestSubmodel(), minute(100));
    QCOMPARE(history.dateOldestSubmodel(), minute(91));
    // A refresh that brings nothing newer keeps the range (it never shrinks).
    QVERIFY(PNPSubmodelPaging::addPage(history, page(99, 5), false).isEmpty());
    QCOMPARE(history.dateNewestSubmodel(), minute(100));
}

void TestMappingPaging::nextPageNeedsARange()
{
    PNPModelWithSubmodels history(m_board);
    // An older page needs an existing range to extend, so addPage throws when it is called with
    // true on an empty history.
    QVERIFY_THROWS_EXCEPTION(
        PNPInternalInconsistencyException, PNPSubmodelPaging::addPage(history, page(100, 10), true));
}

void TestMappingPaging::boardHistoryExcludesNotifications()
{
    auto *member = PNPMember::insertNew();
    member->setIdentifier(u"m1"_s);
    auto *other = PNPMember::insertNew();
    other->setIdentifier(u"m2"_s);
    PNPModelWithSubmodels boardHistory(m_board);
    PNPSubmodelPaging::addPage(boardHistory, page(100, 5), false);

    PNPModelWithSubmodels notifications(member);
    // Looked up by identifier, these are the board's own actions at minutes 99 and 98, now added
    // to the member's notifications.
    const QList<PNPAction *> notified = page(99, 2, u"b1"_s); // the same board's actions, as notifications
    QCOMPARE(PNPSubmodelPaging::addPage(notifications, notified, false).size(), 2);
    QCOMPARE(notified.first()->memberNotified(), member);
    PNPModelWithSubmodels otherNotifications(other);
    // The other member's page belongs to board "b9", so it cannot touch b1's history.
    PNPSubmodelPaging::addPage(otherNotifications, page(50, 3, u"b9"_s), false);

    // Once actions 99 and 98 are a member's notifications, the board's contiguous history leaves
    // them out and keeps 100, 97 and 96.
    QCOMPARE(minutes(boardHistory.contiguousSubmodels()), (QList<int> { 100, 97, 96 }));
    QCOMPARE(minutes(notifications.contiguousSubmodels()), (QList<int> { 99, 98 }));
    QCOMPARE(notifications.dateNewestSubmodel(), minute(99));
    // Adding the page also stores the newest notification date on the member.
    QCOMPARE(member->dateNewestNotification(), minute(99));
    QCOMPARE(otherNotifications.contiguousSubmodels().size(), 3);
}

void TestMappingPaging::cardHistoryFollowsTheCard()
{
    auto *card = PNPCard::insertNew();
    card->setIdentifier(u"c1"_s);
    QList<PNPAction *> actions = page(100, 3);
    // Only these three actions carry the card's identifier, which is what ties them to the card.
    for (PNPAction *action : actions)
        action->setCardId(u"c1"_s);
    // Makes actions 97 and 96 on the board with no card, so they must stay out of the card's
    // history.
    page(97, 2); // the board's, not the card's
    PNPModelWithSubmodels history(card);
    PNPSubmodelPaging::addPage(history, actions, false);
    // Adding a page also sets the card's newest action date and links the three actions to the
    // card.
    QCOMPARE(card->dateNewestAction(), minute(100));
    QCOMPARE(card->actions().size(), 3);
    QCOMPARE(minutes(history.contiguousSubmodels()), (QList<int> { 100, 99, 98 }));
}

void TestMappingPaging::onlyBoardsCardsAndMembersHaveHistory()
{
    // A list or a null object has no history, so the constructor throws.
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, PNPModelWithSubmodels(PNPList::insertNew()));
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, PNPModelWithSubmodels(nullptr));
    // A local card does not throw but starts with no contiguous actions.
    QCOMPARE(PNPModelWithSubmodels(PNPLocalCard::insertNew()).contiguousSubmodels().size(), 0);
}

QTEST_GUILESS_MAIN(TestMappingPaging)
#include "tst_mapping_paging.moc"
