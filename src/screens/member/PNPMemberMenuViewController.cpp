/*
 * Fills the signed-in member's menu. The version label is set once when the view loads; the names
 * and picture are refreshed on every appearance. The change-picture switch follows online(),
 * rechecked on each appearance and each reachability change. Logging out goes through pinloom,
 * while changing the picture and clearing cached data are handed to the delegate.
 */
#include "PNPMemberMenuViewController.h"

#include "PNPAppVersion.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPMember.h"
#include "PNPMemberImageView.h"
#include "PNPNavigationController.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

PNPMemberMenuViewController::PNPMemberMenuViewController(PNPMember *member, QObject *parent)
    : PNPViewController(parent)
    , m_member(member)
    , m_memberImage(new PNPMemberImageView(this))
{
}

void PNPMemberMenuViewController::viewDidLoad()
{
    // A missing member is treated as an internal inconsistency and thrown before the base class
    // loads.
    if (!m_member)
        throw PNPInternalInconsistencyException(u"self.member"_s);
    PNPViewController::viewDidLoad();
    m_version = u"Version %1"_s.arg(PNPAppVersion::shown());
    emit labelsChanged();
}

void PNPMemberMenuViewController::viewWillAppear(bool animated)
{
    PNPViewController::viewWillAppear(animated);
    // The member's header heads the menu; no bar above it.
    if (navigationController())
        navigationController()->setNavigationBarHidden(true);
    m_memberImage->setMember(m_member);
    m_fullName = m_member ? m_member->fullName() : QString();
    m_username = m_member ? u"@%1"_s.arg(m_member->username()) : QString();
    emit labelsChanged();
    m_memberImage->reload();
    updateChangeAvatarButton();
}

void PNPMemberMenuViewController::reachabilityActuallyChanged()
{
    updateChangeAvatarButton();
}

void PNPMemberMenuViewController::updateChangeAvatarButton()
{
    // Emits only on a real change, so repeated reachability notices with the same state stay
    // quiet.
    if (m_changeAvatarEnabled == online())
        return;
    m_changeAvatarEnabled = online();
    emit changeAvatarEnabledChanged();
}

void PNPMemberMenuViewController::logOut()
{
    // The guard lets the logout completion run after this menu is destroyed without touching it.
    // The delegate is told only if both the menu and the delegate still exist.
    QPointer<PNPMemberMenuViewController> self(this);
    pinloom()->logoutWithCompletion([self] {
        if (self && self->m_delegate)
            self->m_delegate->memberMenuViewControllerDidLogOut(self);
    });
}

void PNPMemberMenuViewController::changeAvatar()
{
    // Tapping while offline, or with no delegate set, does nothing.
    if (m_changeAvatarEnabled && m_delegate)
        m_delegate->memberMenuViewControllerWantsToChangeAvatar(this);
}

void PNPMemberMenuViewController::clearCachedData()
{
    if (m_delegate)
        m_delegate->memberMenuViewControllerWantsToClearCachedData(this);
}
