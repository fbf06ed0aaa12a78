// Markdown rendering of card descriptions.
#include "PNPHtmlText.h"
#include "PNPMarkdown.h"
#include "PNPSafeLinks.h"
#include "fuzz/TextFuzzChecks.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_text_markdown : public QObject {
    Q_OBJECT

private slots:
    void htmlFromMarkdown_data();
    void htmlFromMarkdown();
    void rawHtmlIsShownAsText_data();
    void rawHtmlIsShownAsText();
    void unsafeAddressesRenderInert_data();
    void unsafeAddressesRenderInert();
    void decodedEntity_data();
    void decodedEntity();
    void escapedUrl_data();
    void escapedUrl();
    void safeLinkAddress_data();
    void safeLinkAddress();
    void nestingIsCapped_data();
    void nestingIsCapped();
    void brokenUtf8Bytes();
    void nothingPastTheEndIsRead();
    void loneSurrogate();
};

namespace {

// Adds one row to the markdown and html columns, which the data function must already have added.
void addRow(const char *name, const QString &markdown, const QString &html)
{
    QTest::newRow(name) << markdown << html;
}

QString repeated(const QString &piece, int times)
{
    return piece.repeated(times);
}

} // namespace

void tst_text_markdown::htmlFromMarkdown_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("html");

    // Empty input gives empty output, not an empty paragraph.
    addRow("empty", u""_s, u""_s);
    addRow("bold", u"a **bold** word"_s, u"<p>a <strong>bold</strong> word</p>\n"_s);
    addRow("emphasis", u"_soft_ and *soft*"_s, u"<p><em>soft</em> and <em>soft</em></p>\n"_s);
    addRow("link", u"see [the board](https://pinora.example/b/1 \"Board\")"_s,
        u"<p>see <a href=\"https://pinora.example/b/1\" title=\"Board\">the board</a></p>\n"_s);
    // The '&' in an address becomes &amp; inside the attribute.
    addRow("link with query", u"[q](http://a.example/?x=1&y=2)"_s,
        u"<p><a href=\"http://a.example/?x=1&amp;y=2\">q</a></p>\n"_s);
    // An address in angle brackets may contain a space. It is written with the space as %20 and
    // the quote as %22, so the attribute cannot end early.
    addRow("link address encoded", u"[x](<https://a.example/b c\"d>)"_s,
        u"<p><a href=\"https://a.example/b%20c%22d\">x</a></p>\n"_s);
    // Non-ASCII characters are percent-encoded as their UTF-8 bytes: é becomes %C3%A9.
    addRow("link address non-ASCII", u"[x](https://a.example/café)"_s,
        u"<p><a href=\"https://a.example/caf%C3%A9\">x</a></p>\n"_s);
    addRow("autolink", u"<https://a.example/x>"_s,
        u"<p><a href=\"https://a.example/x\">https://a.example/x</a></p>\n"_s);
    addRow(
        "mail autolink", u"<me@a.example>"_s, u"<p><a href=\"mailto:me@a.example\">me@a.example</a></p>\n"_s);
    // Alt text is plain text: the emphasis in "a *b*" is dropped, leaving "a b".
    addRow("image", u"![a *b*](https://a.example/i.png \"t\")"_s,
        u"<p><img src=\"https://a.example/i.png\" alt=\"a b\" title=\"t\" /></p>\n"_s);
    addRow("tight list", u"- one\n- two\n"_s, u"<ul>\n<li>one</li>\n<li>two</li>\n</ul>\n"_s);
    addRow("loose list", u"* a\n\n* b\n"_s, u"<ul>\n<li><p>a</p>\n</li>\n<li><p>b</p>\n</li>\n</ul>\n"_s);
    addRow("ordered list", u"1. a\n2. b\n"_s, u"<ol>\n<li>a</li>\n<li>b</li>\n</ol>\n"_s);
    // A start attribute is written only when the list does not begin at 1.
    addRow("ordered list from 3", u"3. a\n4. b\n"_s, u"<ol start=\"3\">\n<li>a</li>\n<li>b</li>\n</ol>\n"_s);
    // In a tight list the nested list follows the item's text directly, with no paragraph around
    // it.
    addRow("nested list", u"- a\n  - b\n"_s, u"<ul>\n<li>a<ul>\n<li>b</li>\n</ul>\n</li>\n</ul>\n"_s);
    addRow("code span", u"use `a < b` here"_s, u"<p>use <code>a &lt; b</code> here</p>\n"_s);
    addRow("indented code", u"    if (a < b)\n        go();\n"_s,
        u"<pre><code>if (a &lt; b)\n    go();\n</code></pre>\n"_s);
    // The language after the fence is not written, so <code> carries no attribute, which is the
    // only form the fragment check accepts.
    addRow("fenced code", u"```js\nx = \"<b>\";\n```\n"_s,
        u"<pre><code>x = &quot;&lt;b&gt;&quot;;\n</code></pre>\n"_s);
    addRow("headings", u"# One\n## Two\n###### Six\n"_s, u"<h1>One</h1>\n<h2>Two</h2>\n<h6>Six</h6>\n"_s);
    addRow("setext heading", u"Title\n=====\n"_s, u"<h1>Title</h1>\n"_s);
    addRow("heading with emphasis", u"### A *b*"_s, u"<h3>A <em>b</em></h3>\n"_s);
    addRow("quote", u"> quoted"_s, u"<blockquote>\n<p>quoted</p>\n</blockquote>\n"_s);
    addRow("rule", u"a\n\n---\n"_s, u"<p>a</p>\n<hr />\n"_s);
    addRow("hard break", u"line  \nnext"_s, u"<p>line<br />\nnext</p>\n"_s);
    addRow("soft break", u"a\nb"_s, u"<p>a\nb</p>\n"_s);
    // Entities pass through as written, even unknown ones such as &bogus;.
    addRow("entities kept", u"&copy; &amp; &#65; &#x42; &bogus;"_s,
        u"<p>&copy; &amp; &#65; &#x42; &bogus;</p>\n"_s);
    addRow("special characters", u"a & b \"c\" > d"_s, u"<p>a &amp; b &quot;c&quot; &gt; d</p>\n"_s);
    addRow("non-ASCII", u"Café ☕ 𝄞"_s, u"<p>Café ☕ 𝄞</p>\n"_s);
    // A NUL character becomes U+FFFD.
    addRow("NUL character", QString::fromUtf8("a\0b", 3), u"<p>a\uFFFDb</p>\n"_s);
    // Tables and strikethrough are not recognised and stay as literal text.
    addRow(
        "no tables", u"| a | b |\n|---|---|\n| 1 | 2 |\n"_s, u"<p>| a | b |\n|---|---|\n| 1 | 2 |</p>\n"_s);
    addRow("no strikethrough", u"~~gone~~"_s, u"<p>~~gone~~</p>\n"_s);
    // md4c reports leaving an emphasis it never entered when a link address holds the marker.
    addRow("emphasis marker in a link address", u"see [x](https://a.example/a*b) here*"_s,
        u"<p>see <a href=\"https://a.example/a*b\">x</a> here</p>\n"_s);
    // Inside strong, the stray marker is dropped and strong still closes where it should.
    addRow("emphasis marker in a link address, inside strong", u"**a [x](https://a.example/a*b) b* c**"_s,
        u"<p><strong>a <a href=\"https://a.example/a*b\">x</a> b c</strong></p>\n"_s);
    // Bare web addresses are not turned into links.
    addRow("no bare autolinks", u"www.a.example"_s, u"<p>www.a.example</p>\n"_s);
}

