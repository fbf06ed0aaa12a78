// The card tile's geometry with text of fixed sizes: each strip's share of the height, the flowing rows,
// chip sizes, badge looks and icons, the members block, and the tile filled from stored cards.
#include "FixedTextMeasurer.h"
#include "PNPAttachment.h"
#include "PNPBadgeView.h"
#include "PNPCard.h"
#include "PNPCardTileLayout.h"
#include "PNPHorizontallyFlowingView.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPLabelView.h"
#include "PNPList.h"
#include "PNPListCardBadgesView.h"
#include "PNPListCardMembersView.h"
#include "PNPListCardTableViewCell.h"
#include "PNPLocalCard.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPMemberImageButton.h"
#include "PNPMemberImageView.h"
#include "PNPModelClock.h"
#include "PNPPictureCache.h"
#include "PNPSmartContentImageView.h"
#include "ScreenTestEnvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

// Registering these types lets them serve as QTest data columns. addColumn and QFETCH only accept
// types known to the meta-type system.
Q_DECLARE_METATYPE(PNPCardTileContent)
Q_DECLARE_METATYPE(PNPCardTileSettings)
Q_DECLARE_METATYPE(PNPBadge)
Q_DECLARE_METATYPE(PNPLabel)
Q_DECLARE_METATYPE(PNPBadgeView::Look)

namespace {
// Every layout check below measures text with this measurer, so the numbers do not depend on
// installed fonts. From the label rows, "abcd" measures 40, which is 10 per character, and a
// one-line name is 20 high. Only tileAndHeightOperationAgree measures with the real fonts.
const FixedTextMeasurer fixed;
// A 268-wide column gives the tiles an inner width of 240.
constexpr qreal columnWidth = 268;

// Only the name is set, so labels, badges, members and cover keep their defaults and add nothing
// to the height.
PNPCardTileContent nameOnly(const QString &name)
{
    PNPCardTileContent content;
    content.name = name;
    return content;
}

// The due date is taken relative to the model clock pinned in initTestCase, so the badge's look
// depends only on the offset in seconds.
PNPBadge dueIn(qint64 seconds)
{
    return PNPBadge::dueDateBadgeWithDueDate(PNPModelClock::now().addSecs(seconds));
}
} // namespace

// Tests that need stored objects build a fresh ScreenTestEnvironment in m_environment, and
// cleanup() drops it after each test function. No store therefore outlives the test that made it.
class TestScreensTile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void flowingSize_data();
    void flowingSize();
    void flowingFrames();
    void labelChipSize_data();
    void labelChipSize();
    void badgeChipSize_data();
    void badgeChipSize();
    void badgeLookAndIcon_data();
    void badgeLookAndIcon();
    void membersBlockSize_data();
    void membersBlockSize();
    void membersBlockNeedsRoomForOnePicture();
    void membersFillFromTheTopRight();
    void rowHeight_data();
    void rowHeight();
    void membersShareTheBadgeRowOrDropBelow_data();
    void membersShareTheBadgeRowOrDropBelow();
    void archivedCardsShowTheListName();
    void coverContentMode_data();
    void coverContentMode();

    void tileFollowsItsCard();
    void tileAndHeightOperationAgree_data();
    void tileAndHeightOperationAgree();
    void memberButtonCentresItsPicture_data();
    void memberButtonCentresItsPicture();
    void memberButtonForwardsToItsPicture();
    void pictureAskedForFromAnotherThreadArrives();

private:
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPManagedObjectContext *context() const;
};

void TestScreensTile::initTestCase()
{
    // The model clock is pinned to a fixed UTC noon so due-date badges are judged against a known
    // now, and cleanupTestCase puts the real clock back.
    PNPModelClock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
}

void TestScreensTile::cleanupTestCase()
{
    PNPModelClock::reset();
}

void TestScreensTile::cleanup()
{
    m_environment.reset();
}

