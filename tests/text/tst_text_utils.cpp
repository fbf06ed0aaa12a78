// Shared string, collection and geometry utilities.
#include "PNPCollections.h"
#include "PNPScrollGeometry.h"
#include "PNPStrings.h"
#include "PNPUtils.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// Checked at compile time, so these functions and the constant must be usable in constant
// expressions: animated changes take 250 ms and non-animated ones 0.
static_assert(PNPUtils::standardAnimationDurationMs == 250);
static_assert(PNPUtils::animationDurationMs(true) == 250);
static_assert(PNPUtils::animationDurationMs(false) == 0);

// Pure-function tests for strings, collections and scroll geometry; nothing is shared between test
// functions.
class tst_text_utils : public QObject {
    Q_OBJECT

private slots:
    void trim_data();
    void trim();
    void isProbablyAnEmailAddress_data();
    void isProbablyAnEmailAddress();
    void singleLineRule_data();
    void singleLineRule();
    void stringWithBytes_data();
    void stringWithBytes();
    void containsIgnoringCaseAndDiacritics_data();
    void containsIgnoringCaseAndDiacritics();
    void listOperations_data();
    void listOperations();
    void setOperations();
    void mappingToPointers();
    void walksStopAtTheAnswer();
    void scrollGeometry_data();
    void scrollToShowBand_data();
    void scrollToShowBand();
    void scrollGeometry();
};

// Trimming removes Unicode white space at both ends, including vertical tab, form feed, next line,
// no-break, ideographic, line and paragraph separators, but keeps inner white space and does not
// treat U+200B as white space.
void tst_text_utils::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");

    QTest::newRow("empty") << u""_s << u""_s;
    QTest::newRow("only spaces") << u"   "_s << u""_s;
    QTest::newRow("spaces around") << u"  a b  "_s << u"a b"_s;
    QTest::newRow("line breaks and tabs") << u"\n\ta\r\n"_s << u"a"_s;
    QTest::newRow("vertical tab, form feed, next line") << u"\u000B\u000Cx\u0085"_s << u"x"_s;
    QTest::newRow("no-break and ideographic spaces") << u"\u00A0x\u3000"_s << u"x"_s;
    QTest::newRow("line and paragraph separators") << u"\u2028x\u2029"_s << u"x"_s;
    QTest::newRow("inner white space kept") << u" a \n b "_s << u"a \n b"_s;
    QTest::newRow("zero-width space is not white space") << u"\u200Bx"_s << u"\u200Bx"_s;
}

void tst_text_utils::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(PNPStrings::trim(text), trimmed);
}

// The rows define the accepted shape: something before the at sign, no spaces anywhere, a full
// stop after at least one host character, no empty part between full stops and no second at sign.
// Upper case is fine and the input is not trimmed first.
void tst_text_utils::isProbablyAnEmailAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plausible");

    QTest::newRow("local, host, two-letter ending") << u"ann@pinora.io"_s << true;
    QTest::newRow("one character after the full stop") << u"a@b.c"_s << true;
    QTest::newRow("sub-domains") << u"first.last@mail.pinora.co.uk"_s << true;
    QTest::newRow("no full stop after the at sign") << u"ann@pinora"_s << false;
    QTest::newRow("full stop right after the at sign") << u"ann@.pinora.io"_s << false;
    QTest::newRow("space before the at sign") << u"an n@pinora.io"_s << false;
    QTest::newRow("two full stops after the host word") << u"ann@pinora..io"_s << false;
    QTest::newRow("second at sign behind the full stop") << u"ann@pinora.i@o"_s << false;
    QTest::newRow("nothing before the at sign") << u"@pinora.io"_s << false;
    QTest::newRow("space in the ending") << u"ann@pinora.i o"_s << false;
    QTest::newRow("upper case") << u"ANN@PINORA.IO"_s << true;
    QTest::newRow("empty") << u""_s << false;
    QTest::newRow("untrimmed") << u" ann@pinora.io"_s << false;
}

void tst_text_utils::isProbablyAnEmailAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, plausible);
    QCOMPARE(PNPUtils::isProbablyAnEmailAddress(text), plausible);
}