// Each row is checked through both entry points. The expected HTML must itself pass the fragment
// check, so the table cannot contain markup that the check rejects.
void tst_text_markdown::htmlFromMarkdown()
{
    QFETCH(QString, markdown);
    QFETCH(QString, html);
    QCOMPARE(PNPMarkdown::htmlFromMarkdown(markdown), html);
    QCOMPARE(PNPMarkdown::htmlFromMarkdownUtf8(markdown.toUtf8()), html.toUtf8());
    QVERIFY2(htmlFragmentProblem(html).isEmpty(), qPrintable(htmlFragmentProblem(html)));
}

void tst_text_markdown::rawHtmlIsShownAsText_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("html");

    // Raw HTML is never passed through; its angle brackets and quotes are escaped.
    addRow("inline tag", u"Hello <b>world</b>!"_s, u"<p>Hello &lt;b&gt;world&lt;/b&gt;!</p>\n"_s);
    addRow("inline event attribute", u"x <img src=x onerror=alert(1)> y"_s,
        u"<p>x &lt;img src=x onerror=alert(1)&gt; y</p>\n"_s);
    // Block-level HTML becomes a paragraph of escaped text.
    addRow("block tag", u"<div onclick=\"steal()\">\nhi\n</div>\n"_s,
        u"<p>&lt;div onclick=&quot;steal()&quot;&gt;\nhi\n&lt;/div&gt;</p>\n"_s);
    addRow("block script", u"<script>alert(document.cookie)</script>\n"_s,
        u"<p>&lt;script&gt;alert(document.cookie)&lt;/script&gt;</p>\n"_s);
    addRow("block script spanning lines", u"<script>\nalert(1)\n</script>\n"_s,
        u"<p>&lt;script&gt;\nalert(1)\n&lt;/script&gt;</p>\n"_s);
    addRow("block iframe", u"<iframe src=\"https://evil.example\"></iframe>"_s,
        u"<p>&lt;iframe src=&quot;https://evil.example&quot;&gt;&lt;/iframe&gt;</p>\n"_s);
    addRow("block style", u"<style>body{display:none}</style>"_s,
        u"<p>&lt;style&gt;body{display:none}&lt;/style&gt;</p>\n"_s);
    addRow("comment", u"<!-- hidden -->"_s, u"<p>&lt;!-- hidden --&gt;</p>\n"_s);
    addRow("processing instruction", u"<?php x ?>"_s, u"<p>&lt;?php x ?&gt;</p>\n"_s);
    addRow("CDATA", u"<![CDATA[ x ]]>"_s, u"<p>&lt;![CDATA[ x ]]&gt;</p>\n"_s);
    addRow("tag in a list", u"- <svg onload=alert(1)>"_s,
        u"<ul>\n<li>&lt;svg onload=alert(1)&gt;</li>\n</ul>\n"_s);
    addRow("tag in a quote", u"> <script>x</script>"_s,
        u"<blockquote>\n<p>&lt;script&gt;x&lt;/script&gt;</p>\n</blockquote>\n"_s);
    // A tag in link text is escaped while the link itself is kept.
    addRow("tag in link text", u"[<b>x</b>](https://a.example)"_s,
        u"<p><a href=\"https://a.example\">&lt;b&gt;x&lt;/b&gt;</a></p>\n"_s);
}

