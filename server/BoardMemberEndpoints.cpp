/*
 * Serves the board membership routes: putting a member by id (adding them or changing their role),
 * inviting by email with account creation when the address is unknown, and removing a member. Each
 * change checks permissions, writes board_memberships, and may record activity or notify the
 * affected member. Every route answers with the board as withMemberships builds it, and
 * boardAnswer queues that same object as an updateModels delta on the board's channel. The type
 * field is limited to the three roles listed below.
 */
#include "BoardMemberEndpoints.h"

#include "ApiError.h"
#include "BoardJson.h"
#include "CardAccess.h"
#include "FieldValues.h"
#include "Identifiers.h"
#include "MemberAccounts.h"
#include "Router.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

// Values accepted for the type field of put and invite requests.
const QStringList roles = { u"normal"_s, u"admin"_s, u"observer"_s };

} // namespace

void BoardMemberEndpoints::registerRoutes(Router &router)
{
    using Method = ApiRequest::Method;
    router.add(Method::Put, u"/1/boards/:board/members/:member"_s,
        [this](RequestContext &c) { return putMember(c); });
    router.add(
        Method::Put, u"/1/boards/:board/members"_s, [this](RequestContext &c) { return inviteByEmail(c); });
    router.add(Method::Delete, u"/1/boards/:board/members/:member"_s,
        [this](RequestContext &c) { return removeMember(c); });
}

// Reloads the board after the change so both the answer and the socket delta show the new
// memberships; the loaded record is dereferenced unchecked, so the board must still exist.
ApiResponse BoardMemberEndpoints::boardAnswer(const QString &boardId)
{
    const QJsonObject board = BoardJson::withMemberships(
        m_server.database, m_server.site, *BoardRecord::load(m_server.database, boardId));
    m_server.events.updateModels(boardId, u"Board"_s, QJsonArray { board });
    return ApiResponse::json(board);
}

void BoardMemberEndpoints::addMember(
    RequestContext &context, const BoardRecord &board, const QString &memberId, const QString &type)
{
    Permissions &permissions = m_server.permissions;
    // Self-join skips the invite check only when the member adds himself, the board allows
    // self-join, the role is normal and he belongs to the board's organization.
    const bool selfJoin = memberId == context.memberId && board.selfJoin && type == u"normal"_s
        && permissions.isOrganizationMember(memberId, board.idOrganization);
    if (!selfJoin)
        permissions.requireInvite(context.memberId, board);
    // Any role other than normal also requires the acting member to be an admin, on top of the
    // invite check.
    if (type != u"normal"_s)
        permissions.requireAdmin(context.memberId, board);
    if (type == u"observer"_s && !permissions.isObserverRoleEnabled(board))
        throw ApiError::badRequest(u"this board has no observer role"_s);
    // When the board's organization disables external members, only members of that organization
    // can be added, whoever adds them.
    if (!board.idOrganization.isEmpty()
        && m_server.database
               .scalar(u"SELECT external_members_disabled FROM organizations WHERE id = ?"_s,
                   { board.idOrganization })
               .toBool()
        && !permissions.isOrganizationMember(memberId, board.idOrganization))
        throw ApiError::notPermitted(u"the organization allows no members from outside"_s);
    m_server.database.exec(
        u"INSERT INTO board_memberships (id, id_board, id_member, member_type) VALUES (?, ?, ?, ?)"_s,
        { Identifiers::newId(), board.id, memberId, type });
    // The same data object goes into the board's activity and into the added member's
    // notification.
    const QJsonObject data { { u"idMemberAdded"_s, memberId }, { u"memberType"_s, type },
        { u"board"_s, ActivityLog::boardData(board) } };
    m_server.activity.record(u"addMemberToBoard"_s, context.memberId, board.id, QString(), data);
    m_server.activity.notify(memberId, u"addedToBoard"_s, context.memberId, data);
}

