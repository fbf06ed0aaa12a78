/*
 * Shared base of the three ways of finding people. It reads the board and search text from the
 * container and forwards add events to the container's delegate when one is set. It also tracks
 * which members have an add request in flight. Subclasses build rows with rowsForMembers and add
 * through addMember, passing a reload callback that redraws their own rows.
 */
#include "PNPManageBoardMembersSearchResultsViewController.h"

#include "PNPManageBoardMembersViewController.h"
#include "PNPMember.h"
#include "PNPinloom.h"

PNPManageBoardMembersSearchResultsViewController::PNPManageBoardMembersSearchResultsViewController(
    PNPManageBoardMembersViewController *container)
    : PNPViewController(container)
    , m_container(container)
{
}

PNPBoard *PNPManageBoardMembersSearchResultsViewController::board() const
{
    return m_container->board();
}

QString PNPManageBoardMembersSearchResultsViewController::searchText() const
{
    return m_container->searchText();
}

void PNPManageBoardMembersSearchResultsViewController::forwardWillAddMember()
{
    if (auto *delegate = m_container->delegate())
        delegate->manageBoardMembersViewControllerWillAddMember(m_container);
}

void PNPManageBoardMembersSearchResultsViewController::forwardDidAddMember()
{
    if (auto *delegate = m_container->delegate())
        delegate->manageBoardMembersViewControllerDidAddMember(m_container);
}

void PNPManageBoardMembersSearchResultsViewController::forwardDidFailToAddMember()
{
    if (auto *delegate = m_container->delegate())
        delegate->manageBoardMembersViewControllerDidFailToAddMember(m_container);
}

QList<PNPMemberSearchResultsModel::Row> PNPManageBoardMembersSearchResultsViewController::rowsForMembers(
    const QList<PNPMember *> &members) const
{
    QList<PNPMemberSearchResultsModel::Row> rows;
    for (PNPMember *member : members) {
        // Board membership is checked first, so a member the board already has shows Joined even
        // while still listed as adding.
        const auto state = member->isMemberOfBoard(board()) ? PNPMemberSearchResultsModel::Joined
            : m_membersAdding.contains(member)              ? PNPMemberSearchResultsModel::Adding
                                                            : PNPMemberSearchResultsModel::CanAdd;
        rows.append({ member, member->fullName(), member->username(), state });
    }
    return rows;
}

void PNPManageBoardMembersSearchResultsViewController::addMember(
    PNPMember *member, const std::function<void()> &reload)
{
    // Null, already-adding and already-joined members are ignored, so a double tap sends one
    // request.
    if (!member || m_membersAdding.contains(member) || member->isMemberOfBoard(board()))
        return;
    m_membersAdding.insert(member);
    forwardWillAddMember();
    const PNPErrorBlock reportFailure = handleErrorBlock();
    const PNPStoreReference<PNPMember> added(member);
    pinloom()->addMember(
        member, board(), this,
        [this, added, reload](PNPBoard *) {
            // Both reply paths remove the member and redraw before telling the delegate, so the
            // row has left the Adding state when the delegate hears.
            m_membersAdding.remove(added.get());
            reload();
            forwardDidAddMember();
        },
        [this, added, reload, reportFailure](PNPRequest *request, const PNPError &error) {
            m_membersAdding.remove(added.get());
            reload();
            forwardDidFailToAddMember();
            reportFailure(request, error);
        });
    // Redraws right after sending, so the row turns to Adding before any reply.
    reload();
}