// The replacement is cut at its first line break (LF, CR or U+2028) and accepted becomes false. If
// text remains before the break, it alone replaces the range: "hello world" at 6 for 5 with
// "there\nsecond line" gives "hello there". If nothing remains, the original text is kept
// unchanged, range included: "abc" stays "abc" even though one character was selected.
void tst_text_utils::singleLineRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("location");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("typing a letter") << u"abc"_s << qsizetype(3) << qsizetype(0) << u"d"_s << u"abcd"_s
                                     << true;
    QTest::newRow("typing over a selection")
        << u"abc"_s << qsizetype(1) << qsizetype(1) << u"X"_s << u"aXc"_s << true;
    QTest::newRow("deleting") << u"abc"_s << qsizetype(1) << qsizetype(2) << u""_s << u"a"_s << true;
    QTest::newRow("pasting two lines over the selection")
        << u"hello world"_s << qsizetype(6) << qsizetype(5) << u"there\nsecond line"_s << u"hello there"_s
        << false;
    QTest::newRow("typing a bare line feed")
        << u"abc"_s << qsizetype(1) << qsizetype(1) << u"\n"_s << u"abc"_s << false;
    QTest::newRow("pasting text that starts with a line feed")
        << u"abc"_s << qsizetype(0) << qsizetype(3) << u"\nxyz"_s << u"abc"_s << false;
    QTest::newRow("pasting Windows lines")
        << u"ab"_s << qsizetype(2) << qsizetype(0) << u"c\r\nd"_s << u"abc"_s << false;
    QTest::newRow("pasting a carriage return alone")
        << u"ab"_s << qsizetype(0) << qsizetype(0) << u"x\ry"_s << u"xab"_s << false;
    QTest::newRow("pasting a line separator")
        << u""_s << qsizetype(0) << qsizetype(0) << u"x\u2028y"_s << u"x"_s << false;
    // A location past the end is pulled back to the end, so "ab" at 5 for 3 with "c" appends,
    // giving "abc". A location of −1 becomes 0 while the length of 1 still applies, so "a" is
    // replaced and the result is "cb".
    QTest::newRow("range past the end")
        << u"ab"_s << qsizetype(5) << qsizetype(3) << u"c"_s << u"abc"_s << true;
    QTest::newRow("negative location")
        << u"ab"_s << qsizetype(-1) << qsizetype(1) << u"c"_s << u"cb"_s << true;
}

void tst_text_utils::singleLineRule()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, location);
    QFETCH(qsizetype, length);
    QFETCH(QString, replacement);
    QFETCH(QString, result);
    QFETCH(bool, accepted);

    const PNPTextChange change = PNPUtils::shouldChangeTextInRange(text, location, length, replacement);
    QCOMPARE(change.text, result);
    QCOMPARE(change.accepted, accepted);
}

// Negative counts read Unknown Size, and counts below 1024 are shown in bytes. Otherwise the unit
// is the largest power of 1024 not above the count, chosen before rounding: 1,048,575 stays in KB
// and reads 1024 KB, and the largest qint32 (just under 2 GiB) reads 2 GB. 1536 (1.5 KB) reads 1
// KB, while 10239 (about 9.999 KB) reads 10 KB.
void tst_text_utils::stringWithBytes_data()
{
    QTest::addColumn<qint32>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("negative") << -1 << u"Unknown Size"_s;
    QTest::newRow("most negative") << std::numeric_limits<qint32>::min() << u"Unknown Size"_s;
    QTest::newRow("zero") << 0 << u"0 B"_s;
    QTest::newRow("1023") << 1023 << u"1023 B"_s;
    QTest::newRow("1024") << 1024 << u"1 KB"_s;
    QTest::newRow("1536") << 1536 << u"1 KB"_s;
    QTest::newRow("10239 rounds up to 10 KB") << 10239 << u"10 KB"_s;
    QTest::newRow("1,048,575 rounds up to 1024 KB") << 1048575 << u"1024 KB"_s;
    QTest::newRow("1,048,576") << 1048576 << u"1 MB"_s;
    QTest::newRow("15,728,640") << 15728640 << u"15 MB"_s;
    QTest::newRow("1,073,741,824") << 1073741824 << u"1 GB"_s;
    QTest::newRow("largest count") << std::numeric_limits<qint32>::max() << u"2 GB"_s;
}

