/*
 * Shows the board organization's members for the organization way. The filtered, sorted list is
 * cached in an optional. The cache is reset when the search text changes or a refresh returns, and
 * is rebuilt on the next read. Rows come from that list through the shared rowsForMembers, and
 * adding goes through the shared addMember, which redraws the rows when the request starts and
 * again when it ends.
 */
#include "PNPManageBoardMembersOrganizationResultsViewController.h"

#include "PNPBoard.h"
#include "PNPCollections.h"
#include "PNPManageBoardMembersViewController.h"
#include "PNPMember.h"
#include "PNPOrganization.h"
#include "PNPStrings.h"
#include "PNPinloom.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

PNPManageBoardMembersOrganizationResultsViewController::
    PNPManageBoardMembersOrganizationResultsViewController(PNPManageBoardMembersViewController *container)
    : PNPManageBoardMembersSearchResultsViewController(container)
    , m_results(new PNPMemberSearchResultsModel(
          container->compactInvitePrompt() ? u"Add"_s : u"Add to Board"_s, this))
{
}

QString PNPManageBoardMembersOrganizationResultsViewController::searchPlaceholderText() const
{
    return u"Filter by name..."_s;
}

void PNPManageBoardMembersOrganizationResultsViewController::refreshOrganizationMembers()
{
    PNPOrganization *organization = board() ? board()->organization() : nullptr;
    // Boards outside an organization have nothing to refresh.
    if (!organization)
        return;
    pinloom()->getOrganizationWithMembers(
        organization, this,
        [this](PNPOrganization *) {
            // Reset the cache so the refreshed member list is filtered and sorted anew.
            m_sortedFilteredOrganizationMembers.reset();
            reloadRows();
        },
        handleErrorBlock());
}

QList<PNPMember *> PNPManageBoardMembersOrganizationResultsViewController::cachedOrganizationMembers() const
{
    const PNPOrganization *organization = board() ? board()->organization() : nullptr;
    return organization ? organization->members() : QList<PNPMember *>();
}

const QList<PNPMember *> &
PNPManageBoardMembersOrganizationResultsViewController::sortedFilteredOrganizationMembers()
{
    // Filtering and sorting run only when the cache is empty; repeated reloads during adds reuse
    // the cached list.
    if (!m_sortedFilteredOrganizationMembers) {
        const QString text = searchText();
        QList<PNPMember *> members = cachedOrganizationMembers();
        if (!text.isEmpty()) {
            members = PNPCollections::where(members, [&text](const PNPMember *member) {
                return PNPStrings::containsIgnoringCaseAndDiacritics(member->fullName(), text);
            });
        }
        // Plain QString comparison is case-sensitive, unlike the contacts way's collator; the
        // stable sort keeps the organization's order for equal names.
        std::stable_sort(members.begin(), members.end(),
            [](const PNPMember *a, const PNPMember *b) { return a->fullName() < b->fullName(); });
        m_sortedFilteredOrganizationMembers = members;
    }
    return *m_sortedFilteredOrganizationMembers;
}

void PNPManageBoardMembersOrganizationResultsViewController::
    manageBoardMembersViewControllerDidChangeSearchText(PNPManageBoardMembersViewController *)
{
    m_sortedFilteredOrganizationMembers.reset();
    reloadRows();
}

void PNPManageBoardMembersOrganizationResultsViewController::reloadRows()
{
    m_results->setRows(rowsForMembers(sortedFilteredOrganizationMembers()));
}

void PNPManageBoardMembersOrganizationResultsViewController::didTapAddButton(int row)
{
    // addMember returns without doing anything when it gets a null member.
    addMember(m_results->memberAt(row), [this] { reloadRows(); });
}