void tst_text_markdown::rawHtmlIsShownAsText()
{
    QFETCH(QString, markdown);
    QFETCH(QString, html);
    // Only the text entry point is compared here.
    QCOMPARE(PNPMarkdown::htmlFromMarkdown(markdown), html);
}

void tst_text_markdown::unsafeAddressesRenderInert_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("html");

    // A link with a disallowed address is dropped and its text kept.
    addRow("javascript link", u"[x](javascript:alert(1))"_s, u"<p>x</p>\n"_s);
    addRow("upper-case scheme", u"[x](JaVaScRiPt:alert(1))"_s, u"<p>x</p>\n"_s);
    // Numeric entities are decoded before the scheme is judged: &#106; is 'j'.
    addRow("decimal entity in scheme", u"[x](&#106;avascript:alert(1))"_s, u"<p>x</p>\n"_s);
    addRow("hex entity in scheme", u"[x](&#x6A;avascript:alert(1))"_s, u"<p>x</p>\n"_s);
    addRow("tab entity in scheme", u"[x](java&#x09;script:alert(1))"_s, u"<p>x</p>\n"_s);
    // &colon; is not decoded, yet the address is still dropped, because it has no allowed scheme
    // followed by a colon.
    addRow("named colon entity", u"[x](javascript&colon;alert(1))"_s, u"<p>x</p>\n"_s);
    addRow("escaped scheme character", u"[x](javascript\\:alert(1))"_s, u"<p>x</p>\n"_s);
    addRow("leading space in brackets", u"[x](< javascript:alert(1)>)"_s, u"<p>x</p>\n"_s);
    addRow("vbscript", u"[x](vbscript:msgbox(1))"_s, u"<p>x</p>\n"_s);
    addRow("data", u"[x](data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==)"_s, u"<p>x</p>\n"_s);
    addRow("file", u"[x](file:///etc/passwd)"_s, u"<p>x</p>\n"_s);
    // Relative and scheme-relative addresses are dropped too; only addresses with one of the
    // listed schemes are kept.
    addRow("relative", u"[x](notes/plan.html)"_s, u"<p>x</p>\n"_s);
    addRow("scheme-relative", u"[x](//evil.example/)"_s, u"<p>x</p>\n"_s);
    // Addresses from reference definitions are judged the same way.
    addRow("reference link", u"[x][r]\n\n[r]: javascript:alert(1)\n"_s, u"<p>x</p>\n"_s);
    // A disallowed autolink is shown as its text.
    addRow("javascript autolink", u"<javascript:alert(1)>"_s, u"<p>javascript:alert(1)</p>\n"_s);
    addRow("javascript image", u"![pic](javascript:alert(1))"_s, u"<p>pic</p>\n"_s);
    // An image with a disallowed source shows its description with the inline markup kept, unlike
    // the alt text of a kept image.
    addRow("data image", u"![pic *b*](data:image/svg+xml,<svg/onload=alert(1)>)"_s,
        u"<p>pic <em>b</em></p>\n"_s);
    // Quotes in an address are percent-encoded, so they cannot end the href attribute.
    addRow("quote in address", u"[x](https://a.example/\"onmouseover=\"alert(1))"_s,
        u"<p><a href=\"https://a.example/%22onmouseover=%22alert(1)\">x</a></p>\n"_s);
    // Quotes in a title stay entity-escaped inside the attribute.
    addRow("quote in title", u"[x](https://a.example \"a&quot; onclick=&quot;y\")"_s,
        u"<p><a href=\"https://a.example\" title=\"a&quot; onclick=&quot;y\">x</a></p>\n"_s);
    addRow("quote in image text", u"![\" onerror=\"alert(1)](https://a.example/i.png)"_s,
        u"<p><img src=\"https://a.example/i.png\" alt=\"&quot; onerror=&quot;alert(1)\" /></p>\n"_s);
    // The inner https link is kept, and the outer link's brackets and address appear as text.
    addRow("safe link inside unsafe", u"[[a](https://a.example)](javascript:x)"_s,
        u"<p>[<a href=\"https://a.example\">a</a>](javascript:x)</p>\n"_s);
}