void tst_text_utils::stringWithBytes()
{
    QFETCH(qint32, bytes);
    QFETCH(QString, text);
    QCOMPARE(PNPStrings::stringWithBytes(bytes), text);
}

void tst_text_utils::containsIgnoringCaseAndDiacritics_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<bool>("contains");

    QTest::newRow("plain") << u"Sprint planning"_s << u"plan"_s << true;
    QTest::newRow("letter case") << u"Sprint planning"_s << u"PLAN"_s << true;
    QTest::newRow("accent in the text") << u"Café Crème"_s << u"creme"_s << true;
    QTest::newRow("accent in the search") << u"Cafe"_s << u"café"_s << true;
    QTest::newRow("decomposed accent") << u"Cafe\u0301"_s << u"CAFÉ"_s << true;
    QTest::newRow("several marks") << u"Ångström"_s << u"angstrom"_s << true;
    QTest::newRow("ligature") << u"ﬁnance"_s << u"fin"_s << true;
    QTest::newRow("full-width letters") << u"ＡＢＣ"_s << u"abc"_s << true;
    QTest::newRow("dotted capital I") << u"İstanbul"_s << u"istanbul"_s << true;
    QTest::newRow("Greek final sigma") << u"ΛΌΓΟΣ"_s << u"λογοσ"_s << true;
    QTest::newRow("absent") << u"Backlog"_s << u"blog"_s << false;
    QTest::newRow("longer search") << u"ab"_s << u"abc"_s << false;
    QTest::newRow("empty search matches everything") << u"anything"_s << u""_s << true;
    QTest::newRow("empty text") << u""_s << u"a"_s << false;
    QTest::newRow("search of only a mark matches everything") << u"e"_s << u"\u0301"_s << true;
}

void tst_text_utils::containsIgnoringCaseAndDiacritics()
{
    QFETCH(QString, text);
    QFETCH(QString, searchText);
    QFETCH(bool, contains);
    QCOMPARE(PNPStrings::containsIgnoringCaseAndDiacritics(text, searchText), contains);
}

// In the mixed row, halving evens maps 4, −2, 8 to 2, −1, 4 and drops 1 and 3 because the block
// returns nullopt. Order and repeats are kept, any is false and all is true for an empty list.
void tst_text_utils::listOperations_data()
{
    QTest::addColumn<QList<int>>("list");
    QTest::addColumn<QList<int>>("halvesOfEvens");
    QTest::addColumn<bool>("anyNegative");
    QTest::addColumn<bool>("allPositive");
    QTest::addColumn<QList<int>>("odds");

    QTest::newRow("empty") << QList<int> {} << QList<int> {} << false << true << QList<int> {};
    QTest::newRow("nothing mapped") << QList<int> { 1, 3, 5 } << QList<int> {} << false << true
                                    << QList<int> { 1, 3, 5 };
    QTest::newRow("mixed, order kept")
        << QList<int> { 4, 1, -2, 8, 3 } << QList<int> { 2, -1, 4 } << true << false << QList<int> { 1, 3 };
    QTest::newRow("repeated elements kept")
        << QList<int> { 2, 2, 7, 7 } << QList<int> { 1, 1 } << false << true << QList<int> { 7, 7 };
}

void tst_text_utils::listOperations()
{
    QFETCH(QList<int>, list);
    QFETCH(QList<int>, halvesOfEvens);
    QFETCH(bool, anyNegative);
    QFETCH(bool, allPositive);
    QFETCH(QList<int>, odds);

    const auto halfOfEven = [](int x) { return x % 2 == 0 ? std::optional<int>(x / 2) : std::nullopt; };
    QCOMPARE(PNPCollections::mapUsingBlock(list, halfOfEven), halvesOfEvens);
    QCOMPARE(PNPCollections::anyUsingBlock(list, [](int x) { return x < 0; }), anyNegative);
    QCOMPARE(PNPCollections::allUsingBlock(list, [](int x) { return x > 0; }), allPositive);
    QCOMPARE(PNPCollections::where(list, [](int x) { return x % 2 != 0; }), odds);
    // When the block returns a plain value rather than an optional, nothing is dropped, so the
    // sizes match.
    const QList<QString> texts
        = PNPCollections::mapUsingBlock(list, [](int x) { return QString::number(x); });
    QCOMPARE(texts.size(), list.size());
}

