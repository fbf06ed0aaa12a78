#pragma once

#include "PNPTextEditState.h"

#include <QList>
#include <QString>

#include <optional>

class PNPMember;

// The text rules of @-mentions in a comment: what is being typed after an "@", which members it names, and
// the edits that start a mention or complete one with a username.
namespace PNPMentions {

// The lower-cased word typed after an "@" right before the caret ("" for a lone "@"); none when there is a
// selection, the caret is at the start, or the word before the caret does not start with "@".
std::optional<QString> autocompletePrefix(const PNPTextEditState &state);

// The members whose username or some word of whose full name starts with the lower-cased prefix, by full
// name, then username (both ignoring case, in the user's locale). Each member is offered once.
QList<PNPMember *> membersMatchingPrefix(const QList<PNPMember *> &members, const QString &prefix);

// Replaces the "@"-word before the caret with "@" + username and leaves the caret after a space that
// follows it (an existing one, or one inserted). Where the caret is not right after an "@"-word (it moved
// since the bar was offered), nothing typed is removed: a new mention is started at the caret instead.
PNPTextEditState completeUsername(const QString &username, PNPTextEditState state);

// Inserts "@" at the caret, after a space when the caret follows anything other than white space.
PNPTextEditState beginMention(PNPTextEditState state);

} // namespace PNPMentions
