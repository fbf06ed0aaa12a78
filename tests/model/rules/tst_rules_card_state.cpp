/*
 * Tests card state rules against a fresh RulesTestStore per test, with PNPModelClock fixed at a
 * set instant: due-date bands, the badge list built from a card's stored attributes, vote
 * counting, label colours and names, and members, checklists, attachments and cover images. init
 * creates the store and sets the clock, and cleanup undoes both, so no test sees another's objects
 * or time. The describe helpers turn badges and labels into strings so whole lists compare in one
 * QCOMPARE.
 */
#include "RulesTestStore.h"

#include "PNPDueDate.h"
#include "PNPModelClock.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A fixed noon instant in UTC. Every due-state row is an offset from it, so the band edges land
// exactly on the hour.
const QDateTime now(QDate(2024, 5, 10), QTime(12, 0), Qt::UTC);

// Each badge becomes "type:text", with the badge type as a plain int.
QStringList describe(const QList<PNPBadge> &badges)
{
    QStringList result;
    for (const PNPBadge &badge : badges)
        result << u"%1:%2"_s.arg(int(badge.badgeType())).arg(badge.text());
    return result;
}

// Each label becomes "colour name", using "-" for a null name so that a missing name is told apart
// from an empty one.
QStringList describe(const QList<PNPLabel> &labels)
{
    QStringList result;
    for (const PNPLabel &label : labels)
        result << u"%1 %2"_s.arg(label.color()).arg(label.name().isNull() ? u"-"_s : label.name());
    return result;
}
} // namespace

class RulesCardStateTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RulesTestStore> m_store;

    // Every call makes an object with the same identifier, so each test uses it once. The map
    // entries are written straight to the card's keys, so tests can set raw stored values,
    // including invalid QVariants.
    PNPCard *card(const QVariantMap &attributes = {})
    {
        PNPCard *c = m_store->make<PNPCard>(u"card"_s);
        for (auto it = attributes.begin(); it != attributes.end(); ++it)
            c->setValueForKey(it.value(), it.key());
        return c;
    }

