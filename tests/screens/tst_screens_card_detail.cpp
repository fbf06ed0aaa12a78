// The phone card screen's rules: the details block (order by content, expand and collapse, toggle button,
// placeholder, heights, texts and progress), due texts by distance, relative phrases, the card menu in
// each state and the navigation bar of each mode.
#include "FixedTextMeasurer.h"
#include "PNPAttachment.h"
#include "PNPCard.h"
#include "PNPCardDetailsBlock.h"
#include "PNPCardDueText.h"
#include "PNPCardMenu.h"
#include "PNPCardScreenMode.h"
#include "PNPChecklist.h"
#include "PNPDateFormatter.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPModelClock.h"
#include "PNPRelativeDateFormatter.h"
#include "PNPStandardScreenContext.h"
#include "ScreenTestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

// Registers both types with the meta-type system so they can be used as QTest data columns and
// QFETCH types.
Q_DECLARE_METATYPE(PNPCardMenu::State)
Q_DECLARE_METATYPE(PNPCardScreenMode::Mode)

namespace {
// A fixed instant in UTC; initTestCase sets the model clock to it, and every expected due text and
// relative phrase is computed against it.
const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

PNPManagedObjectContext *store()
{
    return PNPManagedObjectContext::current();
}
} // namespace

class TestScreensCardDetail : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void detailsOrder_data();
    void detailsOrder();
    void emptyCardShowsThePlaceholder();
    void everyRowWithContentHidesTheToggle();
    void checklistsLoadingFromTheBadge();
    void rowTexts_data();
    void rowTexts();
    void heightsOfTheBlock();
    void progressWidth_data();
    void progressWidth();
    void tapOpensSelectableRows();

    void dueText_data();
    void dueText();
    void relativePhrase_data();
    void relativePhrase();
    void menu_data();
    void menu();
    void barButtons_data();
    void barButtons();

private:
    PNPMember *member(const QString &name);

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    FixedTextMeasurer m_measurer;
    PNPCard *m_card = nullptr;
};

void TestScreensCardDetail::initTestCase()
{
    // The clock is set once for the whole test case and reset in cleanupTestCase.
    PNPModelClock::setNow(now);
}

void TestScreensCardDetail::cleanupTestCase()
{
    PNPModelClock::reset();
}

void TestScreensCardDetail::init()
{
    // Each test gets a new environment, and with it a new store.
    m_environment = std::make_unique<ScreenTestEnvironment>();
    // With the fixed measurer installed, the sizes the block computes do not depend on real fonts.
    m_environment->screens()->context().textMeasurer = &m_measurer;
    // A new card per test, never saved; each test adds only the content it needs.
    m_card = store()->insert<PNPCard>();
    m_card->setIdentifier(u"card-1"_s);
    m_card->setName(u"Card"_s);
}

void TestScreensCardDetail::cleanup()
{
    m_environment.reset();
}

PNPMember *TestScreensCardDetail::member(const QString &name)
{
    // Identifier and full name are both set to the given name.
    auto *member = store()->insert<PNPMember>();
    member->setIdentifier(name);
    member->setFullName(name);
    return member;
}

void TestScreensCardDetail::detailsOrder_data()
{
    QTest::addColumn<QStringList>("content");
    QTest::addColumn<QStringList>("order");
    // Rows with content come first and empty rows follow, each group kept in rank order:
    // checklists, attachments, labels, members, due. With no content, rank order alone decides.
    QTest::newRow("nothing") << QStringList {}
                             << QStringList { u"checklists"_s, u"attachments"_s, u"labels"_s, u"members"_s,
                                    u"due"_s };
    QTest::newRow("members and due first") << QStringList { u"members"_s,
        u"due"_s } << QStringList { u"members"_s, u"due"_s, u"checklists"_s, u"attachments"_s, u"labels"_s };
    QTest::newRow("labels, then the rest by rank")
        << QStringList { u"labels"_s }
        << QStringList { u"labels"_s, u"checklists"_s, u"attachments"_s, u"members"_s, u"due"_s };
    // The content list is deliberately shuffled; only which rows have content matters, not the
    // order they are listed in.
    QTest::newRow("everything") << QStringList {
        u"due"_s, u"attachments"_s, u"checklists"_s, u"labels"_s, u"members"_s
    } << QStringList { u"checklists"_s, u"attachments"_s, u"labels"_s, u"members"_s, u"due"_s };
}

