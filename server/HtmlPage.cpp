/*
 * Wraps a page body in the service's single HTML layout with inline styles. The title is escaped
 * in both the title element and the heading, while the body is inserted as given, so callers
 * escape their own text with escape.
 */
#include "HtmlPage.h"

using namespace Qt::Literals::StringLiterals;

namespace HtmlPage {

QString escape(const QString &text)
{
    // toHtmlEscaped covers <, >, & and double quotes. Adding the single quote lets escaped text
    // also sit inside single-quoted attribute values.
    return text.toHtmlEscaped().replace(u"'"_s, u"&#39;"_s);
}

QString render(const QString &title, const QString &body)
{
    return uR"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)"_s
        + escape(title) + uR"( · Pinora</title>
<style>
body { font-family: Helvetica, Arial, sans-serif; margin: 0; background: #f4f5f7; color: #172b4d; }
main { max-width: 28rem; margin: 2rem auto; background: #fff; padding: 1.5rem; border-radius: 6px; }
h1 { font-size: 1.4rem; margin-top: 0; }
label { display: block; margin: .6rem 0 .2rem; }
input[type=text], input[type=email], input[type=password] { width: 100%; box-sizing: border-box; padding: .5rem; }
button { margin-top: 1rem; padding: .5rem 1rem; }
.error { color: #b04632; }
table { border-collapse: collapse; } td, th { padding: .2rem .6rem; text-align: left; }
</style>
</head>
<body><main>
<h1>)"_s + escape(title)
        + u"</h1>\n"_s + body + u"\n</main></body>\n</html>\n"_s;
}

} // namespace HtmlPage
