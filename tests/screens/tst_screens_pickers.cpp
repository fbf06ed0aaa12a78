// The card pickers' controllers: member and label rows with their ticks and taps (the tick follows at
// once; offline and read-only rows take none), the label footer, the phone due-date proposal and the
// decision to write when the screen leaves, clearing, the tablet's midnight start with save and clear,
// and the vote texts.
#include "CardOnBoard.h"
#include "PNPAlertQueue.h"
#include "PNPBoardMembership.h"
#include "PNPCardDueDatePadViewController.h"
#include "PNPCardDueDatePhoneViewController.h"
#include "PNPCardLabelSelectViewController.h"
#include "PNPCardMemberRowsModel.h"
#include "PNPCardMemberSelectViewController.h"
#include "PNPCardVoteViewController.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPLabel.h"
#include "PNPManagedObjectContext.h"
#include "PNPNavigationController.h"
#include "PNPWindowPresenter.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace {
// Every test reads and saves through whichever context is current. Init builds the card fixture in
// it only after the environment exists.
PNPManagedObjectContext *store()
{
    return PNPManagedObjectContext::current();
}

// Counts dismissal requests from the tablet due-date popover, so the test can show that a save and
// a clear each ask for exactly one.
class RecordingDueDateDelegate : public QObject, public PNPCardDueDateViewControllerDelegate {
public:
    int dismissals = 0;
    void shouldDismissCardDueDateViewController(PNPCardDueDatePadViewController *) override { ++dismissals; }
};
} // namespace

class TestScreensPickers : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void memberRows();
    void tappingAMemberChangesAtOnce();
    void offlineMemberRowsTakeNoTaps();
    void pickersNeedABackground();
    void labelRows();
    void labelFooter();

    void proposedDueDate_data();
    void proposedDueDate();
    void leavingTheDueDateScreen_data();
    void leavingTheDueDateScreen();
    void clearingTheDueDate();
    void offlineDueDate();

    void nextMidnight_data();
    void nextMidnight();
    void tabletDueDateSaveAndClear();

    void voteTexts_data();
    void voteTexts();
    void votingFromThePopover();

private:
    PNPMember *boardMember(const QString &id, const QString &fullName);
    template <class Screen> void show(Screen *screen);

    // Rebuilt for each test in init and dropped in cleanup, so no screen or network state passes
    // from one test to the next.
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    // Owns the board, card and member. m_member and m_card below point into it and are valid only
    // between init and cleanup.
    std::unique_ptr<CardOnBoard> m_ownedContents;
    PNPMember *m_member = nullptr;
    PNPCard *m_card = nullptr;
};

void TestScreensPickers::init()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
    // Online at the start. Tests go offline by setting only the second flag to false, and come
    // back by setting it to true again.
    m_environment->network().set(true, true);
    m_ownedContents = std::make_unique<CardOnBoard>(store());
    m_member = m_ownedContents->member;
    // memberRows expects this member's row as "Alice Archer" and "@alice", so these two values are
    // fixed here.
    m_member->setFullName(u"Alice Archer"_s);
    m_member->setUsername(u"alice"_s);
    m_card = m_ownedContents->card;
    // Saved here so that later hasChanges checks start from a store with nothing pending.
    QVERIFY(store()->save());
}

void TestScreensPickers::cleanup()
{
    // Torn down in the reverse of the order init builds them in.
    m_ownedContents.reset();
    m_environment.reset();
}

// Adds a member whose username equals id and joins it to the fixture's board with a normal
// membership. Nothing is saved here; show saves before the screen appears.
PNPMember *TestScreensPickers::boardMember(const QString &id, const QString &fullName)
{
    auto *member = store()->insert<PNPMember>();
    member->setIdentifier(id);
    member->setFullName(fullName);
    member->setUsername(id);
    auto *membership = store()->insert<PNPBoardMembership>();
    membership->setIdentifier(u"membership-"_s + id);
    membership->setMemberType(u"normal"_s);
    membership->setMember(member);
    membership->setBoard(m_ownedContents->board);
    return member;
}

// Shown as the second screen of the window's root container, as the card screen pushes it.
template <class Screen> void TestScreensPickers::show(Screen *screen)
{
    // Saves whatever the test inserted, such as boardMember's rows, before the screen appears.
    store()->save();
    // A vote screen sits beneath the picker, so popping the picker, as the due-date tests do,
    // leaves the container a screen to return to.
    auto *container = new PNPNavigationController(new PNPCardVoteViewController(m_card));
    m_environment->presenter()->setRootNavigationController(container);
    container->pushViewController(screen, false);
    // Visibility may arrive only after events are processed, so this polls instead of checking
    // once.
    QTRY_VERIFY(screen->isVisible());
}