void TestScreensCardDetail::detailsOrder()
{
    QFETCH(QStringList, content);
    QFETCH(QStringList, order);
    // Checklists count as content through the badge count alone, with no checklist objects; every
    // other row gets a real object or value.
    if (content.contains(u"checklists"_s))
        m_card->setBadgesCheckItems(2);
    if (content.contains(u"attachments"_s)) {
        auto *attachment = store()->insert<PNPAttachment>();
        attachment->setIdentifier(u"attachment-1"_s);
        attachment->setCard(m_card);
    }
    if (content.contains(u"labels"_s))
        m_card->setLabels({ QVariantMap { { u"color"_s, u"green"_s }, { u"name"_s, u"Go"_s } } });
    if (content.contains(u"members"_s))
        m_card->setMembers({ member(u"Ann"_s) });
    if (content.contains(u"due"_s))
        m_card->setDue(now.addDays(2));
    // The keys are read right after the block is built, so they reflect the card as it stands at
    // construction.
    PNPCardDetailsBlock block(m_card);
    QCOMPARE(block.keys(), order);
}

void TestScreensCardDetail::emptyCardShowsThePlaceholder()
{
    PNPCardDetailsBlock block(m_card);
    // The tester checks the model's consistency for the rest of the test, including the row move
    // caused by reload.
    QAbstractItemModelTester tester(&block, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Before the first appearance: the placeholder, 74 high.
    QVERIFY(block.isPlaceholderShown());
    QCOMPARE(block.detailsRowHeight(), 74.0);
    block.setAlreadyAppeared(true);
    QVERIFY(block.isPlaceholderShown());
    QVERIFY(block.isToggleButtonShown());
    QCOMPARE(block.toggleButtonImage(), u"cardBackDetailsExpandIcon"_s);
    QCOMPARE(block.detailsRowHeight(), 74.0); // max(0 - 1, 8) + 66

    // Expanded, all five empty rows show: 5 × 44 − 1 + 66 = 285.
    block.toggleExpanded();
    QVERIFY(!block.isPlaceholderShown());
    QCOMPARE(block.toggleButtonImage(), u"cardBackDetailsCollapseIcon"_s);
    QCOMPARE(block.detailsRowHeight(), 5 * 44.0 - 1 + 66);

    // A due date arrives while expanded: the due row moves to the top.
    QSignalSpy moved(&block, &QAbstractItemModel::rowsMoved);
    m_card->setDue(now.addDays(2));
    // reload reorders the rows once the card changes; due now has content and moves to the top,
    // which must be a single rowsMoved signal.
    block.reload();
    QCOMPARE(block.keys().first(), u"due"_s);
    QCOMPARE(moved.size(), 1);
    // Collapsing now keeps only the row with content: 44 − 1 + 66 = 109. The placeholder stays
    // hidden because one row has content.
    block.toggleExpanded();
    QVERIFY(!block.isPlaceholderShown());
    QCOMPARE(block.detailsRowHeight(), 44.0 - 1 + 66);
}

void TestScreensCardDetail::everyRowWithContentHidesTheToggle()
{
    // Each of the five rows gets content, so nothing is hidden when collapsed and the toggle
    // button has no purpose.
    m_card->setBadgesCheckItems(1);
    auto *attachment = store()->insert<PNPAttachment>();
    attachment->setIdentifier(u"attachment-1"_s);
    attachment->setCard(m_card);
    m_card->setLabels({ QVariantMap { { u"color"_s, u"red"_s }, { u"name"_s, u"Hot"_s } } });
    m_card->setMembers({ member(u"Ann"_s) });
    m_card->setDue(now.addDays(1));
    PNPCardDetailsBlock block(m_card);
    block.setAlreadyAppeared(true);
    QVERIFY(!block.isToggleButtonShown());
    QVERIFY(!block.isPlaceholderShown());
}

void TestScreensCardDetail::checklistsLoadingFromTheBadge()
{
    // Only the badge counts are set and no checklist objects exist, so the row shows "Loading..."
    // while the completion text comes from the badge.
    m_card->setBadgesCheckItems(3);
    m_card->setBadgesCheckItemsChecked(1);
    PNPCardDetailsBlock block(m_card);
    block.setWidths(250, 90);
    // Checklists are the only row with content, so they sit at row 0.
    const QModelIndex checklists = block.index(0);
    QCOMPARE(checklists.data(PNPCardDetailsBlock::KeyRole).toString(), u"checklists"_s);
    QVERIFY(checklists.data(PNPCardDetailsBlock::HasContentRole).toBool());
    QCOMPARE(checklists.data(PNPCardDetailsBlock::ContentTextRole).toString(), u"Loading..."_s);
    QCOMPARE(checklists.data(PNPCardDetailsBlock::CompletionTextRole).toString(), u"1 of 3 completed"_s);
    // A third of the 90 passed as the second width: 90 × 1 / 3 = 30.
    QCOMPARE(checklists.data(PNPCardDetailsBlock::ProgressWidthRole).toReal(), 30.0);
}

void TestScreensCardDetail::rowTexts_data()
{
    QTest::addColumn<int>("checklists");
    QTest::addColumn<int>("attachments");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("checklistsText");
    QTest::addColumn<QString>("attachmentsText");
    QTest::addColumn<QString>("labelsText");
    QTest::newRow("one each, editable")
        << 1 << 1 << true << u"1 checklist"_s << u"1 attachment"_s << u"Add labels..."_s;
    QTest::newRow("several, read-only")
        << 3 << 2 << false << u"3 checklists"_s << u"2 attachments"_s << u"No labels"_s;
}

void TestScreensCardDetail::rowTexts()
{
    QFETCH(int, checklists);
    QFETCH(int, attachments);
    QFETCH(bool, editable);
    QFETCH(QString, checklistsText);
    QFETCH(QString, attachmentsText);
    QFETCH(QString, labelsText);
    // Real checklist objects with no items, so the completion text is "no items" and the content
    // text counts the checklists, singular for one and plural otherwise.
    for (int i = 0; i < checklists; ++i) {
        auto *checklist = store()->insert<PNPChecklist>();
        checklist->setIdentifier(u"checklist-%1"_s.arg(i));
        checklist->setCard(m_card);
    }
    for (int i = 0; i < attachments; ++i) {
        auto *attachment = store()->insert<PNPAttachment>();
        attachment->setIdentifier(u"attachment-%1"_s.arg(i));
        attachment->setCard(m_card);
    }
    PNPCardDetailsBlock block(m_card);
    block.setEditable(editable);
    QCOMPARE(block.index(0).data(PNPCardDetailsBlock::ContentTextRole).toString(), checklistsText);
    QCOMPARE(block.index(0).data(PNPCardDetailsBlock::CompletionTextRole).toString(), u"no items"_s);
    QCOMPARE(block.index(1).data(PNPCardDetailsBlock::ContentTextRole).toString(), attachmentsText);
    // Row 2 is labels, because checklists and attachments both have content and come first in rank
    // order. Its empty text depends on editable.
    QCOMPARE(block.index(2).data(PNPCardDetailsBlock::EmptyTextRole).toString(), labelsText);
    // An empty row's icon is drawn at half opacity.
    QCOMPARE(block.index(2).data(PNPCardDetailsBlock::IconOpacityRole).toReal(), 0.5);
    // An empty row is selectable only when the block is editable, while the attachments row, which
    // has content, is selectable either way.
    QCOMPARE(block.index(2).data(PNPCardDetailsBlock::SelectableRole).toBool(), editable);
    QVERIFY(block.index(1).data(PNPCardDetailsBlock::SelectableRole).toBool());
}

void TestScreensCardDetail::heightsOfTheBlock()
{
    // Seven members in a 100-wide block: three 22-point cells 5 apart a line, three lines.
    QList<PNPMember *> members;
    for (int i = 0; i < 7; ++i)
        members.append(member(u"M%1"_s.arg(i)));
    m_card->setMembers(members);
    m_card->setDue(now.addDays(1));
    PNPCardDetailsBlock block(m_card);
    block.setWidths(100, 100);
    block.setAlreadyAppeared(true);
    // Both rows with content come first, in rank order, members before due.
    QCOMPARE(block.keys().mid(0, 2), (QStringList { u"members"_s, u"due"_s }));
    // Four cells would need 4 × 22 + 3 × 5 = 103 points, more than 100, so each line holds three
    // and seven members take three lines: 3 × 22 + 2 × 5 = 76.
    QCOMPARE(block.index(0).data(PNPCardDetailsBlock::RowHeightRole).toReal(), 3 * 22.0 + 2 * 5);
    // Visible row heights summed, minus 1, plus 66: the members row at 76 and the due row at 44
    // give 185. The four empty rows stay hidden while collapsed.
    QCOMPARE(block.detailsRowHeight(), 76 + 44 - 1 + 66.0);
}

void TestScreensCardDetail::progressWidth_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qint64>("checked");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qreal>("filled");
    // The filled width is rounded to the nearest point: 100 × 1/3 = 33.3 gives 33 and 100 × 2/3 =
    // 66.7 gives 67.
    QTest::newRow("a third") << 100.0 << qint64(1) << qint64(3) << 33.0;
    QTest::newRow("two thirds round up") << 100.0 << qint64(2) << qint64(3) << 67.0;
    QTest::newRow("all") << 100.0 << qint64(4) << qint64(4) << 100.0;
    // No items at all gives zero width rather than dividing by zero.
    QTest::newRow("no items") << 100.0 << qint64(0) << qint64(0) << 0.0;
}

