// A card's activity: which action rows can be chosen and what they show, row heights with text of fixed
// sizes, waiting comments ("queued"), and the activity tab's composer, comments and delivery moves.
#include "FixedTextMeasurer.h"
#include "PNPAction.h"
#include "PNPActionTableViewCell.h"
#include "PNPActionView.h"
#include "PNPAttachment.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPCardActivityRowsModel.h"
#include "PNPCardActivityViewController.h"
#include "PNPList.h"
#include "PNPLocalComment.h"
#include "PNPLocalCommentCell.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPMemberAutocompleteView.h"
#include "PNPModelClock.h"
#include "PNPStandardScreenContext.h"
#include "ScreenTestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using Policy = PNPActionTableViewCell::SelectionPolicy;
using Kind = PNPCardActivityRowsModel::RowKind;

// Lets QTest data columns and QFETCH carry SelectionPolicy values, which the selectionPolicy rows
// need.
Q_DECLARE_METATYPE(PNPActionTableViewCell::SelectionPolicy)

namespace {
// A fixed instant used as the model clock for every test, so "just now" dates, and the action
// identifiers built from seconds since the epoch, come out the same on each run.
const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
// Cell metrics shared by the row height tests; the hand-computed heights below assume these
// paddings and gaps.
const PNPActionCellMetrics metrics = PNPActionCellMetrics::cardScreens();

// Every object the tests insert goes into the current context, which is also the one the screens
// read.
PNPManagedObjectContext *store()
{
    return PNPManagedObjectContext::current();
}
} // namespace

// Drives the card activity cells and controller directly, without a running service: objects are
// inserted into the store, and the screen sees them once they are saved.
class TestScreensCardActivity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void selectionPolicy_data();
    void selectionPolicy();
    void actionViewShows_data();
    void actionViewShows();
    void actionRowHeight_data();
    void actionRowHeight();
    void localCommentRowHeight();

    void composerFollowsThePermission();
    void addingCommentsQueuesThem();
    void blankCommentIsNotStored();
    void deliveredCommentMovesToTheFirstActionRow();
    void mentionsEditTheComment();
    void composerGrowsWhileEditing();

private:
    // Builds an unsaved action on the test card at the given date; the caller sets the rest and
    // saves.
    PNPAction *action(const QString &type, const QDateTime &date, PNPMember *creator = nullptr);
    // Replaces any open screen with a fresh controller for the test card and member, and returns
    // it.
    PNPCardActivityViewController *openActivity();
    // The kind of each activity row, top to bottom, so whole layouts can be compared at once.
    QList<Kind> kinds() const;
    // Delivers a comment as the offline queue does: its action is saved with it, then it is deleted.
    void deliver(PNPLocalComment *comment, const QString &identifier);

    // Rebuilt for each test in init, so no store contents or screen carry over between tests.
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    // Measures text at a fixed width per character, which makes the expected heights exact
    // numbers.
    FixedTextMeasurer m_measurer;
    PNPBoard *m_board = nullptr;
    PNPCard *m_card = nullptr;
    PNPMember *m_member = nullptr;
    // Owned here rather than presented, so the tests can call lifecycle and model methods
    // themselves.
    std::unique_ptr<PNPCardActivityViewController> m_screen;
};

void TestScreensCardActivity::initTestCase()
{
    // Stays set for the whole run; tests that move the clock forward set it back to this value
    // before checking.
    PNPModelClock::setNow(now);
}

void TestScreensCardActivity::cleanupTestCase()
{
    PNPModelClock::reset();
}

