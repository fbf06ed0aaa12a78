#include "PNPMemberBoardsViewController.h"

#include "PNPMember.h"
#include "PNPNavigationController.h"
#include "PNPinloom.h"

PNPMemberBoardsViewController::PNPMemberBoardsViewController(PNPMember *member, QObject *parent)
    : PNPViewController(parent)
{
    setTitle(QStringLiteral("Boards"));
    setMember(member);
    if (pinloom())
        connect(pinloom(), &PNPinloom::localDatabaseDeleted, this, [this] { m_member = nullptr; });
}

void PNPMemberBoardsViewController::setMember(PNPMember *member)
{
    m_member = member;
    m_memberName = !member             ? QString()
        : member->fullName().isEmpty() ? member->username()
                                       : member->fullName();
    emit memberChanged();
}

void PNPMemberBoardsViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(false);
}
