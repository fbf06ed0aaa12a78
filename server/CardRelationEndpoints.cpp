/*
 * Serves the routes that add and remove a card's members, votes and labels. Each handler first
 * loads the card through CardAccess, which checks that the caller may edit it (for members and
 * labels) or read it (for votes). It then changes one join table and republishes the card with
 * CardAccess::publish. Member changes also pass through recordMemberChange, which writes an
 * activity entry and a notification for the affected member. Member routes answer with the card's
 * member list, label routes with its label list, and vote routes with ApiResponse::deleted().
 */
#include "CardRelationEndpoints.h"

#include "ApiError.h"
#include "CardAccess.h"
#include "CardJson.h"
#include "Identifiers.h"
#include "MemberJson.h"
#include "Router.h"

#include <QJsonArray>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

// The lambdas capture this, so the router must not call them after this object is destroyed.
void CardRelationEndpoints::registerRoutes(Router &router)
{
    using Method = ApiRequest::Method;
    router.add(Method::Post, u"/1/cards/:card/members"_s, [this](RequestContext &c) { return addMember(c); });
    router.add(Method::Delete, u"/1/cards/:card/members/:member"_s,
        [this](RequestContext &c) { return removeMember(c); });
    router.add(
        Method::Post, u"/1/cards/:card/membersVoted"_s, [this](RequestContext &c) { return addVote(c); });
    router.add(Method::Delete, u"/1/cards/:card/membersVoted/:member"_s,
        [this](RequestContext &c) { return removeVote(c); });
    router.add(Method::Post, u"/1/cards/:card/labels"_s, [this](RequestContext &c) { return addLabel(c); });
    router.add(Method::Delete, u"/1/cards/:card/labels/:color"_s,
        [this](RequestContext &c) { return removeLabel(c); });
}

// Keeps the order that CardAccess::memberIds returns. All members are fetched in one
// MemberJson::many call and then picked out by id, so building the list costs one lookup rather
// than one per member.
ApiResponse CardRelationEndpoints::cardMembers(const QString &cardId)
{
    const QStringList ids = CardAccess::memberIds(m_server, cardId);
    const auto members = MemberJson::many(m_server.database, ids);
    QJsonArray list;
    for (const QString &id : ids)
        list.append(members.value(id));
    return ApiResponse::json(list);
}

// The same data object goes into the board's activity record and into the notification. The actor
// is context.memberId and the recipient is memberId. The card is republished last, after the
// writes the caller has already made.
void CardRelationEndpoints::recordMemberChange(const QString &type, const QString &notification,
    RequestContext &context, const CardRecord &card, const QString &memberId)
{
    const QJsonObject data { { u"idMember"_s, memberId },
        { u"member"_s, QJsonObject { { u"id"_s, memberId } } }, { u"card"_s, card.actionData() },
        { u"board"_s, ActivityLog::boardData(card.board) } };
    m_server.activity.record(type, context.memberId, card.board.id, card.id, data);
    m_server.activity.notify(memberId, notification, context.memberId, data);
    CardAccess::publish(m_server, card.id);
}

// The id's shape is checked before any query. An id that is not an active member of the card's
// board gets a bad-request error, not not-found. Adding a member who is already on the card writes
// and records nothing but still returns the member list.
ApiResponse CardRelationEndpoints::addMember(RequestContext &context)
{
    const CardRecord card = CardAccess::editable(m_server, context.memberId, context.params.value(u"card"_s));
    const QString memberId = context.request.field(u"value"_s);
    if (!Identifiers::isId(memberId)
        || !m_server.database.exists(u"SELECT 1 FROM board_memberships WHERE id_board = ? AND id_member = ? "
                                     "AND deactivated = 0"_s,
            { card.board.id, memberId }))
        throw ApiError::badRequest(u"only members of the board can be added to its cards"_s);
    if (!m_server.database.exists(
            u"SELECT 1 FROM card_members WHERE id_card = ? AND id_member = ?"_s, { card.id, memberId })) {
        // The new row's position is one past the card's highest position; coalesce makes it 1 for
        // a card with no members. For example, existing positions 1 and 3 give 4.
        m_server.database.exec(
            u"INSERT INTO card_members (id_card, id_member, position) VALUES (?, ?, "
            "(SELECT coalesce(max(position), 0) + 1 FROM card_members WHERE id_card = ?))"_s,
            { card.id, memberId, card.id });
        recordMemberChange(u"addMemberToCard"_s, u"addedToCard"_s, context, card, memberId);
    }
    return cardMembers(card.id);
}

