#pragma once

#include <QString>

// Markdown of card descriptions to an HTML fragment.
//
// Plain Markdown without extensions. Every piece of raw HTML in the text, inline or a whole block, is shown
// as text, never passed through: descriptions are written by other members and end up in a page that runs
// script. Link and image addresses are kept only for web and mail schemes (see PNPSafeLinks.h); other
// links show their text alone. Elements nested deeper than `PNPMarkdown::maximumNesting` lose their tags
// but keep their text.
namespace PNPMarkdown {

inline constexpr int maximumNesting = 16;

QString htmlFromMarkdown(const QString &markdown);

// The same on UTF-8 bytes; the fragment is UTF-8 too.
QByteArray htmlFromMarkdownUtf8(QByteArrayView markdown);

} // namespace PNPMarkdown
