/*
 * Encodes and decodes list attribute values as CBOR, with a hand-written direct path for QVariants
 * of the JSON kinds. encode() walks the value with appendValue and appendList into a Writer, whose
 * parts write shortest-form heads through appendHead; if any element has another type or is nested
 * too deep, the partial bytes are dropped and QCborValue encodes the whole value. decode() runs a
 * Reader over the bytes and keeps its result only when the parse succeeded and used every byte;
 * otherwise QCborValue decodes the full input. Both paths use the same maximumDepth.
 */
#include "PNPListValueCodec.h"

#include <QCborValue>
#include <QStringList>
#include <QtEndian>

#include <cstring>
#include <optional>

namespace {
// CBOR major types, held in the top three bits of each initial byte; 6 (tags) has no entry, so
// Reader rejects it.
enum MajorType : quint8 {
    UnsignedInteger = 0,
    NegativeInteger = 1,
    ByteString = 2,
    TextString = 3,
    Array = 4,
    Map = 5,
    Simple = 7,
};
// The initial bytes of major type 7 that the direct path writes and reads: the two booleans, null,
// and the prefix of an eight-byte double.
constexpr quint8 falseByte = 0xf4, trueByte = 0xf5, nullByte = 0xf6, doubleByte = 0xfb;
using PNPListValueCodec::maximumDepth;
using PNPListValueCodec::Writer;

// The shortest head for an argument, as CBOR's preferred serialisation (and Qt) write it.
void appendHead(QByteArray &out, MajorType type, quint64 argument)
{
    // The low five bits hold either the argument itself (below 24) or 24 to 27, saying that 1, 2,
    // 4 or 8 big-endian argument bytes follow. For example, a 300-byte text gets 0x79, then 0x01
    // 0x2c.
    const char major = char(type << 5);
    if (argument < 24) {
        out.append(char(major | char(argument)));
    } else if (argument <= 0xff) {
        out.append(char(major | 24)).append(char(argument));
    } else if (argument <= 0xffff) {
        char bytes[3] = { char(major | 25) };
        qToBigEndian(quint16(argument), bytes + 1);
        out.append(bytes, sizeof bytes);
    } else if (argument <= 0xffffffffu) {
        char bytes[5] = { char(major | 26) };
        qToBigEndian(quint32(argument), bytes + 1);
        out.append(bytes, sizeof bytes);
    } else {
        char bytes[9] = { char(major | 27) };
        qToBigEndian(argument, bytes + 1);
        out.append(bytes, sizeof bytes);
    }
}

// Declared ahead because appendList and appendValue call each other.
bool appendValue(Writer &out, const QVariant &value, int depth);

bool appendList(Writer &out, const QVariantList &list, int depth)
{
    // The head carries the element count, so it is written before any element is checked; if a
    // later element fails, the bytes already written are dropped by encode().
    out.beginList(list.size());
    for (const QVariant &element : list)
        if (!appendValue(out, element, depth + 1))
            return false;
    return true;
}

bool appendValue(Writer &out, const QVariant &value, int depth)
{
    // depth counts nesting: the top value is 0 and each element is one deeper, so values at depths
    // 0 to maximumDepth are written. Failing here sends the whole value to QCborValue.
    if (depth > maximumDepth)
        return false;
    // Only these exact type ids take the direct path. An int, float, QByteArray or any other type
    // returns false, and QCborValue then encodes the value by its own rules.
    switch (value.typeId()) {
    case QMetaType::QString:
        out.text(static_cast<const QString *>(value.constData())->toUtf8());
        return true;
    case QMetaType::LongLong:
        out.integer(*static_cast<const qint64 *>(value.constData()));
        return true;
    case QMetaType::Double:
        out.real(*static_cast<const double *>(value.constData()));
        return true;
    case QMetaType::Bool:
        out.boolean(*static_cast<const bool *>(value.constData()));
        return true;
    case QMetaType::Nullptr:
        out.null();
        return true;
    case QMetaType::QVariantList:
        return appendList(out, *static_cast<const QVariantList *>(value.constData()), depth);
    // String lists are written as a list of texts, with no depth check for their elements, since a
    // text cannot nest.
    case QMetaType::QStringList: {
        const auto &strings = *static_cast<const QStringList *>(value.constData());
        out.beginList(strings.size());
        for (const QString &text : strings)
            out.text(text.toUtf8());
        return true;
    }
    // Keys are written in QVariantMap iteration order, which is sorted by key.
    case QMetaType::QVariantMap: {
        const auto &map = *static_cast<const QVariantMap *>(value.constData());
        out.beginMap(map.size());
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            out.text(it.key().toUtf8());
            if (!appendValue(out, it.value(), depth + 1))
                return false;
        }
        return true;
    }
    // Returning false here drops everything written so far, and encode() starts over with
    // QCborValue.
    default:
        return false;
    }
}

