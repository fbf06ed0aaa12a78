/*
 * Each slot parses text with PNPJSONParser::objectFromString and inspects the resulting
 * PNPJSONValue tree, its members and elements, or its QVariant form; the writer slots go the other
 * way through stringFromObject and usually read the output back. The _data slots feed rows into
 * one check each: malformed Unicode must be replaced while the document stays valid, malformed
 * text must leave an invalid document with a missing root and an error, and list values must
 * convert to the exact bytes PNPListValueCodec::encode produces. Size and depth limits are probed
 * one step past PNPJSONParser::maximumDocumentSize and maximumDepth.
 */
#include "PNPAttributeConverter.h"
#include "PNPJSONParser.h"
#include "PNPListValueCodec.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The JSON reader and writer of the mapping layer.
class TestMappingJson : public QObject {
    Q_OBJECT

private slots:
    void readsEveryKindOfValue();
    void followsKeyPaths();
    void malformedUnicodeIsReplaced_data();
    void malformedUnicodeIsReplaced();
    void malformedTextFails_data();
    void malformedTextFails();
    void tooLargeTextFails();
    void hugeIntegersReadAsDoubles();
    void documentOutlivesItsCopies();
    void writesCompactJson();
    void writesOnlyContainers();
    void listsAreStoredAsTheirPlainValue_data();
    void listsAreStoredAsTheirPlainValue();
};

void TestMappingJson::listsAreStoredAsTheirPlainValue_data()
{
    QTest::addColumn<QByteArray>("json");
    // "[1]" is one level; the loop wraps it maximumDepth more times, giving one level more than
    // PNPListValueCodec::maximumDepth, as the row name says.
    QByteArray deep = "[1]";
    for (int i = 0; i < PNPListValueCodec::maximumDepth; ++i)
        deep = '[' + deep + ']';
    QTest::newRow("member ids") << QByteArray(R"(["4f0a", "4f0b", ""])");
    QTest::newRow("labels, keys out of order") << QByteArray(R"([{"name":"Urgent","color":"red"},{}])");
    // Matches followsKeyPaths: with repeated keys the last value counts, here b 3 and a [4].
    QTest::newRow("repeated keys: the last wins") << QByteArray(R"([{"b":1,"a":2,"b":3,"a":[4]}])");
    // U+FF01 comes after U+1F600 as QStrings (UTF-16) sort, before it in UTF-8 byte order.
    QTest::newRow("keys beyond ASCII") << QByteArray(R"([{"\uff01":1,"\ud83d\ude00":2,"\u00e9":3,"z":4}])");
    // Covers 2^32, the smallest qint64 and 2^64 - 1, which does not fit qint64 and is read as a
    // double, as readsEveryKindOfValue shows.
    QTest::newRow("numbers, booleans, null")
        << QByteArray(R"([0, 23, -24, 4294967296, -9223372036854775808, 0.5, 1e300, 18446744073709551615,
                          true, false, null])");
    QTest::newRow("nested deeper than the direct path") << deep;
}

void TestMappingJson::listsAreStoredAsTheirPlainValue()
{
    QFETCH(QByteArray, json);
    QString error;
    const PNPJSONDocument document = PNPJSONParser::objectFromString(json, &error);
    QVERIFY2(document.isValid(), qPrintable(error));
    const PNPAttributeConverter::Result converted
        = PNPAttributeConverter::convert(document.root(), PNPAttributeType::List);
    QVERIFY(converted.convertible);
    // The attribute converter's list bytes must equal encoding the document's own variant form,
    // including for the over-deep row, so a stored list is exactly its plain value.
    QCOMPARE(converted.value.bytes(), PNPListValueCodec::encode(document.root().toVariant()));
}