PNPManagedObjectContext *TestScreensTile::context() const
{
    return PNPManagedObjectContext::current();
}

// Worked rows: 30+5+40 = 75 fits in 100 on one row, and 50+5+45 = 100 fits exactly. 50+5+46 = 101
// wraps, giving a height of 18+5+18 = 41, and the width becomes the whole 100 once there is more
// than one row. Three items of 60 take a row each, so 3×18 + 2×5 = 64.
void TestScreensTile::flowingSize_data()
{
    QTest::addColumn<QList<qreal>>("widths");
    QTest::addColumn<qreal>("maxWidth");
    QTest::addColumn<QSizeF>("size");
    // Rows 18 high, items 5 apart both ways.
    QTest::newRow("nothing") << QList<qreal> {} << 100.0 << QSizeF(0, 0);
    QTest::newRow("one item") << QList<qreal> { 30 } << 100.0 << QSizeF(30, 18);
    QTest::newRow("one row") << QList<qreal> { 30, 40 } << 100.0 << QSizeF(75, 18);
    QTest::newRow("exactly full") << QList<qreal> { 50, 45 } << 100.0 << QSizeF(100, 18);
    QTest::newRow("two rows take the whole width") << QList<qreal> { 50, 46 } << 100.0 << QSizeF(100, 41);
    QTest::newRow("three rows") << QList<qreal> { 60, 60, 60 } << 100.0 << QSizeF(100, 64);
    QTest::newRow("too wide a first item opens a second row")
        << QList<qreal> { 120 } << 100.0 << QSizeF(100, 41);
}

void TestScreensTile::flowingSize()
{
    QFETCH(QList<qreal>, widths);
    QFETCH(qreal, maxWidth);
    QFETCH(QSizeF, size);
    // The metrics are the row height of 18 followed by the two spacings of 5.
    QCOMPARE(PNPHorizontallyFlowingView::sizeForItemWidths(widths, { 18, 5, 5 }, maxWidth), size);
}

// The second item starts at 50+5 = 55. The third does not fit after it, since 100+5+30 > 100, so
// it wraps to y = 18+5 = 23.
void TestScreensTile::flowingFrames()
{
    const PNPHorizontallyFlowingView::Metrics metrics { 18, 5, 5 };
    QCOMPARE(PNPHorizontallyFlowingView::framesForItemWidths({ 50, 45, 30 }, metrics, 100),
        (QList<QRectF> { { 0, 0, 50, 18 }, { 55, 0, 45, 18 }, { 0, 23, 30, 18 } }));
    // The first row stays empty when the first item is wider than the strip, and the next one follows in
    // a row of its own.
    QCOMPARE(PNPHorizontallyFlowingView::framesForItemWidths({ 120, 10 }, metrics, 100),
        (QList<QRectF> { { 0, 23, 120, 18 }, { 0, 46, 10, 18 } }));
    // The empty first row still counts, so the two items take three rows of height: 3×18 + 2×5 =
    // 64. The width is capped at the strip's 100 even though the item is 120.
    QCOMPARE(PNPHorizontallyFlowingView::sizeForItemWidths({ 120, 10 }, metrics, 100), QSizeF(100, 64));
}

// Compact chips are a fixed 32×4 whatever their colour or name, even an unknown colour string.
// Full chips are 22 high and 12 wider than their name, with a minimum of 44. "abcd" measures 40
// and gives 52, "ab" gives 20+12 = 32 and is raised to 44, and 50 x's are cut at 209 and give 221.
void TestScreensTile::labelChipSize_data()
{
    QTest::addColumn<PNPLabel>("label");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("compact") << PNPLabel::labelWithColor(PNPLabelColorRed, u"Urgent"_s) << true
                             << QSizeF(32, 4);
    QTest::newRow("compact, unknown colour")
        << PNPLabel::labelWithColorString(u"pink"_s) << true << QSizeF(32, 4);
    QTest::newRow("no name") << PNPLabel::labelWithColor(PNPLabelColorGreen) << false << QSizeF(44, 22);
    QTest::newRow("short name keeps the minimum")
        << PNPLabel::labelWithColor(PNPLabelColorGreen, u"ab"_s) << false << QSizeF(44, 22);
    QTest::newRow("name 40 wide") << PNPLabel::labelWithColor(PNPLabelColorBlue, u"abcd"_s) << false
                                  << QSizeF(52, 22);
    QTest::newRow("long name cut at 209")
        << PNPLabel::labelWithColor(PNPLabelColorBlue, QString(50, u'x')) << false << QSizeF(221, 22);
}

