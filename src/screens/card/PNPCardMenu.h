#pragma once

#include <QString>
#include <QStringList>

// The card screen's menu (an action sheet titled with the card's name): "Delete Card" and "Archive Card" /
// "Unarchive Card" while the card is editable, the vote button while online for members who may vote, and
// "Cancel". Each button's index, -1 when absent.
struct PNPCardMenu {
    struct State {
        bool editable = false;
        bool online = false;
        bool canVote = false;
        bool archived = false;
        bool voted = false;
        qint64 voteCount = 0;
    };

    QStringList buttonTitles;
    int destructiveIndex = -1;
    int cancel = -1;
    int archive = -1;
    int unarchive = -1;
    int vote = -1;
    int unvote = -1;
    int deleteCard = -1;

    static PNPCardMenu menuForState(const State &state);
};