void TestScreensCardDetail::progressWidth()
{
    QFETCH(qreal, width);
    QFETCH(qint64, checked);
    QFETCH(qint64, total);
    QFETCH(qreal, filled);
    QCOMPARE(PNPCardDetailsBlock::progressFilledWidth(width, checked, total), filled);
}

void TestScreensCardDetail::tapOpensSelectableRows()
{
    m_card->setDue(now.addDays(1));
    PNPCardDetailsBlock block(m_card);
    QStringList opened;
    // The opener gets the key of each row that a selection actually opens.
    block.setOpener([&opened](const QString &key) { opened.append(key); });
    block.selectRow(0); // due: has content
    block.selectRow(1); // checklists: empty and read-only
    // Once the block is editable, the same empty checklists row opens.
    block.setEditable(true);
    block.selectRow(1);
    QCOMPARE(opened, (QStringList { u"due"_s, u"checklists"_s }));
}

void TestScreensCardDetail::dueText_data()
{
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<QString>("datePart");
    // Dates far off show an absolute date, with the year at 100 days and without it at 40 days
    // past; near dates show a relative phrase.
    const QDateTime in100Days = now.addDays(100);
    const QDateTime ago40Days = now.addDays(-40);
    QTest::newRow("100 days away") << in100Days
                                   << PNPDateFormatter(u"MMM d yyyy"_s).stringFromDate(in100Days);
    QTest::newRow("40 days ago") << ago40Days << PNPDateFormatter(u"MMM d"_s).stringFromDate(ago40Days);
    QTest::newRow("tomorrow") << now.addDays(1) << u"in 1 day"_s;
    QTest::newRow("3 hours ago") << now.addSecs(-3 * 3600) << u"3 hours ago"_s;
    // 2,592,000 seconds is exactly 30 days and still reads as relative, "in 4 weeks" because 30 /
    // 7 is cut down to 4; one second more switches to the absolute date.
    QTest::newRow("just past 30 days")
        << now.addSecs(2592001) << PNPDateFormatter(u"MMM d"_s).stringFromDate(now.addSecs(2592001));
    QTest::newRow("exactly 30 days") << now.addSecs(2592000) << u"in 4 weeks"_s;
}