void BoardMemberEndpoints::changeRole(
    RequestContext &context, const BoardRecord &board, const QString &memberId, const QString &type)
{
    Permissions &permissions = m_server.permissions;
    QSqlQuery row = m_server.database.exec(u"SELECT m.member_type, m.deactivated, p.member_type FROM "
                                           u"board_memberships m JOIN members p ON p.id = m.id_member "
                                           "WHERE m.id_board = ? AND m.id_member = ?"_s,
        { board.id, memberId });
    // Callers reach this only after confirming the membership and the member exist, so the first
    // row is read without checking next().
    row.next();
    const QString current = row.value(0).toString();
    // Asking for the current role is a no-op: no permission check, no write, no activity.
    if (current == type)
        return;
    permissions.requireAdmin(context.memberId, board);
    // Deactivated memberships and ghost accounts keep their role.
    if (row.value(1).toBool() || row.value(2).toString() == u"ghost"_s)
        throw ApiError::notPermitted(u"the role of this membership cannot change"_s);
    // Demoting the only admin is refused; hasOtherAdmin looks for an admin other than this member.
    if (current == u"admin"_s && !permissions.hasOtherAdmin(board.id, memberId))
        throw ApiError::notPermitted(u"a board keeps at least one admin"_s);
    // A member for whom isSuperAdmin holds cannot have his role changed here at all.
    if (permissions.isSuperAdmin(memberId, board))
        throw ApiError::notPermitted(u"organization admins are always admins of its boards"_s);
    if (type == u"observer"_s && !permissions.isObserverRoleEnabled(board))
        throw ApiError::badRequest(u"this board has no observer role"_s);
    m_server.database.exec(
        u"UPDATE board_memberships SET member_type = ? WHERE id_board = ? AND id_member = ?"_s,
        { type, board.id, memberId });
    // Only a demotion from admin is logged; promotions and other role changes record no activity
    // and send no notification.
    if (current == u"admin"_s) {
        m_server.activity.record(u"removeAdminFromBoard"_s, context.memberId, board.id, QString(),
            { { u"idMember"_s, memberId }, { u"board"_s, ActivityLog::boardData(board) } });
    }
}

ApiResponse BoardMemberEndpoints::putMember(RequestContext &context)
{
    const BoardRecord board
        = m_server.permissions.readableBoard(context.memberId, context.id(u"board"_s, u"board"_s));
    const QString memberId = context.memberParam(u"member"_s);
    const ApiRequest &request = context.request;
    // idMember in the body is optional, but when given it must equal the member in the path.
    if (request.hasField(u"idMember"_s) && request.field(u"idMember"_s) != memberId)
        throw ApiError::badRequest(u"idMember must match the address"_s);
    // Without a type field the role defaults to normal; a given value is checked against the roles
    // list.
    const QString type = request.hasField(u"type"_s)
        ? FieldValues::preference(u"type"_s, request.field(u"type"_s), roles)
        : u"normal"_s;
    if (!m_server.database.exists(u"SELECT 1 FROM members WHERE id = ?"_s, { memberId }))
        throw ApiError::notFound(u"member"_s);
    // An existing membership is re-roled, otherwise a new one is added, both under their own
    // permission rules.
    if (m_server.database.exists(u"SELECT 1 FROM board_memberships WHERE id_board = ? AND id_member = ?"_s,
            { board.id, memberId }))
        changeRole(context, board, memberId, type);
    else
        addMember(context, board, memberId, type);
    return boardAnswer(board.id);
}

