#pragma once

#include "PNPAttributedString.h"

#include <QByteArray>
#include <QCborMap>

// Styled text as bytes for the store, as a CBOR map:
//   "keyString": the text,
//   "keyRanges": the runs' range strings in text order ("{location, length}"),
//   each range string: bytes of a nested CBOR map of that run's kept attributes.
// Only font, foreground-colour-from-context, kern, stroke width, ligature, superscript and the foreground,
// stroke and underline colours are kept.
class AttributedStringCoderHelper {
public:
    // Empty bytes for no input.
    static QByteArray encodeAttributedString(const std::optional<PNPAttributedString> &string);
    // None when the bytes are not an encoded styled text; runs that do not fit the text are left out.
    static std::optional<PNPAttributedString> decodeAttributedStringFromData(const QByteArray &data);

    static QCborMap encodeAttributedStringAttributes(const PNPTextAttributes &attributes);
    static PNPTextAttributes decodeAttributedStringAttributes(const QCborMap &archive);

    // "{location, length}" and back; none for a malformed range string.
    static QString stringFromRange(qsizetype location, qsizetype length);
    static std::optional<std::pair<qsizetype, qsizetype>> rangeFromString(const QString &range);
};
