/*
 * Declares the signed-in member's menu controller and the delegate interface it reports to. The
 * controller holds its member in a store reference and creates its picture object as a child. Its
 * labels are read-only QML properties sharing one labelsChanged signal. The three Q_INVOKABLE
 * actions are what the view calls. The delegate can be any type implementing the interface, kept
 * in a PNPWeakDelegate.
 */
#pragma once

#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

// Gives moc the full picture type for the memberImage property while this header only
// forward-declares it.
Q_MOC_INCLUDE("PNPMemberImageView.h")

class PNPMember;
class PNPMemberImageView;
class PNPMemberMenuViewController;

// Each call passes the menu that raised it.
class PNPMemberMenuViewControllerDelegate {
public:
    virtual ~PNPMemberMenuViewControllerDelegate() = default;
    // Called only after pinloom's logout completes, and only if the menu still exists.
    virtual void memberMenuViewControllerDidLogOut(PNPMemberMenuViewController *menu) = 0;
    // Called only while changeAvatarEnabled is true.
    virtual void memberMenuViewControllerWantsToChangeAvatar(PNPMemberMenuViewController *menu) = 0;
    virtual void memberMenuViewControllerWantsToClearCachedData(PNPMemberMenuViewController *menu) = 0;
};

// The signed-in member's menu (a popover on the tablet): his picture and names, the application's
// version, and the buttons to log out, change his picture (only while online) and clear the cached data.
// Logging out happens here; the other two are the delegate's to do.
class PNPMemberMenuViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPMemberImageView *memberImage READ memberImage CONSTANT)
    Q_PROPERTY(QString fullName READ fullName NOTIFY labelsChanged)
    Q_PROPERTY(QString username READ username NOTIFY labelsChanged)
    Q_PROPERTY(QString version READ version NOTIFY labelsChanged)
    Q_PROPERTY(bool changeAvatarEnabled READ isChangeAvatarEnabled NOTIFY changeAvatarEnabledChanged)
public:
    // The member cannot be changed later; a null member makes viewDidLoad throw.
    explicit PNPMemberMenuViewController(PNPMember *member, QObject *parent = nullptr);

    PNPMember *member() const { return m_member; }
    PNPMemberImageView *memberImage() const { return m_memberImage; }
    QString fullName() const { return m_fullName; }
    QString username() const { return m_username; }
    QString version() const { return m_version; }
    bool isChangeAvatarEnabled() const { return m_changeAvatarEnabled; }

    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    Q_INVOKABLE void logOut();
    Q_INVOKABLE void changeAvatar();
    Q_INVOKABLE void clearCachedData();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Rechecks whether changing the picture is allowed.
    void reachabilityActuallyChanged() override;

signals:
    // Shared by fullName, username and version. It fires after the version is set and again on
    // each appearance.
    void labelsChanged();
    void changeAvatarEnabledChanged();

private:
    void updateChangeAvatarButton();

    PNPStoreReference<PNPMember> m_member;
    PNPMemberImageView *m_memberImage;
    QString m_fullName;
    QString m_username;
    QString m_version;
    // False until the first appearance or reachability change reads online().
    bool m_changeAvatarEnabled = false;
    PNPWeakDelegate<PNPMemberMenuViewControllerDelegate> m_delegate;
};
