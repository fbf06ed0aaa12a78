#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Writing UTF-8 text into HTML: escaping for content and attributes, encoding addresses, and reading
// character references.
namespace PNPHtmlText {

// U+FFFD in UTF-8, for characters that cannot be shown.
inline constexpr char replacementCharacter[] = "\xEF\xBF\xBD";

// Escapes '&', '<', '>' and '"', which makes the text safe in content and in double-quoted attributes.
void appendEscapedHtml(QByteArray &out, QByteArrayView text);

// Writes an address for a double-quoted attribute: letters, digits, the punctuation of addresses and '%'
// stay; controls, spaces, quotes, angle brackets and non-ASCII bytes are percent-encoded; '&' is escaped.
void appendEscapedUrl(QByteArray &out, QByteArrayView url);

// Whether the text is one character reference: "&name;", "&#digits;" or "&#xhex;".
bool isWellFormedEntity(QByteArrayView entity);

// Appends what the browser reads for a character reference: numeric ones and the five that HTML escapes
// with are decoded (invalid code points give U+FFFD); any other text is appended as it is.
void appendDecodedEntity(QByteArray &out, QByteArrayView entity);

} // namespace PNPHtmlText