void TestScreensCardDetail::dueText()
{
    QFETCH(QDateTime, due);
    QFETCH(QString, datePart);
    QCOMPARE(PNPCardDueText::textForDueDate(due, now),
        u"Due %1 at %2"_s.arg(datePart, PNPDateFormatter::shortTimeStyle().stringFromDate(due)));
    // A null due date gives an empty string, not "Due" with empty parts.
    QCOMPARE(PNPCardDueText::textForDueDate({}, now), QString());
}

void TestScreensCardDetail::relativePhrase_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("now") << now << u"now"_s;
    QTest::newRow("seconds") << now.addSecs(-5) << u"5 seconds ago"_s;
    QTest::newRow("a minute ahead") << now.addSecs(60) << u"in 1 minute"_s;
    // 15 days is 2.1 weeks, which is cut down to "2 weeks".
    QTest::newRow("weeks") << now.addDays(-15) << u"2 weeks ago"_s;
    // Two months and three days is still "in 2 months"; the leftover days are dropped.
    QTest::newRow("months") << now.addMonths(2).addDays(3) << u"in 2 months"_s;
    QTest::newRow("a year") << now.addYears(-1) << u"1 year ago"_s;
}

void TestScreensCardDetail::relativePhrase()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, phrase);
    QCOMPARE(PNPRelativeDateFormatter::stringForDate(date, now), phrase);
}

