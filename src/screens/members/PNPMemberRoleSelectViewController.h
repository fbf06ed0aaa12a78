#pragma once

#include "PNPChoiceListViewController.h"
#include "PNPPermissionLevel.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

class PNPMemberRoleSelectViewController;

class PNPMemberRoleSelectViewControllerDelegate {
public:
    virtual ~PNPMemberRoleSelectViewControllerDelegate() = default;
    virtual void memberRoleSelectViewControllerDidSelectRole(
        PNPMemberRoleSelectViewController *chooser, PNPBoardRole role)
        = 0;
};

// The roles a member can be given: admin, normal and, where the board has observers, observer, each with
// what it allows; the current role is checked.
class PNPMemberRoleSelectViewController : public PNPChoiceListViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
public:
    PNPMemberRoleSelectViewController(
        PNPBoardRole currentRole, bool canChooseObserver, QObject *parent = nullptr);

    PNPBoardRole currentRole() const { return m_currentRole; }
    bool canChooseObserver() const { return m_canChooseObserver; }
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }
    // The role of each row, in order.
    static QList<PNPBoardRole> roles(bool canChooseObserver);

    QString viewName() const override { return QStringLiteral("PNPChoiceListViewController"); }

private:
    PNPBoardRole m_currentRole;
    bool m_canChooseObserver;
    PNPWeakDelegate<PNPMemberRoleSelectViewControllerDelegate> m_delegate;
};
