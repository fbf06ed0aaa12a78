/*
 * Declares the wire contract as data: one table per entity, giving the key paths read from the
 * service's JSON, the attributes they fill, the nested objects mapped through other mappings by
 * name, and the connections made afterwards by primary key. Rows run in their listed order, so a
 * later row that writes the same attribute wins when its key is present. The provider turns these
 * tables into mappings and resolves the mapping names only once all of them exist.
 */
#include "PNPMappingTables.h"

using namespace Qt::StringLiterals;

namespace {
using Table = PNPMappingTable;

// An empty primary key means objects of that table are always made and never looked up.
Table table(const QString &name, const QString &primaryKey)
{
    Table t;
    t.name = name;
    t.primaryKey = primaryKey;
    return t;
}

Table boardTable()
{
    // The JSON "id" fills the primary-key attribute "identifier", so existing boards are found by
    // it.
    Table t = table(u"PNPBoard"_s, u"identifier"_s);
    t.attributes = { { u"id"_s, u"identifier"_s } };
    t.attributes += Table::same({ u"closed", u"pinned", u"name", u"idOrganization", u"desc", u"url",
        u"listCount", u"actionsSinceLastViewCount" });
    t.attributes
        += { { u"prefs.comments"_s, u"prefsComments"_s }, { u"prefs.invitations"_s, u"prefsInvitations"_s },
               { u"prefs.permissionLevel"_s, u"prefsPermissionLevel"_s },
               { u"prefs.voting"_s, u"prefsVoting"_s }, { u"prefs.selfJoin"_s, u"prefsSelfJoin"_s } };
    // The JSON key "labelNames" fills the relationship "boardLabels" through PNPBoardLabels. That
    // table has no primary key, so each mapping makes a new labels object.
    t.relationships
        = { { u"lists"_s, u"lists"_s, u"PNPList"_s }, { u"members"_s, u"members"_s, u"PNPMember"_s },
              { u"memberships"_s, u"memberships"_s, u"PNPBoardMembership"_s },
              { u"cards"_s, u"cards"_s, u"PNPCard"_s },
              { u"organization"_s, u"organization"_s, u"PNPOrganization"_s },
              { u"actions"_s, u"actions"_s, u"PNPAction"_s },
              { u"labelNames"_s, u"boardLabels"_s, u"PNPBoardLabels"_s } };
    // After the rows, the organization is looked up by the primary key equal to the mapped
    // idOrganization. This links it even when the JSON has no nested "organization" object.
    t.connections = { { u"organization"_s, u"idOrganization"_s } };
    return t;
}

Table boardLabelsTable()
{
    // Each colour key, such as "blue", fills the matching "...Name" attribute.
    Table t = table(u"PNPBoardLabels"_s, {});
    t.attributes = { { u"blue"_s, u"blueName"_s }, { u"green"_s, u"greenName"_s },
        { u"orange"_s, u"orangeName"_s }, { u"purple"_s, u"purpleName"_s }, { u"red"_s, u"redName"_s },
        { u"yellow"_s, u"yellowName"_s } };
    return t;
}

Table listTable()
{
    Table t = table(u"PNPList"_s, u"identifier"_s);
    t.attributes = { { u"id"_s, u"identifier"_s } };
    t.attributes += Table::same({ u"closed", u"name", u"pos", u"idBoard" });
    t.relationships = { { u"board"_s, u"board"_s, u"PNPBoard"_s }, { u"cards"_s, u"cards"_s, u"PNPCard"_s },
        { u"actions"_s, u"actions"_s, u"PNPAction"_s } };
    // The list's board is looked up by idBoard, the same way the board's organization is.
    t.connections = { { u"board"_s, u"idBoard"_s } };
    return t;
}

Table cardTable()
{
    Table t = table(u"PNPCard"_s, u"identifier"_s);
    // Same-named rows come first and the "id" row after. No attribute is written twice here, so
    // their order does not change the result.
    t.attributes = Table::same({ u"closed", u"desc", u"due", u"idBoard", u"idList", u"idShort",
        u"idAttachmentCover", u"idMembers", u"labels", u"name", u"pos", u"url" });
    t.attributes += { { u"id"_s, u"identifier"_s }, { u"badges.attachments"_s, u"badgesAttachments"_s },
        { u"badges.subscribed"_s, u"badgesSubscribed"_s }, { u"badges.checkItems"_s, u"badgesCheckItems"_s },
        { u"badges.checkItemsChecked"_s, u"badgesCheckItemsChecked"_s },
        { u"badges.comments"_s, u"badgesComments"_s }, { u"badges.description"_s, u"badgesDescription"_s },
        { u"badges.due"_s, u"badgesDue"_s }, { u"badges.caselog"_s, u"badgesCaseLog"_s },
        { u"badges.votes"_s, u"badgesVotes"_s },
        { u"badges.viewingMemberVoted"_s, u"badgesViewingMemberVoted"_s } };
    t.relationships = { { u"board"_s, u"board"_s, u"PNPBoard"_s }, { u"list"_s, u"list"_s, u"PNPList"_s },
        { u"members"_s, u"members"_s, u"PNPMember"_s },
        { u"coverAttachment"_s, u"coverAttachment"_s, u"PNPAttachment"_s },
        { u"membersVoted"_s, u"membersVoted"_s, u"PNPMember"_s },
        { u"attachments"_s, u"attachments"_s, u"PNPAttachment"_s },
        { u"checklists"_s, u"checklists"_s, u"PNPChecklist"_s },
        { u"actions"_s, u"actions"_s, u"PNPAction"_s } };
    // Each connection uses an id attribute mapped above: idMembers for members and
    // idAttachmentCover for coverAttachment.
    t.connections = { { u"board"_s, u"idBoard"_s }, { u"list"_s, u"idList"_s },
        { u"members"_s, u"idMembers"_s }, { u"coverAttachment"_s, u"idAttachmentCover"_s } };
    return t;
}

Table checklistTable()
{
    Table t = table(u"PNPChecklist"_s, u"identifier"_s);
    t.attributes = { { u"id"_s, u"identifier"_s } };
    t.attributes += Table::same({ u"name", u"pos" });
    // The JSON key "checkItems" feeds the relationship named "items".
    t.relationships = { { u"checkItems"_s, u"items"_s, u"PNPChecklistItem"_s } };
    return t;
}

Table checklistItemTable()
{
    Table t = table(u"PNPChecklistItem"_s, u"identifier"_s);
    t.attributes = { { u"id"_s, u"identifier"_s } };
    t.attributes += Table::same({ u"name", u"pos", u"state" });
    return t;
}

Table attachmentTable()
{
    Table t = table(u"PNPAttachment"_s, u"identifier"_s);
    t.attributes = { { u"id"_s, u"identifier"_s } };
    t.attributes += Table::same({ u"bytes", u"name", u"url", u"date", u"isUpload", u"mimeType" });
    t.relationships = { { u"previews"_s, u"previews"_s, u"PNPAttachmentPreview"_s } };
    return t;
}

Table attachmentPreviewTable()
{
    Table t = table(u"PNPAttachmentPreview"_s, u"identifier"_s);
    t.attributes = { { u"_id"_s, u"identifier"_s } }; // previews carry their identifier under "_id"
    t.attributes += Table::same({ u"url", u"width", u"height" });
    return t;
}

Table memberTable()
{
    Table t = table(u"PNPMember"_s, u"identifier"_s);
    t.attributes = { { u"id"_s, u"identifier"_s } };
    t.attributes += Table::same(
        { u"avatarHash", u"bio", u"email", u"fullName", u"initials", u"username", u"memberType" });
    // Notifications use the same PNPAction mapping as actions, but fill a separate relationship.
    t.relationships = { { u"boards"_s, u"boards"_s, u"PNPBoard"_s },
        { u"organizations"_s, u"organizations"_s, u"PNPOrganization"_s },
        { u"actions"_s, u"actions"_s, u"PNPAction"_s },
        { u"notifications"_s, u"notifications"_s, u"PNPAction"_s } };
    return t;
}

Table organizationTable()
{
    Table t = table(u"PNPOrganization"_s, u"identifier"_s);
    t.attributes = { { u"id"_s, u"identifier"_s } };
    t.attributes += Table::same({ u"displayName", u"name", u"logoHash", u"premiumFeatures" });
    // Paths of three segments, such as prefs.boardVisibilityRestrict.public, are followed one key
    // at a time. A missing "prefs" or "boardVisibilityRestrict" makes each of these values
    // missing.
    t.attributes += { { u"prefs.permissionLevel"_s, u"prefsPermissionLevel"_s },
        { u"prefs.externalMembersDisabled"_s, u"prefsExternalMembersDisabled"_s },
        { u"prefs.boardVisibilityRestrict.public"_s, u"prefsBoardVisibilityRestrictPublic"_s },
        { u"prefs.boardVisibilityRestrict.private"_s, u"prefsBoardVisibilityRestrictPrivate"_s },
        { u"prefs.boardVisibilityRestrict.org"_s, u"prefsBoardVisibilityRestrictOrg"_s } };
    t.relationships = { { u"memberships"_s, u"memberships"_s, u"PNPOrganizationMembership"_s },
        { u"members"_s, u"members"_s, u"PNPMember"_s } };
    return t;
}

// Organization and board memberships share their rows.
Table membershipTable(const QString &name)
{
    // The name passed in is both the table's name and the mapping name. It is used for
    // PNPOrganizationMembership and PNPBoardMembership.
    Table t = table(name, u"identifier"_s);
    t.attributes = { { u"id"_s, u"identifier"_s } };
    t.attributes += Table::same({ u"memberType", u"idMember", u"deactivated" });
    t.relationships = { { u"member"_s, u"member"_s, u"PNPMember"_s } };
    // The member is looked up by the primary key equal to the mapped idMember.
    t.connections = { { u"member"_s, u"idMember"_s } };
    return t;
}

Table actionTable()
{
    Table t = table(u"PNPAction"_s, u"identifier"_s);
    t.attributes = { { u"id"_s, u"identifier"_s } };
    t.attributes += Table::same({ u"type", u"unread", u"date" });
    // The nested "data" object is flattened into plain attributes. Some attributes have two or
    // more source rows. For checkItemName, "data.checkItem.name" is applied first and "data.name"
    // after it.
    t.attributes += {
        { u"data.attachment.id"_s, u"attachmentId"_s },
        { u"data.attachment.name"_s, u"attachmentName"_s },
        { u"data.attachment.url"_s, u"attachmentUrl"_s },
        { u"data.board.id"_s, u"boardId"_s },
        { u"data.board.name"_s, u"boardName"_s },
        { u"data.boardSource.id"_s, u"boardSourceId"_s },
        { u"data.boardSource.name"_s, u"boardSourceName"_s },
        { u"data.board.closed"_s, u"boardClosed"_s },
        { u"data.board.prefs.permissionLevel"_s, u"boardPrefsPermissionLevel"_s },
        { u"data.board.prefs.comments"_s, u"boardPrefsComments"_s },
        { u"data.board.prefs.voting"_s, u"boardPrefsVoting"_s },
        { u"data.board.prefs.invitations"_s, u"boardPrefsInvitations"_s },
        { u"data.board.prefs.selfJoin"_s, u"boardPrefsSelfJoin"_s },
        { u"data.card.id"_s, u"cardId"_s },
        { u"data.card.name"_s, u"cardName"_s },
        { u"data.card.due"_s, u"cardDueDate"_s },
        { u"data.cardSource.id"_s, u"cardSourceId"_s },
        { u"data.cardSource.name"_s, u"cardSourceName"_s },
        { u"data.cardSource.idShort"_s, u"cardSourceIdShort"_s },
        { u"data.checklist.id"_s, u"checklistId"_s },
        { u"data.checklist.name"_s, u"checklistName"_s },
        { u"data.checkItem.id"_s, u"checkItemId"_s },
        { u"data.checkItem.name"_s, u"checkItemName"_s },
        { u"data.checkItem.state"_s, u"checkItemState"_s },
        { u"data.name"_s, u"checkItemName"_s }, // overrides the row above when present
        { u"data.state"_s, u"checkItemState"_s }, // overrides the row above when present
        { u"data.idMember"_s, u"memberId"_s },
        { u"data.idMemberAdded"_s, u"memberAddedId"_s },
        { u"data.list.id"_s, u"listId"_s },
        { u"data.list.name"_s, u"listName"_s },
        { u"data.listAfter.id"_s, u"listAfterId"_s },
        { u"data.listAfter.name"_s, u"listAfterName"_s },
        { u"data.listBefore.id"_s, u"listBeforeId"_s },
        { u"data.listBefore.name"_s, u"listBeforeName"_s },
        { u"data.member.id"_s, u"memberId"_s }, // overrides "data.idMember" when present
        { u"data.old.name"_s, u"oldName"_s },
        { u"data.old.desc"_s, u"oldDesc"_s },
        { u"data.old.closed"_s, u"oldClosed"_s },
        { u"data.old.prefs.permissionLevel"_s, u"oldPrefsPermissionLevel"_s },
        { u"data.old.prefs.comments"_s, u"oldPrefsComments"_s },
        { u"data.old.prefs.voting"_s, u"oldPrefsVoting"_s },
        { u"data.old.prefs.invitations"_s, u"oldPrefsInvitations"_s },
        { u"data.old.prefs.selfJoin"_s, u"oldPrefsSelfJoin"_s },
        { u"data.organization.id"_s, u"organizationId"_s },
        { u"data.organization.name"_s, u"organizationName"_s },
        { u"data.text"_s, u"commentText"_s },
    };
    t.relationships = { { u"board"_s, u"board"_s, u"PNPBoard"_s }, { u"card"_s, u"card"_s, u"PNPCard"_s },
        { u"list"_s, u"list"_s, u"PNPList"_s }, { u"member"_s, u"member"_s, u"PNPMember"_s },
        { u"memberAdded"_s, u"memberAdded"_s, u"PNPMember"_s },
        { u"memberCreator"_s, u"memberCreator"_s, u"PNPMember"_s } };
    // Connections use the flattened ids, for example cardId read from "data.card.id".
    // memberCreator has no connection, so it is set only from a nested "memberCreator" object.
    t.connections = { { u"board"_s, u"boardId"_s }, { u"card"_s, u"cardId"_s }, { u"list"_s, u"listId"_s },
        { u"member"_s, u"memberId"_s }, { u"memberAdded"_s, u"memberAddedId"_s } };
    return t;
}

// The label operations' answers: a plain value, not stored.
Table labelTable()
{
    Table t = table(u"PNPLabel"_s, {});
    // Label answers are handed back as plain values with a colour and a name, and no object is
    // kept in the store.
    t.storesObjects = false;
    t.attributes = Table::same({ u"color", u"name" });
    return t;
}
} // namespace