// Reads what the direct path writes; anything else (tags, byte strings, indefinite lengths, other simple
// values or float sizes, truncation) stops it, and the caller falls back to QCborValue.
class Reader {
public:
    // Points into the QByteArray's data without a copy, so the array must outlive the Reader.
    explicit Reader(const QByteArray &bytes)
        : m_at(reinterpret_cast<const quint8 *>(bytes.constData()))
        , m_end(m_at + bytes.size())
    {
    }

    // Reads one whole value at m_at and moves past it. nullopt means the input is outside the
    // supported subset or cut short; m_at is then left partway through the value.
    std::optional<QVariant> read(int depth)
    {
        if (depth > maximumDepth || m_at == m_end)
            return std::nullopt;
        const quint8 initial = *m_at++;
        const auto type = MajorType(initial >> 5);
        // Simple values have no argument bytes, so they are decoded from the initial byte alone.
        if (type == Simple)
            return readSimple(initial);
        const std::optional<quint64> argument = readArgument(initial & 0x1f);
        if (!argument)
            return std::nullopt;
        switch (type) {
        case UnsignedInteger:
            // Integers beyond qint64 are left to QCborValue. For negatives, argument n stands for
            // -1 - n, so the largest accepted argument, 2^63 - 1, gives qint64's minimum.
            if (*argument > quint64(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            return QVariant(qlonglong(*argument));
        case NegativeInteger:
            if (*argument > quint64(std::numeric_limits<qint64>::max()))
                return std::nullopt;
            return QVariant(qlonglong(-1 - qint64(*argument)));
        case TextString:
            if (std::optional<QString> text = readText(*argument))
                return QVariant(*text);
            return std::nullopt;
        case Array:
            return readArray(*argument, depth);
        case Map:
            return readMap(*argument, depth);
        default:
            return std::nullopt;
        }
    }

    bool atEnd() const { return m_at == m_end; }

private:
    qsizetype remaining() const { return m_end - m_at; }

    std::optional<quint64> readArgument(quint8 info)
    {
        if (info < 24)
            return info;
        // Additional info 24 to 27 means 1, 2, 4 or 8 argument bytes; 28 to 31 give size 0, and
        // the read fails.
        const int size = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : info == 27 ? 8 : 0;
        if (size == 0 || remaining() < size)
            return std::nullopt;
        quint64 argument = 0;
        // Big-endian: the bytes 0x01 0x2c build (1 << 8) | 0x2c = 300.
        for (int i = 0; i < size; ++i)
            argument = (argument << 8) | *m_at++;
        return argument;
    }

    std::optional<QVariant> readSimple(quint8 initial)
    {
        switch (initial) {
        case falseByte:
            return QVariant(false);
        case trueByte:
            return QVariant(true);
        case nullByte:
            return QVariant::fromValue(nullptr);
        case doubleByte: {
            if (remaining() < 8)
                return std::nullopt;
            // Reads the double straight from m_at; qFromBigEndian with a pointer argument does not
            // need aligned data.
            const double number = qFromBigEndian<double>(m_at);
            m_at += 8;
            return QVariant(number);
        }
        default:
            return std::nullopt;
        }
    }

    std::optional<QString> readText(quint64 length)
    {
        // The length from the input is checked against the bytes left before the pointer moves, so
        // the text never extends past m_end.
        if (length > quint64(remaining()))
            return std::nullopt;
        const auto *start = reinterpret_cast<const char *>(m_at);
        m_at += length;
        // UTF-8 is not validated here; QString::fromUtf8 replaces invalid sequences.
        return QString::fromUtf8(start, qsizetype(length));
    }

    std::optional<QVariant> readArray(quint64 count, int depth)
    {
        if (count > quint64(remaining())) // every element takes at least one byte
            return std::nullopt;
        QVariantList list;
        // The check above bounds count by the remaining bytes, so a large count in the input
        // cannot reserve more slots than there are bytes.
        list.reserve(qsizetype(count));
        for (quint64 i = 0; i < count; ++i) {
            std::optional<QVariant> element = read(depth + 1);
            if (!element)
                return std::nullopt;
            list.append(std::move(*element));
        }
        return QVariant(std::move(list));
    }

    std::optional<QVariant> readMap(quint64 count, int depth)
    {
        // Each entry needs at least a one-byte key and a one-byte value, so a count above half of
        // the remaining bytes cannot fit.
        if (count > quint64(remaining()) / 2)
            return std::nullopt;
        QVariantMap map;
        for (quint64 i = 0; i < count; ++i) {
            // The major type is checked before reading, so only text keys are accepted; an integer
            // or other key fails rather than being turned into a string.
            if (m_at == m_end || (*m_at >> 5) != TextString)
                return std::nullopt;
            std::optional<QVariant> key = read(depth + 1);
            std::optional<QVariant> value = key ? read(depth + 1) : std::nullopt;
            if (!value)
                return std::nullopt;
            // A repeated key keeps its last value, because QVariantMap::insert replaces an
            // existing entry.
            map.insert(key->toString(), std::move(*value));
        }
        return QVariant(std::move(map));
    }

    const quint8 *m_at;
    const quint8 *m_end;
};
} // namespace

// A fresh Writer is used, so a failed direct attempt leaves nothing behind; the fallback encodes
// the original value.
QByteArray PNPListValueCodec::encode(const QVariant &value)
{
    Writer out;
    if (appendValue(out, value, 0))
        return out.take();
    return QCborValue::fromVariant(value).toCbor();
}

void Writer::beginList(qsizetype count)
{
    appendHead(m_bytes, Array, quint64(count));
}

void Writer::beginMap(qsizetype count)
{
    appendHead(m_bytes, Map, quint64(count));
}

void Writer::text(QByteArrayView utf8)
{
    // The head holds the length in UTF-8 bytes, not the number of characters.
    appendHead(m_bytes, TextString, quint64(utf8.size()));
    m_bytes.append(utf8);
}

void Writer::integer(qint64 value)
{
    // Negative values use major type 1 with argument -1 - value, so -1 is written as 0x20 and -25
    // as 0x38 0x18.
    if (value >= 0)
        appendHead(m_bytes, UnsignedInteger, quint64(value));
    else
        appendHead(m_bytes, NegativeInteger, quint64(-1 - value));
}

void Writer::real(double value)
{
    // Always writes an eight-byte double, never a shorter float form; Reader reads only this form.
    char bytes[9] = { char(doubleByte) };
    qToBigEndian(value, bytes + 1);
    m_bytes.append(bytes, sizeof bytes);
}

void Writer::boolean(bool value)
{
    m_bytes.append(char(value ? trueByte : falseByte));
}

void Writer::null()
{
    m_bytes.append(char(nullByte));
}

QVariant PNPListValueCodec::decode(const QByteArray &bytes)
{
    Reader reader(bytes);
    // An empty input, a failed parse or bytes left over after the value all send the whole input
    // to QCborValue.
    if (std::optional<QVariant> value = reader.read(0); value && reader.atEnd())
        return *value;
    return QCborValue::fromCbor(bytes).toVariant();
}
