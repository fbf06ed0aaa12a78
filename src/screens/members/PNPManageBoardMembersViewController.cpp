/*
 * Hosts the add-members screen. It holds the board, the search text, the focus flag and the active
 * way, and creates each way's results controller as its own child on first use. Scope changes and
 * search-text changes both reach the active way through
 * manageBoardMembersViewControllerDidChangeSearchText, which rereads searchText(). When the screen
 * appears, the organization members are refreshed; when it is about to disappear, the ways'
 * pending GET requests are cancelled.
 */
#include "PNPManageBoardMembersViewController.h"

#include "PNPBoard.h"
#include "PNPInternalInconsistencyException.h"
#include "PNPManageBoardMembersContactsResultsViewController.h"
#include "PNPManageBoardMembersOrganizationResultsViewController.h"
#include "PNPManageBoardMembersWebResultsViewController.h"
#include "PNPOrganization.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

PNPManageBoardMembersViewController::PNPManageBoardMembersViewController(
    PNPBoard *board, bool compactInvitePrompt, QObject *parent)
    : PNPViewController(parent)
    , m_board(board)
    , m_compactInvitePrompt(compactInvitePrompt)
{
    // Every scope check and each results way read the board, so a screen without one is refused.
    if (!board)
        throw PNPInternalInconsistencyException(u"The add-members screen needs a board"_s);
    setTitle(u"Add Members"_s);
    // Starts on the web way when outsiders may join, and otherwise on the organization way.
    if (isWebScopeEnabled())
        setScope(WebScope);
    else if (isOrganizationScopeEnabled())
        setScope(OrganizationScope);
    else
        throw PNPInternalInconsistencyException(u"No way to add members to this board"_s);
}

PNPManageBoardMembersViewController::~PNPManageBoardMembersViewController() = default;

QStringList PNPManageBoardMembersViewController::scopeTitles()
{
    return { u"Pinora"_s, u"Organization"_s, u"Contacts"_s };
}

bool PNPManageBoardMembersViewController::isOrganizationScopeEnabled() const
{
    return m_board && m_board->organization();
}

bool PNPManageBoardMembersViewController::isContactsScopeEnabled() const
{
    const PNPOrganization *organization = m_board ? m_board->organization() : nullptr;
    // No organization means the contacts and web ways are open; an organization whose
    // allowsExternalMembers is false leaves only the organization way.
    return !organization || organization->allowsExternalMembers();
}

QList<bool> PNPManageBoardMembersViewController::scopesEnabled() const
{
    // The order matches the Scope values and scopeTitles.
    return { isWebScopeEnabled(), isOrganizationScopeEnabled(), isContactsScopeEnabled() };
}

void PNPManageBoardMembersViewController::setScope(int scope)
{
    PNPManageBoardMembersSearchResultsViewController *results = nullptr;
    switch (scope) {
    case WebScope:
        results = isWebScopeEnabled() ? webResultsViewController() : nullptr;
        break;
    case OrganizationScope:
        results = isOrganizationScopeEnabled() ? organizationResultsViewController() : nullptr;
        break;
    case ContactsScope:
        results = isContactsScopeEnabled() ? contactsResultsViewController() : nullptr;
        break;
    default:
        break;
    }
    // Unknown or disabled scopes, and reselecting the current way, change nothing. In the
    // constructor m_active is still null, so setScope(WebScope) installs the web way even though
    // m_scope already equals WebScope.
    if (!results || (results == m_active && scope == m_scope))
        return;
    m_scope = scope;
    m_active = results;
    emit scopeChanged();
    // The newly active way catches up with the current text, which may have changed while another
    // way was active.
    results->manageBoardMembersViewControllerDidChangeSearchText(this);
}

QString PNPManageBoardMembersViewController::searchPlaceholderText() const
{
    return m_active ? m_active->searchPlaceholderText() : QString();
}

void PNPManageBoardMembersViewController::setSearchText(const QString &text)
{
    // Unchanged text is ignored, so setting the same value again does not restart the active way's
    // search.
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged();
    if (m_active)
        m_active->manageBoardMembersViewControllerDidChangeSearchText(this);
}

void PNPManageBoardMembersViewController::clearSearchTextAndFocus()
{
    // Clears the text without telling the active way; a caller that needs the empty search must
    // notify that way itself, as the web way does after sending an invitation.
    if (!m_searchText.isEmpty()) {
        m_searchText.clear();
        emit searchTextChanged();
    }
    setSearchFieldFocused(true);
}

void PNPManageBoardMembersViewController::setSearchFieldFocused(bool focused)
{
    // Emits on every call, even when the value is unchanged.
    m_searchFieldFocused = focused;
    emit searchFieldFocusChanged();
}

PNPManageBoardMembersWebResultsViewController *PNPManageBoardMembersViewController::webResultsViewController()
{
    if (!m_web)
        m_web = new PNPManageBoardMembersWebResultsViewController(this);
    return m_web;
}

PNPManageBoardMembersOrganizationResultsViewController *
PNPManageBoardMembersViewController::organizationResultsViewController()
{
    if (!m_organization)
        m_organization = new PNPManageBoardMembersOrganizationResultsViewController(this);
    return m_organization;
}

PNPManageBoardMembersContactsResultsViewController *
PNPManageBoardMembersViewController::contactsResultsViewController()
{
    if (!m_contacts)
        m_contacts = new PNPManageBoardMembersContactsResultsViewController(this);
    return m_contacts;
}

void PNPManageBoardMembersViewController::viewDidAppear(bool animated)
{
    PNPViewController::viewDidAppear(animated);
    // Only the organization way refreshes on appear, whichever way is active.
    if (isOrganizationScopeEnabled())
        organizationResultsViewController()->refreshOrganizationMembers();
}

void PNPManageBoardMembersViewController::viewWillDisappear(bool animated)
{
    PNPViewController::viewWillDisappear(animated);
    // The ways' reads end with the screen; adds and invitations keep running.
    for (QObject *results : { static_cast<QObject *>(m_web), static_cast<QObject *>(m_organization) }) {
        if (results)
            pinloom()->cancelOutstandingRequestsForRequestor(results, PNPRequestMethod::Get);
    }
}
