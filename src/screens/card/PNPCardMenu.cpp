/*
 * Lays out the card menu's buttons in a fixed order and records where each one landed.
 */
#include "PNPCardMenu.h"

PNPCardMenu PNPCardMenu::menuForState(const State &state)
{
    PNPCardMenu menu;
    // Each button's index is its position when it is appended, so indexes always match
    // buttonTitles.
    const auto add = [&menu](int &index, const QString &title) {
        index = int(menu.buttonTitles.size());
        menu.buttonTitles.append(title);
    };
    // Delete comes first and is the destructive button; archive and unarchive exclude each other.
    if (state.editable) {
        add(menu.deleteCard, QStringLiteral("Delete Card"));
        menu.destructiveIndex = menu.deleteCard;
        if (state.archived)
            add(menu.unarchive, QStringLiteral("Unarchive Card"));
        else
            add(menu.archive, QStringLiteral("Archive Card"));
    }
    // A vote count of 0 gives plain "Vote"; a count of 3 gives "Vote (3)".
    if (state.online && state.canVote) {
        if (state.voted)
            add(menu.unvote, QStringLiteral("Remove Vote (%1)").arg(state.voteCount));
        else
            add(menu.vote,
                QStringLiteral("Vote%1").arg(
                    state.voteCount > 0 ? QStringLiteral(" (%1)").arg(state.voteCount) : QString()));
    }
    // Cancel always comes last.
    add(menu.cancel, QStringLiteral("Cancel"));
    return menu;
}
