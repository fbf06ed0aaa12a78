/*
 * Converts one JSON value into the stored value of an attribute type. The dispatcher first turns
 * null or missing into no value, then hands off to a helper per type. Each helper loosely accepts
 * the JSON kinds its type can sensibly hold, such as numbers and booleans as text or numeric
 * strings as numbers, and reports every other kind as unconvertible. Lists are written straight
 * from the JSON nodes into the list codec, giving what encoding json.toVariant() would give. When
 * the nesting is too deep for that path, the list falls back to that encoding.
 */
#include "PNPAttributeConverter.h"

#include "PNPJSONDateParser.h"
#include "PNPListValueCodec.h"

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
using Result = PNPAttributeConverter::Result;
using Type = PNPJSONValue::Type;

// No value, yet convertible: Result's defaults leave the value empty and the convertible flag
// true.
Result none()
{
    return {};
}
// An empty value flagged unconvertible, so callers can tell a JSON kind of the wrong sort apart
// from an absent value.
Result unconvertible()
{
    return { PNPAttributeValue(), false };
}

QByteArray trimmed(PNPJSONValue json)
{
    const std::string_view text = json.utf8();
    // Copies the string's bytes so that surrounding whitespace can be cut before parsing.
    return QByteArray(text.data(), qsizetype(text.size())).trimmed();
}

QByteArray numberText(PNPJSONValue json)
{
    // Integers print exactly; other numbers use the shortest text that reads back as the same
    // double, so 0.1 gives "0.1" and not 0.10000000000000001.
    return json.isInteger() ? QByteArray::number(json.toInteger())
                            : QString::number(json.toDouble(), 'g', QLocale::FloatingPointShortest).toUtf8();
}

Result toString(PNPJSONValue json)
{
    switch (json.type()) {
    case Type::String:
        return { PNPAttributeValue::stringView(json.utf8()) };
    case Type::Boolean:
        return { PNPAttributeValue::stringView(json.toBool() ? "true" : "false") };
    case Type::Number:
        return { PNPAttributeValue::string(numberText(json)) };
    default:
        return unconvertible();
    }
}

Result toBoolean(PNPJSONValue json)
{
    switch (json.type()) {
    case Type::Boolean:
        return { PNPAttributeValue::boolean(json.toBool()) };
    case Type::Number:
        // Any nonzero number is true: 0.5 gives true, while 0 and -0 give false.
        return { PNPAttributeValue::boolean(json.toDouble() != 0) };
    case Type::String: {
        // Case-insensitive after trimming, so " YES " reads as true.
        const QByteArray text = trimmed(json).toLower();
        if (text == "true" || text == "yes" || text == "t" || text == "y")
            return { PNPAttributeValue::boolean(true) };
        if (text == "false" || text == "no" || text == "f" || text == "n")
            return { PNPAttributeValue::boolean(false) };
        // Other text is true or false when it parses as a number, so "2" gives true and "0.0"
        // gives false. Anything else, including an empty string, is unconvertible.
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? Result { PNPAttributeValue::boolean(number != 0) } : unconvertible();
    }
    default:
        return unconvertible();
    }
}

Result toInteger(PNPJSONValue json)
{
    switch (json.type()) {
    case Type::Boolean:
        return { PNPAttributeValue::integer(json.toBool() ? 1 : 0) };
    case Type::Number:
        // A double is taken only when its magnitude is below 9.2e18, inside qint64's range of
        // about 9.22e18, so the conversion cannot overflow; 1e19 is unconvertible.
        if (json.isInteger() || std::abs(json.toDouble()) < 9.2e18)
            return { PNPAttributeValue::integer(json.toInteger()) };
        return unconvertible();
    case Type::String: {
        const QByteArray text = trimmed(json);
        bool ok = false;
        // Plain integer text is read exactly first, so "9007199254740993" keeps the last digit
        // that a double would lose.
        const qlonglong integer = text.toLongLong(&ok);
        if (ok)
            return { PNPAttributeValue::integer(integer) };
        // Otherwise decimal or exponent text is read as a double, and the cast truncates it toward
        // zero: "3.7" gives 3 and "1e3" gives 1000.
        const double number = text.toDouble(&ok);
        return ok && std::abs(number) < 9.2e18 ? Result { PNPAttributeValue::integer(qint64(number)) }
                                               : unconvertible();
    }
    default:
        return unconvertible();
    }
}

Result toDouble(PNPJSONValue json)
{
    switch (json.type()) {
    case Type::Boolean:
        return { PNPAttributeValue::real(json.toBool() ? 1.0 : 0.0) };
    case Type::Number:
        return { PNPAttributeValue::real(json.toDouble()) };
    case Type::String: {
        bool ok = false;
        const double number = trimmed(json).toDouble(&ok);
        // Text that parses to an infinity or NaN is refused, whereas a JSON number is taken as it
        // is.
        return ok && std::isfinite(number) ? Result { PNPAttributeValue::real(number) } : unconvertible();
    }
    default:
        return unconvertible();
    }
}

// Whether a key sorts before another as QVariantMap sorts them (as QStrings); ASCII keys compare as bytes.
bool keyLess(std::string_view a, std::string_view b)
{
    // Pure-ASCII keys compare as bytes, which matches UTF-16 order for them without building
    // QStrings. Any other byte forces the QString comparison, because UTF-16 order differs from
    // UTF-8 byte order for characters above U+FFFF.
    const auto ascii = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
    };
    if (ascii(a) && ascii(b))
        return a < b;
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
        < QString::fromUtf8(b.data(), qsizetype(b.size()));
}