private slots:
    void initTestCase() { useFixedLocaleAndTimeZone(); }
    // Each test gets its own store and the same clock value, so objects made by one test never
    // show up in another.
    void init()
    {
        m_store = std::make_unique<RulesTestStore>();
        PNPModelClock::setNow(now);
    }
    void cleanup()
    {
        PNPModelClock::reset();
        m_store.reset();
    }

    // Way overdue means due at or before now minus 36 hours. Overdue covers the range after that
    // up to and including now. Due soon means after now up to and including now plus 24 hours.
    // Anything later, or no date, is none. The three flags never hold at once.
    void dueStates_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QString>("state"); // way, overdue, soon or none
        QTest::newRow("exactly 36 hours ago") << now.addSecs(-36 * 3600) << u"way"_s;
        QTest::newRow("a week ago") << now.addDays(-7) << u"way"_s;
        QTest::newRow("35:59:59 ago") << now.addSecs(-36 * 3600 + 1) << u"overdue"_s;
        QTest::newRow("a second ago") << now.addSecs(-1) << u"overdue"_s;
        QTest::newRow("exactly now") << now << u"overdue"_s;
        QTest::newRow("in a second") << now.addSecs(1) << u"soon"_s;
        QTest::newRow("in exactly 24 hours") << now.addSecs(24 * 3600) << u"soon"_s;
        QTest::newRow("in 24 hours and a second") << now.addSecs(24 * 3600 + 1) << u"none"_s;
        QTest::newRow("no due date") << QDateTime() << u"none"_s;
    }
    void dueStates()
    {
        QFETCH(QDateTime, due);
        QFETCH(QString, state);
        QCOMPARE(PNPDueDate::isWayOverdue(due), state == u"way");
        QCOMPARE(PNPDueDate::isOverdue(due), state == u"overdue");
        QCOMPARE(PNPDueDate::isDueSoon(due), state == u"soon");

        PNPCard *c = card();
        // setDueAndBadge writes both due and badgesDue, and the card's own flags are expected to
        // match the PNPDueDate results.
        c->setDueAndBadge(due);
        QCOMPARE(c->due(), due);
        QCOMPARE(c->badgesDue(), due);
        QCOMPARE(c->isWayOverdue(), state == u"way");
        QCOMPARE(c->isOverdue(), state == u"overdue");
        QCOMPARE(c->isDueSoon(), state == u"soon");

        const PNPBadge badge = PNPBadge::dueDateBadgeWithDueDate(due);
        QCOMPARE(badge.isWayOverdue(), state == u"way");
        QCOMPARE(badge.isOverdue(), state == u"overdue");
        QCOMPARE(badge.isDueSoon(), state == u"soon");
    }

    // Expected badges come in a fixed order independent of the map order, with the archived badge
    // first when closed is true.
    void badges_data()
    {
        QTest::addColumn<QVariantMap>("attributes");
        QTest::addColumn<QStringList>("badges");
        const QDateTime due(QDate(2024, 5, 1), QTime(9, 30), Qt::UTC);
        QTest::newRow("nothing") << QVariantMap() << QStringList();
        QTest::newRow("archived, description and due date") << QVariantMap {
            { u"closed"_s, true }, { u"badgesDescription"_s, true }, { u"badgesDue"_s, due }
        } << QStringList { u"7:Archived"_s, u"3:"_s, u"4:May 1"_s };
        // A total of 0 gives no checklist badge, even with a checked count of 2.
        QTest::newRow("no check items")
            << QVariantMap { { u"badgesCheckItems"_s, 0 }, { u"badgesCheckItemsChecked"_s, 2 } }
            << QStringList();
        // A missing checked count is read as 0, giving the text "0/4".
        QTest::newRow("checked count absent")
            << QVariantMap { { u"badgesCheckItems"_s, 4 } } << QStringList { u"1:0/4"_s };
        // With closed false there is no archived badge, and the single vote uses the singular form
        // "1 vote".
        QTest::newRow("everything") << QVariantMap {
            { u"closed"_s, false }, { u"badgesAttachments"_s, 2 }, { u"badgesCheckItems"_s, 4 },
            { u"badgesCheckItemsChecked"_s, 1 }, { u"badgesComments"_s, 5 }, { u"badgesDescription"_s, true },
            { u"badgesDue"_s, due }, { u"badgesCaseLog"_s, u"https://bugs.example/1"_s },
            { u"badgesVotes"_s, 1 }, { u"badgesViewingMemberVoted"_s, true }, { u"badgesSubscribed"_s, true }
        } << QStringList { u"0:2"_s, u"1:1/4"_s, u"2:5"_s, u"3:"_s, u"4:May 1"_s, u"5:"_s, u"6:1 vote"_s };
        QTest::newRow("two votes") << QVariantMap { { u"badgesVotes"_s, 2 } }
                                   << QStringList { u"6:2 votes"_s };
        // A case log that is present but empty gives no badge.
        QTest::newRow("empty case log") << QVariantMap { { u"badgesCaseLog"_s, QString() } } << QStringList();
    }
    void badges()
    {
        QFETCH(QVariantMap, attributes);
        QFETCH(QStringList, badges);
        PNPCard *c = card(attributes);
        QCOMPARE(describe(c->badges()), badges);
        QCOMPARE(c->hasBadges(), !badges.isEmpty());
    }

    void badgeDetails()
    {
        // A checklist badge is complete only when checked equals total. Badge types without a
        // total, such as comments, are never complete.
        const PNPBadge complete = PNPBadge::checklistBadgeWithTotalCount(3, 3);
        QCOMPARE(complete.text(), u"3/3"_s);
        QVERIFY(complete.isComplete());
        QVERIFY(!PNPBadge::checklistBadgeWithTotalCount(3, 2).isComplete());
        QVERIFY(!PNPBadge::commentsBadgeWithCount(3).isComplete());
        QVERIFY(PNPBadge::votesBadgeWithCount(2, true).memberVoted());
        QVERIFY(!PNPBadge::votesBadgeWithCount(2, false).memberVoted());
        QVERIFY(PNPBadge::subscribedBadge().text().isEmpty());
        QVERIFY(!PNPBadge::archivedBadge().isOverdue());
    }

    // The member counts as having voted only when the vote count is above zero and the flag is
    // true. A missing value on either side counts as not voted.
    void viewingMemberVoted_data()
    {
        QTest::addColumn<QVariant>("votes");
        QTest::addColumn<QVariant>("voted");
        QTest::addColumn<bool>("hasVoted");
        QTest::newRow("voted") << QVariant(2) << QVariant(true) << true;
        QTest::newRow("no votes left") << QVariant(0) << QVariant(true) << false;
        QTest::newRow("count absent") << QVariant() << QVariant(true) << false;
        QTest::newRow("flag absent") << QVariant(3) << QVariant() << false;
        QTest::newRow("did not vote") << QVariant(3) << QVariant(false) << false;
    }
    void viewingMemberVoted()
    {
        QFETCH(QVariant, votes);
        QFETCH(QVariant, voted);
        QFETCH(bool, hasVoted);
        PNPCard *c = card({ { u"badgesVotes"_s, votes }, { u"badgesViewingMemberVoted"_s, voted } });
        QCOMPARE(c->hasViewingMemberVoted(), hasVoted);
    }

    // Adding a vote raises the count and sets the flag. Removing one lowers the count and clears
    // the flag. When the count reaches zero the key is removed, not stored as 0.
    void voteBookkeeping()
    {
        PNPCard *c = card();
        QCOMPARE(c->voteCount(), 0);
        c->viewingMemberDidVote();
        QCOMPARE(c->voteCount(), 1);
        QVERIFY(c->hasViewingMemberVoted());
        c->viewingMemberDidVote();
        QCOMPARE(c->voteCount(), 2);
        c->viewingMemberDidRemoveVote();
        QCOMPARE(c->voteCount(), 1);
        QVERIFY(!c->badgesViewingMemberVoted());
        c->viewingMemberDidRemoveVote();
        QVERIFY(!c->hasValue(PNPCard::badgesVotesKey));
        QCOMPARE(c->voteCount(), 0);
        // A count that is already gone stays gone rather than going negative.
        c->viewingMemberDidRemoveVote();
        // Removing from an absent count still leaves the key absent, so voteCount never goes below
        // zero.
        QVERIFY(!c->hasValue(PNPCard::badgesVotesKey));
    }

    // Only the six lower-case names map to colours 0 to 5. Anything else, including "Green", gives
    // -1.
    void labelColors_data()
    {
        QTest::addColumn<QString>("colorString");
        QTest::addColumn<int>("color");
        QTest::newRow("green") << u"green"_s << 0;
        QTest::newRow("yellow") << u"yellow"_s << 1;
        QTest::newRow("orange") << u"orange"_s << 2;
        QTest::newRow("red") << u"red"_s << 3;
        QTest::newRow("purple") << u"purple"_s << 4;
        QTest::newRow("blue") << u"blue"_s << 5;
        QTest::newRow("pink") << u"pink"_s << -1;
        QTest::newRow("upper case") << u"Green"_s << -1;
    }
    void labelColors()
    {
        QFETCH(QString, colorString);
        QFETCH(int, color);
        const PNPLabel label = PNPLabel::labelWithColorString(colorString, u"Name"_s);
        QCOMPARE(label.color(), color);
        QCOMPARE(label.colorString(), color < 0 ? QString() : colorString);
        QCOMPARE(label.labelAsDictionary().value(u"name"_s).toString(), u"Name"_s);
        // An unknown colour gives a null colour string and no "color" entry in the dictionary,
        // while the name is always kept.
        QCOMPARE(label.labelAsDictionary().contains(u"color"_s), color >= 0);
        // Colour 6 is past the last known colour, so it has no string.
        QVERIFY(PNPLabel::colorStringForLabelColor(6).isNull());
        QVERIFY(!PNPLabel::labelWithColor(2).labelAsDictionary().contains(u"name"_s));
    }

    void cardLabels()
    {
        PNPCard *c = card();
        c->setLabels({ QVariantMap { { u"color"_s, u"red"_s }, { u"name"_s, u"Bug"_s } },
            QVariantMap { { u"color"_s, u"pink"_s } }, u"green"_s,
            QVariantMap { { u"color"_s, u"green"_s }, { u"name"_s, u"Ok"_s } } });
        CrashReports reports;
        // From four entries, the plain "green" string is left out and reported, the "pink" map
        // becomes colour -1 with no name, and the rest come back sorted by colour: -1, 0, 3.
        QCOMPARE(describe(c->allLabels()), (QStringList { u"-1 -"_s, u"0 Ok"_s, u"3 Bug"_s }));
        QVERIFY(reports.contains(u"called label with class QString"_s));
        QVERIFY(c->hasLabelOfColor(PNPLabelColorRed));
        QVERIFY(!c->hasLabelOfColor(PNPLabelColorBlue));
        QCOMPARE(c->labelOfColor(PNPLabelColorGreen)->name(), u"Ok"_s);

        // The stored list survives a save and a fresh read from the file.
        QVERIFY(m_store->context()->save());
        // After the reopen, the same three labels are expected in the same order.
        m_store->reopen();
        PNPCard *read = PNPCard::findByIdentifier(u"card"_s);
        QCOMPARE(describe(read->allLabels()), (QStringList { u"-1 -"_s, u"0 Ok"_s, u"3 Bug"_s }));
    }

    void labelEdits()
    {
        CrashReports reports; // the plain colour string is reported whenever the labels are read
        PNPCard *c = card();
        c->setLabels({ u"green"_s, QVariantMap { { u"color"_s, u"red"_s }, { u"name"_s, u"Bug"_s } } });
        // Red already exists, so adding another red label with a different name leaves the list at
        // two entries.
        c->addLabel(PNPLabel::labelWithColor(PNPLabelColorRed, u"Other name"_s));
        QCOMPARE(c->labels().size(), 2);
        c->addLabel(PNPLabel::labelWithColor(PNPLabelColorBlue, u"Idea"_s));
        // A new label is appended as a map with the colour string and the name.
        QCOMPARE(c->labels().last().toMap(),
            (QVariantMap { { u"color"_s, u"blue"_s }, { u"name"_s, u"Idea"_s } }));
        c->removeLabel(PNPLabel::labelWithColor(PNPLabelColorRed));
        // Removing matches by colour alone, so the named red map and the plain "green" string both
        // go, leaving only blue.
        c->removeLabel(PNPLabel::labelWithColor(PNPLabelColorGreen));
        QCOMPARE(c->labels(),
            (QVariantList { QVariantMap { { u"color"_s, u"blue"_s }, { u"name"_s, u"Idea"_s } } }));
        // Removing the no-colour label matches nothing and leaves the list unchanged.
        c->removeLabel(PNPLabel::labelWithColor(PNPLabelColorNone));
        QCOMPARE(c->labels().size(), 1);
    }

    void boardLabelNames()
    {
        PNPBoard *board = m_store->make<PNPBoard>(u"b"_s);
        // With no PNPBoardLabels attached, the board gives the plain label for a colour.
        QCOMPARE(board->labelWithColor(PNPLabelColorPurple), PNPLabel::labelWithColor(PNPLabelColorPurple));
        PNPBoardLabels *names = m_store->make<PNPBoardLabels>();
        names->setBoard(board);
        names->setLabelNameForColor(u"Urgent"_s, PNPLabelColorRed);
        // Colour 6 is outside the known range. The expected results below show it is ignored and
        // every unset colour still reads as a null name.
        names->setLabelNameForColor(u"Nowhere"_s, 6);
        QCOMPARE(names->redName(), u"Urgent"_s);
        QCOMPARE(names->labelNameForColor(PNPLabelColorRed), u"Urgent"_s);
        QVERIFY(names->labelNameForColor(PNPLabelColorBlue).isNull());
        QVERIFY(names->labelNameForColor(-1).isNull());
        QCOMPARE(board->labelWithColor(PNPLabelColorRed)->name(), u"Urgent"_s);
        QVERIFY(board->labelWithColor(PNPLabelColorBlue)->name().isNull());
        // Out-of-range colours give an empty optional from both the board and the names object,
        // while known colours without a name still give a label.
        QVERIFY(!board->labelWithColor(6).has_value());
        QVERIFY(!names->labelForColor(-1).has_value());
    }

    void descriptionKeepsItsBadge()
    {
        PNPCard *c = card();
        // setDescAndBadge keeps the description and its badge flag in step. Setting a null string
        // clears both.
        c->setDescAndBadge(u"Some words"_s);
        QVERIFY(c->hasDesc());
        QVERIFY(c->badgesDescription());
        c->setDescAndBadge(QString());
        QVERIFY(!c->hasDesc());
        QVERIFY(!c->badgesDescription());
    }

    void membersOfACard()
    {
        PNPCard *c = card();
        // hasMembers follows idMembers, which is set separately from the member objects assigned
        // below.
        QVERIFY(!c->hasMembers());
        c->setIdMembers({ u"m1"_s });
        QVERIFY(c->hasMembers());
        PNPMember *zoe = m_store->make<PNPMember>(u"z"_s), *adam = m_store->make<PNPMember>(u"a"_s);
        zoe->setFullName(u"zoe"_s);
        adam->setFullName(u"Adam"_s);
        c->setMembers({ zoe, adam });
        // Members were assigned zoe then adam, but assignedMembers is expected to return adam
        // first.
        QCOMPARE(c->assignedMembers(), (QList<PNPMember *> { adam, zoe }));
        QVERIFY(c->hasMember(zoe));
        c->setMembersVoted({ zoe });
        QVERIFY(zoe->hasVotedOnCard(c));
        QVERIFY(!adam->hasVotedOnCard(c));

        const auto act = [&](const QString &id, const QString &type, PNPMember *creator) {
            PNPAction *a = m_store->make<PNPAction>(id);
            a->setType(type);
            a->setCard(c);
            a->setMemberCreator(creator);
        };
        act(u"a1"_s, u"commentCard"_s, zoe);
        act(u"a2"_s, u"commentCard"_s, zoe);
        act(u"a3"_s, u"updateCard"_s, adam);
        act(u"a4"_s, u"commentCard"_s, nullptr);
        // Only commentCard actions with a creator count, and zoe appears once despite two
        // comments. The update action and the creator-less comment are left out.
        QCOMPARE(c->membersCommented(), QList<PNPMember *> { zoe });
    }

    void checklistsAttachmentsAndCover()
    {
        PNPCard *c = card();
        // A card with no checklists counts as all complete.
        QVERIFY(c->areAllChecklistsComplete());
        const auto checklist = [&](const QString &name, double pos, bool complete) {
            PNPChecklist *list = m_store->make<PNPChecklist>(name);
            list->setName(name);
            list->setPos(pos);
            list->setCard(c);
            PNPChecklistItem *item = m_store->make<PNPChecklistItem>(name + u"-item"_s);
            item->setChecked(complete);
            item->setChecklist(list);
            return list;
        };
        PNPChecklist *b = checklist(u"beta"_s, 2, true), *a = checklist(u"Alpha"_s, 2, true),
                     *first = checklist(u"z"_s, 1, true);
        // Checklists are ordered by pos, and the two tied at pos 2 come out "Alpha" before "beta".
        QCOMPARE(c->allChecklists(), (QList<PNPChecklist *> { first, a, b }));
        QVERIFY(c->areAllChecklistsComplete());
        checklist(u"open"_s, 3, false);
        QVERIFY(!c->areAllChecklistsComplete());

        PNPAttachment *old = m_store->make<PNPAttachment>(u"old"_s),
                      *recent = m_store->make<PNPAttachment>(u"new"_s);
        old->setDate(now.addDays(-2));
        recent->setDate(now);
        old->setCard(c);
        recent->setCard(c);
        // Attachments come newest first, by date.
        QCOMPARE(c->allAttachments(), (QList<PNPAttachment *> { recent, old }));

        // Without a cover attachment there is no cover URL.
        QVERIFY(c->urlCoverImageWithMinWidth(242, 2).isNull());
        recent->setUrl(u"https://files.example/new.png"_s);
        PNPAttachmentPreview *preview = m_store->make<PNPAttachmentPreview>(u"p"_s);
        preview->setWidth(600);
        preview->setUrl(u"https://files.example/new-600.png"_s);
        preview->setAttachment(recent);
        c->setCoverAttachment(recent);
        // The needed width is 242 × 2 = 484. The 600-wide preview is wide enough, so its URL is
        // used.
        QCOMPARE(c->urlCoverImageWithMinWidth(242, 2), u"https://files.example/new-600.png"_s);
        // At scale 3 the needed width is 726, more than 600, so the attachment's own URL is used
        // instead.
        QCOMPARE(c->urlCoverImageWithMinWidth(242, 3), u"https://files.example/new.png"_s);
    }

    void subscribedAndArchived()
    {
        PNPCard *c = card();
        QVERIFY(!c->isSubscribed());
        c->setSubscribed(true);
        QVERIFY(c->badgesSubscribed());
        // setSubscribed and setArchived write through to the stored badgesSubscribed and closed
        // values.
        c->setArchived(true);
        QVERIFY(c->closed());
        QVERIFY(c->isArchived());
    }
};

QTEST_GUILESS_MAIN(RulesCardStateTest)
#include "tst_rules_card_state.moc"