void TestScreensTile::labelChipSize()
{
    QFETCH(PNPLabel, label);
    QFETCH(bool, compact);
    QFETCH(QSizeF, size);
    QCOMPARE(PNPLabelView::sizeForLabel(label, compact, fixed), size);
    // The rect is simply the size placed at the origin.
    QCOMPARE(PNPLabelView::rectForLabel(label, compact, fixed), QRectF(QPointF(), size));
}

// The height is the badge row height for the mode: 18 compact and 22 padded. With 10 per
// character, one digit makes the compact chip 32 against 16 without text. Thirty nines are cut at
// 200 and give 222, so text adds its width plus 6.
void TestScreensTile::badgeChipSize_data()
{
    QTest::addColumn<PNPBadge>("badge");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("description, compact") << PNPBadge::descriptionBadge() << true << QSizeF(16, 18);
    QTest::newRow("description, padded") << PNPBadge::descriptionBadge() << false << QSizeF(22, 22);
    QTest::newRow("one digit") << PNPBadge::commentsBadgeWithCount(3) << true << QSizeF(32, 18);
    QTest::newRow("votes, padded") << PNPBadge::votesBadgeWithCount(2, false) << false << QSizeF(98, 22);
    QTest::newRow("text cut at 200") << PNPBadge::badgeWithType(PNPBadgeTypeComments, QString(30, u'9'))
                                     << true << QSizeF(222, 18);
}

void TestScreensTile::badgeChipSize()
{
    QFETCH(PNPBadge, badge);
    QFETCH(bool, compact);
    QFETCH(QSizeF, size);
    // The constraint is the widest a badge may be and the badge row's height in the chosen mode.
    const QSizeF constraint(
        PNPListCardBadgesView::maximumBadgeWidth, PNPListCardBadgesView::metrics(compact).rowHeight);
    QCOMPARE(
        PNPBadgeView::sizeForBadge(badge, constraint, PNPListCardBadgesView::badgePadding(compact), fixed),
        size);
}

