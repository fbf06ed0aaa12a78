/*
 * Drives the mention bar from the editor's state. Each text change asks PNPMentions for the
 * "@"-prefix before the caret and turns it into one of three bar states: resting, helper text, or
 * a list of matching members that is pushed into the chips model. Completing a chip or starting a
 * mention returns a new edit state and also refreshes the bar, so the view must apply the state it
 * gets back. The chips transition is set before the chips model changes, so the view knows how to
 * animate the change.
 */
#include "PNPMemberAutocompleteView.h"

#include "PNPMember.h"
#include "PNPMemberChipsModel.h"
#include "PNPMentions.h"

namespace {
const QString helperText = QStringLiteral("Start typing a member's name or username...");
const QString noMatchesText = QStringLiteral("No matching members");

// Whether `shorter` is `longer` with some members left out, the rest in the same order.
bool isOrderedSubset(const QList<PNPMember *> &shorter, const QList<PNPMember *> &longer)
{
    // Walks `longer` once with one cursor, and each member of `shorter` must be found after the
    // previous match. E.g. [B, D] in [A, B, C, D] holds, but [D, B] does not.
    qsizetype at = 0;
    for (PNPMember *member : shorter) {
        while (at < longer.size() && longer.at(at) != member)
            ++at;
        if (at == longer.size())
            return false;
        ++at;
    }
    return true;
}
} // namespace

PNPMemberAutocompleteView::PNPMemberAutocompleteView(QObject *parent)
    : QObject(parent)
    , m_chips(new PNPMemberChipsModel(this))
{
}

void PNPMemberAutocompleteView::setPossibleMembers(std::function<QList<PNPMember *>()> possibleMembers)
{
    m_possibleMembers = std::move(possibleMembers);
}

QString PNPMemberAutocompleteView::mentionButtonTitle() const
{
    return QStringLiteral("Mention");
}

qreal PNPMemberAutocompleteView::mentionButtonWidth() const
{
    return 88;
}

qreal PNPMemberAutocompleteView::mentionButtonInset() const
{
    return 10;
}

qreal PNPMemberAutocompleteView::chipPictureSize() const
{
    return 21;
}

void PNPMemberAutocompleteView::updateForText(const PNPTextEditState &state)
{
    const std::optional<QString> prefix = PNPMentions::autocompletePrefix(state);
    if (!prefix)
        setAutocompleteMembers(std::nullopt, {});
    else if (prefix->isEmpty())
        setAutocompleteMembers(std::nullopt, helperText);
    else
        setAutocompleteMembers(PNPMentions::membersMatchingPrefix(
                                   m_possibleMembers ? m_possibleMembers() : QList<PNPMember *> {}, *prefix),
            {});
}

PNPTextEditState PNPMemberAutocompleteView::completeMemberAt(int index, const PNPTextEditState &state)
{
    // An index outside the offered list, or a tap while nothing is offered, leaves the text
    // unchanged.
    if (!m_autocompleteMembers || index < 0 || index >= m_autocompleteMembers->size())
        return state;
    return completeUsername(m_autocompleteMembers->at(index)->username(), state);
}

PNPTextEditState PNPMemberAutocompleteView::completeUsername(
    const QString &username, const PNPTextEditState &state)
{
    const PNPTextEditState completed = PNPMentions::completeUsername(username, state);
    // The bar rests after completion and is not offered again until the next text update.
    setAutocompleteMembers(std::nullopt, {});
    return completed;
}

PNPTextEditState PNPMemberAutocompleteView::beginMention(const PNPTextEditState &state)
{
    const PNPTextEditState started = PNPMentions::beginMention(state);
    updateForText(started);
    return started;
}

void PNPMemberAutocompleteView::setAutocompleteMembers(
    const std::optional<QList<PNPMember *>> &members, const QString &feedback)
{
    if (!members) {
        setChipsTransition(ChipsTransition::Replace);
        m_chips->replaceMembers({});
        m_autocompleteMembers.reset();
        m_feedbackText = feedback;
        emit barChanged();
        return;
    }
    const QList<PNPMember *> shown = m_autocompleteMembers.value_or(QList<PNPMember *> {});
    // When the new list only drops members (as when another letter is typed), the chips close up;
    // any new member or change of order replaces every chip.
    if (m_autocompleteMembers && isOrderedSubset(*members, shown)) {
        setChipsTransition(ChipsTransition::CloseUp);
        m_chips->setMembers(*members);
    } else {
        setChipsTransition(ChipsTransition::Replace);
        m_chips->replaceMembers(*members);
    }
    m_autocompleteMembers = members;
    m_feedbackText = members->isEmpty() ? noMatchesText : QString();
    emit barChanged();
}

void PNPMemberAutocompleteView::setChipsTransition(ChipsTransition transition)
{
    if (m_chipsTransition == transition)
        return;
    m_chipsTransition = transition;
    emit chipsTransitionChanged();
}
