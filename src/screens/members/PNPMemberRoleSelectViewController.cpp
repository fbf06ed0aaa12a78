/*
 * Builds the role chooser's rows from the same ordered list that later turns a tapped row back
 * into a role, so the rows and their roles stay in step.
 */
#include "PNPMemberRoleSelectViewController.h"

using namespace Qt::Literals::StringLiterals;

namespace {
PNPChoiceListModel::Row rowForRole(PNPBoardRole role, PNPBoardRole currentRole)
{
    switch (role) {
    case PNPBoardRoleAdmin:
        return { u"Admin"_s,
            u"Admins can manage board members and preferences, in addition to normal privileges."_s, {},
            role == currentRole };
    case PNPBoardRoleNormal:
        return { u"Normal"_s, u"Normal members can create and edit cards and lists."_s, {},
            role == currentRole };
    // Any role other than admin or normal is shown as observer.
    default:
        return { u"Observer"_s, u"Observers can view the board, but cannot create or edit cards."_s, {},
            role == currentRole };
    }
}

QList<PNPChoiceListModel::Row> rowsFor(PNPBoardRole currentRole, bool canChooseObserver)
{
    QList<PNPChoiceListModel::Row> rows;
    // Rows follow the order of roles(): admin, normal, then observer when it is allowed. For
    // example, with observers off, row 1 is normal.
    for (const PNPBoardRole role : PNPMemberRoleSelectViewController::roles(canChooseObserver))
        rows.append(rowForRole(role, currentRole));
    return rows;
}
} // namespace

PNPMemberRoleSelectViewController::PNPMemberRoleSelectViewController(
    PNPBoardRole currentRole, bool canChooseObserver, QObject *parent)
    : PNPChoiceListViewController(
        u"Role"_s, rowsFor(currentRole, canChooseObserver),
        [this](int row) {
            // The list is rebuilt from the stored flag on every tap. The lambda captures this
            // before m_canChooseObserver is set, but it only runs on a later tap, by which point
            // the flag is set.
            if (m_delegate)
                m_delegate->memberRoleSelectViewControllerDidSelectRole(
                    this, roles(m_canChooseObserver).at(row));
        },
        parent)
    , m_currentRole(currentRole)
    , m_canChooseObserver(canChooseObserver)
{
}

QList<PNPBoardRole> PNPMemberRoleSelectViewController::roles(bool canChooseObserver)
{
    QList<PNPBoardRole> roles { PNPBoardRoleAdmin, PNPBoardRoleNormal };
    if (canChooseObserver)
        roles.append(PNPBoardRoleObserver);
    return roles;
}