// Only a complete checklist and a due date within a day or already past get a coloured look with a
// white icon. Every other badge is Plain with a grey icon, except a vote the member cast, which
// changes the look but keeps the grey icon. 86400 seconds ahead is DueSoon and 86401 is Plain, so
// the boundary of exactly one day counts as soon. An hour past is Overdue, and 129600 seconds past
// is WayOverdue.
void TestScreensTile::badgeLookAndIcon_data()
{
    QTest::addColumn<PNPBadge>("badge");
    QTest::addColumn<PNPBadgeView::Look>("look");
    QTest::addColumn<QString>("icon");
    using Look = PNPBadgeView::Look;
    QTest::newRow("attachments") << PNPBadge::attachmentsBadgeWithCount(2) << Look::Plain
                                 << u"attachment-grey.png"_s;
    QTest::newRow("checklist open") << PNPBadge::checklistBadgeWithTotalCount(3, 2) << Look::Plain
                                    << u"checklist-grey.png"_s;
    QTest::newRow("checklist complete")
        << PNPBadge::checklistBadgeWithTotalCount(3, 3) << Look::Complete << u"checklist-white.png"_s;
    QTest::newRow("comments") << PNPBadge::commentsBadgeWithCount(1) << Look::Plain << u"comment-grey.png"_s;
    QTest::newRow("description") << PNPBadge::descriptionBadge() << Look::Plain << u"description-grey.png"_s;
    QTest::newRow("due way overdue") << dueIn(-129600) << Look::WayOverdue << u"due-date-white.png"_s;
    QTest::newRow("due overdue") << dueIn(-3600) << Look::Overdue << u"due-date-white.png"_s;
    QTest::newRow("due soon") << dueIn(86400) << Look::DueSoon << u"due-date-white.png"_s;
    QTest::newRow("due later") << dueIn(86401) << Look::Plain << u"due-date-grey.png"_s;
    QTest::newRow("case log") << PNPBadge::caseLogBadge() << Look::Plain << u"caselog-grey.png"_s;
    QTest::newRow("votes") << PNPBadge::votesBadgeWithCount(2, false) << Look::Plain << u"vote-grey.png"_s;
    QTest::newRow("votes, member voted")
        << PNPBadge::votesBadgeWithCount(2, true) << Look::MemberVoted << u"vote-grey.png"_s;
    QTest::newRow("archived") << PNPBadge::archivedBadge() << Look::Plain << u"archive-grey.png"_s;
    QTest::newRow("subscribed") << PNPBadge::subscribedBadge() << Look::Plain << u"subscribe-grey.png"_s;
}

void TestScreensTile::badgeLookAndIcon()
{
    QFETCH(PNPBadge, badge);
    QFETCH(PNPBadgeView::Look, look);
    QFETCH(QString, icon);
    const PNPBadgeView chip(badge, 0, {});
    QCOMPARE(chip.look(), look);
    QCOMPARE(chip.iconName(), icon);
    // Each badge also carries a non-empty glyph next to its icon file name.
    QVERIFY(!chip.iconGlyph().isEmpty());
}

// Pictures are 40 square and placed 42 apart both ways. Five in 240 need 4×42+40 = 208, and a
// sixth wraps to a second row, giving 40+42 = 82 high. A width of 100 holds two per row, so three
// take 82×82. A width of 40 holds one per row, so two stack to 40×82. No members give an empty
// size.
void TestScreensTile::membersBlockSize_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<qreal>("maxWidth");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("none") << 0 << 240.0 << QSizeF(0, 0);
    QTest::newRow("one") << 1 << 240.0 << QSizeF(40, 40);
    QTest::newRow("five fill a row of 240") << 5 << 240.0 << QSizeF(208, 40);
    QTest::newRow("six take two rows") << 6 << 240.0 << QSizeF(208, 82);
    QTest::newRow("three in 100") << 3 << 100.0 << QSizeF(82, 82);
    QTest::newRow("room for exactly one") << 2 << 40.0 << QSizeF(40, 82);
}

void TestScreensTile::membersBlockSize()
{
    QFETCH(int, count);
    QFETCH(qreal, maxWidth);
    QFETCH(QSizeF, size);
    QCOMPARE(PNPListCardMembersView::sizeForViewWithMemberCount(count, maxWidth), size);
}

// A width of 39 is one short of a single picture. Rather than return a size, the call throws.
void TestScreensTile::membersBlockNeedsRoomForOnePicture()
{
    QVERIFY_THROWS_EXCEPTION(
        PNPInternalInconsistencyException, PNPListCardMembersView::sizeForViewWithMemberCount(1, 39));
}

// With five pictures per row of 208, the first sits at 4×42 = 168 and the row fills leftwards to 0
// at index 4. The sixth starts the next row at the right, at (168, 42).
void TestScreensTile::membersFillFromTheTopRight()
{
    const QList<QPointF> origins = PNPListCardMembersView::pictureOrigins(6, 208);
    QCOMPARE(origins.first(), QPointF(168, 0));
    QCOMPARE(origins.at(4), QPointF(0, 0));
    QCOMPARE(origins.at(5), QPointF(168, 42));
}