void TestScreensCardDetail::menu_data()
{
    QTest::addColumn<PNPCardMenu::State>("state");
    QTest::addColumn<QStringList>("titles");
    // Every menu ends with Cancel. A vote count of zero shows a plain "Vote", and a non-zero count
    // is added in parentheses, as in "Vote (3)" and "Remove Vote (2)". The last row shows that a
    // vote count alone does not produce a vote button.
    QTest::newRow("offline with full rights")
        << PNPCardMenu::State { false, false, true, false, false, 2 } << QStringList { u"Cancel"_s };
    QTest::newRow("online, no votes yet") << PNPCardMenu::State { true, true, true, false, false,
        0 } << QStringList { u"Delete Card"_s, u"Archive Card"_s, u"Vote"_s, u"Cancel"_s };
    QTest::newRow("archived, voted by others") << PNPCardMenu::State { true, true, true, true, false,
        3 } << QStringList { u"Delete Card"_s, u"Unarchive Card"_s, u"Vote (3)"_s, u"Cancel"_s };
    QTest::newRow("voted") << PNPCardMenu::State { true, true, true, false, true,
        2 } << QStringList { u"Delete Card"_s, u"Archive Card"_s, u"Remove Vote (2)"_s, u"Cancel"_s };
    QTest::newRow("observer who may vote") << PNPCardMenu::State { false, true, true, false, false, 0 }
                                           << QStringList { u"Vote"_s, u"Cancel"_s };
    QTest::newRow("may not vote") << PNPCardMenu::State { true, true, false, false, false, 1 }
                                  << QStringList { u"Delete Card"_s, u"Archive Card"_s, u"Cancel"_s };
}

void TestScreensCardDetail::menu()
{
    QFETCH(PNPCardMenu::State, state);
    QFETCH(QStringList, titles);
    const PNPCardMenu menu = PNPCardMenu::menuForState(state);
    QCOMPARE(menu.buttonTitles, titles);
    // Cancel is always the last button.
    QCOMPARE(menu.cancel, titles.size() - 1);
    // Each index has to match the title's position in the list, and indexOf gives −1 when the
    // title is absent, so buttons missing from the menu must have index −1.
    QCOMPARE(menu.destructiveIndex, titles.indexOf(u"Delete Card"_s));
    QCOMPARE(menu.deleteCard, titles.indexOf(u"Delete Card"_s));
    QCOMPARE(menu.archive, titles.indexOf(u"Archive Card"_s));
    QCOMPARE(menu.unarchive, titles.indexOf(u"Unarchive Card"_s));
    // The list's regular-expression search matches whole titles only, so "Vote.*" does not find
    // "Remove Vote (2)", and vote is −1 once the member has voted.
    const int voteIndex = int(titles.indexOf(QRegularExpression(u"Vote.*"_s)));
    QCOMPARE(menu.vote, voteIndex);
    QCOMPARE(menu.unvote, int(titles.indexOf(QRegularExpression(u"Remove Vote.*"_s))));
}

void TestScreensCardDetail::barButtons_data()
{
    QTest::addColumn<PNPCardScreenMode::Mode>("mode");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // Editing modes show text buttons; viewing shows image buttons.
    QTest::newRow("editing the name") << PNPCardScreenMode::EditingName << u"Cancel"_s << u"Done"_s;
    QTest::newRow("writing a comment") << PNPCardScreenMode::WritingComment << u"Cancel"_s << u"Add"_s;
    QTest::newRow("viewing") << PNPCardScreenMode::Viewing << u"closeButtonDark"_s << u"menuButtonDark"_s;
}

void TestScreensCardDetail::barButtons()
{
    QFETCH(PNPCardScreenMode::Mode, mode);
    QFETCH(QString, left);
    QFETCH(QString, right);
    const PNPCardScreenMode::BarButtons buttons = PNPCardScreenMode::barButtonsForMode(mode);
    // Whichever of the title and the image is set is compared; in viewing mode the titles are
    // empty, so the images are compared.
    QCOMPARE(buttons.leftTitle.isEmpty() ? buttons.leftImage : buttons.leftTitle, left);
    QCOMPARE(buttons.rightTitle.isEmpty() ? buttons.rightImage : buttons.rightTitle, right);
    // The right button is bold in every mode except viewing.
    QCOMPARE(buttons.rightBold, mode != PNPCardScreenMode::Viewing);
}

QTEST_MAIN(TestScreensCardDetail)
#include "tst_screens_card_detail.moc"