// ---- Members ----

void TestScreensPickers::memberRows()
{
    // The expected order shows rows sorted by full name without regard to case. "bob Baker" falls
    // between "Alice Archer" and "Zed Zimmer", where a plain code-point sort would put it last.
    boardMember(u"zed"_s, u"Zed Zimmer"_s);
    PNPMember *bob = boardMember(u"bob"_s, u"bob Baker"_s);
    m_card->setMembers({ bob });
    auto *picker = new PNPCardMemberSelectViewController(m_card, m_member);
    picker->setBackgroundColor(PNPPickerBackground::CardScreen);
    show(picker);
    // Checks the rows model's consistency for as long as the tester lives, which is the rest of
    // this test.
    QAbstractItemModelTester tester(picker->rows());
    QCOMPARE(picker->title(), u"Members"_s);
    // Three rows: the fixture's member and the two members added above.
    QCOMPARE(picker->rows()->rowCount(), 3);
    QStringList names, usernames;
    QList<bool> ticks;
    for (const PNPCardMemberRowsModel::Row &row : picker->rows()->rows()) {
        names.append(row.fullName);
        usernames.append(row.username);
        ticks.append(row.checked);
        QVERIFY(row.enabled);
    }
    QCOMPARE(names, (QStringList { u"Alice Archer"_s, u"bob Baker"_s, u"Zed Zimmer"_s }));
    // Rows show each stored username with an "@" in front.
    QCOMPARE(usernames, (QStringList { u"@alice"_s, u"@bob"_s, u"@zed"_s }));
    QCOMPARE(ticks, (QList<bool> { false, true, false }));
    // Width 320 and 54 per row: 3 rows give a height of 162.
    QCOMPARE(picker->preferredContentSize(), QSizeF(320, 3 * 54));
    QVERIFY(!picker->navigationController()->isNavigationBarHidden());
}

void TestScreensPickers::tappingAMemberChangesAtOnce()
{
    PNPMember *bob = boardMember(u"bob"_s, u"Bob Baker"_s);
    m_card->setMembers({ bob });
    auto *picker = new PNPCardMemberSelectViewController(m_card, m_member);
    picker->setBackgroundColor(PNPPickerBackground::White);
    show(picker);
    QSignalSpy flashes(picker, &PNPCardMemberSelectViewController::rowFlashRequested);
    picker->selectRow(1); // Bob, assigned: the tick goes before the service answers
    // The card itself loses Bob at once, not only the row's tick.
    QVERIFY(!m_card->hasMember(bob));
    QVERIFY(!picker->rows()->rows().at(1).checked);
    // One flash for the tapped row, whose index is the signal's first argument.
    QCOMPARE(flashes.size(), 1);
    QCOMPARE(flashes.first().first().toInt(), 1);
    picker->selectRow(0);
    QVERIFY(m_card->hasMember(m_member));
    QVERIFY(picker->rows()->rows().at(0).checked);
    // Another device assigns Bob again: the rows follow and the last tapped row flashes.
    m_card->setMembers({ m_member, bob });
    store()->save();
    QVERIFY(picker->rows()->rows().at(1).checked);
    // flashes.last() is the most recent emission: row 0, Alice, the last row tapped here.
    QCOMPARE(flashes.last().first().toInt(), 0);
}

void TestScreensPickers::offlineMemberRowsTakeNoTaps()
{
    auto *picker = new PNPCardMemberSelectViewController(m_card, m_member);
    picker->setBackgroundColor(PNPPickerBackground::CardScreen);
    show(picker);
    // Going offline is delivered through events, so the next check polls.
    m_environment->network().set(true, false);
    QTRY_VERIFY(!picker->rows()->rows().first().enabled);
    picker->selectRow(0);
    // A tap while the rows are disabled leaves the card unchanged.
    QVERIFY(!m_card->hasMember(m_member));
    // Online, but an observer of the board may not change the card.
    m_environment->network().set(true, true);
    QTRY_VERIFY(picker->rows()->rows().first().enabled);
    m_ownedContents->board->allMemberships().first()->setMemberType(u"observer"_s);
    store()->save();
    // No network change happens here, so the test calls the reachability hook itself to make the
    // picker look at the new membership type.
    picker->reachabilityActuallyChanged();
    QVERIFY(!picker->rowsEnabled());
    picker->selectRow(0);
    QVERIFY(!m_card->hasMember(m_member));
}

