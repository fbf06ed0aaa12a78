/*
 * Checks PNPListValueCodec against Qt's own CBOR support. For each value, encode must produce
 * exactly the bytes that QCborValue::fromVariant(...).toCbor() produces, and decoding those bytes
 * must agree with QCborValue::fromCbor(...).toVariant(). The encoding rows sit on CBOR's head-size
 * boundaries for text, integers and arrays, and also cover map key order, deep nesting and types
 * that JSON lacks. The decoding rows feed hand-made byte strings, including malformed, truncated
 * and empty input. For these the codec must give a QVariant of the same type as Qt's, and it must
 * re-encode to the same bytes.
 */
#include "PNPListValueCodec.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QTest>

// List attributes are stored as CBOR. Files already written hold Qt's encoding of them, so the codec must
// write the very same bytes and read any stored bytes back to the same value Qt would.
class TestListValueCodec : public QObject {
    Q_OBJECT

private slots:
    void writesWhatQtWrites_data();
    void writesWhatQtWrites();
    void readsWhatQtReads_data();
    void readsWhatQtReads();
};

namespace {
// The reference encoding every codec result is compared against.
QByteArray qtEncoding(const QVariant &value)
{
    return QCborValue::fromVariant(value).toCbor();
}

// Wraps a one-element list holding "leaf" in depth further lists; nested(2) is [[["leaf"]]].
QVariantList nested(int depth)
{
    QVariantList list { QStringLiteral("leaf") };
    for (int i = 0; i < depth; ++i)
        list = QVariantList { QVariant(list) };
    return list;
}
} // namespace

void TestListValueCodec::writesWhatQtWrites_data()
{
    QTest::addColumn<QVariant>("value");
    const QVariantMap label { { QStringLiteral("name"), QStringLiteral("Urgent") },
        { QStringLiteral("color"), QStringLiteral("red") } };
    QTest::newRow("empty list") << QVariant(QVariantList {});
    QTest::newRow("member ids") << QVariant(QVariantList { QStringLiteral("4f0a"), QStringLiteral("4f0b") });
    QTest::newRow("labels") << QVariant(QVariantList { label, label });
    QTest::newRow("string list") << QVariant(QStringList { QStringLiteral("a"), QString() });
    // Text of length 23 fits in CBOR's initial byte, 24 to 255 needs one more length byte, 256 to
    // 65535 two, and 65536 four; the last entry adds multi-byte UTF-8, whose length counts in
    // bytes.
    QTest::newRow("text of every head size") << QVariant(QVariantList { QString(23, u'x'), QString(24, u'x'),
        QString(255, u'x'), QString(256, u'x'), QString(65536, u'x'), QStringLiteral("été ✓ 😀") });
    // Unsigned values on the same boundaries; CBOR writes a negative n as -1-n, so -24 fits in the
    // initial byte, -25 and -256 need one byte, -257 two, and the qint64 minimum eight.
    QTest::newRow("integers at every head size") << QVariant(QVariantList { 0LL, 23LL, 24LL, 255LL, 256LL,
        65535LL, 65536LL, 4294967295LL, 4294967296LL, std::numeric_limits<qint64>::max(), -1LL, -24LL, -25LL,
        -256LL, -257LL, std::numeric_limits<qint64>::min() });
    QTest::newRow("doubles, booleans, null")
        << QVariant(QVariantList { 0.5, -2.0, 1e300, true, false, QVariant::fromValue(nullptr) });
    // An array count of 24 needs one extra byte and 300 needs two.
    QTest::newRow("list of 24 and of 300")
        << QVariant(QVariantList { QVariant(QVariantList(24, 1LL)), QVariant(QVariantList(300, 1LL)) });
    // QVariantMap keeps keys sorted, so "a" is written before "b" though listed second.
    QTest::newRow("map keys in order")
        << QVariant(QVariantMap { { QStringLiteral("b"), 1LL }, { QStringLiteral("a"), QVariantList {} } });
    QTest::newRow("deep nesting") << QVariant(nested(200));
    // A byte array, a URL, which QCborValue writes as a tagged value, and a plain int instead of
    // qint64.
    QTest::newRow("kinds JSON has not")
        << QVariant(QVariantList { QByteArray("\x01\x02"), QUrl(QStringLiteral("https://x.test")), 7 });
}

void TestListValueCodec::writesWhatQtWrites()
{
    QFETCH(QVariant, value);
    const QByteArray bytes = PNPListValueCodec::encode(value);
    // Compared as hex, so a mismatch prints readable bytes.
    QCOMPARE(bytes.toHex(), qtEncoding(value).toHex());
    const QVariant read = PNPListValueCodec::decode(bytes);
    QCOMPARE(read, QCborValue::fromCbor(bytes).toVariant());
    // Comparing the re-encoded bytes also checks the types inside the value, which QVariant
    // equality alone may not tell apart.
    QCOMPARE(qtEncoding(read).toHex(), qtEncoding(QCborValue::fromCbor(bytes).toVariant()).toHex());
}

void TestListValueCodec::readsWhatQtReads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QCborArray tagged { QCborValue(QCborKnownTags::Signature, QStringLiteral("x")) };
    QTest::newRow("tag") << tagged.toCborValue().toCbor();
    QTest::newRow("byte string") << QCborArray { QByteArray("ab") }.toCborValue().toCbor();
    QTest::newRow("integer keys") << QCborMap { { 1, QStringLiteral("one") } }.toCborValue().toCbor();
    // Hand-written byte strings, named by the rows; the codec never writes some of them, but must
    // read them exactly as Qt does.
    QTest::newRow("indefinite array") << QByteArray::fromHex("9f6161ff");
    QTest::newRow("half float") << QByteArray::fromHex("81f93c00");
    QTest::newRow("undefined") << QByteArray::fromHex("81f7");
    QTest::newRow("big unsigned") << QByteArray::fromHex("811bffffffffffffffff");
    QTest::newRow("truncated text") << QByteArray::fromHex("816a616263");
    QTest::newRow("count past the end") << QByteArray::fromHex("9bffffffffffffffff");
    QTest::newRow("trailing bytes") << QByteArray::fromHex("8001");
    // Empty input, which must still yield the same kind of variant Qt gives.
    QTest::newRow("empty") << QByteArray();
}

void TestListValueCodec::readsWhatQtReads()
{
    QFETCH(QByteArray, bytes);
    const QVariant qt = QCborValue::fromCbor(bytes).toVariant();
    const QVariant ours = PNPListValueCodec::decode(bytes);
    // Compares types first, because for odd or broken input Qt still returns some variant and the
    // codec must return the same kind.
    QCOMPARE(ours.typeId(), qt.typeId());
    QCOMPARE(qtEncoding(ours).toHex(), qtEncoding(qt).toHex());
}

QTEST_GUILESS_MAIN(TestListValueCodec)
#include "tst_list_value_codec.moc"
