/*
 * Exposes the board screen's administration actions: the settings and add-members buttons' titles
 * and taps, and member selection in the sidebar. Each action goes through one administration
 * object that is created on first use and reused after.
 */
#include "PNPBoardViewController.h"

#include "PNPBoardAdministration.h"
#include "PNPBoardMembersModel.h"
#include "PNPBoardSidebar.h"

PNPBoardAdministration *PNPBoardViewController::administration()
{
    // Created once, with the board screen as its parent, and kept for later calls.
    if (!m_administration)
        m_administration = new PNPBoardAdministration(this);
    return m_administration;
}

QString PNPBoardViewController::addMembersButtonTitle()
{
    return QStringLiteral("Add Members");
}

QString PNPBoardViewController::settingsButtonTitle()
{
    return QStringLiteral("Board Settings");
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

void PNPBoardViewController::didSelectMemberInSidebar(int row, const QRectF &)
{
    // The sidebar row picks the member from the sidebar's members model; the rectangle is not
    // used.
    administration()->showMember(m_sidebar->members()->memberAt(row));
}
