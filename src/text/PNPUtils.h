#pragma once

#include <QString>

// Result of offering an edit to a single-line text field.
struct PNPTextChange {
    QString text; // the field's text after the call
    bool accepted; // true: the proposed edit went ahead as it was; false: it was handled here
};

namespace PNPUtils {

// The standard duration of the screens' animations, and none when a change is not animated.
inline constexpr int standardAnimationDurationMs = 250;
constexpr int animationDurationMs(bool animated)
{
    return animated ? standardAnimationDurationMs : 0;
}

// Whether the text has the shape of an e-mail address: something, "@", a host word, ".", and a rest that
// does not start with "." and holds no space or "@". Callers trim first.
bool isProbablyAnEmailAddress(const QString &text);

// Keeps single-line fields single-line. Replacing `length` characters at `location` of `text` with
// `replacementText`: an edit without a line break is accepted unchanged; otherwise only the part before the
// first line break replaces the range, and the edit is reported as handled (not accepted). Line feeds,
// carriage returns and the Unicode line and paragraph separators all count as line breaks. A range outside
// the text is clamped to it.
PNPTextChange shouldChangeTextInRange(
    const QString &text, qsizetype location, qsizetype length, const QString &replacementText);

} // namespace PNPUtils