void TestScreensCardActivity::init()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
    // Screens then measure with the fixed measurer instead of real fonts.
    m_environment->screens()->context().textMeasurer = &m_measurer;
    m_environment->network().set(true, false);
    m_member = store()->insert<PNPMember>();
    m_member->setIdentifier(u"member-1"_s);
    m_member->setFullName(u"Alice Archer"_s);
    m_member->setUsername(u"alice"_s);
    m_board = store()->insert<PNPBoard>();
    m_board->setIdentifier(u"board-1"_s);
    m_board->setName(u"Plans"_s);
    // With comments set to "public" the member may comment, so the composer row is present;
    // composerFollowsThePermission switches this to "disabled".
    m_board->setPrefsComments(u"public"_s);
    auto *list = store()->insert<PNPList>();
    list->setIdentifier(u"list-1"_s);
    list->setName(u"Doing"_s);
    list->setBoard(m_board);
    m_card = store()->insert<PNPCard>();
    m_card->setIdentifier(u"card-1"_s);
    m_card->setName(u"Card"_s);
    m_card->setList(list);
    m_card->setBoard(m_board);
    // The card, its list, board and member must be saved before a screen opens, or it would not
    // find them.
    QVERIFY(store()->save());
}

void TestScreensCardActivity::cleanup()
{
    // The screen goes first, so it never outlives the environment and store it was opened in.
    m_screen.reset();
    m_environment.reset();
}

PNPAction *TestScreensCardActivity::action(const QString &type, const QDateTime &date, PNPMember *creator)
{
    auto *action = store()->insert<PNPAction>();
    // Two actions with the same second would share this identifier, so each caller gives a
    // distinct date or sets the identifier afterwards, as deliver does.
    action->setIdentifier(u"action-%1"_s.arg(date.toSecsSinceEpoch()));
    action->setType(type);
    action->setDate(date);
    action->setMemberCreator(creator);
    action->setCardId(m_card->identifier());
    // The card's name is copied in, so action sentences end with "Card".
    action->setCardName(m_card->name());
    return action;
}

PNPCardActivityViewController *TestScreensCardActivity::openActivity()
{
    // Each call replaces the previous screen; the 320 row width feeds the row height role.
    m_screen = std::make_unique<PNPCardActivityViewController>(m_card, m_member);
    m_screen->setRowWidth(320);
    // viewDidLoad comes before viewWillAppear, in the order a presentation would call them.
    m_screen->viewDidLoad();
    m_screen->viewWillAppear(false);
    return m_screen.get();
}

QList<Kind> TestScreensCardActivity::kinds() const
{
    QList<Kind> kinds;
    for (int row = 0; row < m_screen->activityRows()->rowCount(); ++row)
        kinds.append(m_screen->activityRows()->kindAt(row));
    return kinds;
}

// Dated one second after the clock so it sorts above every existing action; the identifier passed
// in replaces the date-based one, because two deliveries in the same second would clash.
void TestScreensCardActivity::deliver(PNPLocalComment *comment, const QString &identifier)
{
    PNPAction *delivered = action(u"commentCard"_s, PNPModelClock::now().addSecs(1), m_member);
    delivered->setIdentifier(identifier);
    delivered->setCommentText(comment->text());
    delivered->setCard(m_card);
    // Saving with the action linked before deleting the comment lets the screen see the comment
    // turn into its action, not just vanish.
    comment->setAction(delivered);
    QVERIFY(store()->save());
    store()->deleteObject(comment);
    QVERIFY(store()->save());
}

// Row names start with the policy's number; a comment action stands for a plain card action and
// "addedToOrganization" for an organization one.
void TestScreensCardActivity::selectionPolicy_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("attachmentName");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<Policy>("policy");
    QTest::addColumn<bool>("selectable");
    QTest::newRow("0: a card action")
        << u"commentCard"_s << QString() << false << Policy::NotOrganizationActions << true;
    QTest::newRow("0: an organization action")
        << u"addedToOrganization"_s << QString() << false << Policy::NotOrganizationActions << false;
    QTest::newRow("1: never") << u"commentCard"_s << QString() << false << Policy::Never << false;
    QTest::newRow("2: no attachment")
        << u"commentCard"_s << QString() << false << Policy::DisplayableAttachments << false;
    QTest::newRow("2: an uploaded pdf")
        << u"addAttachmentToCard"_s << u"plan.pdf"_s << true << Policy::DisplayableAttachments << true;
    QTest::newRow("2: an uploaded zip")
        << u"addAttachmentToCard"_s << u"plan.zip"_s << true << Policy::DisplayableAttachments << false;
    // Not an upload, so it counts as a linked file and stays selectable despite the zip name.
    QTest::newRow("2: a linked file")
        << u"addAttachmentToCard"_s << u"plan.zip"_s << false << Policy::DisplayableAttachments << true;
}