// Worked shares: labels take the top padding's place, so one row gives 42 and two rows give 51. A
// row of badges adds 24, giving 65, and one member gives 77. A three-line name adds two more lines
// of 20, giving 81. With no name the row is 15, not 41-20 = 21, because the gap after the name
// goes too. Badges without a name still add 24, giving 39.
void TestScreensTile::rowHeight_data()
{
    QTest::addColumn<PNPCardTileContent>("content");
    QTest::addColumn<qreal>("height");
    // A one-line name is 20 high (N): the row is N + 21 and each part adds its share.
    const PNPCardTileContent name = nameOnly(u"abc"_s);
    QTest::newRow("name") << name << 41.0;
    PNPCardTileContent labelled = name;
    labelled.labels
        = { PNPLabel::labelWithColor(PNPLabelColorGreen), PNPLabel::labelWithColor(PNPLabelColorRed) };
    QTest::newRow("a row of labels replaces the top padding") << labelled << 42.0;
    labelled.labels = QList<PNPLabel>(8, PNPLabel::labelWithColor(PNPLabelColorGreen));
    QTest::newRow("two rows of labels") << labelled << 51.0;
    PNPCardTileContent badged = name;
    badged.badges = { PNPBadge::descriptionBadge() };
    QTest::newRow("a row of badges") << badged << 65.0;
    PNPCardTileContent member = name;
    member.memberCount = 1;
    QTest::newRow("one member") << member << 77.0;
    PNPCardTileContent covered = name;
    covered.hasCover = true;
    QTest::newRow("cover half as high as wide") << covered << 167.0;
    QTest::newRow("name of three lines") << nameOnly(QString(50, u'x')) << 81.0;
    QTest::newRow("no name, no gap") << nameOnly({}) << 15.0;
    PNPCardTileContent nameless = nameOnly({});
    nameless.badges = { PNPBadge::descriptionBadge() };
    QTest::newRow("no name, badges") << nameless << 39.0;
}

void TestScreensTile::rowHeight()
{
    QFETCH(PNPCardTileContent, content);
    QFETCH(qreal, height);
    // The layout is computed from the content alone, with no stored card and no view.
    QCOMPARE(
        PNPCardTileLayout(content, PNPCardTileSettings::listColumn(columnWidth), fixed).rowHeight(), height);
}

// The members block stays beside the badges, at top 34 with a row of 77, when the badges end far
// enough left of 218. Otherwise it drops a badge row lower, to 34+24 = 58 with a row of 101.
// Ending 3 short moves it below and 6 short keeps it beside, so the needed gap lies between those
// two.
void TestScreensTile::membersShareTheBadgeRowOrDropBelow_data()
{
    QTest::addColumn<QList<PNPBadge>>("badges");
    QTest::addColumn<QRectF>("membersFrame");
    QTest::addColumn<qreal>("height");
    // The block's left edge is at 218; the badges end at 8 + their width.
    QTest::newRow("beside short badges")
        << QList<PNPBadge> { PNPBadge::descriptionBadge() } << QRectF(218, 34, 40, 40) << 77.0;
    QTest::newRow("below badges ending 3 points short of it")
        << QList<PNPBadge> { PNPBadge::archivedBadge(), PNPBadge::commentsBadgeWithCount(12),
               PNPBadge::attachmentsBadgeWithCount(3), PNPBadge::descriptionBadge() }
        << QRectF(218, 58, 40, 40) << 101.0;
    QTest::newRow("beside badges ending 6 points short of it")
        << QList<PNPBadge> { PNPBadge::descriptionBadge(), PNPBadge::descriptionBadge(),
               PNPBadge::badgeWithType(PNPBadgeTypeComments, QString(14, u'9')) }
        << QRectF(218, 34, 40, 40) << 77.0;
}

