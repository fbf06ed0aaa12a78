#include "PNPBoardViewController.h"

#include "PNPBoardAdministration.h"
#include "PNPBoardMembersModel.h"
#include "PNPBoardSidebar.h"

PNPBoardAdministration *PNPBoardViewController::administration()
{
    if (!m_administration)
        m_administration = new PNPBoardAdministration(this);
    return m_administration;
}

void PNPBoardViewController::didTapSettingsButton()
{
    if (shouldPresentSettings())
        administration()->showSettings();
}

void PNPBoardViewController::didTapAddMembersButton()
{
    if (shouldPresentAddMembers())
        administration()->showAddMembers();
}

void PNPBoardViewController::didSelectMemberInSidebar(int row)
{
    administration()->showMember(m_sidebar->members()->memberAt(row));
}
