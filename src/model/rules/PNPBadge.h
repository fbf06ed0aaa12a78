#pragma once

#include <QDateTime>
#include <QString>

// The kinds of badge a card tile shows.
enum PNPBadgeType : qint32 {
    PNPBadgeTypeAttachments = 0,
    PNPBadgeTypeChecklist = 1,
    PNPBadgeTypeComments = 2,
    PNPBadgeTypeDescription = 3,
    PNPBadgeTypeDueDate = 4,
    PNPBadgeTypeCaseLog = 5,
    PNPBadgeTypeVotes = 6,
    PNPBadgeTypeArchived = 7,
    PNPBadgeTypeSubscribed = 8,
};

// One entry of a card's summary, with the text the tile shows beside its icon. A plain value made on
// demand from the card's stored badge counts.
class PNPBadge {
public:
    static PNPBadge badgeWithType(PNPBadgeType type, const QString &text);
    static PNPBadge attachmentsBadgeWithCount(qint64 count);
    // Text "complete/total".
    static PNPBadge checklistBadgeWithTotalCount(qint64 totalCount, qint64 completeCount);
    static PNPBadge commentsBadgeWithCount(qint64 count);
    static PNPBadge descriptionBadge();
    // Text in the form "MMM d".
    static PNPBadge dueDateBadgeWithDueDate(const QDateTime &dueDate);
    static PNPBadge caseLogBadge();
    // Text "1 vote", "2 votes".
    static PNPBadge votesBadgeWithCount(qint64 count, bool memberVoted);
    static PNPBadge archivedBadge();
    static PNPBadge subscribedBadge();

    PNPBadgeType badgeType() const { return m_type; }
    QString text() const { return m_text; }
    QDateTime date() const { return m_date; }
    qint64 totalCount() const { return m_totalCount; }
    qint64 completeCount() const { return m_completeCount; }
    bool viewingMemberVoted() const { return m_viewingMemberVoted; }

    // A checklist badge whose items are all complete.
    bool isComplete() const;
    // Due-date badges in the matching due state.
    bool isWayOverdue() const;
    bool isOverdue() const;
    bool isDueSoon() const;
    // A votes badge of a card the member voted for.
    bool memberVoted() const;

    bool operator==(const PNPBadge &other) const = default;

private:
    PNPBadgeType m_type = PNPBadgeTypeAttachments;
    QString m_text;
    QDateTime m_date;
    qint64 m_totalCount = 0;
    qint64 m_completeCount = 0;
    bool m_viewingMemberVoted = false;
};
