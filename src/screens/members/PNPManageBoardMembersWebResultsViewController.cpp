/*
 * Runs the web way: it searches the service by name or e-mail after a debounce, shows the matches
 * as member rows, and shows an invite form when the answer is a single member without an
 * identifier. Each search-text change cancels pending reads and any pending timer. Trimmed text of
 * at least minimumSearchLength characters shows loading and schedules search() after debounceMs;
 * shorter text clears the results and shows the blank hint. The view reads loading, empty-state,
 * invite and name-focus flags, and stateChanged or fullNameChanged tell it to read them again.
 */
#include "PNPManageBoardMembersWebResultsViewController.h"

#include "PNPAlertPresenter.h"
#include "PNPBoard.h"
#include "PNPInviteName.h"
#include "PNPManageBoardMembersViewController.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPScreenClock.h"
#include "PNPScreenContext.h"
#include "PNPStrings.h"
#include "PNPinloom.h"

using namespace Qt::Literals::StringLiterals;

PNPManageBoardMembersWebResultsViewController::PNPManageBoardMembersWebResultsViewController(
    PNPManageBoardMembersViewController *container)
    : PNPManageBoardMembersSearchResultsViewController(container)
    , m_results(new PNPMemberSearchResultsModel(
          container->compactInvitePrompt() ? u"Add"_s : u"Add to Board"_s, this))
    , m_emptyStateText(blankEmptyStateText())
{
}

QString PNPManageBoardMembersWebResultsViewController::searchPlaceholderText() const
{
    return u"Search by name or email address..."_s;
}

QString PNPManageBoardMembersWebResultsViewController::blankEmptyStateText()
{
    return u"Search for people by name or email\n address to add them to your board."_s;
}

QString PNPManageBoardMembersWebResultsViewController::noResultsText()
{
    return u"Oops. There's no one matching this search."_s;
}

QString PNPManageBoardMembersWebResultsViewController::invitePromptText() const
{
    // The compact prompt leaves out the address.
    if (manageBoardMembersViewController()->compactInvitePrompt())
        return u"We don't know that email address, but if you give us their name we can invite them."_s;
    return u"%1 doesn't have a Pinora account yet, but if you give us their name we can send them an "
           u"invitation and add a virtual member to your board right away."_s.arg(m_emailToInvite);
}

void PNPManageBoardMembersWebResultsViewController::setFullName(const QString &name)
{
    if (name == m_fullName)
        return;
    m_fullName = name;
    emit fullNameChanged();
}

void PNPManageBoardMembersWebResultsViewController::manageBoardMembersViewControllerDidChangeSearchText(
    PNPManageBoardMembersViewController *)
{
    // Cancelling this requestor's GETs keeps an answer for an older query from arriving after the
    // text changed.
    pinloom()->cancelOutstandingRequestsForRequestor(this, PNPRequestMethod::Get);
    PNPScreenClock *clock = PNPScreenContext::shared().clock;
    // A timer id of 0 marks that no timer is pending.
    if (m_debounceTimer)
        clock->cancel(m_debounceTimer);
    m_debounceTimer = 0;
    // The text is trimmed, so spaces alone do not start a search.
    if (PNPStrings::trim(searchText()).size() >= minimumSearchLength) {
        m_emptyStateShown = false;
        m_loadingShown = true;
        emit stateChanged();
        // The id is cleared before searching, so a later text change does not cancel a timer that
        // has already fired.
        m_debounceTimer = clock->scheduleOnce(debounceMs, this, [this] {
            m_debounceTimer = 0;
            search();
        });
        return;
    }
    // For short text, any old results and the invite form are dropped.
    m_searchResults.clear();
    reloadRows();
    m_inviteShown = false;
    m_loadingShown = false;
    showEmptyState(blankEmptyStateText());
}

void PNPManageBoardMembersWebResultsViewController::showEmptyState(const QString &text)
{
    m_emptyStateText = text;
    m_emptyStateShown = true;
    emit stateChanged();
}

