/*
 * Serves member profiles, profile edits, avatar uploads, organization reads and member search.
 * Handlers that change a member first go through self(), which refuses anyone but the caller, and
 * finish with publishMember, which sends the new member model to each of his active boards. Reads
 * build their JSON through MemberJson and OrganizationJson and cut it down with field selections
 * parsed from the query string.
 */
#include "MemberEndpoints.h"

#include "ApiError.h"
#include "Authenticator.h"
#include "BoardJson.h"
#include "FieldValues.h"
#include "Identifiers.h"
#include "MemberAccounts.h"
#include "MemberJson.h"
#include "OrganizationJson.h"
#include "Router.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

void MemberEndpoints::registerRoutes(Router &router)
{
    using Method = ApiRequest::Method;
    router.add(Method::Get, u"/1/members/:member"_s, [this](RequestContext &c) { return getMember(c); });
    router.add(Method::Put, u"/1/members/:member"_s, [this](RequestContext &c) { return updateMember(c); });
    router.add(
        Method::Post, u"/1/member/:member/avatar"_s, [this](RequestContext &c) { return uploadAvatar(c); });
    router.add(Method::Get, u"/1/organizations/:organization"_s,
        [this](RequestContext &c) { return getOrganization(c); });
    router.add(Method::Get, u"/1/search/members"_s, [this](RequestContext &c) { return searchMembers(c); });
}

QString MemberEndpoints::self(RequestContext &context) const
{
    const QString member = context.memberParam(u"member"_s);
    if (member != context.memberId)
        throw ApiError::notPermitted(u"only the member himself may do this"_s);
    return member;
}

ApiResponse MemberEndpoints::getMember(RequestContext &context)
{
    const QString memberId = context.memberParam(u"member"_s);
    // isSelf decides both whether the e-mail is included and whether organizations may be listed.
    const bool isSelf = memberId == context.memberId;
    const FieldSelection fields
        = QueryOptions::fields(context.request, u"fields"_s, MemberJson::fieldNames());
    QJsonObject member = MemberJson::one(m_server.database, memberId, isSelf);
    // The member is looked up before the field selection is applied, so an unknown member gives
    // 404 and never an empty object.
    if (member.isEmpty())
        throw ApiError::notFound(u"member"_s);
    member = MemberJson::select(member, fields);

    // Any value other than "none" lists every active membership of the member; "all", "members"
    // and "public" are not told apart here.
    const QString organizations = QueryOptions::choice(
        context.request, u"organizations"_s, { u"all"_s, u"none"_s, u"members"_s, u"public"_s }, u"none"_s);
    const FieldSelection organizationFields
        = QueryOptions::fields(context.request, u"organization_fields"_s, OrganizationJson::fieldNames());
    const QString memberships = QueryOptions::choice(context.request, u"organization_memberships"_s,
        { u"admins"_s, u"admin"_s, u"all"_s, u"none"_s }, u"none"_s);
    // A member's organizations are his own business.
    if (organizations != u"none"_s && isSelf) {
        // Only memberships with deactivated = 0 count, sorted by the organization's display name.
        QSqlQuery rows = m_server.database.exec(
            u"SELECT o.id FROM organizations o JOIN organization_memberships m ON m.id_organization = o.id "
            "WHERE m.id_member = ? AND m.deactivated = 0 ORDER BY o.display_name"_s,
            { memberId });
        // "all" maps to All and "none" to None; both "admins" and "admin" map to Admins.
        const auto membershipKind = memberships == u"all"_s ? OrganizationJson::Memberships::All
            : memberships == u"none"_s                      ? OrganizationJson::Memberships::None
                                                            : OrganizationJson::Memberships::Admins;
        QJsonArray list;
        while (rows.next()) {
            list.append(OrganizationJson::one(
                m_server.database, rows.value(0).toString(), organizationFields, membershipKind, false));
        }
        member.insert(u"organizations"_s, list);
    }
    return ApiResponse::json(member);
}

