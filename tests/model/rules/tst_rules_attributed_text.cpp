/*
 * Tests how PNPAttributedString splits styled text into runs, how AttributedStringCoderHelper
 * encodes it as a CBOR map and decodes it back, and how toHtml escapes it. A shared sentence built
 * by deletedAccountSentence is the reference value for the run, archive and store tests. Encoding
 * and decoding are checked in both directions, from a plain round trip through hand-built damaged
 * archives to the store's value transformer. The store test saves an action, reopens the file and
 * checks that its cached texts read back unchanged.
 */
#include "RulesTestStore.h"

#include "AttributedStringCoderHelper.h"
#include "PNPValueTransformer.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PNPTextAttributes)

namespace {
// Regular and bold differ only in the bold flag, so a run's font alone tells the two styles apart
// in the comparisons below.
const PNPTextFont regular { u"Helvetica"_s, 15, false };
const PNPTextFont bold { u"Helvetica"_s, 15, true };
const PNPTextColor grey { 147, 147, 147, 255 };

// Builds attributes with only the font set, so comparing a whole run against it also checks that
// no colour or other attribute has leaked in.
PNPTextAttributes withFont(const PNPTextFont &font)
{
    PNPTextAttributes attributes;
    attributes.font = font;
    return attributes;
}

PNPTextAttributes withColor(const PNPTextColor &color)
{
    PNPTextAttributes attributes;
    attributes.foregroundColor = color;
    return attributes;
}

// "[deleted account] on Fix login" styled as the activity feed shows it.
PNPAttributedString deletedAccountSentence()
{
    PNPAttributedString text(u"[deleted account] on Fix login"_s, withFont(regular));
    // The string is 30 characters: grey covers "[deleted account]" at 0..17 and bold covers "Fix
    // login" at 21..30, leaving " on " at 17..21 with only the regular font.
    text.addAttributes(withFont(bold), 21, 9);
    text.addAttributes(withColor(grey), 0, 17);
    return text;
}

// Encodes and then decodes. qFatal stops the whole test run if decoding yields nothing, so callers
// always get a value.
PNPAttributedString roundTrip(const PNPAttributedString &text)
{
    const std::optional<PNPAttributedString> decoded
        = AttributedStringCoderHelper::decodeAttributedStringFromData(
            AttributedStringCoderHelper::encodeAttributedString(text));
    if (!decoded)
        qFatal("round trip lost the text");
    return *decoded;
}
} // namespace

class RulesAttributedTextTest : public QObject {
    Q_OBJECT

private slots:
    // The three runs follow from the ranges set in deletedAccountSentence: 0+17, 17+4 and 21+9,
    // which together cover all 30 characters.
    void runsOfAStyledSentence()
    {
        const PNPAttributedString text = deletedAccountSentence();
        const QList<PNPAttributedString::Run> runs = text.runs();
        QCOMPARE(runs.size(), 3);
        QCOMPARE(runs[0].location, 0);
        QCOMPARE(runs[0].length, 17);
        QCOMPARE(runs[0].attributes.foregroundColor, grey);
        QCOMPARE(runs[1].location, 17);
        QCOMPARE(runs[1].length, 4);
        QCOMPARE(runs[1].attributes, withFont(regular));
        QCOMPARE(runs[2].location, 21);
        QCOMPARE(runs[2].length, 9);
        QCOMPARE(runs[2].attributes.font, bold);
        // Both out-parameters start at -1, so the checks below show that attributesAtIndex wrote
        // the bounds of the run that holds the index.
        qsizetype location = -1, length = -1;
        // Index 18 lies in the " on " run, so the reported run is location 17, length 4.
        QCOMPARE(text.attributesAtIndex(18, &location, &length), withFont(regular));
        QCOMPARE(location, 17);
        QCOMPARE(length, 4);
        // An index past the end of the text is expected to give default attributes rather than
        // fail.
        QCOMPARE(text.attributesAtIndex(99), PNPTextAttributes());
    }

    // On "abc", the range 2+100 is cut back to 2..3, the range starting at -5 with length 1 ends
    // before the text and the negative length adds nothing, which leaves a plain run 0..2 and a
    // bold run 2..3.
    void addingAttributesIsClippedToTheText()
    {
        PNPAttributedString text(u"abc"_s);
        text.addAttributes(withFont(bold), 2, 100);
        text.addAttributes(withFont(bold), -5, 1);
        text.addAttributes(withFont(bold), 1, -3);
        QCOMPARE(text.runs().size(), 2);
        QCOMPARE(text.runs().last().location, 2);
        QCOMPARE(text.runs().last().length, 1);
        // Adjacent runs with the same attributes merge.
        text.addAttributes(withFont(bold), 0, 2);
        QCOMPARE(text.runs().size(), 1);
    }

