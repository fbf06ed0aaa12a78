#pragma once

#include "PNPBoardSettingsViewController.h"
#include "PNPManageBoardMembersViewController.h"
#include "PNPMemberOnBoardViewController.h"

#include <QObject>
#include <QPointer>

class PNPBoardViewController;
class PNPMember;
class PNPNavigationController;

// The board's settings and members screens as the board screen opens them (a modal screen on the phone, a
// sheet on the tablet), and what the board does for them: it removes members (removing oneself leaves the
// board) and changes roles, putting a role back when the service refuses the change.
class PNPBoardAdministration : public QObject,
                               public PNPBoardSettingsViewControllerDelegate,
                               public PNPManageBoardMembersViewControllerDelegate,
                               public PNPMemberOnBoardViewControllerDelegate {
    Q_OBJECT
public:
    explicit PNPBoardAdministration(PNPBoardViewController *boardScreen);

    PNPBoardSettingsViewController *showSettings();
    PNPManageBoardMembersViewController *showAddMembers();
    // The member's screen, when he has a membership of the board.
    PNPMemberOnBoardViewController *showMember(PNPMember *member);
    PNPMemberOnBoardViewController *memberScreen() const { return m_memberScreen; }

    void boardSettingsViewControllerDidChangeBoard(PNPBoardSettingsViewController *settings) override;
    void manageBoardMembersViewControllerDidAddMember(PNPManageBoardMembersViewController *screen) override;
    void shouldRemoveMemberForMemberOnBoardViewController(PNPMemberOnBoardViewController *screen) override;
    void shouldSetRoleForMemberForMemberOnBoardViewController(
        PNPBoardRole role, PNPMemberOnBoardViewController *screen) override;

private:
    void present(PNPViewController *screen);
    void dismiss(PNPViewController *screen);

    PNPBoardViewController *m_boardScreen; // the parent
    QPointer<PNPMemberOnBoardViewController> m_memberScreen;
};