void MemberEndpoints::publishMember(const QString &memberId)
{
    // Built without the e-mail (withEmail defaults to false), since the model goes to every board
    // member. It sends one updateModels call for each board where the membership is active.
    const QJsonObject member = MemberJson::one(m_server.database, memberId);
    QSqlQuery boards = m_server.database.exec(
        u"SELECT id_board FROM board_memberships WHERE id_member = ? AND deactivated = 0"_s, { memberId });
    while (boards.next())
        m_server.events.updateModels(boards.value(0).toString(), u"Member"_s, QJsonArray { member });
}

ApiResponse MemberEndpoints::updateMember(RequestContext &context)
{
    const QString memberId = self(context);
    const ApiRequest &request = context.request;
    // A token field, when sent, must equal the token of the Authorization header.
    if (request.hasField(u"token"_s) && request.field(u"token"_s) != Authenticator::tokenOf(request))
        throw ApiError::badRequest(u"token does not match the authorization"_s);
    // preference accepts only "none" or "upload"; only "none" clears the avatar, and "upload"
    // leaves the hash that uploadAvatar set.
    if (request.hasField(u"avatarSource"_s)) {
        const QString source = FieldValues::preference(
            u"avatarSource"_s, request.field(u"avatarSource"_s), { u"none"_s, u"upload"_s });
        if (source == u"none"_s)
            m_server.database.exec(u"UPDATE members SET avatar_hash = NULL WHERE id = ?"_s, { memberId });
    }
    // Each field has its own UPDATE; full name is capped at 100 characters, initials at 4 and bio
    // at 16384.
    if (request.hasField(u"fullName"_s)) {
        const QString fullName = FieldValues::requiredText(u"fullName"_s, request.field(u"fullName"_s), 100);
        m_server.database.exec(u"UPDATE members SET full_name = ? WHERE id = ?"_s, { fullName, memberId });
    }
    if (request.hasField(u"initials"_s)) {
        const QString initials = FieldValues::requiredText(u"initials"_s, request.field(u"initials"_s), 4);
        m_server.database.exec(u"UPDATE members SET initials = ? WHERE id = ?"_s, { initials, memberId });
    }
    if (request.hasField(u"bio"_s)) {
        const QString bio = FieldValues::optionalText(u"bio"_s, request.field(u"bio"_s), 16384);
        m_server.database.exec(u"UPDATE members SET bio = ? WHERE id = ?"_s, { bio, memberId });
    }
    // Publishes even when the request changed no field.
    publishMember(memberId);
    // The reply goes to the member himself, so it includes his e-mail.
    return ApiResponse::json(MemberJson::one(m_server.database, memberId, true));
}