void TestScreensCardActivity::selectionPolicy()
{
    QFETCH(QString, type);
    QFETCH(QString, attachmentName);
    QFETCH(bool, upload);
    QFETCH(Policy, policy);
    QFETCH(bool, selectable);
    PNPAction *shown = action(type, now);
    // Attachment fields are set only for the attachment rows; the others keep none.
    if (!attachmentName.isEmpty()) {
        shown->setAttachmentId(u"attachment-1"_s);
        shown->setAttachmentName(attachmentName);
        shown->attachment()->setIsUpload(upload);
    }
    // The indicator follows selectability when the third argument is true and never shows when it
    // is false.
    QCOMPARE(PNPActionTableViewCell::isSelectable(shown, policy), selectable);
    QCOMPARE(PNPActionTableViewCell::showsDisclosureIndicator(shown, policy, true), selectable);
    QVERIFY(!PNPActionTableViewCell::showsDisclosureIndicator(shown, policy, false));
}

// Each row decides whether the action has a creator, a card due date and the unread flag.
void TestScreensCardActivity::actionViewShows_data()
{
    QTest::addColumn<bool>("creator");
    QTest::addColumn<bool>("due");
    QTest::addColumn<bool>("unread");
    QTest::newRow("an action by a member") << true << false << false;
    QTest::newRow("a due-soon notice") << false << true << true;
    QTest::newRow("an unread action about a due card") << true << true << true;
    QTest::newRow("no creator, no due date") << false << false << false;
}

void TestScreensCardActivity::actionViewShows()
{
    QFETCH(bool, creator);
    QFETCH(bool, due);
    QFETCH(bool, unread);
    PNPAction *shown = action(u"commentCard"_s, now, creator ? m_member : nullptr);
    if (due)
        shown->setCardDueDate(now.addDays(1));
    shown->setUnread(unread);
    QCOMPARE(PNPActionView::avatarShown(shown), creator);
    // The due-soon icon shows only without a creator, so an action by a member about a due card
    // shows the avatar alone.
    QCOMPARE(PNPActionView::dueSoonIconShown(shown), due && !creator);
    QCOMPARE(PNPActionView::unreadBackgroundShown(shown), unread);
}

// Expected heights follow the arithmetic in the comment below.
void TestScreensCardActivity::actionRowHeight_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<qreal>("height");
    // Text column: width - 60. The sentences are 390 wide ("Alice Archer added ... to Card", 39
    // characters) and 200 for a comment ("Alice Archer on Card"); the date "just now" is one 20-high
    // line; paddings 10; a comment box is its lines (16 narrower than the column) plus 12, then a 6 gap.
    QTest::newRow("one line and a date") << QString() << 460.0 << false << 60.0;
    // Column 340 is narrower than the 390 sentence, so it takes two lines: 40 + 20 date + 20
    // padding = 80.
    QTest::newRow("two lines and a date") << QString() << 400.0 << false << 80.0;
    // Column 395 still holds the 390 sentence on one line: 20 + 20 + 20 = 60.
    QTest::newRow("not grouped") << QString() << 455.0 << false << 60.0;
    // Grouping takes 20 more, leaving 375, which breaks the sentence onto two lines: 80.
    QTest::newRow("grouped: 20 narrower") << QString() << 455.0 << true << 80.0;
    // Column 300 holds the 200 sentence (60 with date and paddings); "Looks good" is 100 wide in a
    // 284 box, one line: 20 + 12 + 6 gap = 38, so 98.
    QTest::newRow("with a one-line comment") << u"Looks good"_s << 360.0 << false << 98.0;
    // Column 240, box 224; 28 characters are 280 wide, so two lines: 40 + 12 + 6 = 58, plus 60 is
    // 118.
    QTest::newRow("with a two-line comment") << u"abcdefghijklmnopqrstuvwxyz12"_s << 300.0 << false << 118.0;
}

