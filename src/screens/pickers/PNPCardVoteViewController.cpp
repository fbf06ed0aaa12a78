/*
 * Works out the vote popover's text and button from the card: update reads whether the viewer has
 * voted and the count, stores them and emits voteChanged. A tap changes the card's local vote
 * first, then sends the request through pinloom, then updates, so the popover shows the change
 * before the service answers.
 */
#include "PNPCardVoteViewController.h"

#include "PNPCard.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPinloom.h"

PNPCardVoteViewController::PNPCardVoteViewController(PNPCard *card, QObject *parent)
    : PNPViewController(parent)
    , m_card(card)
{
}

// For example, count 3 with voted gives "3 people have voted for this card, including you."; count
// 1 without gives "1 person has voted for this card."
QString PNPCardVoteViewController::voteCountTextFor(qint64 count, bool voted)
{
    if (count == 0)
        return QStringLiteral("No one has voted for this card.");
    if (count == 1)
        return voted ? QStringLiteral("You have voted for this card.")
                     : QStringLiteral("1 person has voted for this card.");
    return voted ? QStringLiteral("%1 people have voted for this card, including you.").arg(count)
                 : QStringLiteral("%1 people have voted for this card.").arg(count);
}

void PNPCardVoteViewController::update()
{
    PNPCard *card = m_card;
    // A null card here is an internal error, not an empty state.
    if (!card)
        throw PNPInternalInconsistencyException(QStringLiteral("self.card"));
    m_voted = card->hasViewingMemberVoted();
    m_countText = voteCountTextFor(card->voteCount(), m_voted);
    emit voteChanged();
}

void PNPCardVoteViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    update();
}

void PNPCardVoteViewController::didTapVoteButton()
{
    PNPCard *card = m_card;
    PNPMember *viewer = pinloom()->authorizedMember();
    // With no card or no signed-in viewer the tap does nothing.
    if (!card || !viewer)
        return;
    if (card->hasViewingMemberVoted()) {
        // The local vote is changed before the request, so update below already shows the new
        // state.
        card->viewingMemberDidRemoveVote();
        // The empty success callback means nothing is saved here after the service answers.
        pinloom()->removeMemberVote(viewer, card, this, {}, handleErrorBlock());
    } else {
        card->viewingMemberDidVote();
        pinloom()->addMemberVote(viewer, card, this, {}, handleErrorBlock());
    }
    update();
}
