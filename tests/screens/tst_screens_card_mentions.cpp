// Mentions in comments: the word typed after "@", the members it names and their order, the edits that
// complete a username or start a mention, and the bar's offers, helper texts and chip transitions.
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPMemberAutocompleteView.h"
#include "PNPMemberChipsModel.h"
#include "PNPMentions.h"
#include "ScreenTestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// A text with the caret at the "|" (or the selection between two of them).
PNPTextEditState edit(const QString &marked)
{
    // Builds an edit state from text marked with "|": one marker is a caret, and two bound a
    // selection. The text needs at least one marker. Example: "Hi @|jo|" gives the text "Hi @jo"
    // with the selection running from 4 to 6.
    PNPTextEditState state;
    state.text = marked;
    state.selectionStart = int(marked.indexOf(u'|'));
    // The first marker's index is also its position in the cleaned text, since nothing before it
    // is removed.
    state.text.remove(state.selectionStart, 1);
    // The second marker is searched for after the first was removed, so its index already counts
    // in the cleaned text: in "Hi @|jo|" it is found at 6, not 7.
    const qsizetype second = state.text.indexOf(u'|');
    // Without a second marker the selection is empty, which is a caret at selectionStart.
    state.selectionEnd = state.selectionStart;
    if (second >= 0) {
        state.selectionEnd = int(second);
        state.text.remove(second, 1);
    }
    return state;
}

// Turns a state back into marked text, the inverse of edit, so expected results are written in the
// same notation as the inputs.
QString marked(const PNPTextEditState &state)
{
    QString text = state.text;
    if (state.hasCaret())
        return text.insert(state.caret(), u'|');
    // The end marker goes in first so the start index still points where it did; the other order
    // would shift the end by one. Example: "Hi @jo" from 4 to 6 becomes "Hi @jo|", then "Hi
    // @|jo|".
    return text.insert(state.selectionEnd, u'|').insert(state.selectionStart, u'|');
}
} // namespace

class TestScreensCardMentions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void prefix_data();
    void prefix();
    void matching_data();
    void matching();
    void completeUsername_data();
    void completeUsername();
    void beginMention_data();
    void beginMention();
    void barFollowsTheText_data();
    void barFollowsTheText();
    void shrinkingOffersCloseUpTheChips();
    void choosingAChipCompletesAndRests();

private:
    PNPMember *member(const QString &fullName, const QString &username);
    // The first three members are Zed, Max Jones and Jolly Roger. Each of them matches "jo",
    // through the username joker or through a word of the full name.
    QList<PNPMember *> pirates() const { return m_members.mid(0, 3); }

    std::unique_ptr<ScreenTestEnvironment> m_environment;
    QList<PNPMember *> m_members;
};

PNPMember *TestScreensCardMentions::member(const QString &fullName, const QString &username)
{
    // Each member is inserted into the current context with its username also serving as its
    // identifier.
    auto *member = PNPManagedObjectContext::current()->insert<PNPMember>();
    member->setIdentifier(username);
    member->setFullName(fullName);
    member->setUsername(username);
    return member;
}

void TestScreensCardMentions::initTestCase()
{
    m_environment = std::make_unique<ScreenTestEnvironment>();
    // Two members share a full name apart from case, to exercise the tie-break by username, and
    // one has an accented name. The first three also serve as pirates().
    m_members = { member(u"Zed"_s, u"joker"_s), member(u"Max Jones"_s, u"mj"_s),
        member(u"Jolly Roger"_s, u"pirate1"_s), member(u"anne bonny"_s, u"abonny"_s),
        member(u"Anne Bonny"_s, u"aardvark"_s), member(u"Émile Zola"_s, u"ez"_s) };
}

void TestScreensCardMentions::cleanupTestCase()
{
    m_environment.reset();
}

void TestScreensCardMentions::prefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasPrefix");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("a lone @") << u"Hi @|"_s << true << QString();
    QTest::newRow("a word after @") << u"Hi @jo|"_s << true << u"jo"_s;
    QTest::newRow("lower-cased") << u"Hi @JoL|"_s << true << u"jol"_s;
    // Only the part of the word before the caret counts; what follows the caret is ignored.
    QTest::newRow("caret inside the word") << u"Hi @jo|ker there"_s << true << u"jo"_s;
    QTest::newRow("after a line break") << u"Hi\n@mj|"_s << true << u"mj"_s;
    QTest::newRow("after a tab") << u"Hi\t@mj|"_s << true << u"mj"_s;
    // With the caret before the "@" no word has been typed after it yet, so there is no prefix.
    QTest::newRow("caret at the start") << u"|@jo"_s << false << QString();
    QTest::newRow("a selection") << u"Hi @|jo|"_s << false << QString();
    QTest::newRow("a space after the word") << u"Hi @jo |"_s << false << QString();
    QTest::newRow("no @") << u"Hi jo|"_s << false << QString();
    // An "@" preceded by a letter is taken as part of a word, not as the start of a mention.
    QTest::newRow("@ inside a word") << u"mail me@jo|"_s << false << QString();
    QTest::newRow("empty text") << u"|"_s << false << QString();
}