// Neither picker is given a background colour, so loading its view throws. Both live on the stack
// and are never shown.
void TestScreensPickers::pickersNeedABackground()
{
    PNPCardMemberSelectViewController members(m_card, m_member);
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, members.viewDidLoad());
    PNPCardLabelSelectViewController labels(m_card, m_member);
    QVERIFY_THROWS_EXCEPTION(PNPInternalInconsistencyException, labels.viewDidLoad());
}

// ---- Labels ----

void TestScreensPickers::labelRows()
{
    // Two labels given by colour name. The ticks below put orange at index 2 and blue at index 5
    // of the picker's colour order.
    m_card->setLabels(
        { QVariantMap { { u"color"_s, u"orange"_s } }, QVariantMap { { u"color"_s, u"blue"_s } } });
    auto *picker = new PNPCardLabelSelectViewController(m_card, m_member);
    picker->setBackgroundColor(PNPPickerBackground::CardScreen);
    show(picker);
    QCOMPARE(picker->title(), u"Labels"_s);
    // A board without label names: six chips without text, in colour order.
    const QList<PNPLabelView> chips = picker->chipViews();
    QCOMPARE(chips.size(), 6);
    for (int color = 0; color < 6; ++color) {
        QCOMPARE(chips.at(color).color(), color);
        QCOMPARE(chips.at(color).text(), QString());
    }
    QCOMPARE(picker->ticks(), (QList<bool> { false, false, true, false, false, true }));
    // Six 44-point rows plus another 44: 308 in all.
    QCOMPARE(picker->preferredContentSize(), QSizeF(320, 6 * 44 + 44));

    // Each tap emits rowsChanged once, hence 2 after the two taps below.
    QSignalSpy rows(picker, &PNPCardLabelSelectViewController::rowsChanged);
    // Row 0 had no tick, so this tap adds that colour. Row 5 (blue) had one, so the next tap
    // removes it.
    picker->selectRow(0);
    QCOMPARE(picker->ticks(), (QList<bool> { true, false, true, false, false, true }));
    picker->selectRow(5);
    QCOMPARE(picker->ticks(), (QList<bool> { true, false, true, false, false, false }));
    QCOMPARE(rows.size(), 2);
}

void TestScreensPickers::labelFooter()
{
    auto *picker = new PNPCardLabelSelectViewController(m_card, m_member);
    picker->setBackgroundColor(PNPPickerBackground::White);
    show(picker);
    QCOMPARE(picker->footerText(), u"Tap labels to add or remove them from this card"_s);
    // Offline, the footer text changes, rows are disabled, and the tap on colour 3 adds nothing.
    m_environment->network().set(true, false);
    QTRY_COMPARE(picker->footerText(), u"Offline."_s);
    QVERIFY(!picker->rowsEnabled());
    picker->selectRow(3);
    QVERIFY(!m_card->hasLabelOfColor(3));
}

// ---- Due date on the phone ----

void TestScreensPickers::proposedDueDate_data()
{
    // The proposal is the same clock time a day later, rounded up to the next multiple of five
    // minutes; a time already on a multiple stays. For example, 23:58 on 10 March becomes 23:58 on
    // the 11th, which rounds up to 00:00 on the 12th.
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("proposed");
    // Both sides are built in local time, so the expectations hold in whatever time zone the tests
    // run.
    const auto local = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::LocalTime);
    };
    QTest::newRow("10:57 gives 11:00") << local(3, 10, 10, 57) << local(3, 11, 11, 0);
    QTest::newRow("10:55 stays") << local(3, 10, 10, 55) << local(3, 11, 10, 55);
    QTest::newRow("10:51 gives 10:55") << local(3, 10, 10, 51) << local(3, 11, 10, 55);
    QTest::newRow("over midnight") << local(3, 10, 23, 58) << local(3, 12, 0, 0);
    QTest::newRow("month end") << local(1, 31, 9, 0) << local(2, 1, 9, 0);
}

void TestScreensPickers::proposedDueDate()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, proposed);
    QCOMPARE(PNPCardDueDatePhoneViewController::proposedDueDate(now), proposed);
}

