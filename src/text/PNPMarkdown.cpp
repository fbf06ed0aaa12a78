#include "PNPMarkdown.h"

#include "PNPHtmlText.h"
#include "PNPSafeLinks.h"

#include <QStringEncoder>

#include <md4c.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

using namespace PNPHtmlText;

namespace {

// Writes HTML for md4c's parse events. Every element it opens carries its own closing markup, so the output
// stays well nested whatever the events: md4c can report leaving a span it never entered (seen with
// emphasis markers inside link addresses), and such a leave is ignored; spans still open when their block
// ends are closed with it.
class HtmlWriter {
public:
    // `document` is what md4c parses; `buffer` the memory it lies in, padding included.
    HtmlWriter(QByteArrayView document, QByteArrayView buffer)
        : document(document)
        , buffer(buffer)
    {
        out.reserve(document.size() + document.size() / 4 + 64);
    }

    QByteArray takeHtml()
    {
        while (!elements.empty())
            closeTop();
        return std::move(out);
    }

    static int enterBlock(MD_BLOCKTYPE type, void *detail, void *writer)
    {
        static_cast<HtmlWriter *>(writer)->enterBlock(type, detail);
        return 0;
    }
    static int leaveBlock(MD_BLOCKTYPE type, void *, void *writer)
    {
        if (type != MD_BLOCK_DOC)
            static_cast<HtmlWriter *>(writer)->leaveBlock();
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
    struct OpenElement {
        bool block;
        int type; // MD_BLOCKTYPE or MD_SPANTYPE
        bool written; // false: left out (too deep, or an unsafe link), its content flows on
        const char *closing; // markup that ends it; null for an image, which ends with `imageEnding`
    };

    bool roomForAnotherLevel() const { return depth < PNPMarkdown::maximumNesting; }

    void open(bool block, int type, bool written, const char *closing)
    {
        elements.push_back({ block, type, written, closing });
        if (written)
            ++depth;
    }

    void closeTop()
    {
        const OpenElement &element = elements.back();
        if (element.written)
            --depth;
        if (element.closing) {
            out += element.closing;
        } else {
            out += imageEnding;
            imageNesting = 0;
        }
        elements.pop_back();
    }

    void enterBlock(MD_BLOCKTYPE type, void *detail)
    {
        if (type == MD_BLOCK_DOC)
            return;
        if (!roomForAnotherLevel()) {
            out += '\n'; // keeps the words of flattened blocks apart
            open(true, type, false, "\n");
            return;
        }
        switch (type) {
        case MD_BLOCK_QUOTE:
            openBlock(type, "<blockquote>\n", "</blockquote>\n");
            break;
        case MD_BLOCK_UL:
            openBlock(type, "<ul>\n", "</ul>\n");
            break;
        case MD_BLOCK_OL: {
            const unsigned start = static_cast<MD_BLOCK_OL_DETAIL *>(detail)->start;
            if (start == 1)
                out += "<ol>\n";
            else
                out += "<ol start=\"" + QByteArray::number(start) + "\">\n";
            open(true, type, true, "</ol>\n");
            break;
        }
        case MD_BLOCK_LI:
            openBlock(type, "<li>", "</li>\n");
            break;
        case MD_BLOCK_HR:
            openBlock(type, "<hr />\n", "");
            break;
        case MD_BLOCK_H: {
            static constexpr const char *openings[] = { "<h1>", "<h2>", "<h3>", "<h4>", "<h5>", "<h6>" };
            static constexpr const char *closings[]
                = { "</h1>\n", "</h2>\n", "</h3>\n", "</h4>\n", "</h5>\n", "</h6>\n" };
            const unsigned level = std::clamp(static_cast<MD_BLOCK_H_DETAIL *>(detail)->level, 1u, 6u);
            openBlock(type, openings[level - 1], closings[level - 1]);
            break;
        }
        case MD_BLOCK_CODE:
            openBlock(type, "<pre><code>", "</code></pre>\n");
            break;
        case MD_BLOCK_P:
            openBlock(type, "<p>", "</p>\n");
            break;
        default:
            open(true, type, false, "");
            break; // raw HTML blocks and tables are off in the parser
        }
    }

    void openBlock(MD_BLOCKTYPE type, const char *opening, const char *closing)
    {
        out += opening;
        open(true, type, true, closing);
    }

    void leaveBlock()
    {
        // Closes the innermost block and whatever spans are still open inside it.
        const auto block = std::find_if(
            elements.rbegin(), elements.rend(), [](const OpenElement &element) { return element.block; });
        if (block == elements.rend())
            return;
        for (auto toClose = std::distance(elements.rbegin(), block) + 1; toClose > 0; --toClose)
            closeTop();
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
            open(false, type, false, "");
            return;
        }
        switch (type) {
        case MD_SPAN_EM:
            openSpan(type, "<em>", "</em>");
            break;
        case MD_SPAN_STRONG:
            openSpan(type, "<strong>", "</strong>");
            break;
        case MD_SPAN_CODE:
            openSpan(type, "<code>", "</code>");
            break;
        case MD_SPAN_A:
            enterLink(*static_cast<MD_SPAN_A_DETAIL *>(detail));
            break;
        case MD_SPAN_IMG:
            enterImage(*static_cast<MD_SPAN_IMG_DETAIL *>(detail));
            break;
        default:
            open(false, type, false, "");
            break; // extension spans are off in the parser
        }
    }

