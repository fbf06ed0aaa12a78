#pragma once

#include "PNPManageBoardMembersSearchResultsViewController.h"
#include "PNPStoreReference.h"
#include "PNPViewController.h"
#include "PNPWeakDelegate.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>


class PNPBoard;
class PNPManageBoardMembersContactsResultsViewController;
class PNPManageBoardMembersOrganizationResultsViewController;
class PNPManageBoardMembersViewController;
class PNPManageBoardMembersWebResultsViewController;

class PNPManageBoardMembersViewControllerDelegate {
public:
    virtual ~PNPManageBoardMembersViewControllerDelegate() = default;
    virtual void manageBoardMembersViewControllerDidAddMember(PNPManageBoardMembersViewController *screen)
        = 0;
    virtual void manageBoardMembersViewControllerWillAddMember(PNPManageBoardMembersViewController *) { }
    virtual void manageBoardMembersViewControllerDidFailToAddMember(PNPManageBoardMembersViewController *) { }
};

// "Add Members": a search field over three ways of finding people, chosen by a scope control: the
// service's members (web), the board organization's members, and the address book's people, invited by
// e-mail. Boards of an organization that keeps outsiders out offer only its members. Each way keeps its
// results while the screen lives.
class PNPManageBoardMembersViewController : public PNPViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made in C++")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(QStringList scopeTitles READ scopeTitles CONSTANT)
    Q_PROPERTY(QList<bool> scopesEnabled READ scopesEnabled CONSTANT)
    Q_PROPERTY(QString searchPlaceholderText READ searchPlaceholderText NOTIFY scopeChanged)
    Q_PROPERTY(PNPManageBoardMembersSearchResultsViewController *activeResultsViewController READ
            activeResultsViewController NOTIFY scopeChanged)
    Q_PROPERTY(bool searchFieldFocused READ isSearchFieldFocused NOTIFY searchFieldFocusChanged)
public:
    enum Scope { WebScope = 0, OrganizationScope = 1, ContactsScope = 2 };
    Q_ENUM(Scope)

    // `compactInvitePrompt`: the web results' shorter invitation prompt and add button (the phone's).
    PNPManageBoardMembersViewController(PNPBoard *board, bool compactInvitePrompt, QObject *parent = nullptr);
    ~PNPManageBoardMembersViewController() override;

    PNPBoard *board() const { return m_board; }
    template <class Delegate> void setDelegate(Delegate *delegate) { m_delegate.set(delegate); }
    PNPManageBoardMembersViewControllerDelegate *delegate() const { return m_delegate.get(); }

    QString searchText() const { return m_searchText; }
    // Every change goes to the active results.
    void setSearchText(const QString &text);
    // The search field is emptied and takes the keyboard (after an invitation was sent).
    void clearSearchTextAndFocus();
    bool isSearchFieldFocused() const { return m_searchFieldFocused; }
    Q_INVOKABLE void setSearchFieldFocused(bool focused);

    static QStringList scopeTitles();
    bool isOrganizationScopeEnabled() const;
    // The address book and the service's members: boards without an organization, or whose organization
    // lets outsiders in.
    bool isContactsScopeEnabled() const;
    bool isWebScopeEnabled() const { return isContactsScopeEnabled(); }
    QList<bool> scopesEnabled() const;
    int scope() const { return m_scope; }
    // Installs that way's results (made the first time) and tells them the search text.
    void setScope(int scope);
    QString searchPlaceholderText() const;

    PNPManageBoardMembersSearchResultsViewController *activeResultsViewController() const { return m_active; }
    PNPManageBoardMembersWebResultsViewController *webResultsViewController();
    PNPManageBoardMembersOrganizationResultsViewController *organizationResultsViewController();
    PNPManageBoardMembersContactsResultsViewController *contactsResultsViewController();

    bool compactInvitePrompt() const { return m_compactInvitePrompt; }

    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

signals:
    void searchTextChanged();
    void scopeChanged();
    void searchFieldFocusChanged();

private:
    PNPStoreReference<PNPBoard> m_board;
    bool m_compactInvitePrompt;
    QString m_searchText;
    int m_scope = WebScope;
    bool m_searchFieldFocused = true;
    QPointer<PNPManageBoardMembersSearchResultsViewController> m_active;
    PNPManageBoardMembersWebResultsViewController *m_web = nullptr; // children of this
    PNPManageBoardMembersOrganizationResultsViewController *m_organization = nullptr;
    PNPManageBoardMembersContactsResultsViewController *m_contacts = nullptr;
    PNPWeakDelegate<PNPManageBoardMembersViewControllerDelegate> m_delegate;
};
