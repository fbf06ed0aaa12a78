#pragma once

// Forward declarations of every entity class, for headers that only name them.
class PNPAction;
class PNPAttachment;
class PNPAttachmentPreview;
class PNPBoard;
class PNPBoardLabels;
class PNPBoardMembership;
class PNPBoardPreferences;
class PNPCard;
class PNPChecklist;
class PNPChecklistItem;
class PNPList;
class PNPLocalCard;
class PNPLocalComment;
class PNPMember;
class PNPOrganization;
class PNPOrganizationMembership;
