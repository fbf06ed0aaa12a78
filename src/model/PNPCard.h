#pragma once

#include "PNPBadge.h"
#include "PNPEntities.h"
#include "PNPEntityMacros.h"
#include "PNPLabel.h"

// A card: its text, place, members, labels, badges, attachments, checklists and activity.
#define PNP_CARD_ATTRIBUTES(A)                                                                               \
    A(String, identifier, Identifier)                                                                        \
    A(String, name, Name) A(String, desc, Desc) A(Boolean, closed, Closed) A(Date, due, Due) A(              \
        Double, pos, Pos) A(String, idBoard, IdBoard) A(String, idList, IdList) A(Integer, idShort, IdShort) \
        A(String, idAttachmentCover, IdAttachmentCover) A(List, idMembers, IdMembers)                        \
            A(List, labels, Labels) A(String, url, Url) A(Integer, badgesAttachments, BadgesAttachments)     \
                A(Integer, badgesCheckItems, BadgesCheckItems) A(Integer, badgesCheckItemsChecked,           \
                    BadgesCheckItemsChecked) A(Integer, badgesComments, BadgesComments)                      \
                    A(Integer, badgesVotes, BadgesVotes) A(Boolean, badgesDescription, BadgesDescription)    \
                        A(Boolean, badgesSubscribed, BadgesSubscribed)                                       \
                            A(Boolean, badgesViewingMemberVoted, BadgesViewingMemberVoted)                   \
                                A(Date, badgesDue, BadgesDue) A(String, badgesCaseLog, BadgesCaseLog)        \
                                    A(Date, dateNewestAction, DateNewestAction)                              \
                                        A(Date, dateOldestAction, DateOldestAction)

#define PNP_CARD_RELATIONSHIPS(R)                                                                            \
    R(ToOne, board, Board, PNPBoard, cards)                                                                  \
    R(ToOne, list, List, PNPList, cards) R(ToMany, members, Members, PNPMember, cards)                       \
        R(ToMany, membersVoted, MembersVoted, PNPMember, cardsVoted)                                         \
            R(ToOne, coverAttachment, CoverAttachment, PNPAttachment, cardCovering)                          \
                R(ToMany, attachments, Attachments, PNPAttachment, card)                                     \
                    R(ToMany, checklists, Checklists, PNPChecklist, card)                                    \
                        R(ToMany, actions, Actions, PNPAction, card)                                         \
                            R(ToMany, localComments, LocalComments, PNPLocalComment, card)

class PNPCard : public PNPManagedObject {
    PNP_ENTITY(PNPCard, PNPManagedObject, PNP_CARD_ATTRIBUTES, PNP_CARD_RELATIONSHIPS)

    // ---- Permissions (rules/PNPCardPermissions.cpp) ----
    // Admins and normal members of the card's board may change it, archived or not.
    bool isEditableByMemberEvenIfArchived(const PNPMember *member) const;
    // ... and only while it is not archived.
    bool isEditableByMember(const PNPMember *member) const;

    // ---- Card state (rules/PNPCardState.cpp) ----
    // The board of the card's list; none when the card has no list.
    PNPBoard *boardOfList() const;
    bool hasDesc() const;
    // Store the description / due date and keep the summary's `badgesDescription` / `badgesDue` in step.
    void setDescAndBadge(const QString &desc);
    void setDueAndBadge(const QDateTime &due);
    bool isWayOverdue() const;
    bool isOverdue() const;
    bool isDueSoon() const;
    // Archived, attachments, checklist, comments, description, due date, case log, votes: each when it
    // applies.
    QList<PNPBadge> badges() const;
    bool hasBadges() const { return !badges().isEmpty(); }
    QList<PNPMember *> assignedMembers() const; // by full name
    bool hasMember(const PNPMember *member) const;
    bool hasMembers() const;
    // The authors of the card's comments.
    QList<PNPMember *> membersCommented() const;
    qint64 voteCount() const;
    bool hasViewingMemberVoted() const;
    // Optimistic vote bookkeeping before the service answers.
    void viewingMemberDidVote();
    void viewingMemberDidRemoveVote();
    bool isSubscribed() const { return badgesSubscribed(); }
    void setSubscribed(bool subscribed) { setBadgesSubscribed(subscribed); }
    bool isArchived() const { return closed(); }
    void setArchived(bool archived) { setClosed(archived); }
    // Every checklist is complete (true without checklists).
    bool areAllChecklistsComplete() const;
    QList<PNPChecklist *> allChecklists() const; // by position, then name
    QList<PNPAttachment *> allAttachments() const; // newest first
    QList<PNPAction *> allActions() const; // newest first
    // The cover's preview for the width in points on a screen of that scale; a null URL without a cover.
    QString urlCoverImageWithMinWidth(double width, double screenScale) const;

    // ---- Labels (rules/PNPCardLabels.cpp) ----
    // The card's labels sorted by colour (unknown colours first); unexpected entries are reported and
    // skipped.
    QList<PNPLabel> allLabels() const;
    std::optional<PNPLabel> labelOfColor(qint32 color) const;
    bool hasLabelOfColor(qint32 color) const { return labelOfColor(color).has_value(); }
    // Local edits of `labels`; a colour the card already has is not added twice.
    void addLabel(const PNPLabel &label);
    void removeLabel(const PNPLabel &label);
};
