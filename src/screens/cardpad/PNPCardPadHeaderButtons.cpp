/*
 * Maps the card screen's state to its toolbar. Offline, or archived without change rights, it
 * gives status text only. Otherwise it gives buttons in a fixed order.
 */
#include "PNPCardPadHeaderButtons.h"

using namespace Qt::Literals::StringLiterals;

PNPCardPadHeaderButtons PNPCardPadHeaderButtons::forState(const State &state)
{
    if (!state.online)
        return { {}, u"OFFLINE"_s };
    // Archived is checked before the permissions below, so an archived card never gets Vote.
    if (state.archived)
        return state.canChange ? PNPCardPadHeaderButtons { { Button::Unarchive }, {} }
                               : PNPCardPadHeaderButtons { {}, u"ARCHIVED"_s };
    PNPCardPadHeaderButtons shown;
    if (state.canVote)
        shown.buttons.append(Button::Vote);
    if (state.canChange)
        shown.buttons.append({ Button::DueDate, Button::Labels, Button::Members, Button::Menu });
    return shown;
}
