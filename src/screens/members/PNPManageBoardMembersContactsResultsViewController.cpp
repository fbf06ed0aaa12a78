/*
 * Lists address-book people for the contacts way and invites the chosen one by e-mail through a
 * pushed invitation form. Each search-text change first checks address-book authorization. If it
 * is undetermined, access is requested and the check runs again after the answer; if it is
 * refused, the warning shows; if it is granted, the search runs. The search keeps a person list in
 * the same order as the model rows, so a tapped row index selects the person. Sending an
 * invitation forwards the will, did and failed events to the container's delegate.
 */
#include "PNPManageBoardMembersContactsResultsViewController.h"

#include "PNPCollections.h"
#include "PNPManageBoardMembersViewController.h"
#include "PNPNavigationController.h"
#include "PNPScreenContext.h"
#include "PNPUserDefaults.h"
#include "PNPinloom.h"

#include <QCollator>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

PNPManageBoardMembersContactsResultsViewController::PNPManageBoardMembersContactsResultsViewController(
    PNPManageBoardMembersViewController *container)
    : PNPManageBoardMembersSearchResultsViewController(container)
    , m_results(new PNPChoiceListModel(this))
{
}

QString PNPManageBoardMembersContactsResultsViewController::searchPlaceholderText() const
{
    return u"Filter by name..."_s;
}

PNPAddressBook *PNPManageBoardMembersContactsResultsViewController::addressBook()
{
    // Opened lazily, so no file is read until the contacts way is first used; with no settings
    // object an empty QString is passed as the file name.
    if (!m_addressBook) {
        const PNPUserDefaults *defaults = PNPScreenContext::shared().userDefaults;
        m_addressBook = std::make_unique<PNPVCardAddressBook>(
            defaults ? defaults->stringForKey(PNPUserDefaults::addressBookFileKey) : QString());
    }
    return m_addressBook.get();
}

QString PNPManageBoardMembersContactsResultsViewController::permissionWarningText() const
{
    // Before the address book is opened there is no problem text, so only the fixed sentence
    // shows; otherwise the address book's problem follows on a new line.
    const QString problem = m_addressBook ? m_addressBook->problem() : QString();
    return u"Pinloom cannot read your contacts."_s + (problem.isEmpty() ? QString() : u"\n"_s + problem);
}

void PNPManageBoardMembersContactsResultsViewController::manageBoardMembersViewControllerDidChangeSearchText(
    PNPManageBoardMembersViewController *container)
{
    switch (addressBook()->authorization()) {
    case PNPAddressBook::Authorization::NotDetermined:
        // The guard drops the retry if this controller is gone when the answer arrives; the
        // granted flag is ignored because the retry rereads authorization itself.
        addressBook()->requestAccess([this, guard = QPointer(this), container](bool) {
            if (guard)
                manageBoardMembersViewControllerDidChangeSearchText(container);
        });
        return;
    case PNPAddressBook::Authorization::Restricted:
    case PNPAddressBook::Authorization::Denied:
        // The search field loses focus and the warning replaces the results; the search is not
        // run.
        container->setSearchFieldFocused(false);
        m_permissionWarningShown = true;
        emit stateChanged();
        return;
    case PNPAddressBook::Authorization::Authorized:
        m_permissionWarningShown = false;
        emit stateChanged();
        search();
        return;
    }
}

void PNPManageBoardMembersContactsResultsViewController::search()
{
    const QString text = searchText();
    // An empty filter lists everyone; otherwise the address book does the name matching.
    QList<PNPAddressBookPerson> people
        = text.isEmpty() ? addressBook()->allPeople() : addressBook()->peopleMatchingName(text);
    // People with neither a name nor an e-mail are dropped, since they would show as blank rows.
    people = PNPCollections::where(people, [](const PNPAddressBookPerson &person) {
        return !person.compositeName.isEmpty() || !person.emails.isEmpty();
    });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The collator ignores case, so "anna" and "Anna" tie, and the stable sort keeps their
    // address-book order.
    std::stable_sort(people.begin(), people.end(),
        [&collator](const PNPAddressBookPerson &a, const PNPAddressBookPerson &b) {
            return collator.compare(a.compositeName, b.compositeName) < 0;
        });
    // Kept parallel to the rows so didTapAddButton can index it by row.
    m_searchResults = people;
    QList<PNPChoiceListModel::Row> rows;
    for (const PNPAddressBookPerson &person : std::as_const(people))
        rows.append({ person.compositeName, person.emails.join(u", "_s), {}, false });
    m_results->setRows(rows);
}

void PNPManageBoardMembersContactsResultsViewController::didTapAddButton(int row)
{
    // Rejects row indexes from the view that fall outside the current results.
    if (row < 0 || row >= m_searchResults.size())
        return;
    PNPNavigationController *navigation = manageBoardMembersViewController()->navigationController();
    if (!navigation)
        return;
    m_invite = new PNPContactInviteViewController(m_searchResults.at(row));
    m_invite->setDelegate(this);
    navigation->pushViewController(m_invite, true);
}

void PNPManageBoardMembersContactsResultsViewController::contactInviteViewControllerShouldInviteMember(
    PNPContactInviteViewController *invite, const QString &fullName, const QString &email)
{
    PNPNavigationController *navigation = manageBoardMembersViewController()->navigationController();
    // Pops only if the form is still on top, so a screen pushed above it is not popped in its
    // place.
    if (navigation && navigation->topViewController() == invite)
        navigation->popViewControllerAnimated(true);
    forwardWillAddMember();
    // The error block is taken now so the failure callback can report through it later.
    const PNPErrorBlock reportFailure = handleErrorBlock();
    pinloom()->addNewMemberWithEmail(
        email, fullName, board(), this, [this](PNPBoard *) { forwardDidAddMember(); },
        [this, reportFailure](PNPRequest *request, const PNPError &error) {
            forwardDidFailToAddMember();
            reportFailure(request, error);
        });
}
