/*
 * Opens the board's settings, add-members and member screens over the board screen, and acts as
 * the delegate for each. The shared device profile picks the tablet or phone add-members screen.
 * Removing a member asks pinloom first and deletes the membership locally only on success. A role
 * change is applied and shown at once, then put back if the request fails. The last member screen
 * opened is kept in a QPointer, so it reads null once destroyed.
 */
#include "PNPBoardAdministration.h"

#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPBoardViewController.h"
#include "PNPDeviceProfile.h"
#include "PNPManageBoardMembersPadViewController.h"
#include "PNPManageBoardMembersPhoneViewController.h"
#include "PNPMember.h"
#include "PNPScreenContext.h"
#include "PNPScreenPresenter.h"
#include "PNPinloom.h"

namespace {
// With no device profile, the phone screen is chosen.
bool isTablet()
{
    const PNPDeviceProfile *device = PNPScreenContext::shared().device;
    return device && device->isTablet();
}
} // namespace

PNPBoardAdministration::PNPBoardAdministration(PNPBoardViewController *boardScreen)
    : QObject(boardScreen)
    , m_boardScreen(boardScreen)
{
}

void PNPBoardAdministration::present(PNPViewController *screen)
{
    m_boardScreen->presentOverBoard(screen);
}

void PNPBoardAdministration::dismiss(PNPViewController *screen)
{
    // Closes the whole navigation stack holding the screen; a screen outside any navigation stack
    // stays open.
    if (screen && screen->navigationController())
        PNPScreenContext::shared().presenter->dismissNavigationController(
            screen->navigationController(), true);
}

PNPBoardSettingsViewController *PNPBoardAdministration::showSettings()
{
    auto *settings = new PNPBoardSettingsViewController(m_boardScreen->board(), m_boardScreen->member());
    settings->setDelegate(this);
    present(settings);
    return settings;
}

PNPManageBoardMembersViewController *PNPBoardAdministration::showAddMembers()
{
    PNPManageBoardMembersViewController *screen = isTablet()
        ? static_cast<PNPManageBoardMembersViewController *>(
            new PNPManageBoardMembersPadViewController(m_boardScreen->board()))
        : new PNPManageBoardMembersPhoneViewController(m_boardScreen->board());
    screen->setDelegate(this);
    present(screen);
    return screen;
}

// Opens the screen for member's first membership on the board. It returns null and opens nothing
// when the board, the member or such a membership is missing.
PNPMemberOnBoardViewController *PNPBoardAdministration::showMember(PNPMember *member)
{
    PNPBoard *board = m_boardScreen->board();
    if (!board || !member)
        return nullptr;
    for (PNPBoardMembership *membership : board->memberships()) {
        if (membership->member() != member)
            continue;
        // Replaces the remembered member screen, so memberScreen() no longer returns any earlier
        // one.
        m_memberScreen = new PNPMemberOnBoardViewController(membership, m_boardScreen->member());
        m_memberScreen->setDelegate(this);
        present(m_memberScreen);
        return m_memberScreen;
    }
    return nullptr;
}

void PNPBoardAdministration::boardSettingsViewControllerDidChangeBoard(
    PNPBoardSettingsViewController *settings)
{
    // The board is saved and redrawn first; an archived board then also closes the settings
    // screen.
    m_boardScreen->board()->save();
    m_boardScreen->reloadDataAnimated(false);
    if (m_boardScreen->board()->isArchived())
        dismiss(settings);
}

void PNPBoardAdministration::manageBoardMembersViewControllerDidAddMember(
    PNPManageBoardMembersViewController *)
{
    m_boardScreen->reloadMembersSection();
}

void PNPBoardAdministration::shouldRemoveMemberForMemberOnBoardViewController(
    PNPMemberOnBoardViewController *screen)
{
    PNPBoardMembership *membership = screen->membership();
    PNPBoard *board = m_boardScreen->board();
    if (!membership || !board || !membership->member())
        return;
    // The completion reads the membership through this reference and skips the local deletion when
    // get() gives null.
    const PNPStoreReference<PNPBoardMembership> removed(membership);
    // Decided before the request starts. Removing the board screen's own member means leaving, so
    // success closes the board rather than redrawing its members.
    const bool leaving = membership->member() == m_boardScreen->member();
    // The member screen closes before the request starts, so a failure is reported through the
    // board screen's error handler.
    dismiss(screen);
    m_boardScreen->pinloom()->removeMember(
        membership->member(), board, m_boardScreen,
        [this, removed, leaving] {
            if (PNPBoardMembership *gone = removed.get()) {
                PNPBoard *board = gone->board();
                if (board)
                    board->removeMembersObject(gone->member());
                // The member is unlinked from the board before the membership is deleted, and the
                // board is then saved to keep both changes.
                gone->managedObjectContext()->deleteObject(gone);
                if (board)
                    board->save();
            }
            if (leaving)
                m_boardScreen->dismiss();
            else
                m_boardScreen->reloadMembersSection();
        },
        m_boardScreen->handleErrorBlock());
}

void PNPBoardAdministration::shouldSetRoleForMemberForMemberOnBoardViewController(
    PNPBoardRole role, PNPMemberOnBoardViewController *screen)
{
    PNPBoardMembership *membership = screen->membership();
    if (!membership)
        return;
    // Kept so the failure handler can restore it.
    const PNPBoardRole previous = membership->role();
    // The new role shows in the member screen and the members section before the service answers.
    membership->setRole(role);
    screen->reload();
    m_boardScreen->reloadMembersSection();
    const PNPStoreReference<PNPBoardMembership> changed(membership);
    const QPointer<PNPMemberOnBoardViewController> shown(screen);
    const PNPErrorBlock reportFailure = m_boardScreen->handleErrorBlock();
    m_boardScreen->pinloom()->updateBoardMembership(
        membership, m_boardScreen,
        [changed] {
            // The role is saved only on success; on failure it is restored without being saved.
            if (changed)
                changed->save();
        },
        [this, changed, shown, previous, reportFailure](PNPRequest *request, const PNPError &error) {
            // Each guard skips a membership or screen that has gone. The members section is
            // redrawn either way, and only then is the error passed on.
            if (changed)
                changed->setRole(previous);
            if (shown)
                shown->reload();
            m_boardScreen->reloadMembersSection();
            reportFailure(request, error);
        });
}
