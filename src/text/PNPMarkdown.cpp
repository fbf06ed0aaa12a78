#include "PNPMarkdown.h"

#include "PNPSafeLinks.h"

#include <md4c.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr char replacementCharacter[] = "\xEF\xBF\xBD";

void appendEscapedHtml(QByteArray &out, QByteArrayView text)
{
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// Percent-encodes what may not stand in an address (controls, spaces, quotes, angle brackets, non-ASCII
// bytes) and escapes '&' for the attribute; '%' stays, as addresses are often encoded already.
void appendEscapedUrl(QByteArray &out, QByteArrayView url)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&') {
            out += "&amp;";
        } else if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9') || QByteArrayView("-_.~!*'();:@=+$,/?#[]%").contains(c)) {
            out += c;
        } else {
            out += '%';
            out += hexDigits[byte >> 4];
            out += hexDigits[byte & 0xF];
        }
    }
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

void appendUtf8(QByteArray &out, char32_t codePoint)
{
    const bool valid = codePoint > 0 && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
    if (!valid) {
        out += replacementCharacter;
        return;
    }
    out += QString::fromUcs4(&codePoint, 1).toUtf8();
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

QByteArray decodedAttribute(const MD_ATTRIBUTE &attribute)
{
    QByteArray decoded;
    if (attribute.size == 0)
        return decoded;
    for (int i = 0; attribute.substr_offsets[i] < attribute.size; ++i) {
        const MD_OFFSET start = attribute.substr_offsets[i];
        const QByteArrayView part(attribute.text + start, attribute.substr_offsets[i + 1] - start);
        switch (attribute.substr_types[i]) {
        case MD_TEXT_NULLCHAR:
            decoded += replacementCharacter;
            break;
        case MD_TEXT_ENTITY:
            appendDecodedEntity(decoded, part);
            break;
        default:
            decoded += part;
        }
    }
    return decoded;
}

// Writes HTML for md4c's parse events, keeping count of how deeply the written elements nest.
class HtmlWriter {
public:
    explicit HtmlWriter(qsizetype expectedSize) { out.reserve(expectedSize); }

    QByteArray takeHtml() { return std::move(out); }

    static int enterBlock(MD_BLOCKTYPE type, void *detail, void *writer)
    {
        static_cast<HtmlWriter *>(writer)->enterBlock(type, detail);
        return 0;
    }
    static int leaveBlock(MD_BLOCKTYPE type, void *, void *writer)
    {
        static_cast<HtmlWriter *>(writer)->leaveBlock(type);
        return 0;
    }
    static int enterSpan(MD_SPANTYPE type, void *detail, void *writer)
    {
        static_cast<HtmlWriter *>(writer)->enterSpan(type, detail);
        return 0;
    }
    static int leaveSpan(MD_SPANTYPE type, void *, void *writer)
    {
        static_cast<HtmlWriter *>(writer)->leaveSpan(type);
        return 0;
    }
    static int text(MD_TEXTTYPE type, const MD_CHAR *text, MD_SIZE size, void *writer)
    {
        static_cast<HtmlWriter *>(writer)->writeText(type, QByteArrayView(text, size));
        return 0;
    }

private:
    // What became of each element md4c opened: its tags written, left out (too deep, or an unsafe
    // link), or an image whose description is being written into its alt attribute.
    enum class Element { Written, Dropped, Image };

    bool roomForAnotherLevel() const { return depth < PNPMarkdown::maximumNesting; }

    void open(Element element)
    {
        elements.push_back(element);
        if (element != Element::Dropped)
            ++depth;
    }

    Element close()
    {
        const Element element = elements.back();
        elements.pop_back();
        if (element != Element::Dropped)
            --depth;
        return element;
    }

    void enterBlock(MD_BLOCKTYPE type, void *detail)
    {
        if (type == MD_BLOCK_DOC)
            return;
        if (!roomForAnotherLevel()) {
            open(Element::Dropped);
            out += '\n'; // keeps the words of flattened blocks apart
            return;
        }
        open(Element::Written);
        switch (type) {
        case MD_BLOCK_QUOTE:
            out += "<blockquote>\n";
            break;
        case MD_BLOCK_UL:
            out += "<ul>\n";
            break;
        case MD_BLOCK_OL: {
            const unsigned start = static_cast<MD_BLOCK_OL_DETAIL *>(detail)->start;
            if (start == 1) {
                out += "<ol>\n";
            } else {
                out += "<ol start=\"";
                out += QByteArray::number(start);
                out += "\">\n";
            }
            break;
        }
        case MD_BLOCK_LI:
            out += "<li>";
            break;
        case MD_BLOCK_HR:
            out += "<hr />\n";
            break;
        case MD_BLOCK_H:
            headingLevels.push_back(std::clamp(static_cast<MD_BLOCK_H_DETAIL *>(detail)->level, 1u, 6u));
            out += "<h";
            out += QByteArray::number(headingLevels.back());
            out += '>';
            break;
        case MD_BLOCK_CODE:
            out += "<pre><code>";
            break;
        case MD_BLOCK_P:
            out += "<p>";
            break;
        default:
            break; // raw HTML blocks and tables are switched off in the parser
        }
    }

    void leaveBlock(MD_BLOCKTYPE type)
    {
        if (type == MD_BLOCK_DOC)
            return;
        if (close() == Element::Dropped) {
            out += '\n';
            return;
        }
        switch (type) {
        case MD_BLOCK_QUOTE:
            out += "</blockquote>\n";
            break;
        case MD_BLOCK_UL:
            out += "</ul>\n";
            break;
        case MD_BLOCK_OL:
            out += "</ol>\n";
            break;
        case MD_BLOCK_LI:
            out += "</li>\n";
            break;
        case MD_BLOCK_H:
            out += "</h";
            out += QByteArray::number(headingLevels.back());
            out += ">\n";
            headingLevels.pop_back();
            break;
        case MD_BLOCK_CODE:
            out += "</code></pre>\n";
            break;
        case MD_BLOCK_P:
            out += "</p>\n";
            break;
        default:
            break;
        }
    }

    void enterSpan(MD_SPANTYPE type, void *detail)
    {
        if (imageNesting > 0) {
            // Inside an image description only the text counts: it becomes the alt attribute.
            if (type == MD_SPAN_IMG)
                ++imageNesting;
            return;
        }
        if (!roomForAnotherLevel()) {
            open(Element::Dropped);
            return;
        }
        switch (type) {
        case MD_SPAN_EM:
            writeOpenSpan("<em>");
            break;
        case MD_SPAN_STRONG:
            writeOpenSpan("<strong>");
            break;
        case MD_SPAN_CODE:
            writeOpenSpan("<code>");
            break;
        case MD_SPAN_A:
            enterLink(*static_cast<MD_SPAN_A_DETAIL *>(detail));
            break;
        case MD_SPAN_IMG:
            enterImage(*static_cast<MD_SPAN_IMG_DETAIL *>(detail));
            break;
        default:
            open(Element::Dropped);
            break; // extension spans are switched off in the parser
        }
    }

    void writeOpenSpan(const char *tag)
    {
        open(Element::Written);
        out += tag;
    }

    void enterLink(const MD_SPAN_A_DETAIL &link)
    {
        const QByteArray address = decodedAttribute(link.href);
        if (!PNPSafeLinks::isSafeLinkAddress(address)) {
            open(Element::Dropped);
            return;
        }
        open(Element::Written);
        out += "<a href=\"";
        appendEscapedUrl(out, address);
        out += '"';
        writeTitle(link.title);
        out += '>';
    }

    void enterImage(const MD_SPAN_IMG_DETAIL &image)
    {
        const QByteArray address = decodedAttribute(image.src);
        if (!PNPSafeLinks::isSafeLinkAddress(address)) {
            open(Element::Dropped); // the description shows as text
            return;
        }
        open(Element::Image);
        imageNesting = 1;
        imageTitles.push_back(decodedAttribute(image.title));
        out += "<img src=\"";
        appendEscapedUrl(out, address);
        out += "\" alt=\"";
    }

    void writeTitle(const MD_ATTRIBUTE &title)
    {
        if (title.size == 0)
            return;
        out += " title=\"";
        appendEscapedHtml(out, decodedAttribute(title));
        out += '"';
    }

    void leaveSpan(MD_SPANTYPE type)
    {
        if (imageNesting > 1 || (imageNesting == 1 && type != MD_SPAN_IMG)) {
            if (type == MD_SPAN_IMG)
                --imageNesting;
            return;
        }
        switch (close()) {
        case Element::Dropped:
            return;
        case Element::Image:
            imageNesting = 0;
            out += '"';
            if (!imageTitles.back().isEmpty()) {
                out += " title=\"";
                appendEscapedHtml(out, imageTitles.back());
                out += '"';
            }
            imageTitles.pop_back();
            out += " />";
            return;
        case Element::Written:
            break;
        }
        switch (type) {
        case MD_SPAN_EM:
            out += "</em>";
            break;
        case MD_SPAN_STRONG:
            out += "</strong>";
            break;
        case MD_SPAN_CODE:
            out += "</code>";
            break;
        case MD_SPAN_A:
            out += "</a>";
            break;
        default:
            break;
        }
    }

    void writeText(MD_TEXTTYPE type, QByteArrayView text)
    {
        switch (type) {
        case MD_TEXT_NULLCHAR:
            out += replacementCharacter;
            break;
        case MD_TEXT_BR:
            out += imageNesting > 0 ? " " : "<br />\n";
            break;
        case MD_TEXT_SOFTBR:
            out += imageNesting > 0 ? ' ' : '\n';
            break;
        case MD_TEXT_ENTITY:
            // A well-formed entity is safe as it is: the browser reads it as text, in content and in the
            // alt attribute alike.
            if (isWellFormedEntity(text))
                out += text;
            else
                appendEscapedHtml(out, text);
            break;
        default:
            appendEscapedHtml(out, text);
            break; // raw HTML included, should it ever arrive
        }
    }

    QByteArray out;
    std::vector<Element> elements;
    std::vector<unsigned> headingLevels;
    std::vector<QByteArray> imageTitles;
    int depth = 0;
    int imageNesting = 0;
};

QByteArray escapedAsParagraph(QByteArrayView markdown)
{
    QByteArray html("<p>");
    appendEscapedHtml(html, markdown);
    html += "</p>\n";
    return html;
}

} // namespace

namespace PNPMarkdown {

QByteArray htmlFromMarkdownUtf8(QByteArrayView markdown)
{
    if (markdown.isEmpty())
        return {};
    if (markdown.size() > qsizetype(std::numeric_limits<MD_SIZE>::max()))
        return escapedAsParagraph(markdown);

    HtmlWriter writer(markdown.size() + markdown.size() / 4 + 64);
    MD_PARSER parser {};
    parser.abi_version = 0;
    parser.flags = MD_FLAG_NOHTML;
    parser.enter_block = &HtmlWriter::enterBlock;
    parser.leave_block = &HtmlWriter::leaveBlock;
    parser.enter_span = &HtmlWriter::enterSpan;
    parser.leave_span = &HtmlWriter::leaveSpan;
    parser.text = &HtmlWriter::text;
    if (md_parse(markdown.data(), MD_SIZE(markdown.size()), &parser, &writer) != 0)
        return escapedAsParagraph(markdown); // out of memory in the parser: still show the words
    return writer.takeHtml();
}

QString htmlFromMarkdown(const QString &markdown)
{
    return QString::fromUtf8(htmlFromMarkdownUtf8(markdown.toUtf8()));
}

} // namespace PNPMarkdown