void tst_text_markdown::unsafeAddressesRenderInert()
{
    QFETCH(QString, markdown);
    QFETCH(QString, html);
    const QString rendered = PNPMarkdown::htmlFromMarkdown(markdown);
    QCOMPARE(rendered, html);
    // Kept links and images must also pass the fragment check.
    QVERIFY2(htmlFragmentProblem(rendered).isEmpty(), qPrintable(htmlFragmentProblem(rendered)));
}

void tst_text_markdown::decodedEntity_data()
{
    // Each entity is tested twice: whether it is well formed, and what appendDecodedEntity writes
    // for it.
    QTest::addColumn<QByteArray>("entity");
    QTest::addColumn<bool>("wellFormed");
    QTest::addColumn<QByteArray>("decoded");

    QTest::newRow("decimal") << "&#106;"_ba << true << "j"_ba;
    QTest::newRow("hexadecimal") << "&#x6A;"_ba << true << "j"_ba;
    // U+2028 comes out as its three UTF-8 bytes.
    QTest::newRow("upper-case x") << "&#X2028;"_ba << true << "\xE2\x80\xA8"_ba;
    // NUL, surrogates, values past U+10FFFF and numbers too large for any integer all become
    // U+FFFD, written as EF BF BD.
    QTest::newRow("NUL") << "&#0;"_ba << true << "\xEF\xBF\xBD"_ba;
    QTest::newRow("surrogate") << "&#xD800;"_ba << true << "\xEF\xBF\xBD"_ba;
    QTest::newRow("past Unicode") << "&#x110000;"_ba << true << "\xEF\xBF\xBD"_ba;
    QTest::newRow("huge") << "&#99999999999999999999;"_ba << true << "\xEF\xBF\xBD"_ba;
    QTest::newRow("amp") << "&amp;"_ba << true << "&"_ba;
    QTest::newRow("quot") << "&quot;"_ba << true << "\""_ba;
    // Of the named entities, only amp and quot are decoded; any other name is written as it
    // stands.
    QTest::newRow("other name kept") << "&colon;"_ba << true << "&colon;"_ba;
    // Malformed entities are not well formed and are copied unchanged.
    QTest::newRow("no digits") << "&#;"_ba << false << "&#;"_ba;
    QTest::newRow("hex letters in decimal") << "&#1a;"_ba << false << "&#1a;"_ba;
    QTest::newRow("name starting with a digit") << "&1a;"_ba << false << "&1a;"_ba;
    QTest::newRow("no semicolon") << "&amp"_ba << false << "&amp"_ba;
}

