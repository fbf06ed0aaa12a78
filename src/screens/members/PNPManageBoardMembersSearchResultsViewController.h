#pragma once

#include "PNPMemberSearchResultsModel.h"
#include "PNPViewController.h"

#include <QSet>
#include <QtQml/qqmlregistration.h>

class PNPBoard;
class PNPMember;
class PNPManageBoardMembersViewController;

// One way of finding people on the add-members screen. It reads the container's search text, reports
// failures itself and tells the container's delegate when someone is being, was, or failed to be added.
class PNPManageBoardMembersSearchResultsViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    explicit PNPManageBoardMembersSearchResultsViewController(PNPManageBoardMembersViewController *container);

    PNPManageBoardMembersViewController *manageBoardMembersViewController() const { return m_container; }
    PNPBoard *board() const;
    QString searchText() const;

    virtual QString searchPlaceholderText() const = 0;
    virtual void manageBoardMembersViewControllerDidChangeSearchText(PNPManageBoardMembersViewController *)
        = 0;

    // Members whose add request is in flight.
    const QSet<PNPMember *> &membersAdding() const { return m_membersAdding; }

protected:
    // The rows of found members: already on the board, being added, or can be added.
    QList<PNPMemberSearchResultsModel::Row> rowsForMembers(const QList<PNPMember *> &members) const;
    // Adds a found member to the board; `reload` redraws the rows when he is being added and when that ends.
    void addMember(PNPMember *member, const std::function<void()> &reload);
    void forwardWillAddMember();
    void forwardDidAddMember();
    void forwardDidFailToAddMember();

private:
    PNPManageBoardMembersViewController *m_container; // the parent
    QSet<PNPMember *> m_membersAdding;
};