void TestScreensTile::membersShareTheBadgeRowOrDropBelow()
{
    QFETCH(QList<PNPBadge>, badges);
    QFETCH(QRectF, membersFrame);
    QFETCH(qreal, height);
    PNPCardTileContent content = nameOnly(u"abc"_s);
    content.badges = badges;
    content.memberCount = 1;
    const PNPCardTileLayout layout(content, PNPCardTileSettings::listColumn(columnWidth), fixed);
    QCOMPARE(layout.membersFrame(), membersFrame);
    QCOMPARE(layout.rowHeight(), height);
    // The pictures stick out 2 points past the card box's right and bottom edges.
    QCOMPARE(layout.cardFrame().width() + 2, membersFrame.right());
    QCOMPARE(layout.cardFrame().height() + 2, membersFrame.bottom());
}

// With the archived-cards settings the card box starts 11 in and is 246 wide. The 22-high
// list-name strip sits right under it at 4+36 = 40, and the row is 40+22+4 = 66.
void TestScreensTile::archivedCardsShowTheListName()
{
    const PNPCardTileLayout layout(
        nameOnly(u"abc"_s), PNPCardTileSettings::archivedCards(columnWidth), fixed);
    QCOMPARE(layout.cardFrame(), QRectF(11, 4, 246, 36));
    QCOMPARE(layout.listNameFrame(), QRectF(18, 40, 232, 22));
    QCOMPARE(layout.rowHeight(), 66.0);
}

// For a 240×120 view: an image at least as wide as the view fills it, including exactly 240. A
// narrower image as tall as the view fits, and one smaller than the view both ways is centred.
void TestScreensTile::coverContentMode_data()
{
    QTest::addColumn<QSizeF>("image");
    QTest::addColumn<PNPSmartContentImageView::ContentMode>("mode");
    using Mode = PNPSmartContentImageView::ContentMode;
    QTest::newRow("wide fills") << QSizeF(480, 100) << Mode::AspectFill;
    QTest::newRow("as wide fills") << QSizeF(240, 10) << Mode::AspectFill;
    QTest::newRow("narrow and tall fits") << QSizeF(100, 120) << Mode::AspectFit;
    QTest::newRow("small is centred") << QSizeF(100, 50) << Mode::Center;
}

void TestScreensTile::coverContentMode()
{
    QFETCH(QSizeF, image);
    QFETCH(PNPSmartContentImageView::ContentMode, mode);
    PNPSmartContentImageView view;
    view.setViewSize(QSizeF(240, 120));
    view.setImageSize(image);
    QCOMPARE(view.contentMode(), mode);
    // A custom reference size decides instead of the view's.
    view.setCustomSize(QSizeF(1000, 1000));
    view.setUseCustomSizeForContentMode(true);
    // Against a 1000-square reference every test image is smaller both ways, so each row ends
    // centred.
    QCOMPARE(view.contentMode(), PNPSmartContentImageView::ContentMode::Center);
}

