#include "PNPHtmlText.h"

#include <QString>

#include <array>
#include <string_view>
#include <utility>

namespace {

// What each byte becomes in HTML text and attribute values; null for the bytes that stay as they are.
constexpr std::array<const char *, 256> htmlEscapes = [] {
    std::array<const char *, 256> escapes {};
    escapes['&'] = "&amp;";
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    escapes['"'] = "&quot;";
    return escapes;
}();

// The bytes that stand in an address as they are: letters, digits, and the punctuation of addresses ('%'
// too, as addresses are often encoded already). Controls, spaces, quotes, angle brackets and non-ASCII
// bytes are percent-encoded, and '&' escaped for the attribute.
constexpr std::array<bool, 256> plainUrlBytes = [] {
    std::array<bool, 256> plain {};
    for (unsigned char c = '0'; c <= '9'; ++c)
        plain[c] = true;
    for (unsigned char c = 'a'; c <= 'z'; ++c)
        plain[c] = plain[c - 'a' + 'A'] = true;
    for (unsigned char c : std::string_view("-_.~!*'();:@=+$,/?#[]%"))
        plain[c] = true;
    return plain;
}();

void appendUtf8(QByteArray &out, char32_t codePoint)
{
    const bool valid = codePoint > 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    if (!valid) {
        out += PNPHtmlText::replacementCharacter;
        return;
    }
    out += QString::fromUcs4(&codePoint, 1).toUtf8();
}

} // namespace

namespace PNPHtmlText {

void appendEscapedHtml(QByteArray &out, QByteArrayView text)
{
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const char *escape = htmlEscapes[static_cast<unsigned char>(text[i])]) {
            out.append(text.sliced(plainFrom, i - plainFrom)).append(escape);
            plainFrom = i + 1;
        }
    }
    out.append(text.sliced(plainFrom));
}

void appendEscapedUrl(QByteArray &out, QByteArrayView url)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < url.size(); ++i) {
        const auto byte = static_cast<unsigned char>(url[i]);
        if (plainUrlBytes[byte])
            continue;
        out.append(url.sliced(plainFrom, i - plainFrom));
        if (byte == '&') {
            out.append("&amp;");
        } else {
            const char encoded[] = { '%', hexDigits[byte >> 4], hexDigits[byte & 0xF] };
            out.append(encoded, 3);
        }
        plainFrom = i + 1;
    }
    out.append(url.sliced(plainFrom));
}

bool isWellFormedEntity(QByteArrayView entity)
{
    if (entity.size() < 3 || entity.front() != '&' || entity.back() != ';')
        return false;
    QByteArrayView name = entity.sliced(1, entity.size() - 2);
    const bool numeric = name.front() == '#';
    const bool hexadecimal = numeric && name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    if (numeric)
        name = name.sliced(hexadecimal ? 2 : 1);
    if (name.isEmpty())
        return false;
    for (char c : name) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!(digit || (hexadecimal && hexLetter) || (!numeric && letter)))
            return false;
    }
    return numeric || (name.front() < '0' || name.front() > '9');
}

// Decodes an entity of an address or a title into what the browser would read. Numeric entities and the
// five that HTML escapes with are decoded; any other name is kept as literal text.
void appendDecodedEntity(QByteArray &out, QByteArrayView entity)
{
    if (!isWellFormedEntity(entity)) {
        out += entity;
        return;
    }
    const QByteArrayView name = entity.sliced(1, entity.size() - 2);
    if (name.front() == '#') {
        const bool hexadecimal = name[1] == 'x' || name[1] == 'X';
        const QByteArrayView digits = name.sliced(hexadecimal ? 2 : 1);
        char32_t codePoint = 0;
        for (char c : digits) {
            const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            codePoint = codePoint * (hexadecimal ? 16 : 10) + char32_t(digit);
            if (codePoint > 0x10FFFF) {
                codePoint = 0x110000;
                break;
            }
        }
        appendUtf8(out, codePoint);
        return;
    }
    static constexpr std::pair<QByteArrayView, char> basicEntities[]
        = { { "amp", '&' }, { "lt", '<' }, { "gt", '>' }, { "quot", '"' }, { "apos", '\'' } };
    for (const auto &[entityName, character] : basicEntities) {
        if (name == entityName) {
            out += character;
            return;
        }
    }
    out += entity;
}

} // namespace PNPHtmlText
