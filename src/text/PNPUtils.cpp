/*
 * Two checks for form text: a loose e-mail shape test, and an edit filter that keeps single-line
 * fields free of line breaks. Both work on plain strings and keep no state.
 */
#include "PNPUtils.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace PNPUtils {

bool isProbablyAnEmailAddress(const QString &text)
{
    static const QRegularExpression pattern(u"^[^@ ]+@[^. ]+\\.[^.][^ @]*$"_s);
    if (!pattern.isValid())
        return true; // never refuse an address because of our own pattern
    return pattern.match(text).hasMatch();
}

PNPTextChange shouldChangeTextInRange(
    const QString &text, qsizetype location, qsizetype length, const QString &replacementText)
{
    // The location is clamped first because the length's bound depends on it. For text "abc",
    // location 5 and length 2 become 3 and 0.
    location = std::clamp<qsizetype>(location, 0, text.size());
    length = std::clamp<qsizetype>(length, 0, text.size() - location);

    static const QRegularExpression lineBreak(u"[\\n\\r\\x{2028}\\x{2029}]"_s);
    const qsizetype firstBreak = replacementText.indexOf(lineBreak);
    QString changed = text;
    if (firstBreak < 0)
        return { changed.replace(location, length, replacementText), true };
    const QString firstLine = replacementText.left(firstBreak);
    // A replacement that starts with a line break leaves the text untouched, even the selected
    // range: pasting "\nabc" over a selection changes nothing.
    if (!firstLine.isEmpty())
        changed.replace(location, length, firstLine);
    return { changed, false };
}

} // namespace PNPUtils