// Writes a JSON value as a list attribute stores json.toVariant(), without building that: objects become
// maps with their keys in QVariantMap's order, the last of repeated keys winning. False when the value
// nests deeper than the direct path goes.
bool writeList(PNPListValueCodec::Writer &out, PNPJSONValue json, int depth)
{
    // A false return abandons the partly written output, and toList then falls back to encoding
    // the variant.
    if (depth > PNPListValueCodec::maximumDepth)
        return false;
    switch (json.type()) {
    case Type::Missing:
    case Type::Null:
        // Missing is written as null as well.
        out.null();
        return true;
    case Type::Boolean:
        out.boolean(json.toBool());
        return true;
    case Type::Number:
        json.isInteger() ? out.integer(json.toInteger()) : out.real(json.toDouble());
        return true;
    case Type::String: {
        const std::string_view text = json.utf8();
        out.text(QByteArrayView(text.data(), qsizetype(text.size())));
        return true;
    }
    case Type::Array:
        // The element count goes first, then each element is written one level deeper.
        out.beginList(json.size());
        for (PNPJSONValue element : json.elements())
            if (!writeList(out, element, depth + 1))
                return false;
        return true;
    case Type::Object: {
        std::vector<PNPJSONValue::Member> members;
        members.reserve(std::size_t(json.size()));
        for (const PNPJSONValue::Member &member : json.members())
            members.push_back(member);
        // A stable sort keeps repeated keys in document order, so the last of a run is the last
        // occurrence. For example, {"b":1,"a":2,"b":3} sorts to a, b:1, b:3, and a and b:3 are
        // kept.
        std::stable_sort(members.begin(), members.end(),
            [](const auto &a, const auto &b) { return keyLess(a.key, b.key); });
        // Of equal keys (neighbours now, in document order) the last one is kept.
        const auto kept
            = [&](std::size_t i) { return i + 1 == members.size() || members[i].key != members[i + 1].key; };
        // The map size counts only kept members, so it matches the pairs written below; each
        // member's index comes from its address in the vector.
        out.beginMap(std::count_if(members.begin(), members.end(),
            [&](const PNPJSONValue::Member &m) { return kept(std::size_t(&m - members.data())); }));
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!kept(i))
                continue;
            out.text(QByteArrayView(members[i].key.data(), qsizetype(members[i].key.size())));
            if (!writeList(out, members[i].value, depth + 1))
                return false;
        }
        return true;
    }
    }
    return false;
}

Result toList(PNPJSONValue json)
{
    // Only a JSON array makes a list; an object or a scalar is unconvertible.
    if (!json.isArray())
        return unconvertible();
    PNPListValueCodec::Writer out;
    if (writeList(out, json, 0))
        return { PNPAttributeValue::list(out.take()) };
    // The direct path went too deep, so the variant form is built and encoded instead.
    return { PNPAttributeValue::list(PNPListValueCodec::encode(json.toVariant())) };
}

Result toDate(PNPJSONValue json)
{
    QDateTime date;
    if (json.isString()) {
        if (json.utf8().empty())
            return none(); // an empty string means "no date"
        date = PNPJSONDateParser::dateFromString(json.utf8());
    } else if (json.isNumber()) {
        // A number counts as seconds since 1970, so 1.5 gives 1970-01-01T00:00:01.500Z.
        date = PNPJSONDateParser::dateFromSecondsSince1970(json.toDouble());
    }
    // Any other kind, such as a boolean, or text that no date form accepts leaves the date invalid
    // and so unconvertible. A valid date is stored as milliseconds since the epoch.
    return date.isValid() ? Result { PNPAttributeValue::date(date.toMSecsSinceEpoch()) } : unconvertible();
}
} // namespace

PNPAttributeConverter::Result PNPAttributeConverter::convert(PNPJSONValue json, PNPAttributeType type)
{
    // Handled before the type is looked at, so an attribute of any type accepts null.
    if (json.isNull() || json.isMissing())
        return none();
    switch (type) {
    case PNPAttributeType::String:
        return toString(json);
    case PNPAttributeType::Boolean:
        return toBoolean(json);
    case PNPAttributeType::Integer:
        return toInteger(json);
    case PNPAttributeType::Double:
        return toDouble(json);
    case PNPAttributeType::Date:
        return toDate(json);
    case PNPAttributeType::List:
        return toList(json);
    case PNPAttributeType::Binary:
        // Binary takes the string's bytes as they are, with no decoding.
        return json.isString() ? Result { PNPAttributeValue::binary(
                   QByteArray(json.utf8().data(), qsizetype(json.utf8().size()))) }
                               : unconvertible();
    case PNPAttributeType::Transformable:
        // Transformable keeps any JSON kind in its variant form, so it is never unconvertible
        // here.
        return { PNPAttributeValue::other(json.toVariant()) };
    }
    // Reached only for a type value outside the enumeration.
    return unconvertible();
}

QString PNPAttributeConverter::kindName(PNPJSONValue json)
{
    switch (json.type()) {
    case Type::Missing:
        return QStringLiteral("nothing");
    case Type::Null:
        return QStringLiteral("null");
    case Type::Boolean:
        return QStringLiteral("a boolean");
    case Type::Number:
        return QStringLiteral("a number");
    case Type::String:
        return QStringLiteral("a string");
    case Type::Array:
        return QStringLiteral("an array");
    case Type::Object:
        return QStringLiteral("an object");
    }
    return {};
}