    // The action has no member creator set, and its built sentence is expected to equal the
    // deleted-account sentence for card "Fix login".
    void sentenceSurvivesTheStoreFile()
    {
        RulesTestStore store;
        PNPAction *action = store.make<PNPAction>(u"a1"_s);
        action->setType(u"commentCard"_s);
        action->setCardName(u"Fix login"_s);
        action->setCommentText(u"See <this> & that"_s);
        // Both attributed texts are built before the save, and after the reopen the cached fields
        // are expected to hold exactly these values.
        const PNPAttributedString sentence = action->attributedActionText();
        QCOMPARE(sentence, deletedAccountSentence());
        const std::optional<PNPAttributedString> comment = action->attributedCommentText();
        QVERIFY(store.context()->save());

        store.reopen();
        PNPAction *read = PNPAction::findByIdentifier(u"a1"_s);
        QVERIFY(read);
        QCOMPARE(read->cachedAttributedActionText().value<PNPAttributedString>(), sentence);
        // The comment text holds '<' and '&', so this also checks that those characters survive
        // the trip through the cache.
        QCOMPARE(read->cachedAttributedCommentText().value<PNPAttributedString>(), *comment);
        QCOMPARE(read->cachedActionText(), u"[deleted account] on Fix login"_s);
        QCOMPARE(read->cachedActionType(), 1);
        // Read from the cache, not rebuilt: the changed name does not show.
        read->setCardName(u"Renamed"_s);
        QCOMPARE(read->attributedActionText(), sentence);
    }

    // Each row sets one attribute on an otherwise default set and states whether an encode and
    // decode round trip keeps it.
    void keptAttributes_data()
    {
        QTest::addColumn<PNPTextAttributes>("attributes");
        QTest::addColumn<bool>("kept");
        const auto row = [](const char *name, auto setter, bool kept) {
            PNPTextAttributes attributes;
            setter(attributes);
            QTest::newRow(name) << attributes << kept;
        };
        row(
            "font",
            [](PNPTextAttributes &a) {
                a.font = PNPTextFont { u"Liberation Sans"_s, 12.5, true };
            },
            true);
        row(
            "foreground colour from context",
            [](PNPTextAttributes &a) { a.foregroundColorFromContext = true; }, true);
        row(
            "kern", [](PNPTextAttributes &a) { a.kern = 1.25f; }, true);
        row(
            "stroke width", [](PNPTextAttributes &a) { a.strokeWidth = -3.5f; }, true);
        row(
            "ligature", [](PNPTextAttributes &a) { a.ligature = 0; }, true);
        row(
            "superscript", [](PNPTextAttributes &a) { a.superscript = -1; }, true);
        row(
            "foreground colour", [](PNPTextAttributes &a) { a.foregroundColor = grey; }, true);
        row(
            "stroke colour",
            [](PNPTextAttributes &a) {
                a.strokeColor = PNPTextColor { 1, 2, 3, 4 };
            },
            true);
        row(
            "underline colour",
            [](PNPTextAttributes &a) {
                a.underlineColor = PNPTextColor { 255, 0, 0, 128 };
            },
            true);
        // Underline style and paragraph alignment are expected to be dropped by the round trip, so
        // the styled range comes back plain and merges with its neighbour.
        row(
            "underline style", [](PNPTextAttributes &a) { a.underlineStyle = 1; }, false);
        row(
            "paragraph style", [](PNPTextAttributes &a) { a.paragraphAlignment = 2; }, false);
    }
    void keptAttributes()
    {
        QFETCH(PNPTextAttributes, attributes);
        QFETCH(bool, kept);
        PNPAttributedString text(u"plain "_s);
        text = PNPAttributedString(u"plain styled"_s);
        // The range 6+6 covers "styled", so index 8 used below always falls inside it.
        text.addAttributes(attributes, 6, 6);
        const PNPAttributedString decoded = roundTrip(text);
        QCOMPARE(decoded.string(), text.string());
        QCOMPARE(decoded.attributesAtIndex(8), kept ? attributes : PNPTextAttributes());
        // A kept attribute leaves two runs, "plain " and "styled". A dropped one leaves a single
        // default run.
        QCOMPARE(decoded.runs().size(), kept ? 2 : 1);
    }

