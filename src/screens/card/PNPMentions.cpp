/*
 * Works on edit states for @-mentions without keeping any state. It finds the prefix typed after
 * an "@" before the caret, filters and sorts members by that prefix, and builds the edits that
 * start or complete a mention. Callers apply the states these functions return.
 */
#include "PNPMentions.h"

#include "PNPMember.h"
#include "PNPSorting.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
const QChar mentionMark = u'@';

// Where the word that ends at `end` begins: after the last white space or line break before it.
int wordStart(const QString &text, int end)
{
    int start = end;
    // Stops at position 0 or at any white space. E.g. in "hi @an" with the caret at the end, it
    // returns 3, the index of "@".
    while (start > 0 && !text.at(start - 1).isSpace())
        --start;
    return start;
}

const QRegularExpression &wordSeparator()
{
    static const QRegularExpression separator(QStringLiteral("\\s+"));
    return separator;
}
} // namespace

namespace PNPMentions {

std::optional<QString> autocompletePrefix(const PNPTextEditState &state)
{
    // A caret beyond the text's end yields no prefix, so the text is never read past its size.
    if (!state.hasCaret() || state.caret() <= 0 || state.caret() > state.text.size())
        return std::nullopt;
    const int start = wordStart(state.text, state.caret());
    const QString word = state.text.mid(start, state.caret() - start);
    if (!word.startsWith(mentionMark))
        return std::nullopt;
    return word.mid(1).toLower();
}

QList<PNPMember *> membersMatchingPrefix(const QList<PNPMember *> &members, const QString &prefix)
{
    const QString lowerPrefix = prefix.toLower();
    QList<PNPMember *> matching;
    for (PNPMember *member : members) {
        // A member listed twice in the input is matched, and offered, only once.
        if (matching.contains(member))
            continue;
        const QStringList words = member->fullName().toLower().split(wordSeparator(), Qt::SkipEmptyParts);
        const bool nameMatches = std::any_of(
            words.begin(), words.end(), [&](const QString &word) { return word.startsWith(lowerPrefix); });
        if (nameMatches || member->username().toLower().startsWith(lowerPrefix))
            matching.append(member);
    }
    return sortedBy(matching, [](const PNPMember *a, const PNPMember *b) {
        const int byName = localizedCaseInsensitiveCompare(a->fullName(), b->fullName());
        return byName != 0 ? byName < 0 : localizedCaseInsensitiveCompare(a->username(), b->username()) < 0;
    });
}

PNPTextEditState completeUsername(const QString &username, PNPTextEditState state)
{
    if (!autocompletePrefix(state)) {
        state.selectionStart = state.selectionEnd = qMax(state.selectionStart, state.selectionEnd);
        state = beginMention(state);
    } else {
        // Selects from just after the last "@" before the caret up to the caret, so the typed
        // prefix is replaced and the "@" kept. E.g. "hi @an" with the caret at 6 selects 4..6,
        // which is "an".
        state.selectionStart = int(state.text.lastIndexOf(mentionMark, state.caret() - 1)) + 1;
    }
    state.insertText(username);
    // At the text's end a space is appended. If a space already follows, the caret steps over it.
    // Otherwise a space is inserted to separate the next word.
    if (state.caret() == state.text.size())
        state.insertText(QStringLiteral(" "));
    else if (state.text.at(state.caret()) == u' ')
        state.selectionStart = state.selectionEnd = state.caret() + 1;
    else
        state.insertText(QStringLiteral(" "));
    return state;
}

PNPTextEditState beginMention(PNPTextEditState state)
{
    const int start = qBound(0, qMin(state.selectionStart, state.selectionEnd), int(state.text.size()));
    if (start > 0 && !state.text.at(start - 1).isSpace())
        state.insertText(QStringLiteral(" "));
    state.insertText(QString(mentionMark));
    return state;
}

} // namespace PNPMentions
