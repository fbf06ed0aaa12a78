#pragma once

#include "PNPMemberRoleSelectViewController.h"
#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("PNPMemberImageView.h")

class PNPBoardMembership;
class PNPMember;
class PNPMemberImageView;
class PNPMemberOnBoardViewController;

// The board screen removes members and changes roles itself.
class PNPMemberOnBoardViewControllerDelegate {
public:
    virtual ~PNPMemberOnBoardViewControllerDelegate() = default;
    virtual void shouldRemoveMemberForMemberOnBoardViewController(PNPMemberOnBoardViewController *screen) = 0;
    virtual void shouldSetRoleForMemberForMemberOnBoardViewController(
        PNPBoardRole role, PNPMemberOnBoardViewController *screen)
        = 0;
};

// One member of the board: picture, names and role, "Slide to remove" and the role row for those allowed
// to use them, and neither while offline.
class PNPMemberOnBoardViewController : public PNPViewController,
                                       public PNPMemberRoleSelectViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPMemberImageView *picture READ picture CONSTANT)
    Q_PROPERTY(QString fullName READ fullName NOTIFY membershipChanged)
    Q_PROPERTY(QString username READ username NOTIFY membershipChanged)
    Q_PROPERTY(QString roleTitle READ roleTitle CONSTANT)
    Q_PROPERTY(QString roleText READ roleText NOTIFY membershipChanged)
    Q_PROPERTY(bool roleRowSelectable READ isRoleRowSelectable NOTIFY membershipChanged)
    Q_PROPERTY(bool slideToRemoveEnabled READ isSlideToRemoveEnabled NOTIFY membershipChanged)
    Q_PROPERTY(QString slideToRemoveTitle READ slideToRemoveTitle CONSTANT)
    Q_PROPERTY(QString explanatoryText READ explanatoryText NOTIFY explanatoryTextChanged)
public:
    PNPMemberOnBoardViewController(
        PNPBoardMembership *membership, PNPMember *actingMember, QObject *parent = nullptr);

    PNPBoardMembership *membership() const { return m_membership; }
    PNPMember *actingMember() const { return m_actingMember; }
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }

    PNPMemberImageView *picture() const { return m_picture; }
    QString fullName() const;
    QString username() const;
    static QString roleTitle() { return QStringLiteral("Role"); }
    QString roleText() const;
    bool isRoleRowSelectable() const;
    bool isSlideToRemoveEnabled() const;
    static QString slideToRemoveTitle() { return QStringLiteral("Slide to remove"); }
    QString explanatoryText() const { return m_explanatoryText; }

    Q_INVOKABLE void didSlideToRemove();
    // Opens the role chooser.
    Q_INVOKABLE void didSelectRoleRow();
    void memberRoleSelectViewControllerDidSelectRole(
        PNPMemberRoleSelectViewController *chooser, PNPBoardRole role) override;
    // A member's picture on the board was long-pressed while this screen is open.
    void didLongPressMemberPicture();
    // The membership changed (a role changed or was put back): redraw.
    void reload() { emit membershipChanged(); }

    void reachabilityActuallyChanged() override { reload(); }

signals:
    void membershipChanged();
    void explanatoryTextChanged();

private:
    PNPStoreReference<PNPBoardMembership> m_membership;
    PNPStoreReference<PNPMember> m_actingMember;
    PNPMemberImageView *m_picture;
    QString m_explanatoryText;
    PNPWeakDelegate<PNPMemberOnBoardViewControllerDelegate> m_delegate;
};
