/*
 * Lists a member's boards, organizations and actions in display order by filtering the loaded
 * relations in memory, and fetches unread notifications from the store with a predicate.
 */
#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPMember.h"
#include "PNPObjectValue.h"
#include "PNPOrganization.h"
#include "PNPSorting.h"

using namespace Qt::StringLiterals;

QList<PNPBoard *> PNPMember::openBoards() const
{
    QList<PNPBoard *> open = boards();
    open.removeIf([](const PNPBoard *board) { return board->closed(); });
    // Plain string order here, case-sensitive by code units, unlike the localized order of
    // boardsForOrganization.
    return sortedBy(open, [](const PNPBoard *a, const PNPBoard *b) { return a->name() < b->name(); });
}

QList<PNPBoard *> PNPMember::boardsForOrganization(const PNPOrganization *organization, bool closed) const
{
    QList<PNPBoard *> found = boards();
    found.removeIf([&](const PNPBoard *board) {
        // A null organization selects the boards that belong to no organization.
        return board->organization() != organization || board->closed() != closed;
    });
    return sortedBy(found, [](const PNPBoard *a, const PNPBoard *b) {
        return localizedCaseInsensitiveCompare(a->name(), b->name()) < 0;
    });
}

QList<PNPBoard *> PNPMember::openBoardsForOrganization(const PNPOrganization *organization) const
{
    return boardsForOrganization(organization, false);
}

QList<PNPBoard *> PNPMember::closedBoardsForOrganization(const PNPOrganization *organization) const
{
    return boardsForOrganization(organization, true);
}

QList<PNPBoard *> PNPMember::recentBoardsWithCount(int count, const PNPBoard *excluding) const
{
    QList<PNPBoard *> recent = boards();
    recent.removeIf([excluding](const PNPBoard *board) {
        // A board is excluded when it is the same object or, when the excluded board has an
        // identifier, when it has that identifier.
        const bool excluded = excluding
            && (board == excluding
                || (!excluding->identifier().isNull() && board->identifier() == excluding->identifier()));
        // Boards never viewed have an invalid date and are left out, as are closed ones.
        return excluded || board->closed() || !board->dateLastViewed().isValid();
    });
    recent = sortedBy(recent,
        [](const PNPBoard *a, const PNPBoard *b) { return a->dateLastViewed() > b->dateLastViewed(); });
    // Most recently viewed first; a negative count gives an empty list, and a count above the size
    // gives all boards.
    return recent.mid(0, qMax(0, count));
}

QList<PNPOrganization *> PNPMember::allOrganizations() const
{
    return sortedBy(organizations(),
        [](const PNPOrganization *a, const PNPOrganization *b) { return a->name() < b->name(); });
}

QList<PNPAction *> PNPMember::allActions() const
{
    return sortedNewestFirst(actions());
}

QList<PNPAction *> PNPMember::allNotifications() const
{
    return sortedNewestFirst(notifications());
}

QList<PNPAction *> PNPMember::unreadNotifications() const
{
    PNPPredicate predicate = PNPPredicate::equal(u"memberNotified"_s, objectValue(this))
        && PNPPredicate::equal(u"unread"_s, true);
    // The date window narrows the fetch only when both bounds are known; otherwise every unread
    // notification of the member matches.
    if (dateOldestNotification().isValid() && dateNewestNotification().isValid())
        predicate = predicate && PNPPredicate::greaterOrEqual(u"date"_s, dateOldestNotification())
            && PNPPredicate::lessOrEqual(u"date"_s, dateNewestNotification());
    return PNPAction::findAll(predicate, { { u"date"_s, false } }, managedObjectContext());
}