void TestScreensPickers::leavingTheDueDateScreen_data()
{
    // hadDue means the card starts with a due date, moved means the picker is changed before
    // leaving, and written means leaving saves the card once.
    QTest::addColumn<bool>("hadDue");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("written");
    QTest::newRow("no due date, untouched: the proposal") << false << false << true;
    QTest::newRow("due date, untouched: nothing") << true << false << false;
    QTest::newRow("due date, moved") << true << true << true;
}

void TestScreensPickers::leavingTheDueDateScreen()
{
    QFETCH(bool, hadDue);
    QFETCH(bool, moved);
    QFETCH(bool, written);
    // 10:57 on 10 March gives the proposal 11:00 on the 11th, which is what a card without a due
    // date expects to see.
    const QDateTime now(QDate(2026, 3, 10), QTime(10, 57), Qt::LocalTime);
    m_environment->clock().setNow(now);
    const QDateTime due(QDate(2026, 4, 1), QTime(12, 0), QTimeZone::utc());
    if (hadDue)
        m_card->setDueAndBadge(due);
    auto *screen = new PNPCardDueDatePhoneViewController(m_card, m_member);
    show(screen);
    QCOMPARE(screen->title(), u"Due Date"_s);
    const QDateTime shown = hadDue ? due : QDateTime(QDate(2026, 3, 11), QTime(11, 0), Qt::LocalTime);
    QCOMPARE(screen->date(), shown);
    // The hour column shows the date in local time, whatever zone the due date was stored in.
    QCOMPARE(screen->hour(), shown.toLocalTime().time().hour());
    // Both possible dates lie after the set clock, so the text counts forward.
    QVERIFY(screen->relativeTimeText().startsWith(u"Due in "_s));
    if (moved)
        screen->didChangeDueDate(2026, 5, 2, 9, 30);
    const QDateTime expected = moved ? QDateTime(QDate(2026, 5, 2), QTime(9, 30), Qt::LocalTime) : shown;
    // Created after the screen is shown and after any change, so it counts only the save made on
    // leaving.
    QSignalSpy saved(store(), &PNPManagedObjectContext::didSave);
    screen->navigationController()->popViewControllerAnimated(false);
    QTRY_VERIFY(!screen->isVisible());
    // A kept due date stays as it was. Otherwise the card holds what was shown or picked.
    QCOMPARE(m_card->due(), hadDue && !written ? due : expected);
    QCOMPARE(saved.size(), written ? 1 : 0);
}

void TestScreensPickers::clearingTheDueDate()
{
    m_card->setDueAndBadge(QDateTime(QDate(2026, 4, 1), QTime(12, 0), QTimeZone::utc()));
    // Guarded because clearing ends with the screen deleted. The QPointer then turns null, which
    // the polling check below waits for.
    QPointer<PNPCardDueDatePhoneViewController> screen
        = new PNPCardDueDatePhoneViewController(m_card, m_member);
    show(screen.data());
    QVERIFY(screen->isClearButtonShown());
    screen->didTapClearButton();
    // The text changes at once, before the screen goes away.
    QCOMPARE(screen->relativeTimeText(), u"No due date"_s);
    QTRY_VERIFY(!screen);
    QVERIFY(!m_card->due().isValid());
    // The clear is saved, so nothing is left pending.
    QVERIFY(!store()->hasChanges());
}

void TestScreensPickers::offlineDueDate()
{
    const QDateTime due(QDate(2026, 4, 1), QTime(12, 0), QTimeZone::utc());
    m_card->setDueAndBadge(due);
    auto *screen = new PNPCardDueDatePhoneViewController(m_card, m_member);
    show(screen);
    // Offline, the clear button hides and the picker is disabled. The change and clear calls below
    // leave the card's due date as it was, even after leaving the screen.
    m_environment->network().set(true, false);
    QTRY_VERIFY(screen->isOfflineLabelShown());
    QVERIFY(!screen->isClearButtonShown());
    QVERIFY(!screen->isPickerEnabled());
    screen->didChangeDueDate(2026, 5, 2, 9, 30);
    screen->didTapClearButton();
    screen->navigationController()->popViewControllerAnimated(false);
    QTRY_VERIFY(!screen->isVisible());
    QCOMPARE(m_card->due(), due);
}

// ---- Due date on the tablet ----