    // Even an empty string encodes to a full map, with an empty text and an empty range array, and
    // it decodes to an empty string with no runs.
    void emptyText()
    {
        const QByteArray data = AttributedStringCoderHelper::encodeAttributedString(PNPAttributedString());
        const QCborMap archive = QCborValue::fromCbor(data).toMap();
        QCOMPARE(archive.value(u"keyString"_s).toString(), QString());
        QVERIFY(archive.value(u"keyRanges"_s).isArray());
        QVERIFY(archive.value(u"keyRanges"_s).toArray().isEmpty());
        const auto decoded = AttributedStringCoderHelper::decodeAttributedStringFromData(data);
        QVERIFY(decoded);
        QVERIFY(decoded->isEmpty());
        QVERIFY(decoded->runs().isEmpty());
        // Encoding no value at all gives empty bytes, unlike the empty string above.
        QVERIFY(AttributedStringCoderHelper::encodeAttributedString(std::nullopt).isEmpty());
    }

    // The archive keeps the text under keyString and the run ranges, written as "{location,
    // length}", under keyRanges. Each range string is also a key whose value is a separate
    // CBOR-encoded attribute map.
    void archiveLayout()
    {
        const QCborMap archive = QCborValue::fromCbor(
            AttributedStringCoderHelper::encodeAttributedString(deletedAccountSentence()))
                                     .toMap();
        QCOMPARE(archive.value(u"keyString"_s).toString(), u"[deleted account] on Fix login"_s);
        QCOMPARE(archive.value(u"keyRanges"_s).toArray(),
            (QCborArray { u"{0, 17}"_s, u"{17, 4}"_s, u"{21, 9}"_s }));
        const QCborMap first = QCborValue::fromCbor(archive.value(u"{0, 17}"_s).toByteArray()).toMap();
        QCOMPARE(first.value(u"font"_s).toMap().value(u"family"_s).toString(), u"Helvetica"_s);
        QCOMPARE(first.value(u"foregroundColor"_s).toArray(), (QCborArray { 147, 147, 147, 255 }));
        const QCborMap last = QCborValue::fromCbor(archive.value(u"{21, 9}"_s).toByteArray()).toMap();
        QCOMPARE(last.value(u"font"_s).toMap().value(u"bold"_s).toBool(), true);
        // Only attributes a run actually has are written, so the bold run carries no colour entry.
        QVERIFY(!last.contains(u"foregroundColor"_s));
    }

