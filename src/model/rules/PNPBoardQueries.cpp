/*
 * Answers board queries for its lists, members, memberships, actions and archived items, each
 * returned in a set order. Open and archived items come from predicate fetches in the board's
 * context. Members and memberships come from the board's relationships and are sorted locally by
 * localized, case-insensitive full name.
 */
#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPMember.h"
#include "PNPObjectValue.h"
#include "PNPSorting.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QString fullNameOf(const PNPMember *member)
{
    return member ? member->fullName() : QString();
}

// An archived flag that was never set reads as open, as isArchived() does.
PNPPredicate isOpen()
{
    // Matches both false and a never-set flag, so cards and lists saved without the flag still
    // count as open.
    return PNPPredicate::equal(u"closed"_s, false) || PNPPredicate::equal(u"closed"_s, QVariant());
}
} // namespace

QList<PNPList *> PNPBoard::openLists() const
{
    // A board not yet given an identifier is not queried at all, so it has no open lists.
    if (identifier().isNull())
        return {};
    // Results are sorted on pos, with the one sort key flagged true.
    return PNPList::findAll(PNPPredicate::equal(u"idBoard"_s, identifier()) && isOpen(),
        { { u"pos"_s, true } }, managedObjectContext());
}

QList<PNPMember *> PNPBoard::allMembers() const
{
    QList<PNPMember *> members;
    // A member reached through several memberships appears once, and memberships without a member
    // are skipped.
    for (const PNPBoardMembership *membership : memberships())
        if (PNPMember *member = membership->member(); member && !members.contains(member))
            members.append(member);
    return sortedBy(members, [](const PNPMember *a, const PNPMember *b) {
        return localizedCaseInsensitiveCompare(a->fullName(), b->fullName()) < 0;
    });
}

QList<PNPBoardMembership *> PNPBoard::allMemberships() const
{
    return sortedBy(memberships(), [](const PNPBoardMembership *a, const PNPBoardMembership *b) {
        // A membership without a member sorts under an empty name.
        return localizedCaseInsensitiveCompare(fullNameOf(a->member()), fullNameOf(b->member())) < 0;
    });
}

QList<PNPAction *> PNPBoard::allActions() const
{
    return sortedNewestFirst(actions());
}

QList<PNPCard *> PNPBoard::archivedCards() const
{
    // Only cards flagged closed count; a never-set flag does not, unlike isOpen.
    return sortedByNameCaseInsensitive(PNPCard::findAll(
        PNPPredicate::equal(u"board"_s, objectValue(this)) && PNPPredicate::equal(u"closed"_s, true), {},
        managedObjectContext()));
}

QList<PNPList *> PNPBoard::archivedLists() const
{
    return sortedByNameCaseInsensitive(PNPList::findAll(
        PNPPredicate::equal(u"board"_s, objectValue(this)) && PNPPredicate::equal(u"closed"_s, true), {},
        managedObjectContext()));
}

QList<PNPBoardMembership *> PNPBoard::allMembershipsWithSomeoneInFront(const PNPMember *member) const
{
    const auto rank = [](const PNPBoardMembership *membership) {
        // Deactivated memberships sort after every role, whatever their role.
        if (membership->isDeactivated())
            return 10;
        switch (membership->role()) {
        case PNPBoardRoleAdmin:
            return 0;
        case PNPBoardRoleNormal:
            return 1;
        case PNPBoardRoleObserver:
            return 2;
        }
        return 100;
    };
    // Each membership's keys are worked out once: its role walks the board's and organization's rules.
    struct Keyed {
        PNPBoardMembership *membership;
        bool inFront;
        int rank;
        QString memberType, fullName, identifier;
    };
    QList<Keyed> keyed;
    for (PNPBoardMembership *membership : memberships()) {
        const PNPMember *m = membership->member();
        // A null member puts nobody in front.
        keyed.append({ membership, member && m == member, rank(membership), m ? m->memberType() : QString(),
            fullNameOf(m), m ? m->identifier() : QString() });
    }
    // Ordered by: the given member first, then rank, then member type in descending order, then
    // localized full name, then identifier. The stable sort keeps the memberships' own order when
    // every key is equal.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.inFront != b.inFront)
            return a.inFront;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.memberType != b.memberType)
            return a.memberType > b.memberType;
        if (const int byName = localizedCaseInsensitiveCompare(a.fullName, b.fullName); byName != 0)
            return byName < 0;
        return a.identifier < b.identifier;
    });
    QList<PNPBoardMembership *> sorted;
    sorted.reserve(keyed.size());
    for (const Keyed &k : std::as_const(keyed))
        sorted.append(k.membership);
    return sorted;
}
