/*
 * Encodes styled text as CBOR bytes and decodes it back. The top-level map holds the text, a list
 * of "{location, length}" range strings, and, under each range string, that run's attributes as a
 * nested map stored as CBOR bytes. Decoding walks the range list. Encoding writes only the
 * attributes that are set. Decoding reads each key on its own, so a missing or wrongly typed value
 * leaves only that attribute unset. Runs with a malformed range, a range outside the text, or
 * nested bytes that fail to parse are skipped.
 */
#include "AttributedStringCoderHelper.h"

#include <QCborArray>
#include <QCborValue>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
// A range string always starts with '{', so it cannot collide with these two keys in the shared
// top-level map.
const QString keyString = u"keyString"_s;
const QString keyRanges = u"keyRanges"_s;

// Attribute keys of a run's nested map.
const QString fontKey = u"font"_s;
const QString foregroundColorFromContextKey = u"foregroundColorFromContext"_s;
const QString kernKey = u"kern"_s;
const QString strokeWidthKey = u"strokeWidth"_s;
const QString ligatureKey = u"ligature"_s;
const QString superscriptKey = u"superscript"_s;
const QString foregroundColorKey = u"foregroundColor"_s;
const QString strokeColorKey = u"strokeColor"_s;
const QString underlineColorKey = u"underlineColor"_s;

// A font is a map of family, point size and bold. decodeFont accepts an integer or a floating size
// but not a negative one, and a missing bold reads as false.
QCborValue encodeFont(const PNPTextFont &font)
{
    return QCborMap { { u"family"_s, font.family }, { u"size"_s, font.pointSize }, { u"bold"_s, font.bold } };
}

std::optional<PNPTextFont> decodeFont(const QCborValue &value)
{
    const QCborMap map = value.toMap();
    const QCborValue family = map.value(u"family"_s), size = map.value(u"size"_s);
    if (!family.isString() || !(size.isDouble() || size.isInteger()) || size.toDouble() < 0)
        return std::nullopt;
    return PNPTextFont { family.toString(), size.toDouble(), map.value(u"bold"_s).toBool(false) };
}

QCborValue encodeColor(const PNPTextColor &color)
{
    // A colour is a four-element array in red, green, blue, alpha order. decodeColor needs exactly
    // four CBOR integers in 0..255, so [255, 0, 0, 255] decodes, while [1.0, 0, 0, 1] or a
    // three-element array gives no colour.
    return QCborArray { color.red, color.green, color.blue, color.alpha };
}

std::optional<PNPTextColor> decodeColor(const QCborValue &value)
{
    const QCborArray components = value.toArray();
    if (components.size() != 4)
        return std::nullopt;
    int rgba[4];
    for (int i = 0; i < 4; ++i) {
        const qint64 component = components.at(i).toInteger(-1);
        if (!components.at(i).isInteger() || component < 0 || component > 255)
            return std::nullopt;
        rgba[i] = int(component);
    }
    return PNPTextColor { rgba[0], rgba[1], rgba[2], rgba[3] };
}

// Kern and stroke width are written as doubles and narrowed back to float here; an integer value
// is accepted as well.
std::optional<float> decodeFloat(const QCborValue &value)
{
    if (value.isDouble() || value.isInteger())
        return float(value.toDouble());
    return std::nullopt;
}

// Ligature and superscript must be CBOR integers, so a double such as 1.0 is rejected.
std::optional<qint64> decodeInteger(const QCborValue &value)
{
    if (value.isInteger())
        return value.toInteger();
    return std::nullopt;
}

std::optional<bool> decodeBool(const QCborValue &value)
{
    if (value.isBool())
        return value.toBool();
    return std::nullopt;
}
} // namespace

QString AttributedStringCoderHelper::stringFromRange(qsizetype location, qsizetype length)
{
    // For example, location 3 and length 5 give "{3, 5}", which rangeFromString reads back as (3,
    // 5).
    return u"{%1, %2}"_s.arg(location).arg(length);
}

std::optional<std::pair<qsizetype, qsizetype>> AttributedStringCoderHelper::rangeFromString(
    const QString &range)
{
    // The pattern takes two unsigned decimal numbers of one to eighteen digits, with optional
    // spaces. Eighteen digits stay below the qint64 maximum, so toLongLong cannot overflow, and
    // their sum in the decoder cannot overflow either. Negative or signed numbers do not match.
    static const QRegularExpression pattern(u"^\\{\\s*(\\d{1,18})\\s*,\\s*(\\d{1,18})\\s*\\}$"_s);
    const QRegularExpressionMatch match = pattern.match(range);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair { qsizetype(match.captured(1).toLongLong()), qsizetype(match.captured(2).toLongLong()) };
}