// The name is shown as literal text, with no markup applied. A card without an identifier is not
// saved. The list name reads "In list: …" while the list is live and "Unknown list" once the list
// is archived or gone. setSelected(false, …) also clears the highlight.
void TestScreensTile::tileFollowsItsCard()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
    PNPManagedObjectContext *store = context();
    auto *list = store->insert<PNPList>();
    list->setIdentifier(u"list-1"_s);
    list->setName(u"Doing"_s);
    auto *card = store->insert<PNPLocalCard>();
    card->setName(u"<b>not bold</b>"_s);
    card->setList(list);
    auto *member = store->insert<PNPMember>();
    member->setIdentifier(u"member-1"_s);
    member->setFullName(u"Alice Archer"_s);
    member->setInitials(u"AA"_s);
    card->setMembers({ member });

    // The archived-cards settings are what give the tile a list name to show.
    PNPListCardTableViewCell tile(PNPCardTileSettings::archivedCards(columnWidth));
    tile.setCard(card);
    QCOMPARE(tile.name(), u"<b>not bold</b>"_s);
    QCOMPARE(tile.listName(), u"In list: Doing"_s);
    QVERIFY(!tile.isSaved());
    QVERIFY(tile.coverUrl().isEmpty());
    QCOMPARE(tile.memberViews().size(), 1);
    QCOMPARE(tile.memberOrigins().size(), 1);

    card->setIdentifier(u"card-1"_s);
    list->setArchived(true);
    // reload() reads the card again, and the checks after it see the new identifier and the
    // archived list.
    tile.reload();
    QVERIFY(tile.isSaved());
    QCOMPARE(tile.listName(), u"Unknown list"_s);
    card->setList(nullptr);
    tile.reload();
    QCOMPARE(tile.listName(), u"Unknown list"_s);

    tile.setHighlighted(true, true);
    QVERIFY(tile.isHighlighted());
    QVERIFY(tile.isCellStateAnimated());
    tile.setSelected(false, false);
    QVERIFY(!tile.isHighlighted());
}

void TestScreensTile::tileAndHeightOperationAgree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("members");
    QTest::addColumn<bool>("described");
    QTest::newRow("plain") << u"Write the release notes"_s << 0 << false;
    QTest::newRow("members and a badge") << u"Plan"_s << 3 << true;
    QTest::newRow("5,000 characters") << QString(5000, u'w') << 7 << true;
    QTest::newRow("empty name") << QString() << 0 << false;
}

// The static height, computed from the card alone, must equal the height the tile lays out for
// itself, both measured with the real text measurer. The rows include a 5000-character name and an
// empty one to test the extremes.
void TestScreensTile::tileAndHeightOperationAgree()
{
    QFETCH(QString, name);
    QFETCH(int, members);
    QFETCH(bool, described);
    m_environment = std::make_unique<ScreenTestEnvironment>();
    auto *card = context()->insert<PNPCard>();
    card->setName(name);
    card->setBadgesDescription(described);
    // "pink" is not a known colour, and its label comes out with PNPLabelColorNone, as checked
    // below.
    card->setLabels(
        { QVariantMap { { u"color"_s, u"pink"_s } }, QVariantMap { { u"color"_s, u"green"_s } } });
    for (int i = 0; i < members; ++i) {
        auto *member = context()->insert<PNPMember>();
        member->setFullName(u"Member %1"_s.arg(i));
        card->addMembersObject(member);
    }
    // Saving first leaves no pending changes, so any change reported after setCard could only come
    // from the tile.
    QVERIFY(context()->save());
    // The fonts' own metrics, as the application measures.
    const PNPCardTileSettings settings = PNPCardTileSettings::listColumn(268);
    PNPListCardTableViewCell tile(settings);
    tile.setCard(card);
    // Showing a card changes nothing that could be sent back.
    QVERIFY(!context()->hasChanges());
    QCOMPARE(tile.rowHeight(),
        PNPListCardTableViewCell::cellHeightForCard(*card, settings, PNPTextMeasurer::current()));
    QCOMPARE(tile.labelViews().size(), 2);
    QCOMPARE(tile.labelViews().first().value<PNPLabelView>().color(), int(PNPLabelColorNone));
    QCOMPARE(tile.badgeViews().size(), described ? 1 : 0);
    QCOMPARE(tile.nameShown(), !name.isEmpty());
}

// The margins are halved and rounded down: (45-32)/2 = 6.5 gives 6 and (40-32)/2 gives 4. A
// picture larger than the button goes negative the same way: (30-41)/2 = -5.5 gives -6, and
// (30-40)/2 gives -5. With default sizes the picture fills the button at origin 0.
void TestScreensTile::memberButtonCentresItsPicture_data()
{
    QTest::addColumn<QSizeF>("button");
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QPointF>("origin");
    QTest::newRow("default: the picture fills the button") << QSizeF() << QSizeF() << QPointF(0, 0);
    QTest::newRow("even margins") << QSizeF(44, 44) << QSizeF(30, 30) << QPointF(7, 7);
    QTest::newRow("odd margins round down") << QSizeF(45, 40) << QSizeF(32, 32) << QPointF(6, 4);
    QTest::newRow("a picture larger than the button") << QSizeF(30, 30) << QSizeF(41, 40) << QPointF(-6, -5);
}

