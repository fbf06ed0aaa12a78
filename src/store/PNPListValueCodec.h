#pragma once

#include <QByteArray>
#include <QVariant>

// The stored form of list attributes: CBOR, byte for byte what QCborValue::fromVariant(value).toCbor()
// writes, and read back as QCborValue::fromCbor(bytes).toVariant() would. Values of the JSON kinds (lists,
// maps with text keys, text, integers, doubles, booleans, null) take a direct path that builds no
// intermediate CBOR tree; anything else goes through QCborValue.
namespace PNPListValueCodec {
QByteArray encode(const QVariant &value);
QVariant decode(const QByteArray &bytes);

// Containers nest no deeper than this on the direct path; encode() leaves deeper ones to QCborValue.
constexpr int maximumDepth = 64;

// Writes the bytes encode() gives for a value of the JSON kinds, part by part, for a caller that walks
// another tree than a QVariant's: a container's head, then its elements (a map's keys in the order a
// QVariantMap keeps them, each before its value).
class Writer {
public:
    void beginList(qsizetype count);
    void beginMap(qsizetype count);
    void text(QByteArrayView utf8);
    void integer(qint64 value);
    void real(double value);
    void boolean(bool value);
    void null();
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};
} // namespace PNPListValueCodec