// Mapping into a set merges equal results: x % 2 over 1 to 5 gives only {0, 1}.
void tst_text_utils::setOperations()
{
    const QSet<int> set { 1, 2, 3, 4, 5 };
    QCOMPARE(PNPCollections::mapUsingBlock(set, [](int x) { return x % 2; }), (QSet<int> { 0, 1 }));
    QCOMPARE(
        PNPCollections::mapUsingBlock(set, [](int x) { return x > 3 ? std::optional(x) : std::nullopt; }),
        (QSet<int> { 4, 5 }));
    QCOMPARE(PNPCollections::where(set, [](int x) { return x > 3; }), (QSet<int> { 4, 5 }));
    QVERIFY(PNPCollections::anyUsingBlock(set, [](int x) { return x == 5; }));
    QVERIFY(!PNPCollections::allUsingBlock(set, [](int x) { return x < 5; }));

    const QSet<int> empty;
    // The empty-set checks pin the edge cases: any is false and all is true whatever the block
    // returns.
    QVERIFY(PNPCollections::mapUsingBlock(empty, [](int x) { return x; }).isEmpty());
    QVERIFY(!PNPCollections::anyUsingBlock(empty, [](int) { return true; }));
    QVERIFY(PNPCollections::allUsingBlock(empty, [](int) { return false; }));
    QVERIFY(PNPCollections::where(empty, [](int) { return true; }).isEmpty());
}

// A pointer-returning block is filtered like an optional: nullptr results are dropped. The kept
// pointers equal the addresses of the list's own elements, so elements reach the block by
// reference.
void tst_text_utils::mappingToPointers()
{
    const QList<QString> names { u"a"_s, u"b"_s, u"c"_s };
    const auto pointerUnlessB = [](const QString &name) { return name == u"b"_s ? nullptr : &name; };
    const QList<const QString *> pointers = PNPCollections::mapUsingBlock(names, pointerUnlessB);
    QCOMPARE(pointers, (QList<const QString *> { &names[0], &names[2] }));
}

// The visited lists prove both walks stop early: any stops at the first true (1, 2) and all stops
// at the first false (1, 2, 3).
void tst_text_utils::walksStopAtTheAnswer()
{
    const QList<int> list { 1, 2, 3, 4 };
    QList<int> visited;
    QVERIFY(PNPCollections::anyUsingBlock(list, [&](int x) {
        visited << x;
        return x == 2;
    }));
    QCOMPARE(visited, (QList<int> { 1, 2 }));

    visited.clear();
    QVERIFY(!PNPCollections::allUsingBlock(list, [&](int x) {
        visited << x;
        return x < 3;
    }));
    QCOMPARE(visited, (QList<int> { 1, 2, 3 }));
}