void TestScreensCardMentions::prefix()
{
    QFETCH(QString, text);
    QFETCH(bool, hasPrefix);
    QFETCH(QString, prefix);
    // autocompletePrefix gives no value when no mention is being typed. Otherwise it gives the
    // lower-cased word between the "@" and the caret, which may be empty.
    const std::optional<QString> found = PNPMentions::autocompletePrefix(edit(text));
    QCOMPARE(found.has_value(), hasPrefix);
    if (hasPrefix)
        QCOMPARE(*found, prefix);
}

void TestScreensCardMentions::matching_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("usernames");
    // Through "jolly", "jones" and "joker"; ordered by full name.
    QTest::newRow("every way of matching") << u"jo"_s << QStringList { u"pirate1"_s, u"mj"_s, u"joker"_s };
    QTest::newRow("a later word of the name") << u"rog"_s << QStringList { u"pirate1"_s };
    QTest::newRow("username only") << u"pir"_s << QStringList { u"pirate1"_s };
    // Matches start at the beginning of a word of the full name or of the username: "oll" lies
    // inside "Jolly" and so matches nobody.
    QTest::newRow("not inside a word") << u"oll"_s << QStringList {};
    // The same full name apart from case: then by username.
    QTest::newRow("same name, by username") << u"bon"_s << QStringList { u"aardvark"_s, u"abonny"_s };
    // The accented prefix is matched against "Émile" as written.
    QTest::newRow("accented name") << u"émi"_s << QStringList { u"ez"_s };
    QTest::newRow("nobody") << u"xyz"_s << QStringList {};
}

void TestScreensCardMentions::matching()
{
    QFETCH(QString, prefix);
    QFETCH(QStringList, usernames);
    // A member listed twice (a board member who also commented) is offered once.
    const QList<PNPMember *> possible = m_members + m_members.mid(0, 2);
    QStringList found;
    for (PNPMember *member : PNPMentions::membersMatchingPrefix(possible, prefix))
        found.append(member->username());
    QCOMPARE(found, usernames);
}

void TestScreensCardMentions::completeUsername_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("at the end: a space follows") << u"Hi @jo|"_s << u"Hi @pirate1 |"_s;
    QTest::newRow("before a space: the caret skips it") << u"Hi @jo| there"_s << u"Hi @pirate1 |there"_s;
    QTest::newRow("before other text: a space is inserted") << u"Hi @jo|,x"_s << u"Hi @pirate1 |,x"_s;
    // A lone "@" is completed in place, followed by a space.
    QTest::newRow("a lone @") << u"@|"_s << u"@pirate1 |"_s;
    // With "@@jo" only the text after the last "@" is replaced.
    QTest::newRow("up to the last @ of the word") << u"@@jo|"_s << u"@@pirate1 |"_s;
    // The caret moved away from the mention since the bar was offered: nothing typed is lost.
    QTest::newRow("caret after a plain word") << u"Hi @jo there|"_s << u"Hi @jo there @pirate1 |"_s;
    // A caret at the start puts the mention before the text, with a space separating it from "Hi".
    QTest::newRow("caret at the start") << u"|Hi"_s << u"@pirate1 |Hi"_s;
    // The selected text is kept and the mention follows it, leaving the caret before "all".
    QTest::newRow("a selection is kept") << u"|Hi| all"_s << u"Hi @pirate1 |all"_s;
}

void TestScreensCardMentions::completeUsername()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    // Every row completes with the username pirate1, whatever the typed prefix is.
    QCOMPARE(marked(PNPMentions::completeUsername(u"pirate1"_s, edit(before))), after);
}

void TestScreensCardMentions::beginMention_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("right after a word") << u"Hi|"_s << u"Hi @|"_s;
    QTest::newRow("after a space") << u"Hi |"_s << u"Hi @|"_s;
    QTest::newRow("after a line break") << u"Hi\n|"_s << u"Hi\n@|"_s;
    QTest::newRow("at the start") << u"|"_s << u"@|"_s;
    // Inside a word a space is inserted first, so the "@" starts a word of its own and counts as a
    // mention.
    QTest::newRow("in the middle of a word") << u"H|i"_s << u"H @|i"_s;
    // A selection is replaced by the "@".
    QTest::newRow("over a selection") << u"Hi |all|"_s << u"Hi @|"_s;
}

void TestScreensCardMentions::beginMention()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QCOMPARE(marked(PNPMentions::beginMention(edit(before))), after);
}

