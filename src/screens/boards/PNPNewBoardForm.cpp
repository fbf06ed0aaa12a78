/*
 * Keeps the choices of a board not yet made: member, organization and visibility. Each visibility
 * change is checked against what the member may give in the current organization. Organizations
 * the member may add boards to are worked out on first use and cached. `create` builds the board
 * locally, sends it, and deletes it from its store on failure.
 */
#include "PNPNewBoardForm.h"

#include "PNPBoard.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

PNPNewBoardForm::PNPNewBoardForm(PNPMember *member, PNPOrganization *organization)
    : m_member(member)
    , m_organization(organization)
    , m_visibility(int(member->defaultBoardVisibilityForBoardInOrganization(organization)))
{
}

void PNPNewBoardForm::setOrganization(PNPOrganization *organization)
{
    m_organization = organization;
    const QList<PNPPermissionLevel> permitted
        = m_member->permittedBoardVisibilitiesForOrganization(organization);
    // Tries the current visibility first, then org, observers and public, and keeps the first one
    // permitted in the new organization.
    for (const int visibility : { m_visibility, int(PNPPermissionLevelOrg), int(PNPPermissionLevelObservers),
             int(PNPPermissionLevelPublic) }) {
        if (permitted.contains(PNPPermissionLevel(visibility))) {
            m_visibility = visibility;
            return;
        }
    }
    // Nothing permitted leaves the form at disabled.
    m_visibility = PNPPermissionLevelDisabled;
}

const QList<PNPOrganization *> &PNPNewBoardForm::possibleOrganizations()
{
    // Worked out on the first call only; later changes to the member's organizations are not seen.
    if (!m_possibleOrganizations) {
        m_possibleOrganizations.emplace();
        for (PNPOrganization *organization : m_member->allOrganizations())
            if (m_member->canAddBoardsToOrganization(organization))
                m_possibleOrganizations->append(organization);
    }
    return *m_possibleOrganizations;
}

bool PNPNewBoardForm::setVisibility(int visibility)
{
    if (!m_member->permittedBoardVisibilitiesForOrganization(m_organization)
             .contains(PNPPermissionLevel(visibility)))
        return false;
    m_visibility = visibility;
    return true;
}

QString PNPNewBoardForm::visibilityText() const
{
    return PNPBoard::humanReadableShortStringForVisibility(quint32(m_visibility));
}

QStringList PNPNewBoardForm::visibilityTitles() const
{
    QStringList titles;
    for (PNPPermissionLevel level : m_member->permittedBoardVisibilitiesForOrganization(m_organization))
        titles.append(PNPBoard::humanReadableLongStringForVisibility(level));
    return titles;
}

bool PNPNewBoardForm::selectVisibilityRow(int row)
{
    const QList<PNPPermissionLevel> permitted
        = m_member->permittedBoardVisibilitiesForOrganization(m_organization);
    // A row outside the permitted list is refused before `setVisibility` runs.
    return row >= 0 && row < permitted.size() && setVisibility(int(permitted.at(row)));
}

int PNPNewBoardForm::visibilityIndex() const
{
    // -1 when the current visibility is not permitted, for example after falling back to disabled.
    return int(m_member->permittedBoardVisibilitiesForOrganization(m_organization)
                   .indexOf(PNPPermissionLevel(m_visibility)));
}

void PNPNewBoardForm::create(PNPinloom *pinloom, const QString &name, QObject *requestor,
    const std::function<void(PNPBoard *)> &created, const PNPErrorBlock &failed) const
{
    PNPBoard *board = PNPBoard::boardWithName(name, m_organization, quint32(m_visibility));
    pinloom->createBoard(
        board, requestor, [board, created](PNPBoard *answer) { created(answer ? answer : board); },
        [board, failed](PNPRequest *request, const PNPError &error) {
            // The unsent board is removed before the caller's failure handler runs.
            board->managedObjectContext()->deleteObject(board);
            failed(request, error);
        });
}