void TestScreensTile::memberButtonCentresItsPicture()
{
    QFETCH(QSizeF, button);
    QFETCH(QSizeF, picture);
    QFETCH(QPointF, origin);
    PNPMemberImageButton memberButton;
    // An invalid QSizeF marks the default row, which leaves both of the button's own sizes
    // untouched.
    if (button.isValid()) {
        memberButton.setSize(button);
        memberButton.setMemberImageViewSize(picture);
    }
    QCOMPARE(memberButton.memberImageViewFrame(), QRectF(origin, memberButton.memberImageViewSize()));
}

// The member, corner radius and font size given to the button show up on its inner picture view,
// which reports the member's initials.
void TestScreensTile::memberButtonForwardsToItsPicture()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
    auto *member = context()->insert<PNPMember>();
    member->setIdentifier(u"member-1"_s);
    member->setInitials(u"AA"_s);
    PNPMemberImageButton button;
    button.setMember(member);
    button.setCornerRadius(8);
    button.setFontSize(12);
    const PNPMemberImageView *picture = button.memberImageView();
    QCOMPARE(picture->member(), member);
    QCOMPARE(picture->initials(), u"AA"_s);
    QCOMPARE(picture->cornerRadius(), 8.0);
    QCOMPARE(picture->fontSize(), 12.0);

    // The overlay shows exactly while the button is pressed.
    QVERIFY(!button.property("highlightedOverlayShown").toBool());
    button.setHighlighted(true);
    QVERIFY(button.property("highlightedOverlayShown").toBool());
    button.setHighlighted(false);
    QVERIFY(!button.property("highlightedOverlayShown").toBool());

    // The same member again draws nothing new; reload() draws the picture from the member as he is now.
    member->setInitials(u"AB"_s);
    button.setMember(member);
    QCOMPARE(picture->initials(), u"AA"_s);
    button.reload();
    QCOMPARE(picture->initials(), u"AB"_s);
}

void TestScreensTile::pictureAskedForFromAnotherThreadArrives()
{
    // Tiles paint on the render thread while this one waits: the picture must still be fetched here.
    QTest::failOnWarning(QRegularExpression(u"different thread"_s));
    QTemporaryDir dir;
    QImage dot(4, 4, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    QVERIFY(dot.save(dir.filePath(u"dot.png"_s)));
    const QUrl url = QUrl::fromLocalFile(dir.filePath(u"dot.png"_s));

    PNPPictureCache &cache = PNPPictureCache::shared();
    QSignalSpy arrived(&cache, &PNPPictureCache::pictureArrived);
    // On another thread, the first request returns a null picture. The fetched picture is
    // announced later through pictureArrived.
    std::unique_ptr<QThread> painter(QThread::create([&] { QVERIFY(cache.picture(url).isNull()); }));
    painter->start();
    // The wait is capped at 5000 ms, so a painter thread that hangs cannot block the test forever.
    QVERIFY(painter->wait(5000));
    // QTRY_COMPARE keeps this thread's event loop running until the signal arrives or its timeout
    // passes.
    QTRY_COMPARE(arrived.size(), 1);
    QCOMPARE(arrived.first().first().toUrl(), url);
    // Once the picture has arrived, the cache answers directly with the red image saved above.
    QCOMPARE(cache.picture(url).pixelColor(0, 0), QColor(Qt::red));
}

QTEST_MAIN(TestScreensTile)
#include "tst_screens_tile.moc"