void TestMappingJson::readsEveryKindOfValue()
{
    QString error;
    const PNPJSONDocument document = PNPJSONParser::objectFromString(
        R"({"s":"ü\n\u00e9","i":-12,"big":18446744073709551615,"d":2.5,"t":true,"f":false,"n":null,"a":[1,[2],{"k":3}],"o":{}})",
        &error);
    QVERIFY2(document.isValid(), qPrintable(error));
    const PNPJSONValue root = document.root();
    QVERIFY(root.isObject());
    QCOMPARE(root.size(), 9);
    QCOMPARE(root["s"].toString(), u"ü\né"_s);
    QVERIFY(root["i"].isInteger());
    QCOMPARE(root["i"].toInteger(), -12);
    QVERIFY(!root["big"].isInteger());
    QCOMPARE(root["big"].toDouble(), 18446744073709551615.0);
    QCOMPARE(root["d"].toDouble(), 2.5);
    QCOMPARE(root["t"].toBool(), true);
    QVERIFY(root["f"].isBoolean());
    QVERIFY(root["n"].isNull());
    QVERIFY(root["missing"].isMissing());
    QCOMPARE(root["a"].size(), 3);
    QVERIFY(root["o"].isObject());
    QCOMPARE(root["o"].size(), 0);

    QStringList keys;
    // Members come back in document order, not sorted, and each key is a UTF-8 byte view that has
    // to be converted.
    for (const PNPJSONValue::Member &member : root.members())
        keys.append(QString::fromUtf8(member.key.data(), qsizetype(member.key.size())));
    QCOMPARE(
        keys, (QStringList { u"s"_s, u"i"_s, u"big"_s, u"d"_s, u"t"_s, u"f"_s, u"n"_s, u"a"_s, u"o"_s }));
    QList<int> kinds;
    for (PNPJSONValue element : root["a"].elements())
        kinds.append(int(element.type()));
    QCOMPARE(kinds,
        (QList<int> { int(PNPJSONValue::Type::Number), int(PNPJSONValue::Type::Array),
            int(PNPJSONValue::Type::Object) }));

    const QVariantMap variant = root.toVariant().toMap();
    // Integers become qlonglong in the variant form, hence the LL literals.
    QCOMPARE(variant.value(u"i"_s), QVariant(-12LL));
    QCOMPARE(variant.value(u"a"_s).toList().at(2).toMap().value(u"k"_s), QVariant(3LL));
    // JSON null becomes a QVariant of type Nullptr, not an invalid QVariant.
    QCOMPARE(variant.value(u"n"_s).typeId(), int(QMetaType::Nullptr));
}

void TestMappingJson::followsKeyPaths()
{
    const PNPJSONDocument document = PNPJSONParser::objectFromString(
        R"({"prefs":{"boardVisibilityRestrict":{"public":"admin"}},"dup":1,"dup":2,"list":[1]})");
    const PNPJSONValue root = document.root();
    QCOMPARE(root.valueAtKeyPath("prefs.boardVisibilityRestrict.public").toString(), u"admin"_s);
    QVERIFY(root.valueAtKeyPath("prefs.nothing.public").isMissing());
    QVERIFY(root.valueAtKeyPath("list.0").isMissing()); // key paths go through objects only
    QCOMPARE(root["dup"].toInteger(), 2); // a repeated key: the last one counts
    // Indexing an array by key, or a default-constructed value, gives a missing value rather than
    // an error.
    QVERIFY(root["list"]["x"].isMissing());
    QVERIFY(PNPJSONValue()["x"].isMissing());
}

void TestMappingJson::malformedUnicodeIsReplaced_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    // The literal is split so that "b" is not read into the \xff escape, since C++ hex escapes
    // keep taking hex digits.
    QTest::newRow("invalid byte") << QByteArray("[\"a\xff"
                                                "b\"]")
                                  << u"a\uFFFDb"_s;
    // Each byte of the cut sequence becomes its own U+FFFD, so two bytes give two.
    QTest::newRow("truncated sequence") << QByteArray("[\"a\xe2\x82\"]") << u"a\uFFFD\uFFFD"_s;
    // A surrogate encoded in UTF-8 is rejected byte by byte: three bytes give three U+FFFD, and
    // the x after them survives.
    QTest::newRow("encoded surrogate") << QByteArray("[\"\xed\xa0\x80x\"]") << u"\uFFFD\uFFFD\uFFFDx"_s;
    QTest::newRow("lone high surrogate escape") << QByteArray(R"(["a\ud800b"])") << u"a\uFFFDb"_s;
    QTest::newRow("lone low surrogate escape") << QByteArray(R"(["\udc00"])") << u"\uFFFD"_s;
    QTest::newRow("high surrogate before a letter escape")
        << QByteArray(R"(["\ud800\u0041"])") << u"\uFFFDA"_s;
    QTest::newRow("pair stays") << QByteArray(R"(["\ud83d\ude00"])") << u"😀"_s;
    // The parser sees an escaped backslash followed by plain text, so the six characters stay as
    // written.
    QTest::newRow("escaped backslash is no escape") << QByteArray(R"(["\\ud800"])") << u"\\ud800"_s;
}