QList<PNPMappingTable> PNPMappingTables::registeredTables()
{
    // The provider builds the mappings in this order. Because names are resolved afterwards, a
    // table may name a mapping listed later in the list.
    return { boardTable(), memberTable(), listTable(), cardTable(), organizationTable(),
        membershipTable(u"PNPOrganizationMembership"_s), attachmentTable(), checklistTable(),
        checklistItemTable(), actionTable(), labelTable(), membershipTable(u"PNPBoardMembership"_s),
        attachmentPreviewTable(), boardLabelsTable() };
}

PNPMappingTable PNPMappingTables::boardSummaryTable()
{
    // Starts from the full board table, so every other row and connection stays the same.
    Table t = boardTable();
    // Without the "actions" relationship, the "actions" key is no longer mapped as action objects.
    t.relationships.removeIf(
        [](const Table::RelationshipRow &row) { return row.relationship == u"actions"; });
    // The existing row is rewritten rather than a second one added. As a result, only one row
    // writes actionsSinceLastViewCount.
    for (Table::AttributeRow &row : t.attributes)
        if (row.attribute == u"actionsSinceLastViewCount")
            row.keyPath = u"actions"_s; // the request asks for the count in place of the actions
    return t;
}

PNPMappingTable PNPMappingTables::valueTable()
{
    // This table is not registered, is not stored, and has a single row that copies "_value" to
    // "_value".
    Table t = table(u"_value"_s, {});
    t.storesObjects = false;
    t.attributes = Table::same({ u"_value" });
    return t;
}
