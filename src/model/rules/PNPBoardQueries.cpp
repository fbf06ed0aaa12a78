#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardMembership.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPMember.h"
#include "PNPObjectValue.h"
#include "PNPSorting.h"

using namespace Qt::StringLiterals;

namespace {
QString fullNameOf(const PNPMember *member)
{
    return member ? member->fullName() : QString();
}

// An archived flag that was never set reads as open, as isArchived() does.
PNPPredicate isOpen()
{
    return PNPPredicate::equal(u"closed"_s, false) || PNPPredicate::equal(u"closed"_s, QVariant());
}
} // namespace

QList<PNPList *> PNPBoard::openLists() const
{
    if (identifier().isNull())
        return {};
    return PNPList::findAll(PNPPredicate::equal(u"idBoard"_s, identifier()) && isOpen(),
        { { u"pos"_s, true } }, managedObjectContext());
}

QList<PNPMember *> PNPBoard::allMembers() const
{
    QList<PNPMember *> members;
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
        return localizedCaseInsensitiveCompare(fullNameOf(a->member()), fullNameOf(b->member())) < 0;
    });
}

QList<PNPAction *> PNPBoard::allActions() const
{
    return sortedNewestFirst(actions());
}

QList<PNPCard *> PNPBoard::archivedCards() const
{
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
    return sortedBy(memberships(), [&](const PNPBoardMembership *a, const PNPBoardMembership *b) {
        const PNPMember *ma = a->member(), *mb = b->member();
        const bool aInFront = member && ma == member, bInFront = member && mb == member;
        if (aInFront != bInFront)
            return aInFront;
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        const QString typeA = ma ? ma->memberType() : QString(), typeB = mb ? mb->memberType() : QString();
        if (typeA != typeB)
            return typeA > typeB;
        if (const int byName = localizedCaseInsensitiveCompare(fullNameOf(ma), fullNameOf(mb)); byName != 0)
            return byName < 0;
        return (ma ? ma->identifier() : QString()) < (mb ? mb->identifier() : QString());
    });
}