void TestScreensCardActivity::actionRowHeight()
{
    QFETCH(QString, comment);
    QFETCH(qreal, width);
    QFETCH(bool, grouped);
    QFETCH(qreal, height);
    PNPAction *shown = action(comment.isEmpty() ? u"addedToCard"_s : u"commentCard"_s, now, m_member);
    shown->setCommentText(comment);
    // Confirms the sentence lengths the widths rest on: 39 characters give 390, 20 give 200.
    QCOMPARE(shown->actionText().size(), comment.isEmpty() ? 39 : 20);
    QCOMPARE(PNPActionView::commentText(shown), comment);
    QCOMPARE(PNPActionTableViewCell::cellHeightForCellWithAction(
                 shown, width, PNPCardActivityRowsModel::dateFormatter(), metrics, grouped),
        height);
}

void TestScreensCardActivity::localCommentRowHeight()
{
    // Fixed strings that the local comment cell and action cell rely on.
    QCOMPARE(PNPLocalCommentCell::statusText(), u"queued"_s);
    QCOMPARE(PNPLocalCommentCell::reuseIdentifier(), u"local comment"_s);
    QCOMPARE(PNPActionTableViewCell::defaultReuseIdentifier(), u"Activity Cell"_s);
    // A 20-high line in its 32-high box, a 6 gap, the 20-high status: 58 between the paddings of 10.
    QCOMPARE(PNPLocalCommentCell::heightForText(u"Hi"_s, 320, metrics), 78.0);
    // 500 wide in the box's 244: three lines.
    QCOMPARE(PNPLocalCommentCell::heightForText(QString(50, u'x'), 320, metrics), 118.0);
}