// Scrolling to the right edge gives content width plus left and right insets minus the view width,
// and the bottom is worked out the same way; the other coordinate is kept. With insets (10, 20,
// 30, 40) this gives 1000 + 10 + 30 − 320 = 720 and 2000 + 20 + 40 − 480 = 1580. Content scrolled
// off the bottom ignores insets: 2000 − (25 + 480) = 1495. Results that would be negative come out
// as 0 in these rows.
void tst_text_utils::scrollGeometry_data()
{
    QTest::addColumn<QSizeF>("content");
    QTest::addColumn<QMarginsF>("insets");
    QTest::addColumn<QSizeF>("visible");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QPointF>("rightOffset");
    QTest::addColumn<QPointF>("bottomOffset");
    QTest::addColumn<qreal>("offBottom");

    QTest::newRow("content shorter than the view")
        << QSizeF(200, 300) << QMarginsF() << QSizeF(320, 480) << QPointF(0, 0) << QPointF(0, 0)
        << QPointF(0, 0) << qreal(0);
    QTest::newRow("content larger, at the start")
        << QSizeF(1000, 2000) << QMarginsF() << QSizeF(320, 480) << QPointF(0, 0) << QPointF(680, 0)
        << QPointF(0, 1520) << qreal(1520);
    QTest::newRow("insets count, other offset kept")
        << QSizeF(1000, 2000) << QMarginsF(10, 20, 30, 40) << QSizeF(320, 480) << QPointF(15, 25)
        << QPointF(720, 25) << QPointF(15, 1580) << qreal(1495);
    QTest::newRow("insets make short content scroll")
        << QSizeF(300, 460) << QMarginsF(0, 20, 40, 20) << QSizeF(320, 480) << QPointF(0, 0) << QPointF(20, 0)
        << QPointF(0, 20) << qreal(0);
    QTest::newRow("scrolled past the bottom")
        << QSizeF(320, 1000) << QMarginsF() << QSizeF(320, 480) << QPointF(0, 600) << QPointF(0, 600)
        << QPointF(0, 520) << qreal(0);
}

void tst_text_utils::scrollGeometry()
{
    QFETCH(QSizeF, content);
    QFETCH(QMarginsF, insets);
    QFETCH(QSizeF, visible);
    QFETCH(QPointF, offset);
    QFETCH(QPointF, rightOffset);
    QFETCH(QPointF, bottomOffset);
    QFETCH(qreal, offBottom);

    const PNPScrollMetrics metrics { content, insets, visible, offset };
    QCOMPARE(PNPScrollGeometry::offsetForScrollToRight(metrics), rightOffset);
    QCOMPARE(PNPScrollGeometry::offsetForScrollToBottom(metrics), bottomOffset);
    QCOMPARE(PNPScrollGeometry::amountOfContentScrolledOffBottom(metrics), offBottom);
}

void tst_text_utils::scrollToShowBand_data()
{
    QTest::addColumn<qreal>("offset");
    QTest::addColumn<qreal>("top");
    QTest::addColumn<qreal>("bottom");
    QTest::addColumn<qreal>("expected");

    // A 480-point view over 2,000 points of content, 64 points to spare.
    QTest::newRow("already in view") << qreal(100) << qreal(300) << qreal(400) << qreal(100);
    // The band plus the 64-point margin must end at the view's bottom: 1092 + 64 − 480 = 676.
    QTest::newRow("below: its bottom comes up") << qreal(0) << qreal(900) << qreal(1092) << qreal(676);
    // The margin goes above the band's top: 700 − 64 = 636.
    QTest::newRow("above: its top comes down") << qreal(800) << qreal(700) << qreal(892) << qreal(636);
    // The 700-point band cannot fit in 480 points, so its top plus the margin is shown: 900 − 64 =
    // 836.
    QTest::newRow("taller than the view: its top wins")
        << qreal(0) << qreal(900) << qreal(1600) << qreal(836);
    // 20 − 64 = −44 is clamped to 0.
    QTest::newRow("near the top: not above 0") << qreal(300) << qreal(20) << qreal(212) << qreal(0);
    // 1990 + 64 − 480 = 1574 exceeds the largest offset, 2000 − 480 = 1520, so it is clamped
    // there.
    QTest::newRow("near the end: not past the bottom")
        << qreal(0) << qreal(1900) << qreal(1990) << qreal(1520);
}

// Only the vertical offset varies; content and view are fixed at the sizes the table assumes, with
// no insets.
void tst_text_utils::scrollToShowBand()
{
    QFETCH(qreal, offset);
    QFETCH(qreal, top);
    QFETCH(qreal, bottom);
    QFETCH(qreal, expected);

    const PNPScrollMetrics metrics { QSizeF(320, 2000), QMarginsF(), QSizeF(320, 480), QPointF(0, offset) };
    QCOMPARE(PNPScrollGeometry::offsetToShowBand(metrics, top, bottom, 64), expected);
}

QTEST_GUILESS_MAIN(tst_text_utils)
#include "tst_text_utils.moc"