    // Whitespace around the numbers is accepted. Negative numbers, missing or unclosed braces and
    // values too large for qsizetype are rejected.
    void rangeStrings_data()
    {
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qsizetype>("location");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("written form") << u"{0, 12}"_s << true << qsizetype(0) << qsizetype(12);
        QTest::newRow("no space") << u"{3,4}"_s << true << qsizetype(3) << qsizetype(4);
        QTest::newRow("spaces") << u"{ 3 , 4 }"_s << true << qsizetype(3) << qsizetype(4);
        QTest::newRow("negative") << u"{-1, 2}"_s << false << qsizetype(0) << qsizetype(0);
        QTest::newRow("no braces") << u"0, 12"_s << false << qsizetype(0) << qsizetype(0);
        QTest::newRow("unclosed") << u"{1, 2"_s << false << qsizetype(0) << qsizetype(0);
        QTest::newRow("huge") << u"{99999999999999999999, 1}"_s << false << qsizetype(0) << qsizetype(0);
    }
    void rangeStrings()
    {
        QFETCH(QString, range);
        QFETCH(bool, valid);
        QFETCH(qsizetype, location);
        QFETCH(qsizetype, length);
        const auto parsed = AttributedStringCoderHelper::rangeFromString(range);
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(parsed->first, location);
            QCOMPARE(parsed->second, length);
            // stringFromRange always writes the "{a, b}" form, so "{3,4}" and "{ 3 , 4 }" parse to
            // the same pair and format back as "{3, 4}".
            QCOMPARE(AttributedStringCoderHelper::stringFromRange(location, length),
                u"{%1, %2}"_s.arg(location).arg(length));
        }
    }

    // Rows whose outer archive can't be read, or that lack keyString, fail to decode. Rows with a
    // readable text but a bad run still decode to the text, and only that run is lost.
    void damagedData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("runs");
        const auto archive = [](const QCborMap &map) { return QCborValue(map).toCbor(); };
        const QByteArray boldRun
            = QCborValue(AttributedStringCoderHelper::encodeAttributedStringAttributes(withFont(bold)))
                  .toCbor();
        QTest::newRow("garbage") << QByteArray("\xff\x00\x13garbage", 10) << false << QString() << 0;
        QTest::newRow("empty") << QByteArray() << false << QString() << 0;
        QTest::newRow("not a map") << QCborValue(42).toCbor() << false << QString() << 0;
        QTest::newRow("no text") << archive({ { u"keyRanges"_s, QCborArray {} } }) << false << QString() << 0;
        // Unlike addAttributes, which clips, decoding drops a range that runs past "abc"
        // completely, leaving one plain run.
        QTest::newRow("range past the end") << archive({ { u"keyString"_s, u"abc"_s },
            { u"keyRanges"_s, QCborArray { u"{1, 5}"_s } }, { u"{1, 5}"_s, boldRun } })
                                            << true << u"abc"_s << 1;
        QTest::newRow("malformed range") << archive({ { u"keyString"_s, u"abc"_s },
            { u"keyRanges"_s, QCborArray { u"one"_s } }, { u"one"_s, boldRun } })
                                         << true << u"abc"_s << 1;
        QTest::newRow("damaged attributes") << archive({ { u"keyString"_s, u"abc"_s },
            { u"keyRanges"_s, QCborArray { u"{0, 1}"_s } }, { u"{0, 1}"_s, QByteArray("\xff") } })
                                            << true << u"abc"_s << 1;
        // A font given as a string, a colour component of 300 and a kern given as text are all
        // expected to leave the run unstyled.
        QTest::newRow("wrong attribute types")
            << archive({ { u"keyString"_s, u"abc"_s }, { u"keyRanges"_s, QCborArray { u"{0, 1}"_s } },
                   { u"{0, 1}"_s,
                       QCborValue(QCborMap { { u"font"_s, u"Helvetica"_s },
                                      { u"foregroundColor"_s, QCborArray { 1, 2, 300, 4 } },
                                      { u"kern"_s, u"wide"_s } })
                           .toCbor() } })
            << true << u"abc"_s << 1;
        // A valid range 1+2 on "abc" gives a plain run 0..1 and a bold run 1..3, so two runs in
        // all.
        QTest::newRow("good run") << archive({ { u"keyString"_s, u"abc"_s },
            { u"keyRanges"_s, QCborArray { u"{1, 2}"_s } }, { u"{1, 2}"_s, boldRun } })
                                  << true << u"abc"_s << 2;
    }
    void damagedData()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, decodes);
        QFETCH(QString, text);
        QFETCH(int, runs);
        const auto decoded = AttributedStringCoderHelper::decodeAttributedStringFromData(data);
        QCOMPARE(decoded.has_value(), decodes);
        if (decoded) {
            QCOMPARE(decoded->string(), text);
            QCOMPARE(decoded->runs().size(), runs);
        }
        // Through the store's transformer a damaged value reads as absent, so the cache is rebuilt.
        PNPAttributedString::registerValueTransformer();
        const QVariant value
            = PNPValueTransformer::valueTransformerForName(u"NSAttributedStringValueTransformer"_s)
                  .reverseTransformedValue(data);
        // The transformer result is valid exactly when the direct decode succeeded, including the
        // rows that decode with a damaged run.
        QCOMPARE(value.isValid(), decodes);
    }

    // Bold covers "<script>" at 0..8, and grey covers 31..35, the opening quote and "you". The
    // checks cover escaping of markup, ampersands and quotes, newline to <br/>, and the style
    // properties written for each run.
    void html()
    {
        PNPAttributedString text(u"<script>alert('x')</script> & \"you\"\nnext"_s, withFont(regular));
        text.addAttributes(withFont(bold), 0, 8);
        text.addAttributes(withColor(grey), 31, 4);
        const QString html = text.toHtml();
        QVERIFY(!html.contains(u"<script>"_s));
        QVERIFY(html.contains(u"&lt;script&gt;"_s));
        QVERIFY(html.contains(u"&amp;"_s));
        QVERIFY(html.contains(u"&quot;"_s));
        QVERIFY(html.contains(u"<br/>next"_s));
        QVERIFY(html.contains(u"font-weight:bold"_s));
        // 147 is 0x93, so grey 147,147,147 is written as #939393.
        QVERIFY(html.contains(u"color:#939393"_s));
        QVERIFY(html.contains(u"font-family:'Helvetica';font-size:15px"_s));

        // A font family from the store cannot break out of the style attribute.
        PNPAttributedString hostile(u"x"_s, withFont(PNPTextFont { u"A'\"><img src=y>"_s, 12, false }));
        // The characters ', ", <, > and = are stripped from the family, so "A'\"><img src=y>"
        // becomes "Aimg srcy" inside the single quotes.
        QCOMPARE(hostile.toHtml(), u"<span style=\"font-family:'Aimg srcy';font-size:12px\">x</span>"_s);
        // Text with no attributes is expected to be escaped but not wrapped in any span.
        QCOMPARE(PNPAttributedString(u"a<b"_s).toHtml(), u"a&lt;b"_s);
    }
};

QTEST_GUILESS_MAIN(RulesAttributedTextTest)
#include "tst_rules_attributed_text.moc"