ApiResponse MemberEndpoints::uploadAvatar(RequestContext &context)
{
    const QString memberId = self(context);
    const MultipartPart *file = context.request.part(u"file"_s);
    if (!file)
        throw ApiError::badRequest(u"a part named \"file\" is required"_s);
    // The byte limit is checked before any image decoding starts.
    if (file->data.size() > m_server.options.maxAvatarBytes)
        throw ApiError(413, u"avatar too large"_s);
    QBuffer buffer;
    buffer.setData(file->data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format and size come from the image header read through the buffer; an image whose size
    // cannot be read is refused, and so is one wider or taller than 4096 pixels.
    const QByteArray format = reader.format();
    if ((format != "jpeg" && format != "png") || !reader.size().isValid() || reader.size().width() > 4096
        || reader.size().height() > 4096)
        throw ApiError::badRequest(u"the avatar must be a JPEG or PNG image up to 4096 pixels"_s);
    // The stored content type follows the detected format, not the Content-Type the client gave
    // for the part.
    const QString key
        = m_server.files.store(file->data, format == "png" ? u"image/png"_s : u"image/jpeg"_s, u"avatar"_s);
    // The old key is read before the row is switched to the new one and removed only afterwards,
    // so the row never names a removed file. For a member with no avatar the previous key is an
    // empty string.
    const QString previous
        = m_server.database.scalar(u"SELECT avatar_hash FROM members WHERE id = ?"_s, { memberId })
              .toString();
    m_server.database.exec(u"UPDATE members SET avatar_hash = ? WHERE id = ?"_s, { key, memberId });
    m_server.files.remove(previous);
    publishMember(memberId);
    return ApiResponse::json(MemberJson::one(m_server.database, memberId, true));
}

ApiResponse MemberEndpoints::getOrganization(RequestContext &context)
{
    const QString organizationId = context.id(u"organization"_s, u"organization"_s);
    const QVariant level = m_server.database.scalar(
        u"SELECT permission_level FROM organizations WHERE id = ?"_s, { organizationId });
    if (!level.isValid())
        throw ApiError::notFound(u"organization"_s);
    // Unknown organizations give 404 before any permission check; non-public ones are readable
    // only by their members.
    if (level.toString() != u"public"_s
        && !m_server.permissions.isOrganizationMember(context.memberId, organizationId))
        throw ApiError::unauthorizedPermission();
    const FieldSelection fields
        = QueryOptions::fields(context.request, u"fields"_s, OrganizationJson::fieldNames());
    const QString members
        = QueryOptions::choice(context.request, u"members"_s, { u"all"_s, u"none"_s }, u"none"_s);
    const FieldSelection memberFields
        = QueryOptions::fields(context.request, u"member_fields"_s, MemberJson::fieldNames());
    QJsonObject organization = OrganizationJson::one(
        m_server.database, organizationId, fields, OrganizationJson::Memberships::None, members == u"all"_s);
    // Each member is cut down to member_fields separately, since the organization's own field
    // selection does not apply to them.
    if (organization.contains(u"members"_s)) {
        QJsonArray selected;
        const QJsonArray all = organization.value(u"members"_s).toArray();
        for (const QJsonValue &member : all)
            selected.append(MemberJson::select(member.toObject(), memberFields));
        organization.insert(u"members"_s, selected);
    }
    return ApiResponse::json(organization);
}

ApiResponse MemberEndpoints::searchMembers(RequestContext &context)
{
    const ApiRequest &request = context.request;
    const QString query = request.queryValue(u"query"_s).trimmed();
    // The trimmed query must have 1 to 200 characters.
    if (query.isEmpty() || query.size() > 200)
        throw ApiError::badRequest(u"invalid value for query"_s);
    // 8 and 20 are passed as the bounds for the result limit.
    const int limit = QueryOptions::limit(request, u"limit"_s, 8, 20);
    if (request.hasQuery(u"idBoard"_s)) {
        const QString boardId = request.queryValue(u"idBoard"_s);
        if (!Identifiers::isId(boardId))
            throw ApiError::badRequest(u"invalid value for idBoard"_s);
        // idBoard only makes the request fail without read access to that board; the search below
        // does not filter by board.
        m_server.permissions.readableBoard(context.memberId, boardId);
    }
    QJsonArray results;
    // The e-mail lookup has no member_type condition, so it can also find a ghost account.
    if (MemberAccounts::isProbablyEmail(query)) {
        // An address matches exactly; an unknown one is offered for an invitation.
        const auto found = MemberAccounts::findByEmail(m_server.database, query);
        if (found)
            results.append(MemberJson::one(m_server.database, *found));
        else
            results.append(QJsonObject { { u"id"_s, u""_s }, { u"email"_s, query } });
        return ApiResponse::json(results);
    }
    QString pattern = query.toLower();
    // Backslashes are doubled first so that the escapes added for % and _ are not doubled again;
    // "a_b" becomes "a\_b".
    pattern.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"\\%"_s).replace(u"_"_s, u"\\_"_s);
    // The three patterns match a username prefix, a full-name prefix, or a word inside the full
    // name after a space: "lo" finds "Ada Lovelace" through "% lo%".
    QSqlQuery rows = m_server.database.exec(
        u"SELECT id FROM members WHERE member_type = 'normal' AND (lower(username) LIKE ? ESCAPE '\\' "
        "OR lower(full_name) LIKE ? ESCAPE '\\' OR lower(full_name) LIKE ? ESCAPE '\\') "
        "ORDER BY full_name, id LIMIT ?"_s,
        { QString(pattern + u'%'), QString(pattern + u'%'), QString(u"% "_s + pattern + u'%'), limit });
    QStringList ids;
    while (rows.next())
        ids.append(rows.value(0).toString());
    // many returns a hash with no order, so results are rebuilt in the SQL order by walking ids.
    const auto members = MemberJson::many(m_server.database, ids);
    for (const QString &id : std::as_const(ids))
        results.append(members.value(id));
    return ApiResponse::json(results);
}