void TestScreensPickers::nextMidnight_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("midnight");
    // Midnights are in UTC. An instant exactly on midnight is its own next midnight, and one
    // millisecond later already moves to the following day.
    const QDateTime midnight(QDate(2026, 3, 11), QTime(0, 0), QTimeZone::utc());
    QTest::newRow("noon") << midnight.addSecs(-12 * 3600) << midnight;
    QTest::newRow("at midnight: stays") << midnight << midnight;
    QTest::newRow("a millisecond after") << midnight.addMSecs(1) << midnight.addDays(1);
    QTest::newRow("a second before") << midnight.addSecs(-1) << midnight;
}

void TestScreensPickers::nextMidnight()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, midnight);
    QCOMPARE(PNPCardDueDatePadViewController::nextMidnightUtc(now), midnight);
}

void TestScreensPickers::tabletDueDateSaveAndClear()
{
    // 15:20 UTC on 10 March, so the picker starts at the next UTC midnight, 00:00 on the 11th.
    m_environment->clock().setNow(QDateTime(QDate(2026, 3, 10), QTime(15, 20), QTimeZone::utc()));
    RecordingDueDateDelegate delegate;
    PNPCardDueDatePadViewController popover(m_card);
    popover.setDelegate(&delegate);
    popover.viewWillAppear(false);
    QCOMPARE(popover.pickerDate(), QDateTime(QDate(2026, 3, 11), QTime(0, 0), QTimeZone::utc()));
    // The picked 8:15 is stored as local time, while the starting value was UTC.
    popover.setPickerDate(2026, 6, 1, 8, 15);
    popover.saveDueDate();
    QCOMPARE(m_card->due(), QDateTime(QDate(2026, 6, 1), QTime(8, 15), Qt::LocalTime));
    QCOMPARE(delegate.dismissals, 1);
    // Appearing again starts the picker from the card's due date instead of the next midnight.
    popover.viewWillAppear(false);
    QCOMPARE(popover.pickerDate(), m_card->due());
    popover.clearDueDate();
    QVERIFY(!m_card->due().isValid());
    QCOMPARE(delegate.dismissals, 2);
    // Both the save and the clear leave nothing pending.
    QVERIFY(!store()->hasChanges());
}

// ---- Votes ----

void TestScreensPickers::voteTexts_data()
{
    // count includes the viewer when voted is true. So 3 with the viewer reads "3 people …
    // including you", and 1 with the viewer becomes the "You" sentence.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("voted");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << false << u"No one has voted for this card."_s;
    QTest::newRow("only the viewer") << 1 << true << u"You have voted for this card."_s;
    QTest::newRow("one other") << 1 << false << u"1 person has voted for this card."_s;
    QTest::newRow("three with the viewer")
        << 3 << true << u"3 people have voted for this card, including you."_s;
    QTest::newRow("two others") << 2 << false << u"2 people have voted for this card."_s;
}

void TestScreensPickers::voteTexts()
{
    QFETCH(int, count);
    QFETCH(bool, voted);
    QFETCH(QString, text);
    QCOMPARE(PNPCardVoteViewController::voteCountTextFor(count, voted), text);
}

void TestScreensPickers::votingFromThePopover()
{
    // Makes the fixture's member the authorized one, so the vote the button casts is the viewer's
    // and the text switches to "You".
    m_environment->pinloom()->setAuthorization(PNPAuthorization::authorizationFromToken(u"token"_s));
    m_environment->pinloom()->setAuthorizedMember(m_member);
    PNPCardVoteViewController popover(m_card);
    popover.viewWillAppear(false);
    QCOMPARE(popover.voteCountText(), u"No one has voted for this card."_s);
    QCOMPARE(popover.voteButtonTitle(), u"Vote"_s);
    QCOMPARE(popover.voteButtonStyle(), PNPCardVoteViewController::ButtonStyle::Green);
    // Each tap toggles. Green "Vote" casts the vote, and white "Remove Vote" takes it back.
    popover.didTapVoteButton();
    QCOMPARE(popover.voteCountText(), u"You have voted for this card."_s);
    QCOMPARE(popover.voteButtonTitle(), u"Remove Vote"_s);
    QCOMPARE(popover.voteButtonStyle(), PNPCardVoteViewController::ButtonStyle::White);
    popover.didTapVoteButton();
    QCOMPARE(popover.voteCountText(), u"No one has voted for this card."_s);
}

QTEST_MAIN(TestScreensPickers)
#include "tst_screens_pickers.moc"
