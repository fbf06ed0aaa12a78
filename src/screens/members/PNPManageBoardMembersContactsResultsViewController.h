#pragma once

#include "PNPAddressBook.h"
#include "PNPChoiceListModel.h"
#include "PNPContactInviteViewController.h"
#include "PNPManageBoardMembersSearchResultsViewController.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The address book's people (all of them, or those whose name matches the search text), sorted by name;
// a person is invited by e-mail through the invitation form. When the address book may not or cannot be
// read, a warning says so instead.
class PNPManageBoardMembersContactsResultsViewController
    : public PNPManageBoardMembersSearchResultsViewController,
      public PNPContactInviteViewControllerDelegate {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(PNPChoiceListModel *results READ results CONSTANT)
    Q_PROPERTY(bool permissionWarningShown READ isPermissionWarningShown NOTIFY stateChanged)
    Q_PROPERTY(QString permissionWarningText READ permissionWarningText NOTIFY stateChanged)
    Q_PROPERTY(QString addButtonTitle READ addButtonTitle CONSTANT)
public:
    explicit PNPManageBoardMembersContactsResultsViewController(
        PNPManageBoardMembersViewController *container);

    QString searchPlaceholderText() const override;
    void manageBoardMembersViewControllerDidChangeSearchText(PNPManageBoardMembersViewController *) override;

    // The address book of the file named in the settings, opened the first time it is needed.
    PNPAddressBook *addressBook();
    PNPChoiceListModel *results() const { return m_results; }
    const QList<PNPAddressBookPerson> &searchResults() const { return m_searchResults; }
    bool isPermissionWarningShown() const { return m_permissionWarningShown; }
    QString permissionWarningText() const;
    static QString addButtonTitle() { return QStringLiteral("Invite"); }

    // Opens the invitation form for the person of that row.
    Q_INVOKABLE void didTapAddButton(int row);
    PNPContactInviteViewController *inviteViewController() const { return m_invite; }
    void contactInviteViewControllerShouldInviteMember(
        PNPContactInviteViewController *invite, const QString &fullName, const QString &email) override;

signals:
    void stateChanged();

private:
    void search();

    std::unique_ptr<PNPAddressBook> m_addressBook;
    PNPChoiceListModel *m_results;
    QList<PNPAddressBookPerson> m_searchResults;
    bool m_permissionWarningShown = false;
    QPointer<PNPContactInviteViewController> m_invite;
};
