/*
 * Derives what the card screens show from a card's stored fields: its board through its list, due
 * states through PNPDueDate, badges, and sorted members, checklists, attachments and actions. The
 * set…AndBadge methods write a field together with its badge counterpart, so badges() stays in
 * step with them. The vote methods change the vote count and the viewing member's flag together.
 */
#include "PNPAction.h"
#include "PNPAttachment.h"
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPChecklist.h"
#include "PNPDueDate.h"
#include "PNPList.h"
#include "PNPMember.h"
#include "PNPSorting.h"

#include <algorithm>

using namespace Qt::StringLiterals;

PNPBoard *PNPCard::boardOfList() const
{
    const PNPList *list = this->list();
    return list ? list->board() : nullptr;
}

bool PNPCard::hasDesc() const
{
    return !desc().isEmpty();
}

void PNPCard::setDescAndBadge(const QString &desc)
{
    setDesc(desc);
    setBadgesDescription(hasDesc());
}

void PNPCard::setDueAndBadge(const QDateTime &due)
{
    setDue(due);
    setBadgesDue(due);
}

bool PNPCard::isWayOverdue() const
{
    return PNPDueDate::isWayOverdue(due());
}

bool PNPCard::isOverdue() const
{
    return PNPDueDate::isOverdue(due());
}

bool PNPCard::isDueSoon() const
{
    return PNPDueDate::isDueSoon(due());
}

// Builds one badge per field that has something to show, in this fixed order; an archived card
// with 2 attachments and a description gives archived, attachments, description.
QList<PNPBadge> PNPCard::badges() const
{
    QList<PNPBadge> badges;
    if (isArchived())
        badges.append(PNPBadge::archivedBadge());
    if (badgesAttachments() > 0)
        badges.append(PNPBadge::attachmentsBadgeWithCount(badgesAttachments()));
    if (badgesCheckItems() > 0)
        badges.append(PNPBadge::checklistBadgeWithTotalCount(badgesCheckItems(), badgesCheckItemsChecked()));
    if (badgesComments() > 0)
        badges.append(PNPBadge::commentsBadgeWithCount(badgesComments()));
    if (badgesDescription())
        badges.append(PNPBadge::descriptionBadge());
    if (badgesDue().isValid())
        badges.append(PNPBadge::dueDateBadgeWithDueDate(badgesDue()));
    if (!badgesCaseLog().isEmpty())
        badges.append(PNPBadge::caseLogBadge());
    if (badgesVotes() > 0)
        badges.append(PNPBadge::votesBadgeWithCount(badgesVotes(), badgesViewingMemberVoted()));
    return badges;
}

QList<PNPMember *> PNPCard::assignedMembers() const
{
    return sortedBy(members(), [](const PNPMember *a, const PNPMember *b) {
        return localizedCaseInsensitiveCompare(a->fullName(), b->fullName()) < 0;
    });
}

bool PNPCard::hasMember(const PNPMember *member) const
{
    return member && members().contains(const_cast<PNPMember *>(member));
}

bool PNPCard::hasMembers() const
{
    // Either loaded member objects or bare member identifiers count, so a card whose member
    // objects are not loaded still reports members.
    return !members().isEmpty() || !idMembers().isEmpty();
}

QList<PNPMember *> PNPCard::membersCommented() const
{
    // Authors of comment actions, each once, in the order of their first comment in actions();
    // actions without a creator are skipped.
    QList<PNPMember *> authors;
    for (const PNPAction *action : actions()) {
        PNPMember *author = action->memberCreator();
        if (author && action->type() == u"commentCard" && !authors.contains(author))
            authors.append(author);
    }
    return authors;
}

qint64 PNPCard::voteCount() const
{
    return badgesVotes();
}

bool PNPCard::hasViewingMemberVoted() const
{
    // Also needs the flag's key to be present and a positive count, so a true flag left beside a
    // cleared count reads as not voted.
    return hasValue(badgesViewingMemberVotedKey) && badgesVotes() > 0 && badgesViewingMemberVoted();
}

void PNPCard::viewingMemberDidVote()
{
    // Raises the stored count by one, e.g. 2 to 3, and marks the viewing member as a voter.
    setBadgesVotes(badgesVotes() + 1);
    setBadgesViewingMemberVoted(true);
}

void PNPCard::viewingMemberDidRemoveVote()
{
    // One vote less; the last one leaves no count at all, as the service sends it.
    if (badgesVotes() <= 1)
        setValue(badgesVotesKey, QVariant());
    else
        setBadgesVotes(badgesVotes() - 1);
    setBadgesViewingMemberVoted(false);
}

bool PNPCard::areAllChecklistsComplete() const
{
    // True for a card without checklists, since all_of over an empty range is true.
    const QList<PNPChecklist *> all = checklists();
    return std::all_of(
        all.begin(), all.end(), [](const PNPChecklist *checklist) { return checklist->isComplete(); });
}

QList<PNPChecklist *> PNPCard::allChecklists() const
{
    // Ordered by position; checklists at the same position are ordered by name, by locale and
    // ignoring case.
    return sortedBy(checklists(), [](const PNPChecklist *a, const PNPChecklist *b) {
        if (a->pos() != b->pos())
            return a->pos() < b->pos();
        return localizedCaseInsensitiveCompare(a->name(), b->name()) < 0;
    });
}

QList<PNPAttachment *> PNPCard::allAttachments() const
{
    return sortedNewestFirst(attachments());
}

QList<PNPAction *> PNPCard::allActions() const
{
    return sortedNewestFirst(actions());
}

QString PNPCard::urlCoverImageWithMinWidth(double width, double screenScale) const
{
    // An empty string when the card has no cover attachment.
    const PNPAttachment *cover = coverAttachment();
    return cover ? cover->urlPreviewImageWithMinWidth(width, screenScale) : QString();
}