void TestScreensCardMentions::barFollowsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("offering");
    QTest::addColumn<QString>("feedback");
    QTest::addColumn<QStringList>("fullNames");
    QTest::newRow("no mention") << u"Hi|"_s << false << QString() << QStringList {};
    // A lone "@" shows a hint instead of offering members, so the mention button stays visible.
    QTest::newRow("a lone @") << u"Hi @|"_s << false << u"Start typing a member's name or username..."_s
                              << QStringList {};
    QTest::newRow("matches") << u"Hi @jo|"_s << true << QString()
                             << QStringList { u"Jolly Roger"_s, u"Max Jones"_s, u"Zed"_s };
    // With a prefix but no match the bar still counts as offering members, and its feedback says
    // why no chip shows.
    QTest::newRow("no match") << u"Hi @qq|"_s << true << u"No matching members"_s << QStringList {};
    QTest::newRow("caret at the start") << u"|@jo"_s << false << QString() << QStringList {};
}

void TestScreensCardMentions::barFollowsTheText()
{
    QFETCH(QString, text);
    QFETCH(bool, offering);
    QFETCH(QString, feedback);
    QFETCH(QStringList, fullNames);
    PNPMemberAutocompleteView bar;
    // The tester checks that the chips model's signals and data stay consistent through every
    // update, and reports problems as test failures.
    QAbstractItemModelTester tester(
        bar.memberChips(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The bar obtains its possible members through a callable, which here yields the three
    // pirates.
    bar.setPossibleMembers([this] { return pirates(); });
    bar.updateForText(edit(text));
    QCOMPARE(bar.isOfferingMembers(), offering);
    // The mention button shows exactly when members are not being offered.
    QCOMPARE(bar.isMentionButtonShown(), !offering);
    QCOMPARE(bar.feedbackText(), feedback);
    QStringList shown;
    for (int row = 0; row < bar.memberChips()->rowCount(); ++row)
        shown.append(bar.memberChips()->index(row).data(PNPMemberChipsModel::FullNameRole).toString());
    QCOMPARE(shown, fullNames);
}

void TestScreensCardMentions::shrinkingOffersCloseUpTheChips()
{
    PNPMemberAutocompleteView bar;
    QAbstractItemModelTester tester(
        bar.memberChips(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    bar.setPossibleMembers([this] { return pirates(); });
    bar.updateForText(edit(u"@j|"_s));
    // Chips that appear in an empty bar count as a replacement.
    QCOMPARE(bar.chipsTransition(), PNPMemberAutocompleteView::ChipsTransition::Replace);
    // The first chip is Jolly Roger; this pointer checks that its picture object survives when a
    // later letter narrows the list.
    QObject *keptPicture
        = bar.memberChips()->index(0).data(PNPMemberChipsModel::PictureRole).value<QObject *>();

    // One more letter: an ordered subset, so chips only go (Max Jones stays on its picture).
    QSignalSpy removed(bar.memberChips(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(bar.memberChips(), &QAbstractItemModel::rowsInserted);
    bar.updateForText(edit(u"@jol|"_s));
    QCOMPARE(bar.chipsTransition(), PNPMemberAutocompleteView::ChipsTransition::CloseUp);
    QCOMPARE(bar.memberChips()->members(), QList<PNPMember *> { m_members.at(2) });
    QCOMPARE(inserted.size(), 0);
    // Max Jones and Zed leave in two separate removals, and nothing is inserted.
    QCOMPARE(removed.size(), 2);
    QCOMPARE(
        bar.memberChips()->index(0).data(PNPMemberChipsModel::PictureRole).value<QObject *>(), keptPicture);

    // A different word: every chip is replaced.
    bar.updateForText(edit(u"@mj|"_s));
    // "mj" matches only Max Jones, which is not an ordered subset of the previous chips, so the
    // transition is Replace.
    QCOMPARE(bar.chipsTransition(), PNPMemberAutocompleteView::ChipsTransition::Replace);
    QCOMPARE(bar.memberChips()->members(), QList<PNPMember *> { m_members.at(1) });
}

void TestScreensCardMentions::choosingAChipCompletesAndRests()
{
    PNPMemberAutocompleteView bar;
    bar.setPossibleMembers([this] { return pirates(); });
    const PNPTextEditState typed = edit(u"Hi @jo| there"_s);
    bar.updateForText(typed);
    // Chip 0 is Jolly Roger, so its username pirate1 completes the word. Choosing it ends the
    // offer and clears both the chips and the feedback.
    QCOMPARE(marked(bar.completeMemberAt(0, typed)), u"Hi @pirate1 |there"_s);
    QVERIFY(!bar.isOfferingMembers());
    QCOMPARE(bar.memberChips()->rowCount(), 0);
    QCOMPARE(bar.feedbackText(), QString());
    // A tap that arrives after the offer went leaves the text as it is.
    QCOMPARE(bar.completeMemberAt(0, typed), typed);

    // The bar's beginMention returns the edited state and also updates the hint, as it does for a
    // lone "@".
    const PNPTextEditState started = bar.beginMention(edit(u"Hi|"_s));
    QCOMPARE(marked(started), u"Hi @|"_s);
    QCOMPARE(bar.feedbackText(), u"Start typing a member's name or username..."_s);
}

QTEST_MAIN(TestScreensCardMentions)
#include "tst_screens_card_mentions.moc"
