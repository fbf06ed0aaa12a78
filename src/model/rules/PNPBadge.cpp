/*
 * Builds the badges a card tile shows, each one a value with a type, display text and the extra
 * data its type needs. Each factory goes through badgeWithType and then fills only its own fields.
 * The state queries check the type first, so for example a checklist badge never reports a due
 * state and a due-date badge is never complete.
 */
#include "PNPBadge.h"

#include "PNPDateFormatter.h"
#include "PNPDueDate.h"

using namespace Qt::StringLiterals;

PNPBadge PNPBadge::badgeWithType(PNPBadgeType type, const QString &text)
{
    PNPBadge badge;
    badge.m_type = type;
    badge.m_text = text;
    return badge;
}

PNPBadge PNPBadge::attachmentsBadgeWithCount(qint64 count)
{
    return badgeWithType(PNPBadgeTypeAttachments, QString::number(count));
}

PNPBadge PNPBadge::checklistBadgeWithTotalCount(qint64 totalCount, qint64 completeCount)
{
    // The complete count comes first in the text; for example 2 of 5 items gives "2/5".
    PNPBadge badge = badgeWithType(PNPBadgeTypeChecklist, u"%1/%2"_s.arg(completeCount).arg(totalCount));
    badge.m_totalCount = totalCount;
    badge.m_completeCount = completeCount;
    return badge;
}

PNPBadge PNPBadge::commentsBadgeWithCount(qint64 count)
{
    return badgeWithType(PNPBadgeTypeComments, QString::number(count));
}

PNPBadge PNPBadge::descriptionBadge()
{
    return badgeWithType(PNPBadgeTypeDescription, QString());
}

PNPBadge PNPBadge::dueDateBadgeWithDueDate(const QDateTime &dueDate)
{
    // Made once and shared by every call.
    static const PNPDateFormatter formatter(u"MMM d"_s);
    PNPBadge badge = badgeWithType(PNPBadgeTypeDueDate, formatter.stringFromDate(dueDate));
    badge.m_date = dueDate;
    return badge;
}

PNPBadge PNPBadge::caseLogBadge()
{
    return badgeWithType(PNPBadgeTypeCaseLog, QString());
}

PNPBadge PNPBadge::votesBadgeWithCount(qint64 count, bool memberVoted)
{
    PNPBadge badge
        = badgeWithType(PNPBadgeTypeVotes, u"%1 %2"_s.arg(count).arg(count == 1 ? u"vote" : u"votes"));
    badge.m_viewingMemberVoted = memberVoted;
    return badge;
}

PNPBadge PNPBadge::archivedBadge()
{
    return badgeWithType(PNPBadgeTypeArchived, u"Archived"_s);
}

PNPBadge PNPBadge::subscribedBadge()
{
    return badgeWithType(PNPBadgeTypeSubscribed, QString());
}

bool PNPBadge::isComplete() const
{
    // Uses >= rather than ==, so an empty checklist (0/0) and a complete count above the total
    // both count as complete.
    return m_type == PNPBadgeTypeChecklist && m_completeCount >= m_totalCount;
}

bool PNPBadge::isWayOverdue() const
{
    // The date stored by dueDateBadgeWithDueDate is passed to PNPDueDate; on other badge types the
    // date is unset and is never checked.
    return m_type == PNPBadgeTypeDueDate && PNPDueDate::isWayOverdue(m_date);
}

bool PNPBadge::isOverdue() const
{
    return m_type == PNPBadgeTypeDueDate && PNPDueDate::isOverdue(m_date);
}

bool PNPBadge::isDueSoon() const
{
    return m_type == PNPBadgeTypeDueDate && PNPDueDate::isDueSoon(m_date);
}

bool PNPBadge::memberVoted() const
{
    return m_type == PNPBadgeTypeVotes && m_viewingMemberVoted;
}