void TestScreensCardActivity::composerFollowsThePermission()
{
    // A card with no actions shows only the composer row.
    openActivity();
    // Checks every change the rows model announces and fails the test on an inconsistent one, for
    // example when the composer row is removed.
    QAbstractItemModelTester tester(
        m_screen->activityRows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(m_screen->canComment());
    // The composer takes section 0 and the activity content follows in section 1.
    QCOMPARE(m_screen->commentSection(), 0);
    QCOMPARE(m_screen->contentSection(), 1);
    QCOMPARE(kinds(), QList<Kind> { Kind::Composer });

    QSignalSpy composer(m_screen.get(), &PNPCardActivityViewController::composerChanged);
    // Only the board is changed and saved; the screen must react to the store on its own.
    m_board->setPrefsComments(u"disabled"_s);
    QVERIFY(store()->save());
    QVERIFY(!m_screen->canComment());
    // Without permission the comment section is -1 and the content moves up to section 0.
    QCOMPARE(m_screen->commentSection(), -1);
    QCOMPARE(m_screen->contentSection(), 0);
    QCOMPARE(kinds(), QList<Kind> {});
    // One composerChanged signal for the switch, not one per section change.
    QCOMPARE(composer.size(), 1);
}

void TestScreensCardActivity::addingCommentsQueuesThem()
{
    PNPAction *older = action(u"commentCard"_s, now.addDays(-1), m_member);
    older->setCommentText(u"First"_s);
    older->setCard(m_card);
    m_card->setDateNewestAction(older->date());
    m_card->setDateOldestAction(older->date());
    QVERIFY(store()->save());
    openActivity();
    QAbstractItemModelTester tester(
        m_screen->activityRows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(kinds(), (QList<Kind> { Kind::Composer, Kind::Action }));

    QSignalSpy scrolled(m_screen.get(), &PNPCardActivityViewController::scrollToRowRequested);
    QSignalSpy edits(m_screen.get(), &PNPCardActivityViewController::commentEditRequested);
    // The clock moves one second between comments so "two" is newer than "one"; the leading spaces
    // and the newline of the first are trimmed away.
    for (const QString &text : { u"  one\n"_s, u"two"_s }) {
        m_screen->setAddingComment(true);
        // The edit state gives the text and, twice, its length.
        m_screen->commentTextChanged({ text, int(text.size()), int(text.size()) });
        m_screen->addComment();
        PNPModelClock::setNow(PNPModelClock::now().addSecs(1));
    }
    PNPModelClock::setNow(now);
    // Waiting comments sit between the composer and the saved actions, newest first.
    QCOMPARE(kinds(), (QList<Kind> { Kind::Composer, Kind::LocalComment, Kind::LocalComment, Kind::Action }));
    const QModelIndex newest = m_screen->activityRows()->index(1);
    QCOMPARE(newest.data(PNPCardActivityRowsModel::CommentRole).toString(), u"two"_s);
    QCOMPARE(newest.data(PNPCardActivityRowsModel::StatusTextRole).toString(), u"queued"_s);
    QCOMPARE(
        m_screen->activityRows()->index(2).data(PNPCardActivityRowsModel::CommentRole).toString(), u"one"_s);
    // After each add the screen asks to scroll to row 1, the newest waiting comment.
    QCOMPARE(scrolled.last().at(0).toInt(), 1);
    // The composer text is cleared after adding.
    QVERIFY(edits.last().at(0).value<PNPTextEditState>().text.isEmpty());
    // Stored for the offline queue, trimmed.
    QCOMPARE(m_card->localComments().size(), 2);
    // Adding keeps the composer in editing mode for the next comment.
    QVERIFY(m_screen->isAddingComment());
}

// Text of spaces and a newline only trims to nothing: nothing is stored, no row is added, and
// editing is asked to end once.
void TestScreensCardActivity::blankCommentIsNotStored()
{
    openActivity();
    QSignalSpy ended(m_screen.get(), &PNPCardActivityViewController::endCommentEditingRequested);
    m_screen->setAddingComment(true);
    m_screen->commentTextChanged({ u"   \n "_s, 5, 5 });
    m_screen->addComment();
    QVERIFY(m_card->localComments().isEmpty());
    QCOMPARE(kinds(), QList<Kind> { Kind::Composer });
    QCOMPARE(ended.size(), 1);
}

void TestScreensCardActivity::deliveredCommentMovesToTheFirstActionRow()
{
    PNPAction *older = action(u"commentCard"_s, now.addDays(-1), m_member);
    older->setCommentText(u"First"_s);
    older->setCard(m_card);
    m_card->setDateNewestAction(older->date());
    m_card->setDateOldestAction(older->date());
    QVERIFY(store()->save());
    openActivity();
    QAbstractItemModelTester tester(
        m_screen->activityRows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString &text : { u"one"_s, u"two"_s }) {
        m_screen->commentTextChanged({ text, 3, 3 });
        m_screen->addComment();
        PNPModelClock::setNow(PNPModelClock::now().addSecs(1));
    }
    PNPModelClock::setNow(now);
    // The sorted local comments are newest first, so this is "two".
    PNPLocalComment *two = m_screen->cachedSortedLocalComments().first();

    // Delivered comments must move or change rows in place; counting removals shows no row is
    // dropped and added again.
    QSignalSpy moved(m_screen->activityRows(), &QAbstractItemModel::rowsMoved);
    QSignalSpy removed(m_screen->activityRows(), &QAbstractItemModel::rowsRemoved);
    const auto commentAt = [this](int row) {
        return m_screen->activityRows()->index(row).data(PNPCardActivityRowsModel::CommentRole).toString();
    };
    // The newer one (row 1) is delivered first: its row moves below the other waiting one, just above
    // the previous newest action, and shows its action.
    deliver(two, u"action-two"_s);
    QCOMPARE(kinds(), (QList<Kind> { Kind::Composer, Kind::LocalComment, Kind::Action, Kind::Action }));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(commentAt(1), u"one"_s);
    QCOMPARE(commentAt(2), u"two"_s);
    QVERIFY(m_screen->activityRows()
                ->index(2)
                .data(PNPCardActivityRowsModel::StatusTextRole)
                .toString()
                .isEmpty());

    // The older one is already where the first action row is: it turns into its action in place.
    deliver(m_screen->cachedSortedLocalComments().first(), u"action-one"_s);
    // No further move: the row keeps its place and only its kind changes.
    QCOMPARE(kinds(), (QList<Kind> { Kind::Composer, Kind::Action, Kind::Action, Kind::Action }));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(commentAt(1), u"one"_s);
    QCOMPARE(commentAt(3), u"First"_s);
    // The screen's actions are now "First" and both delivered comments.
    QCOMPARE(m_screen->submodels().size(), 3);
}

// The commenter is never made a board member; the autocomplete still offers him, from the card's
// comments.
void TestScreensCardActivity::mentionsEditTheComment()
{
    auto *pirate = store()->insert<PNPMember>();
    pirate->setIdentifier(u"member-2"_s);
    pirate->setFullName(u"Jolly Roger"_s);
    pirate->setUsername(u"pirate1"_s);
    PNPAction *comment = action(u"commentCard"_s, now.addDays(-1), pirate);
    comment->setCommentText(u"Arr"_s);
    comment->setCard(m_card);
    QVERIFY(store()->save());
    openActivity();
    QSignalSpy edits(m_screen.get(), &PNPCardActivityViewController::commentEditRequested);
    // Commenters are offered along with the board's members.
    m_screen->commentTextChanged({ u"Hi @jo"_s, 6, 6 });
    // An empty optional would mean no suggestions are offered at all; it is compared as an empty
    // list.
    QCOMPARE(m_screen->memberAutocompleteView()->autocompleteMembers().value_or(QList<PNPMember *> {}),
        QList<PNPMember *> { pirate });
    // Choosing replaces "@jo" with the username and a space, putting the cursor at 12, after the
    // space.
    m_screen->chooseMentionedMember(0);
    QCOMPARE(edits.last().at(0).value<PNPTextEditState>(), (PNPTextEditState { u"Hi @pirate1 "_s, 12, 12 }));
    // A new mention inserts "@" at the cursor, which moves to 13.
    m_screen->beginMention();
    QCOMPARE(edits.last().at(0).value<PNPTextEditState>(), (PNPTextEditState { u"Hi @pirate1 @"_s, 13, 13 }));
}

void TestScreensCardActivity::composerGrowsWhileEditing()
{
    openActivity();
    QVERIFY(m_screen->isCommentPlaceholderShown());
    QVERIFY(!m_screen->isAddingComment());
    // Idle, the composer is 77 high with a 44 comment box.
    QCOMPARE(m_screen->composerHeight(), 77.0);
    QCOMPARE(m_screen->commentBoxHeight(), 44.0);
    m_screen->setAddingComment(true);
    QVERIFY(!m_screen->isCommentPlaceholderShown());
    // Editing doubles the box to 88 and makes the composer 165, and the composer row's height role
    // follows.
    QCOMPARE(m_screen->composerHeight(), 165.0);
    QCOMPARE(m_screen->commentBoxHeight(), 88.0);
    QCOMPARE(
        m_screen->activityRows()->index(0).data(PNPCardActivityRowsModel::RowHeightRole).toReal(), 165.0);
    m_screen->commentTextChanged({ u"x"_s, 1, 1 });
    m_screen->setAddingComment(false);
    // A text left in the box keeps the placeholder away.
    QVERIFY(!m_screen->isCommentPlaceholderShown());
    // Tapping outside is not handled here and returns false.
    QVERIFY(m_screen->didTapOutside() == false);
}

QTEST_MAIN(TestScreensCardActivity)
#include "tst_screens_card_activity.moc"