void PNPManageBoardMembersWebResultsViewController::search()
{
    const QString query = PNPStrings::trim(searchText());
    if (query.size() < minimumSearchLength) {
        m_loadingShown = false;
        return showEmptyState(blankEmptyStateText());
    }
    const PNPErrorBlock reportFailure = handleErrorBlock();
    pinloom()->searchMembersForBoard(
        board(), query, this,
        [this](const QList<PNPManagedObject *> &found) {
            QList<PNPMember *> members;
            // Objects in the reply that are not members are skipped.
            for (PNPManagedObject *object : found) {
                if (auto *member = dynamic_cast<PNPMember *>(object))
                    members.append(member);
            }
            didFindMembers(members);
        },
        [this, reportFailure](PNPRequest *request, const PNPError &error) {
            m_loadingShown = false;
            emit stateChanged();
            reportFailure(request, error);
        });
}

void PNPManageBoardMembersWebResultsViewController::didFindMembers(const QList<PNPMember *> &members)
{
    m_loadingShown = false;
    if (members.isEmpty()) {
        m_searchResults.clear();
        m_inviteShown = false;
        reloadRows();
        return showEmptyState(noResultsText());
    }
    if (members.size() == 1 && members.first()->identifier().isEmpty()) {
        // The service does not know the address: offer to invite it.
        m_emailToInvite = members.first()->email();
        // The e-mail is copied before the unsaved member is deleted from its context, and the
        // results are cleared, so that member does not appear as a row.
        members.first()->managedObjectContext()->deleteObject(members.first());
        // For example, "ann_lee+work@x" splits into ann, lee and work and prefills "Ann Lee Work".
        m_fullName = PNPInviteName::fullNameFromEmail(m_emailToInvite);
        m_searchResults.clear();
        reloadRows();
        m_emptyStateShown = false;
        m_inviteShown = true;
        emit fullNameChanged();
        emit stateChanged();
        return;
    }
    // Several results, or a single member with an identifier, become ordinary rows.
    m_searchResults = members;
    reloadRows();
    m_inviteShown = false;
    m_emptyStateShown = false;
    emit stateChanged();
}

void PNPManageBoardMembersWebResultsViewController::reloadRows()
{
    m_results->setRows(rowsForMembers(m_searchResults));
}

void PNPManageBoardMembersWebResultsViewController::didTapAddButton(int row)
{
    addMember(m_results->memberAt(row), [this] { reloadRows(); });
}

void PNPManageBoardMembersWebResultsViewController::didTapInviteButton()
{
    // Taps are ignored while no invite form is showing.
    if (!m_inviteShown)
        return;
    const QString name = PNPStrings::trim(m_fullName);
    // For example, "  Bo " trims to "Bo", which has 2 characters, fewer than minimumFullNameLength
    // (4), so the alert shows and nothing is sent.
    if (name.size() < PNPInviteName::minimumFullNameLength) {
        showAlert(u"Name Too Short"_s,
            u"You must enter a temporary name to use that's at least 4 characters long."_s);
        // The focus flag asks the view to put the cursor back in the name field.
        m_fullNameFocused = true;
        emit fullNameChanged();
        return;
    }
    forwardWillAddMember();
    const PNPErrorBlock reportFailure = handleErrorBlock();
    // The request is sent with the trimmed name, and the form resets at once; it does not wait for
    // the reply, which is only reported to the delegate.
    pinloom()->addNewMemberWithEmail(
        m_emailToInvite, name, board(), this, [this](PNPBoard *) { forwardDidAddMember(); },
        [this, reportFailure](PNPRequest *request, const PNPError &error) {
            forwardDidFailToAddMember();
            reportFailure(request, error);
        });
    const QString invited = m_emailToInvite;
    m_inviteShown = false;
    m_fullNameFocused = false;
    emit fullNameChanged();
    manageBoardMembersViewController()->clearSearchTextAndFocus();
    // Emptying the field searches nothing; the blank state then gives way to the confirmation.
    manageBoardMembersViewControllerDidChangeSearchText(manageBoardMembersViewController());
    showEmptyState(u"Invitation sent to %1"_s.arg(invited));
}