void tst_text_markdown::decodedEntity()
{
    QFETCH(QByteArray, entity);
    QFETCH(bool, wellFormed);
    QFETCH(QByteArray, decoded);
    QCOMPARE(PNPHtmlText::isWellFormedEntity(entity), wellFormed);
    QByteArray out;
    // Appends to out, which starts empty here.
    PNPHtmlText::appendDecodedEntity(out, entity);
    QCOMPARE(out, decoded);
}

void tst_text_markdown::escapedUrl_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("escaped");

    // Only '&', the double quote, angle brackets, controls, space and non-ASCII bytes are changed;
    // the single quote is kept.
    QTest::newRow("plain") << "https://a.example/p?q=1#f"_ba
                           << "https://a.example/p?q=1#f"_ba;
    QTest::newRow("ampersand") << "https://a.example/?a=1&b=2"_ba
                               << "https://a.example/?a=1&amp;b=2"_ba;
    // An existing %20 is not encoded a second time.
    QTest::newRow("already encoded") << "https://a.example/a%20b"_ba
                                     << "https://a.example/a%20b"_ba;
    QTest::newRow("quotes and brackets") << "https://a.example/\"'<>"_ba
                                         << "https://a.example/%22'%3C%3E"_ba;
    QTest::newRow("controls and space") << "https://a.example/\t\n x"_ba
                                        << "https://a.example/%09%0A%20x"_ba;
    QTest::newRow("non-ASCII") << "https://a.example/\xC3\xA9"_ba
                               << "https://a.example/%C3%A9"_ba;
}

void tst_text_markdown::escapedUrl()
{
    QFETCH(QByteArray, url);
    QFETCH(QByteArray, escaped);
    QByteArray out;
    PNPHtmlText::appendEscapedUrl(out, url);
    QCOMPARE(out, escaped);
}

void tst_text_markdown::safeLinkAddress_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("safe");

    // The scheme is matched without regard to case and must be one of http, https, ftp or mailto,
    // followed directly by a colon.
    QTest::newRow("http") << "http://a.example"_ba << true;
    QTest::newRow("https upper-case") << "HTTPS://a.example"_ba << true;
    QTest::newRow("ftp") << "ftp://a.example/f"_ba << true;
    QTest::newRow("mailto") << "mailto:me@a.example"_ba << true;
    // Only the prefix is judged, so a scheme with nothing after it is accepted.
    QTest::newRow("scheme only") << "https:"_ba << true;
    QTest::newRow("empty") << ""_ba << false;
    QTest::newRow("javascript") << "javascript:alert(1)"_ba << false;
    // A control character inside the scheme, or a leading space, makes the address fail the check.
    QTest::newRow("tab inside scheme") << "ht\ttp://a.example"_ba << false;
    QTest::newRow("leading space") << " http://a.example"_ba << false;
    QTest::newRow("pinora") << "pinora://show_description"_ba << false;
    QTest::newRow("relative") << "a/b"_ba << false;
    QTest::newRow("fragment") << "#top"_ba << false;
    QTest::newRow("prefix without colon") << "https//a.example"_ba << false;
}

void tst_text_markdown::safeLinkAddress()
{
    QFETCH(QByteArray, address);
    QFETCH(bool, safe);
    QCOMPARE(PNPSafeLinks::isSafeLinkAddress(address), safe);
}

