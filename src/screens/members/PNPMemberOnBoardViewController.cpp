/*
 * Presents one board membership and lets an acting member who is online and permitted remove it or
 * change its role, while the delegate does the actual removal or change. The permission getters
 * are re-run on every read. Choosing a role pushes a role chooser, and its answer comes back
 * through memberRoleSelectViewControllerDidSelectRole.
 */
#include "PNPMemberOnBoardViewController.h"

#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPNavigationController.h"

using namespace Qt::Literals::StringLiterals;

PNPMemberOnBoardViewController::PNPMemberOnBoardViewController(
    PNPBoardMembership *membership, PNPMember *actingMember, QObject *parent)
    : PNPViewController(parent)
    , m_membership(membership)
    , m_actingMember(actingMember)
    , m_picture(new PNPMemberImageView(this))
{
    // A missing membership leaves the picture without a member instead of dereferencing null.
    m_picture->setMember(membership ? membership->member() : nullptr);
    setTitle(fullName());
}

QString PNPMemberOnBoardViewController::fullName() const
{
    const PNPMember *member = m_membership ? m_membership->member() : nullptr;
    return member ? member->fullName() : QString();
}

QString PNPMemberOnBoardViewController::username() const
{
    const PNPMember *member = m_membership ? m_membership->member() : nullptr;
    // For example, the username "ann" reads "@ann". Without a member the result is an empty
    // string, not a lone "@".
    return member ? u"@"_s + member->username() : QString();
}

QString PNPMemberOnBoardViewController::roleText() const
{
    return m_membership ? m_membership->humanReadableDisplayString() : QString();
}

bool PNPMemberOnBoardViewController::isRoleRowSelectable() const
{
    // The view only picks up a change once membershipChanged is emitted, which reload() does
    // whenever reachability changes.
    return online() && m_membership && m_actingMember
        && m_actingMember->canChangeRoleOfBoardMembership(m_membership);
}

bool PNPMemberOnBoardViewController::isSlideToRemoveEnabled() const
{
    return online() && m_membership && m_actingMember
        && m_actingMember->canRemoveBoardMembership(m_membership);
}

void PNPMemberOnBoardViewController::didSlideToRemove()
{
    // Permission is checked again here, so a slide that arrives after going offline never reaches
    // the delegate.
    if (isSlideToRemoveEnabled() && m_delegate)
        m_delegate->shouldRemoveMemberForMemberOnBoardViewController(this);
}

void PNPMemberOnBoardViewController::didSelectRoleRow()
{
    if (!isRoleRowSelectable() || !navigationController())
        return;
    const PNPBoardRole current = m_membership->role();
    // A member who is already an observer keeps the observer row, so their current role stays
    // listed and checked even when the board has turned observers off.
    const bool canChooseObserver
        = current == PNPBoardRoleObserver || m_membership->board()->isObserverRoleEnabled();
    auto *chooser = new PNPMemberRoleSelectViewController(current, canChooseObserver);
    chooser->setDelegate(this);
    navigationController()->pushViewController(chooser, true);
}

void PNPMemberOnBoardViewController::memberRoleSelectViewControllerDidSelectRole(
    PNPMemberRoleSelectViewController *chooser, PNPBoardRole role)
{
    // The stack is popped only while the chooser is still on top, so it is left alone if the
    // member has already navigated elsewhere.
    if (navigationController() && navigationController()->topViewController() == chooser)
        navigationController()->popToViewController(this, true);
    // Picking the role the member already holds does not reach the delegate.
    if (m_membership && role != m_membership->role() && m_delegate)
        m_delegate->shouldSetRoleForMemberForMemberOnBoardViewController(role, this);
}

void PNPMemberOnBoardViewController::didLongPressMemberPicture()
{
    m_explanatoryText = u"Er, not this one. Wait until you close this menu first. :)"_s;
    emit explanatoryTextChanged();
}