// The member id comes from the path. A member who is not on the card gives a not-found error, so a
// repeated delete fails, while a repeated add succeeds quietly.
ApiResponse CardRelationEndpoints::removeMember(RequestContext &context)
{
    const CardRecord card = CardAccess::editable(m_server, context.memberId, context.params.value(u"card"_s));
    const QString memberId = context.memberParam(u"member"_s);
    if (!m_server.database.exists(
            u"SELECT 1 FROM card_members WHERE id_card = ? AND id_member = ?"_s, { card.id, memberId }))
        throw ApiError::notFound(u"member"_s);
    m_server.database.exec(
        u"DELETE FROM card_members WHERE id_card = ? AND id_member = ?"_s, { card.id, memberId });
    recordMemberChange(u"removeMemberFromCard"_s, u"removedFromCard"_s, context, card, memberId);
    return cardMembers(card.id);
}

// Voting needs only read access to the card. The body's value must equal the caller's own id, and
// the caller must also pass the board's voting permission check. A conflicting insert is ignored
// rather than raised, and the answer is ApiResponse::deleted() either way.
ApiResponse CardRelationEndpoints::addVote(RequestContext &context)
{
    const CardRecord card = CardAccess::readable(m_server, context.memberId, context.params.value(u"card"_s));
    if (context.request.field(u"value"_s) != context.memberId)
        throw ApiError::notPermitted(u"members vote only for themselves"_s);
    m_server.permissions.requireVote(context.memberId, card.board);
    m_server.database.exec(u"INSERT OR IGNORE INTO card_votes (id_card, id_member) VALUES (?, ?)"_s,
        { card.id, context.memberId });
    CardAccess::publish(m_server, card.id);
    return ApiResponse::deleted();
}

// Mirrors addVote: the path's member must be the caller, and the same voting permission applies.
// Deleting a vote that does not exist still succeeds.
ApiResponse CardRelationEndpoints::removeVote(RequestContext &context)
{
    const CardRecord card = CardAccess::readable(m_server, context.memberId, context.params.value(u"card"_s));
    if (context.memberParam(u"member"_s) != context.memberId)
        throw ApiError::notPermitted(u"members remove only their own votes"_s);
    m_server.permissions.requireVote(context.memberId, card.board);
    m_server.database.exec(
        u"DELETE FROM card_votes WHERE id_card = ? AND id_member = ?"_s, { card.id, context.memberId });
    CardAccess::publish(m_server, card.id);
    return ApiResponse::deleted();
}

// Labels come out in the fixed order of BoardRecord::labelColors, not the order they were added.
// Each label takes its name from the board's labelNames at the same index. For example, a card
// holding the colours at indexes 3 and 0 lists index 0 first. Only the first six colours are
// examined.
ApiResponse CardRelationEndpoints::cardLabels(const CardRecord &card)
{
    QJsonArray labels;
    QSqlQuery present
        = m_server.database.exec(u"SELECT color FROM card_labels WHERE id_card = ?"_s, { card.id });
    QStringList colors;
    while (present.next())
        colors.append(present.value(0).toString());
    for (int i = 0; i < 6; ++i) {
        const QString &color = BoardRecord::labelColors()[i];
        if (colors.contains(color))
            labels.append(QJsonObject { { u"color"_s, color }, { u"name"_s, card.board.labelNames[i] } });
    }
    return ApiResponse::json(labels);
}

// The body's colour must be one of BoardRecord::labelColors, otherwise the request gets a
// bad-request error. Adding a colour the card already has is ignored by INSERT OR IGNORE, and the
// full label list is still returned.
ApiResponse CardRelationEndpoints::addLabel(RequestContext &context)
{
    const CardRecord card = CardAccess::editable(m_server, context.memberId, context.params.value(u"card"_s));
    const QString color = context.request.field(u"value"_s);
    if (std::find(BoardRecord::labelColors().begin(), BoardRecord::labelColors().end(), color)
        == BoardRecord::labelColors().end())
        throw ApiError::badRequest(u"invalid value for value"_s);
    m_server.database.exec(
        u"INSERT OR IGNORE INTO card_labels (id_card, color) VALUES (?, ?)"_s, { card.id, color });
    CardAccess::publish(m_server, card.id);
    return cardLabels(card);
}

// Because the colour comes from the path, an unknown colour is a not-found error here. Removing a
// valid colour the card lacks deletes nothing and still answers with the label list.
ApiResponse CardRelationEndpoints::removeLabel(RequestContext &context)
{
    const CardRecord card = CardAccess::editable(m_server, context.memberId, context.params.value(u"card"_s));
    const QString color = context.params.value(u"color"_s);
    if (std::find(BoardRecord::labelColors().begin(), BoardRecord::labelColors().end(), color)
        == BoardRecord::labelColors().end())
        throw ApiError::notFound(u"label"_s);
    m_server.database.exec(u"DELETE FROM card_labels WHERE id_card = ? AND color = ?"_s, { card.id, color });
    CardAccess::publish(m_server, card.id);
    return cardLabels(card);
}