// quotes is the number of blockquotes expected. kept lists text that must appear and dropped lists
// text that must not.
void tst_text_markdown::nestingIsCapped_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<int>("quotes");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("dropped");

    // The rows take the cap to be 16 levels: 15 quotes plus a paragraph reach it exactly.
    QTest::newRow("15 quotes and a paragraph: 16 levels")
        << repeated(u"> "_s, 15) + u"x"_s << 15 << QStringList { u"<p>x</p>"_s } << QStringList {};
    // At 16 quotes the paragraph would be level 17, so its text is written without <p>.
    QTest::newRow("16 quotes: the paragraph is flattened")
        << repeated(u"> "_s, 16) + u"x"_s << 16 << QStringList { u"x"_s } << QStringList { u"<p>"_s };
    // Past the cap only 16 blockquotes are written; deeper emphasis keeps its words but loses its
    // tags.
    QTest::newRow("40 quotes") << repeated(u"> "_s, 40) + u"deep *words*"_s << 16
                               << QStringList { u"deep words"_s } << QStringList { u"<p>"_s, u"<em>"_s };
    // 14 quotes, the paragraph and strong make 16. em, the link and code would be level 17, so
    // only their text remains.
    QTest::newRow("spans past the cap")
        << repeated(u"> "_s, 14) + u"**bold *em [link](https://a.example) `code`***"_s << 14
        << QStringList { u"<p><strong>bold em link code</strong></p>"_s }
        << QStringList { u"<em>"_s, u"<a "_s, u"<code>"_s };
    // Each list level is a ul and an li. Item h's li is level 16, so items i and j keep their text
    // but get no li of their own.
    QTest::newRow("deep lists keep every item")
        << u"- a\n  - b\n    - c\n      - d\n        - e\n          - f\n            - g\n              - h\n"
           u"                - i\n                  - j\n"_s
        << 0 << QStringList { u"<li>h"_s, u"i\n"_s, u"j\n"_s } << QStringList { u"<li>i"_s };
    // The image would be level 17, so its alt text is shown instead.
    QTest::newRow("image past the cap shows its text")
        << repeated(u"> "_s, 15) + u"![alt text](https://a.example/i.png)"_s << 15
        << QStringList { u"<p>alt text</p>"_s } << QStringList { u"<img"_s };
    // Even 10000 nested quotes produce only 16 blockquotes, and the text at the bottom is kept.
    QTest::newRow("ten thousand quotes")
        << repeated(u">"_s, 10000) + u" bottom"_s << 16 << QStringList { u"bottom"_s } << QStringList {};
    // With 10000 nested brackets no link is written at all, and the innermost text is kept.
    QTest::newRow("ten thousand brackets") << repeated(u"["_s, 10000) + u"x"_s + repeated(u"](y)"_s, 10000)
                                           << 0 << QStringList { u"x"_s } << QStringList { u"<a "_s };
}

void tst_text_markdown::nestingIsCapped()
{
    QFETCH(QString, markdown);
    QFETCH(int, quotes);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, dropped);

    const QString html = PNPMarkdown::htmlFromMarkdown(markdown);
    QVERIFY2(htmlFragmentProblem(html).isEmpty(), qPrintable(htmlFragmentProblem(html)));
    // Opening and closing counts must both match, which keeps the quotes paired.
    QCOMPARE(html.count(u"<blockquote>"_s), quotes);
    QCOMPARE(html.count(u"</blockquote>"_s), quotes);
    for (const QString &text : kept)
        QVERIFY2(html.contains(text), qPrintable(text));
    for (const QString &text : dropped)
        QVERIFY2(!html.contains(text), qPrintable(text));
}

void tst_text_markdown::brokenUtf8Bytes()
{
    // The byte path copies invalid bytes unchanged while still escaping '<' and '>'.
    const QByteArray html = PNPMarkdown::htmlFromMarkdownUtf8("**\xff\xfe** <\xc3>");
    QCOMPARE(html, "<p><strong>\xff\xfe</strong> &lt;\xc3&gt;</p>\n"_ba);
}

void tst_text_markdown::nothingPastTheEndIsRead()
{
    // md4c 0.4.8 takes a ')' lying in memory right after an unclosed link as its end, and reads on.
    const QByteArray memory = "[di[](*,i)" + QByteArray(4096, 'x');
    // The view ends just before the ')', so the output must be the nine bytes as text, with none
    // of the following memory.
    QCOMPARE(PNPMarkdown::htmlFromMarkdownUtf8(QByteArrayView(memory).first(9)), "<p>[di[](*,i</p>\n"_ba);
}

// A lone high surrogate becomes U+FFFD on the text path, and strong still wraps the whole text.
void tst_text_markdown::loneSurrogate()
{
    QString broken = u"**a"_s;
    broken += QChar(0xD800);
    broken += u"b**"_s;
    QCOMPARE(PNPMarkdown::htmlFromMarkdown(broken), u"<p><strong>a\uFFFDb</strong></p>\n"_s);
}

QTEST_GUILESS_MAIN(tst_text_markdown)
#include "tst_text_markdown.moc"