    void openSpan(MD_SPANTYPE type, const char *opening, const char *closing)
    {
        out += opening;
        open(false, type, true, closing);
    }

    void enterLink(const MD_SPAN_A_DETAIL &link)
    {
        const QByteArray address = decodedAttribute(link.href);
        if (!PNPSafeLinks::isSafeLinkAddress(address)) {
            open(false, MD_SPAN_A, false, "");
            return;
        }
        out += "<a href=\"";
        appendEscapedUrl(out, address);
        out += '"';
        out += titleAttribute(link.title);
        out += '>';
        open(false, MD_SPAN_A, true, "</a>");
    }

    void enterImage(const MD_SPAN_IMG_DETAIL &image)
    {
        const QByteArray address = decodedAttribute(image.src);
        if (!PNPSafeLinks::isSafeLinkAddress(address)) {
            open(false, MD_SPAN_IMG, false, ""); // the description shows as text
            return;
        }
        out += "<img src=\"";
        appendEscapedUrl(out, address);
        out += "\" alt=\"";
        imageEnding = '"' + titleAttribute(image.title) + " />";
        open(false, MD_SPAN_IMG, true, nullptr);
        imageNesting = 1;
    }

    QByteArray titleAttribute(const MD_ATTRIBUTE &title) const
    {
        QByteArray attribute;
        if (title.size == 0)
            return attribute;
        attribute += " title=\"";
        appendEscapedHtml(attribute, decodedAttribute(title));
        attribute += '"';
        return attribute;
    }

    void leaveSpan(MD_SPANTYPE type)
    {
        if (imageNesting > 1 && type == MD_SPAN_IMG) {
            --imageNesting;
            return;
        }
        if (imageNesting > 0 && type != MD_SPAN_IMG)
            return;
        if (!elements.empty() && !elements.back().block && elements.back().type == type)
            closeTop();
    }

    // Text that starts inside our buffer but runs past the document (md4c misreading the padding) is cut
    // at the document's end. Text elsewhere is md4c's own (the spaces and line feeds it inserts).
    QByteArrayView withinDocument(QByteArrayView text) const
    {
        const char *documentEnd = document.data() + document.size();
        if (text.data() < buffer.data() || text.data() > buffer.data() + buffer.size())
            return text;
        if (text.data() >= documentEnd)
            return {};
        return text.first(std::min<qsizetype>(text.size(), documentEnd - text.data()));
    }

    QByteArray decodedAttribute(const MD_ATTRIBUTE &attribute) const
    {
        QByteArray decoded;
        if (attribute.size == 0)
            return decoded;
        for (int i = 0; attribute.substr_offsets[i] < attribute.size; ++i) {
            const MD_OFFSET start = attribute.substr_offsets[i];
            const QByteArrayView part = withinDocument(
                QByteArrayView(attribute.text + start, attribute.substr_offsets[i + 1] - start));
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

    void writeText(MD_TEXTTYPE type, QByteArrayView text)
    {
        text = withinDocument(text);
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

    const QByteArrayView document;
    const QByteArrayView buffer;
    QByteArray out;
    std::vector<OpenElement> elements;
    QByteArray imageEnding; // the rest of the open image's tag, after its alt text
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

// md4c 0.4.8 can read past the end of its input (an unclosed link followed in memory by ')' sends it on
// into whatever lies there), so it parses a copy followed by NUL bytes, which stop it.
constexpr qsizetype padding = 64;

// Renders the first `size` bytes of `padded`, which go on with `padding` NUL bytes.
QByteArray renderPadded(const QByteArray &padded, qsizetype size)
{
    const QByteArrayView document = QByteArrayView(padded).first(size);
    if (document.isEmpty())
        return {};
    if (size > qsizetype(std::numeric_limits<MD_SIZE>::max()))
        return escapedAsParagraph(document);

    HtmlWriter writer(document, padded);
    MD_PARSER parser {};
    parser.abi_version = 0;
    parser.flags = MD_FLAG_NOHTML;
    parser.enter_block = &HtmlWriter::enterBlock;
    parser.leave_block = &HtmlWriter::leaveBlock;
    parser.enter_span = &HtmlWriter::enterSpan;
    parser.leave_span = &HtmlWriter::leaveSpan;
    parser.text = &HtmlWriter::text;
    if (md_parse(document.data(), MD_SIZE(document.size()), &parser, &writer) != 0)
        return escapedAsParagraph(document); // out of memory in the parser: still show the words
    return writer.takeHtml();
}

} // namespace

namespace PNPMarkdown {

QByteArray htmlFromMarkdownUtf8(QByteArrayView markdown)
{
    QByteArray padded;
    padded.reserve(markdown.size() + padding);
    padded.append(markdown).append(padding, '\0');
    return renderPadded(padded, markdown.size());
}

QString htmlFromMarkdown(const QString &markdown)
{
    // Encoded straight into the padded buffer: descriptions can be long, and this saves a copy.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    QByteArray padded(toUtf8.requiredSpace(markdown.size()) + padding, Qt::Uninitialized);
    char *end = toUtf8.appendToBuffer(padded.data(), markdown);
    const qsizetype size = end - padded.data();
    std::fill_n(end, padding, '\0');
    padded.truncate(size + padding);
    return QString::fromUtf8(renderPadded(padded, size));
}

} // namespace PNPMarkdown