void TestMappingJson::malformedUnicodeIsReplaced()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QString error;
    const PNPJSONDocument document = PNPJSONParser::objectFromString(text, &error);
    QVERIFY2(document.isValid(), qPrintable(error));
    // Every row is an array with one string, read through the first element.
    QCOMPARE(document.root().elements().begin().operator*().toString(), expected);
}

void TestMappingJson::malformedTextFails_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("invalid token\n");
    QTest::newRow("unclosed") << QByteArray(R"({"a":[1,2)");
    QTest::newRow("bad escape") << QByteArray(R"(["\x"])");
    QTest::newRow("control character") << QByteArray("[\"a\x01\"]");
    QTest::newRow("two documents") << QByteArray("{} {}");
    // One level past PNPJSONParser::maximumDepth, opened and closed so that depth is the only
    // fault.
    QTest::newRow("too deep") << QByteArray(PNPJSONParser::maximumDepth + 1, '[')
            + QByteArray(PNPJSONParser::maximumDepth + 1, ']');
}

void TestMappingJson::malformedTextFails()
{
    QFETCH(QByteArray, text);
    QString error;
    const PNPJSONDocument document = PNPJSONParser::objectFromString(text, &error);
    QVERIFY(!document.isValid());
    QVERIFY(document.root().isMissing());
    // Every failure must both leave the document invalid with a missing root and fill the error
    // text.
    QVERIFY(!error.isEmpty());
}

void TestMappingJson::tooLargeTextFails()
{
    // Otherwise valid JSON (an array of spaces), so the failure can only come from being one byte
    // over PNPJSONParser::maximumDocumentSize.
    QByteArray text(PNPJSONParser::maximumDocumentSize + 1, ' ');
    text[0] = '[';
    text[text.size() - 1] = ']';
    QString error;
    QVERIFY(!PNPJSONParser::objectFromString(text, &error).isValid());
    QVERIFY(error.contains(u"too large"_s));
}

void TestMappingJson::hugeIntegersReadAsDoubles()
{
    QString error;
    const PNPJSONDocument document = PNPJSONParser::objectFromString(
        R"({"n":18446744073709552000,"s":"18446744073709552000","m":-123456789012345678901})", &error);
    QVERIFY2(document.isValid(), qPrintable(error));
    QCOMPARE(document.root()["n"].toDouble(), 18446744073709552000.0);
    QCOMPARE(document.root()["s"].toString(), u"18446744073709552000"_s);
    QCOMPARE(document.root()["m"].toDouble(), -123456789012345678901.0);
}

void TestMappingJson::documentOutlivesItsCopies()
{
    PNPJSONDocument kept;
    {
        const PNPJSONDocument parsed = PNPJSONParser::objectFromString(R"({"name":"kept"})");
        // The copy must keep the parsed values readable after the document it came from goes out
        // of scope.
        kept = parsed;
    }
    QCOMPARE(kept.root()["name"].toString(), u"kept"_s);
}

void TestMappingJson::writesCompactJson()
{
    const QVariantMap object { { u"text"_s, u"Ünï \"quoted\"\n"_s }, { u"pos"_s, 16384.5 },
        { u"list"_s, QVariantList { 1, true, QVariant::fromValue(nullptr) } } };
    QString error;
    const QByteArray text = PNPJSONParser::stringFromObject(object, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // QVariantMap orders keys, hence list, pos, text; output has no spaces, escapes the quotes and
    // newline, and writes the non-ASCII letters as raw UTF-8.
    const QByteArray expected = R"({"list":[1,true,null],"pos":16384.5,"text":"Ünï \"quoted\"\n"})";
    QCOMPARE(text, expected);
    const PNPJSONDocument back = PNPJSONParser::objectFromString(text);
    QCOMPARE(back.root()["text"].toString(), object.value(u"text"_s).toString());
}

void TestMappingJson::writesOnlyContainers()
{
    QString error;
    // A string root is not a container: the writer returns nothing and sets an error.
    QVERIFY(PNPJSONParser::stringFromObject(u"text"_s, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    // The error pointer may be left out, and an empty list writes as "[]".
    QCOMPARE(PNPJSONParser::stringFromObject(QVariantList {}), QByteArray("[]"));
}

QTEST_GUILESS_MAIN(TestMappingJson)
#include "tst_mapping_json.moc"
