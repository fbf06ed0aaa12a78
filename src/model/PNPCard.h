#pragma once

#include "PNPEntities.h"
#include "PNPEntityMacros.h"

// A card: its text, place, members, labels, badges, attachments, checklists and activity.
#define PNP_CARD_ATTRIBUTES(A) \
    A(String, identifier, Identifier) A(String, name, Name) A(String, desc, Desc) A(Boolean, closed, Closed) \
    A(Date, due, Due) A(Double, pos, Pos) A(String, idBoard, IdBoard) A(String, idList, IdList) \
    A(Integer, idShort, IdShort) A(String, idAttachmentCover, IdAttachmentCover) A(List, idMembers, IdMembers) \
    A(List, labels, Labels) A(String, url, Url) A(Integer, badgesAttachments, BadgesAttachments) \
    A(Integer, badgesCheckItems, BadgesCheckItems) A(Integer, badgesCheckItemsChecked, BadgesCheckItemsChecked) \
    A(Integer, badgesComments, BadgesComments) A(Integer, badgesVotes, BadgesVotes) \
    A(Boolean, badgesDescription, BadgesDescription) A(Boolean, badgesSubscribed, BadgesSubscribed) \
    A(Boolean, badgesViewingMemberVoted, BadgesViewingMemberVoted) A(Date, badgesDue, BadgesDue) \
    A(String, badgesCaseLog, BadgesCaseLog) A(Date, dateNewestAction, DateNewestAction) \
    A(Date, dateOldestAction, DateOldestAction)

#define PNP_CARD_RELATIONSHIPS(R) \
    R(ToOne, board, Board, PNPBoard, cards) R(ToOne, list, List, PNPList, cards) \
    R(ToMany, members, Members, PNPMember, cards) R(ToMany, membersVoted, MembersVoted, PNPMember, cardsVoted) \
    R(ToOne, coverAttachment, CoverAttachment, PNPAttachment, cardCovering) \
    R(ToMany, attachments, Attachments, PNPAttachment, card) R(ToMany, checklists, Checklists, PNPChecklist, card) \
    R(ToMany, actions, Actions, PNPAction, card) R(ToMany, localComments, LocalComments, PNPLocalComment, card)

class PNPCard : public PNPManagedObject {
    PNP_ENTITY(PNPCard, PNPManagedObject, PNP_CARD_ATTRIBUTES, PNP_CARD_RELATIONSHIPS)
};