QCborMap AttributedStringCoderHelper::encodeAttributedStringAttributes(const PNPTextAttributes &attributes)
{
    QCborMap archive;
    if (attributes.font)
        archive.insert(fontKey, encodeFont(*attributes.font));
    if (attributes.foregroundColorFromContext)
        archive.insert(foregroundColorFromContextKey, *attributes.foregroundColorFromContext);
    if (attributes.kern)
        archive.insert(kernKey, double(*attributes.kern));
    if (attributes.strokeWidth)
        archive.insert(strokeWidthKey, double(*attributes.strokeWidth));
    if (attributes.ligature)
        archive.insert(ligatureKey, *attributes.ligature);
    if (attributes.superscript)
        archive.insert(superscriptKey, *attributes.superscript);
    if (attributes.foregroundColor)
        archive.insert(foregroundColorKey, encodeColor(*attributes.foregroundColor));
    if (attributes.strokeColor)
        archive.insert(strokeColorKey, encodeColor(*attributes.strokeColor));
    if (attributes.underlineColor)
        archive.insert(underlineColorKey, encodeColor(*attributes.underlineColor));
    return archive;
}

PNPTextAttributes AttributedStringCoderHelper::decodeAttributedStringAttributes(const QCborMap &archive)
{
    PNPTextAttributes attributes;
    attributes.font = decodeFont(archive.value(fontKey));
    attributes.foregroundColorFromContext = decodeBool(archive.value(foregroundColorFromContextKey));
    attributes.foregroundColor = decodeColor(archive.value(foregroundColorKey));
    attributes.strokeColor = decodeColor(archive.value(strokeColorKey));
    attributes.underlineColor = decodeColor(archive.value(underlineColorKey));
    attributes.kern = decodeFloat(archive.value(kernKey));
    attributes.strokeWidth = decodeFloat(archive.value(strokeWidthKey));
    attributes.ligature = decodeInteger(archive.value(ligatureKey));
    attributes.superscript = decodeInteger(archive.value(superscriptKey));
    return attributes;
}

QByteArray AttributedStringCoderHelper::encodeAttributedString(
    const std::optional<PNPAttributedString> &string)
{
    // No string gives empty bytes rather than an encoded empty text.
    if (!string)
        return {};
    QCborMap archive;
    archive.insert(keyString, string->string());
    QCborArray ranges;
    // Runs are maximal: each starts where the previous one ended.
    for (const PNPAttributedString::Run &run : string->runs()) {
        const QString range = stringFromRange(run.location, run.length);
        // The nested map is stored as a CBOR byte string, not as a map value, so decoding has to
        // parse those bytes a second time.
        archive.insert(range, encodeAttributedStringAttributes(run.attributes).toCborValue().toCbor());
        ranges.append(range);
    }
    archive.insert(keyRanges, ranges);
    return QCborValue(archive).toCbor();
}

std::optional<PNPAttributedString> AttributedStringCoderHelper::decodeAttributedStringFromData(
    const QByteArray &data)
{
    QCborParserError error;
    const QCborValue root = QCborValue::fromCbor(data, &error);
    // The top level must parse, must be a map and must hold the text as a string; anything else
    // gives no styled text at all.
    if (error.error != QCborError::NoError || !root.isMap() || !root.toMap().value(keyString).isString())
        return std::nullopt;
    const QCborMap archive = root.toMap();
    PNPAttributedString string(archive.value(keyString).toString());
    for (const QCborValue &rangeValue : archive.value(keyRanges).toArray()) {
        const auto range = rangeFromString(rangeValue.toString());
        // A run must end within the text. For a 10-character text, "{8, 2}" is applied and "{8,
        // 3}" is skipped.
        if (!range || range->first + range->second > string.length())
            continue;
        const QCborValue nested
            = QCborValue::fromCbor(archive.value(rangeValue.toString()).toByteArray(), &error);
        if (error.error != QCborError::NoError)
            continue;
        // Attributes that all decoded as unset, for example from an empty nested map, are still
        // added for the range.
        string.addAttributes(decodeAttributedStringAttributes(nested.toMap()), range->first, range->second);
    }
    return string;
}