ApiResponse BoardMemberEndpoints::inviteByEmail(RequestContext &context)
{
    const BoardRecord board
        = m_server.permissions.readableBoard(context.memberId, context.id(u"board"_s, u"board"_s));
    m_server.permissions.requireInvite(context.memberId, board);
    const ApiRequest &request = context.request;
    const QString email = request.field(u"email"_s).trimmed();
    // The address is trimmed before it is validated and looked up.
    if (!MemberAccounts::isProbablyEmail(email))
        throw ApiError::badRequest(u"invalid value for email"_s);
    const QString type = request.hasField(u"type"_s)
        ? FieldValues::preference(u"type"_s, request.field(u"type"_s), roles)
        : u"normal"_s;
    auto memberId = MemberAccounts::findByEmail(m_server.database, email);
    // An unknown address gets a new account; a blank fullName falls back to the part before the at
    // sign (ann for an address beginning ann@), otherwise it must pass requiredText with a
    // 100-character limit.
    if (!memberId) {
        const QString fullName = request.field(u"fullName"_s).trimmed().isEmpty()
            ? email.section(u'@', 0, 0)
            : FieldValues::requiredText(u"fullName"_s, request.field(u"fullName"_s), 100);
        memberId = MemberAccounts::create(
            m_server.database, fullName, email, QString(), email.section(u'@', 0, 0));
    }
    // An address already on the board changes nothing, and any type given is ignored; the board is
    // still returned.
    if (!m_server.database.exists(u"SELECT 1 FROM board_memberships WHERE id_board = ? AND id_member = ?"_s,
            { board.id, *memberId })) {
        addMember(context, board, *memberId, type);
        // The account type is read after adding, and an invitation is sent only when it is ghost.
        const bool ghost
            = m_server.database.scalar(u"SELECT member_type FROM members WHERE id = ?"_s, { *memberId })
                  .toString()
            == u"ghost"_s;
        if (ghost)
            m_server.invitations.invite(*memberId, email, m_server.site);
    }
    return boardAnswer(board.id);
}

ApiResponse BoardMemberEndpoints::removeMember(RequestContext &context)
{
    const BoardRecord board
        = m_server.permissions.readableBoard(context.memberId, context.id(u"board"_s, u"board"_s));
    const QString memberId = context.memberParam(u"member"_s);
    const QVariant type = m_server.database.scalar(
        u"SELECT member_type FROM board_memberships WHERE id_board = ? AND id_member = ?"_s,
        { board.id, memberId });
    // An invalid QVariant means no membership row for this member on this board.
    if (!type.isValid())
        throw ApiError::notFound(u"member"_s);
    // A member may remove himself without admin rights; removing anyone else needs them.
    if (memberId != context.memberId)
        m_server.permissions.requireAdmin(context.memberId, board);
    // The last admin cannot be removed, not even by himself.
    if (type.toString() == u"admin"_s && !m_server.permissions.hasOtherAdmin(board.id, memberId))
        throw ApiError::notPermitted(u"a board keeps at least one admin"_s);
    Database &db = m_server.database;
    db.exec(u"DELETE FROM board_memberships WHERE id_board = ? AND id_member = ?"_s, { board.id, memberId });
    // The member leaves the board's cards too; their subscribers see each card without him.
    QSqlQuery cards = db.exec(u"SELECT m.id_card FROM card_members m JOIN cards c ON c.id = m.id_card "
                              "WHERE m.id_member = ? AND c.id_board = ?"_s,
        { memberId, board.id });
    // Card ids are collected before the card memberships are deleted, so each affected card can be
    // republished afterwards.
    QStringList cardIds;
    while (cards.next())
        cardIds.append(cards.value(0).toString());
    db.exec(
        u"DELETE FROM card_members WHERE id_member = ? AND id_card IN (SELECT id FROM cards WHERE id_board = ?)"_s,
        { memberId, board.id });
    for (const QString &cardId : std::as_const(cardIds))
        CardAccess::publish(m_server, cardId);
    // The removal is logged on the board and the removed member is notified, with the same data in
    // both.
    const QJsonObject data { { u"idMember"_s, memberId }, { u"board"_s, ActivityLog::boardData(board) } };
    m_server.activity.record(u"removeMemberFromBoard"_s, context.memberId, board.id, QString(), data);
    m_server.activity.notify(memberId, u"removedFromBoard"_s, context.memberId, data);
    return boardAnswer(board.id);
}
