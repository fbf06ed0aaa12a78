/*
 * Turns an action's plain sentence into styled text: the whole sentence gets the regular font, the
 * first occurrence of each name it may contain is bold, and the "[deleted account]" placeholder is
 * grey. Comment text gets only the regular font. Each public getter first checks the action's
 * cache and rebuilds only on a miss, storing the result as a QVariant.
 */
#include "PNPAction.h"
#include "PNPMember.h"

using namespace Qt::StringLiterals;

namespace {
const PNPTextFont sentenceFont { u"Helvetica"_s, 15, false };
const PNPTextFont boldFont { u"Helvetica"_s, 15, true };
const PNPTextColor deletedAccountGrey { 147, 147, 147, 255 };

PNPTextAttributes fontAttributes(const PNPTextFont &font)
{
    PNPTextAttributes attributes;
    attributes.font = font;
    return attributes;
}

QString fullNameOf(const PNPMember *member)
{
    return member ? member->fullName() : QString();
}
} // namespace

PNPAttributedString PNPAction::attributedActionText()
{
    const QVariant cached = cachedAttributedActionText();
    // A cache holding anything other than a PNPAttributedString, including an empty QVariant,
    // counts as a miss, so the string is rebuilt and stored.
    if (cached.metaType() == QMetaType::fromType<PNPAttributedString>())
        return cached.value<PNPAttributedString>();
    const PNPAttributedString built = buildAttributedActionTextString();
    setCachedAttributedActionText(QVariant::fromValue(built));
    return built;
}

PNPAttributedString PNPAction::buildAttributedActionTextString()
{
    // The name positions found below are indices into this same sentence text, so the bold ranges
    // line up with the styled string.
    PNPAttributedString styled(actionText(), fontAttributes(sentenceFont));
    const QString text = styled.string();

    // The names of the sentence, each bold at its first occurrence.
    QStringList names { fullNameOf(memberCreator()), cardName(), listBeforeName(), listAfterName(), oldName(),
        fullNameOf(member()), fullNameOf(memberAdded()), listName(), checkItemName(), attachmentName(),
        checklistName(), boardName(), organizationName(), cardSourceName(), boardSourceName() };
    const PNPActionType type = actionType();
    // Sentences of these two types contain the word "you", which is bolded like a name.
    if (type == PNPActionTypeAddedToBoard || type == PNPActionTypeAddedToCard)
        names.append(u"you"_s);
    // Only the first match of each name is bolded, so if a card name also occurs earlier inside
    // another name, the bold range lands on that earlier text.
    for (const QString &name : std::as_const(names)) {
        // Empty names are skipped because searching for an empty string matches at position 0.
        if (name.isEmpty())
            continue;
        if (const qsizetype at = text.indexOf(name); at >= 0)
            styled.addAttributes(fontAttributes(boldFont), at, name.size());
    }

    if (const qsizetype at = text.indexOf(u"[deleted account]"); at >= 0) {
        PNPTextAttributes grey;
        grey.foregroundColor = deletedAccountGrey;
        styled.addAttributes(grey, at, QStringView(u"[deleted account]").size());
    }
    return styled;
}

std::optional<PNPAttributedString> PNPAction::attributedCommentText()
{
    const QVariant cached = cachedAttributedCommentText();
    if (cached.metaType() == QMetaType::fromType<PNPAttributedString>())
        return cached.value<PNPAttributedString>();
    const std::optional<PNPAttributedString> built = buildAttributedCommentTextString();
    // A missing comment is not cached, so each call on an action without a comment rebuilds it and
    // returns nullopt again.
    if (built)
        setCachedAttributedCommentText(QVariant::fromValue(*built));
    return built;
}

std::optional<PNPAttributedString> PNPAction::buildAttributedCommentTextString()
{
    // Empty or null comment text yields no attributed string.
    if (commentText().isEmpty())
        return std::nullopt;
    return PNPAttributedString(commentText(), fontAttributes(sentenceFont));
}
