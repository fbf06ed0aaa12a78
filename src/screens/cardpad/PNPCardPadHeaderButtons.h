#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The buttons of the tablet card screen's toolbar, left to right, by the screen's state: offline only the
// status text "OFFLINE"; an open card gets the vote button when the member may vote, then the due-date,
// labels, members and menu buttons when he may change the card; an archived card gets the unarchive button
// when he may change it, else the status text "ARCHIVED".
class PNPCardPadHeaderButtons {
    Q_GADGET
public:
    enum class Button { Vote, DueDate, Labels, Members, Menu, Unarchive };
    Q_ENUM(Button)

    struct State {
        bool online = false;
        bool archived = false;
        bool canVote = false;
        bool canChange = false;
    };

    QList<Button> buttons;
    QString statusText;

    static PNPCardPadHeaderButtons forState(const State &state);
};

// The buttons for the views: PNPCardPadHeaderButton.Vote and so on.
namespace PNPCardPadHeaderButtonKinds {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(PNPCardPadHeaderButtons)
QML_NAMED_ELEMENT(PNPCardPadHeaderButton)
} // namespace PNPCardPadHeaderButtonKinds
