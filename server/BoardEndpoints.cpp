/*
 * Serves the board endpoints: listing a member's boards with optional counts of new actions,
 * reading a board with the parts the query asks for, creating a board, updating its fields and
 * preferences, listing its actions, cards and lists, adding a list, and finding a card by its
 * number. Every route with a board in its path first loads the board through
 * permissions.readableBoard, and changes record activity. The helpers at the top map each
 * preference name to its permitted values, its column and its current value.
 */
#include "BoardEndpoints.h"

#include "ActionJson.h"
#include "ApiError.h"
#include "CardDetails.h"
#include "FieldValues.h"
#include "Identifiers.h"
#include "ListJson.h"
#include "MemberJson.h"
#include "Router.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList visibilities = { u"private"_s, u"org"_s, u"public"_s };
const QStringList audiencePreferences
    = { u"disabled"_s, u"members"_s, u"observers"_s, u"org"_s, u"public"_s };
const QStringList invitationPreferences = { u"admins"_s, u"members"_s };
const QStringList preferenceNames
    = { u"permissionLevel"_s, u"comments"_s, u"voting"_s, u"invitations"_s, u"selfJoin"_s };

// permissionLevel takes a visibility, invitations takes admins or members, and every other name
// uses the audience list; selfJoin never reaches this, because it is parsed as a boolean.
const QStringList &allowedFor(const QString &preference)
{
    if (preference == u"permissionLevel"_s)
        return visibilities;
    if (preference == u"invitations"_s)
        return invitationPreferences;
    return audiencePreferences;
}

// Gives the boards column of a preference: permissionLevel maps to permission_level, selfJoin to
// pref_self_join, and the rest take a prefix, so comments maps to pref_comments.
QString columnFor(const QString &preference)
{
    if (preference == u"permissionLevel"_s)
        return u"permission_level"_s;
    if (preference == u"selfJoin"_s)
        return u"pref_self_join"_s;
    return u"pref_"_s + preference;
}

// The current value as text, as the request sends it; selfJoin is stored as a flag and given as
// "true" or "false" so it compares with the parsed request value.
QString preferenceValue(const BoardRecord &board, const QString &preference)
{
    if (preference == u"permissionLevel"_s)
        return board.permissionLevel;
    if (preference == u"comments"_s)
        return board.prefComments;
    if (preference == u"voting"_s)
        return board.prefVoting;
    if (preference == u"invitations"_s)
        return board.prefInvitations;
    return board.selfJoin ? u"true"_s : u"false"_s;
}

} // namespace

void BoardEndpoints::registerRoutes(Router &router)
{
    using Method = ApiRequest::Method;
    router.add(
        Method::Get, u"/1/members/:member/boards"_s, [this](RequestContext &c) { return memberBoards(c); });
    router.add(Method::Get, u"/1/boards/:board"_s, [this](RequestContext &c) { return getBoard(c); });
    router.add(Method::Post, u"/1/boards"_s, [this](RequestContext &c) { return createBoard(c); });
    router.add(Method::Put, u"/1/boards/:board"_s, [this](RequestContext &c) { return updateBoard(c); });
    router.add(
        Method::Get, u"/1/boards/:board/actions"_s, [this](RequestContext &c) { return boardActions(c); });
    router.add(Method::Get, u"/1/boards/:board/cards"_s, [this](RequestContext &c) { return boardCards(c); });
    router.add(Method::Get, u"/1/boards/:board/lists"_s, [this](RequestContext &c) { return boardLists(c); });
    router.add(
        Method::Post, u"/1/boards/:board/lists"_s, [this](RequestContext &c) { return createList(c); });
    router.add(Method::Get, u"/1/boards/:board/cards/:number"_s,
        [this](RequestContext &c) { return cardByNumber(c); });
}

ApiResponse BoardEndpoints::memberBoards(RequestContext &context)
{
    const ApiRequest &request = context.request;
    // Only the caller's own boards can be listed; the member in the path must resolve to the
    // authenticated member.
    if (context.memberParam(u"member"_s) != context.memberId)
        throw ApiError::notPermitted(u"only the member himself may list his boards"_s);
    const QStringList filter = QueryOptions::choices(
        request, u"filter"_s, { u"all"_s, u"open"_s, u"closed"_s, u"pinned"_s, u"members"_s }, { u"all"_s });
    const FieldSelection fields = QueryOptions::fields(request, u"fields"_s, BoardJson::fieldNames());
    const QStringList actionTypes = QueryOptions::actionTypes(request, u"actions"_s);
    // These two options each accept a single value, so they are only checked; the count format and
    // the start at the last view are fixed.
    QueryOptions::choice(request, u"actions_format"_s, { u"count"_s }, u"count"_s);
    QueryOptions::choice(request, u"actions_since"_s, { u"lastView"_s }, u"lastView"_s);
    const int actionsLimit = QueryOptions::limit(request, u"actions_limit"_s, 101, 1000);

    // The filter becomes an OR chain that starts from false, so "open,pinned" gives "0 OR b.closed
    // = 0 OR b.pinned = 1", while all or members matches every active membership.
    QString condition = u"0"_s;
    if (filter.contains(u"all"_s) || filter.contains(u"members"_s))
        condition = u"1"_s;
    if (filter.contains(u"open"_s))
        condition += u" OR b.closed = 0"_s;
    if (filter.contains(u"closed"_s))
        condition += u" OR b.closed = 1"_s;
    if (filter.contains(u"pinned"_s))
        condition += u" OR b.pinned = 1"_s;
    // last_view follows the board columns in the select, and boards appear only through
    // memberships that are not deactivated, sorted by name and then id.
    QSqlQuery rows = m_server.database.exec(u"SELECT "_s + BoardRecord::columns()
            + u", m.last_view FROM boards b JOIN board_memberships m ON m.id_board = b.id "
              "WHERE m.id_member = ? AND m.deactivated = 0 AND ("_s
            + condition + u") ORDER BY b.name, b.id"_s,
        { context.memberId });
    QJsonArray boards;
    while (rows.next()) {
        const BoardRecord board = BoardRecord::fromQuery(rows);
        QJsonObject json = BoardJson::core(board, m_server.site, fields);
        if (request.hasQuery(u"actions"_s)) {
            QVariantList values { board.id };
            // typeCondition appends its own values after the board id, so the last-view date and
            // the limit must be appended after it to keep placeholder positions in line.
            const QString types = ActionJson::typeCondition(actionTypes, values);
            // last_view is read by position 19, which must stay in step with the number of columns
            // BoardRecord::columns() selects; a board never viewed compares against an empty
            // string, so every action with a date counts as new.
            values.append(rows.value(19).isNull() ? u""_s : rows.value(19).toString());
            values.append(actionsLimit);
            // Counting over a subquery with LIMIT caps the number at actions_limit instead of
            // counting every new action.
            json.insert(u"actions"_s,
                m_server.database
                    .scalar(u"SELECT count(*) FROM (SELECT 1 FROM actions a WHERE a.id_board = ? AND "_s
                            + types + u" AND a.date > ? LIMIT ?)"_s,
                        values)
                    .toInt());
        }
        boards.append(json);
    }
    return ApiResponse::json(boards);
}

// Turns query options into BoardJson options; for organization_memberships, "admin" and "admins"
// both select the admins, and only "none" and "all" map to their own values.
BoardJson::Options BoardEndpoints::boardOptions(const ApiRequest &request, const QString &viewer) const
{
    BoardJson::Options options;
    options.fields = QueryOptions::fields(request, u"fields"_s, BoardJson::fieldNames());
    const QString lists = QueryOptions::choice(
        request, u"lists"_s, { u"none"_s, u"open"_s, u"closed"_s, u"all"_s }, u"none"_s);
    // Any value other than open, closed or all, which leaves only the default none, keeps lists
    // out.
    options.lists = lists == u"open"_s ? BoardJson::Lists::Open
        : lists == u"closed"_s         ? BoardJson::Lists::Closed
        : lists == u"all"_s            ? BoardJson::Lists::All
                                       : BoardJson::Lists::None;
    const QString cards = QueryOptions::choice(
        request, u"cards"_s, { u"none"_s, u"visible"_s, u"open"_s, u"closed"_s, u"all"_s }, u"none"_s);
    options.cards = cards == u"visible"_s ? BoardJson::Cards::Visible
        : cards == u"open"_s              ? BoardJson::Cards::Open
        : cards == u"closed"_s            ? BoardJson::Cards::Closed
        : cards == u"all"_s               ? BoardJson::Cards::All
                                          : BoardJson::Cards::None;
    options.cardOptions.viewer = viewer;
    options.cardOptions.fields = QueryOptions::fields(request, u"card_fields"_s, CardJson::fieldNames());
    options.cardOptions.withAttachments = QueryOptions::flag(request, u"card_attachments"_s, false);
    options.members
        = QueryOptions::choice(request, u"members"_s, { u"none"_s, u"all"_s }, u"none"_s) == u"all"_s;
    options.memberFields = QueryOptions::fields(request, u"member_fields"_s, MemberJson::fieldNames());
    options.organization = QueryOptions::flag(request, u"organization"_s, false);
    options.organizationFields
        = QueryOptions::fields(request, u"organization_fields"_s, OrganizationJson::fieldNames());
    const QString memberships = QueryOptions::choice(
        request, u"organization_memberships"_s, { u"none"_s, u"admin"_s, u"admins"_s, u"all"_s }, u"none"_s);
    options.organizationMemberships = memberships == u"none"_s ? OrganizationJson::Memberships::None
        : memberships == u"all"_s                              ? OrganizationJson::Memberships::All
                                                               : OrganizationJson::Memberships::Admins;
    return options;
}

ApiResponse BoardEndpoints::getBoard(RequestContext &context)
{
    const BoardRecord board
        = m_server.permissions.readableBoard(context.memberId, context.id(u"board"_s, u"board"_s));
    const BoardJson::Options options = boardOptions(context.request, context.memberId);
    QJsonObject json = BoardJson::full(m_server.database, m_server.site, board, options);
    // Actions are added only when the actions option is present, with their own type filter and a
    // limit of up to 1000.
    if (context.request.hasQuery(u"actions"_s)) {
        QVariantList values { board.id };
        const QString types
            = ActionJson::typeCondition(QueryOptions::actionTypes(context.request, u"actions"_s), values);
        json.insert(u"actions"_s,
            ActionJson::select(m_server.database, u"a.id_board = ? AND "_s + types, values, std::nullopt,
                QueryOptions::limit(context.request, u"actions_limit"_s, 50, 1000)));
    }
    // A full load counts as viewing the board: the boards list counts new actions from here.
    if (options.cards != BoardJson::Cards::None) {
        m_server.database.exec(
            u"UPDATE board_memberships SET last_view = ? WHERE id_board = ? AND id_member = ?"_s,
            { Identifiers::nowText(), board.id, context.memberId });
    }
    return ApiResponse::json(json);
}

// A board with visibility org must have an organization. An unchanged visibility is accepted
// without asking Permissions; any other must be among the levels permitted to the member for that
// organization.
void BoardEndpoints::checkVisibility(const QString &memberId, const QString &organizationId,
    const QString &visibility, const QString &currentVisibility) const
{
    if (visibility == u"org"_s && organizationId.isEmpty())
        throw ApiError::badRequest(u"an organization board needs an organization"_s);
    if (visibility == currentVisibility)
        return;
    if (!m_server.permissions.permittedVisibilities(memberId, organizationId)
             .contains(Permissions::visibilityLevel(visibility)))
        throw ApiError::notPermitted(u"this visibility is not permitted in the organization"_s);
}

ApiResponse BoardEndpoints::createBoard(RequestContext &context)
{
    const ApiRequest &request = context.request;
    const QString name = FieldValues::requiredText(u"name"_s, request.field(u"name"_s), 16384);
    const QString organizationId = request.field(u"idOrganization"_s);
    // A named organization must be a valid id and the caller must belong to it; an empty value
    // makes a board without one.
    if (!organizationId.isEmpty()) {
        if (!Identifiers::isId(organizationId))
            throw ApiError::badRequest(u"invalid value for idOrganization"_s);
        if (!m_server.permissions.isOrganizationMember(context.memberId, organizationId))
            throw ApiError::notPermitted(u"only members of the organization may add boards to it"_s);
    }
    // Defaults for a new board; each preference the request sends as prefs_<name> replaces its
    // default after checking.
    QHash<QString, QString> prefs { { u"permissionLevel"_s, u"private"_s }, { u"comments"_s, u"members"_s },
        { u"voting"_s, u"members"_s }, { u"invitations"_s, u"members"_s }, { u"selfJoin"_s, u"false"_s } };
    for (const QString &preference : preferenceNames) {
        const QString key = u"prefs_"_s + preference;
        if (!request.hasField(key))
            continue;
        prefs[preference] = preference == u"selfJoin"_s
            ? (FieldValues::boolean(key, request.field(key)) ? u"true"_s : u"false"_s)
            : FieldValues::preference(key, request.field(key), allowedFor(preference));
    }
    // An empty current visibility means the chosen level is always checked against what is
    // permitted.
    checkVisibility(context.memberId, organizationId, prefs[u"permissionLevel"_s], QString());
    // Comments or voting limited to the organization need an organization.
    for (const QString &preference : { u"comments"_s, u"voting"_s }) {
        if (prefs[preference] == u"org"_s && organizationId.isEmpty())
            throw ApiError::badRequest(u"invalid value for prefs_"_s + preference);
    }

    const QString boardId = Identifiers::newId();
    // Self-join is stored as 1 only when requested and the board has an organization; otherwise it
    // is stored as 0.
    m_server.database.exec(
        u"INSERT INTO boards (id, name, description, id_organization, permission_level, pref_comments, "
        u"pref_voting, "
        "pref_invitations, pref_self_join, short_link, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { boardId, name, FieldValues::optionalText(u"desc"_s, request.field(u"desc"_s)),
            organizationId.isEmpty() ? QVariant() : QVariant(organizationId), prefs[u"permissionLevel"_s],
            prefs[u"comments"_s], prefs[u"voting"_s], prefs[u"invitations"_s],
            prefs[u"selfJoin"_s] == u"true"_s && !organizationId.isEmpty() ? 1 : 0,
            Identifiers::newShortLink(), Identifiers::nowText() });
    // The creator becomes the board's only member, with the admin type.
    m_server.database.exec(
        u"INSERT INTO board_memberships (id, id_board, id_member, member_type) VALUES (?, ?, ?, 'admin')"_s,
        { Identifiers::newId(), boardId, context.memberId });
    // The three default lists get positions 16384, 32768 and 49152, which leaves room for lists
    // placed between them.
    double pos = 0;
    for (const QString &listName : { u"To Do"_s, u"Doing"_s, u"Done"_s }) {
        pos += 16384;
        m_server.database.exec(u"INSERT INTO lists (id, id_board, name, pos) VALUES (?, ?, ?, ?)"_s,
            { Identifiers::newId(), boardId, listName, pos });
    }
    // Reloaded so the activity and the answer show the stored row, including its short link.
    const BoardRecord board = *BoardRecord::load(m_server.database, boardId);
    m_server.activity.record(u"createBoard"_s, context.memberId, boardId, QString(),
        { { u"board"_s, ActivityLog::boardData(board) } });
    return ApiResponse::json(BoardJson::withMemberships(m_server.database, m_server.site, board));
}

ApiResponse BoardEndpoints::updateBoard(RequestContext &context)
{
    const ApiRequest &request = context.request;
    const BoardRecord board
        = m_server.permissions.readableBoard(context.memberId, context.id(u"board"_s, u"board"_s));
    Database &db = m_server.database;
    QJsonObject old;
    QJsonObject oldPrefs;
    // Admin-only changes are refused only when they change something.
    const auto requireAdminFor = [&](bool changes) {
        if (changes)
            m_server.permissions.requireAdmin(context.memberId, board);
    };
    // Each field is written whenever present, even when unchanged, but only a real change needs
    // admin rights and is recorded under old.
    if (request.hasField(u"name"_s)) {
        const QString name = FieldValues::requiredText(u"name"_s, request.field(u"name"_s));
        requireAdminFor(name != board.name);
        db.exec(u"UPDATE boards SET name = ? WHERE id = ?"_s, { name, board.id });
        if (name != board.name)
            old.insert(u"name"_s, board.name);
    }
    if (request.hasField(u"desc"_s)) {
        const QString desc = FieldValues::optionalText(u"desc"_s, request.field(u"desc"_s));
        requireAdminFor(desc != board.desc);
        db.exec(u"UPDATE boards SET description = ? WHERE id = ?"_s, { desc, board.id });
        if (desc != board.desc)
            old.insert(u"desc"_s, board.desc);
    }
    if (request.hasField(u"closed"_s)) {
        const bool closed = FieldValues::boolean(u"closed"_s, request.field(u"closed"_s));
        requireAdminFor(closed != board.closed);
        db.exec(u"UPDATE boards SET closed = ? WHERE id = ?"_s, { closed ? 1 : 0, board.id });
        if (closed != board.closed)
            old.insert(u"closed"_s, board.closed);
    }
    // Starts from the current organization, so an absent idOrganization counts as no change; an
    // empty value detaches the board.
    QString organizationId = board.idOrganization;
    if (request.hasField(u"idOrganization"_s)) {
        organizationId = request.field(u"idOrganization"_s);
        if (!organizationId.isEmpty() && !Identifiers::isId(organizationId))
            throw ApiError::badRequest(u"invalid value for idOrganization"_s);
        if (organizationId != board.idOrganization) {
            m_server.permissions.requireAdmin(context.memberId, board);
            if (!organizationId.isEmpty()
                && !m_server.permissions.isOrganizationMember(context.memberId, organizationId))
                throw ApiError::notPermitted(u"only members of the organization may add boards to it"_s);
            db.exec(u"UPDATE boards SET id_organization = ? WHERE id = ?"_s,
                { organizationId.isEmpty() ? QVariant() : QVariant(organizationId), board.id });
        }
    }
    // Preferences arrive as prefs/<name> here, not prefs_<name> as on creation; a value equal to
    // the current one is skipped without an admin check.
    for (const QString &preference : preferenceNames) {
        const QString key = u"prefs/"_s + preference;
        if (!request.hasField(key))
            continue;
        const QString value = preference == u"selfJoin"_s
            ? (FieldValues::boolean(key, request.field(key)) ? u"true"_s : u"false"_s)
            : FieldValues::preference(key, request.field(key), allowedFor(preference));
        const QString current = preferenceValue(board, preference);
        if (value == current)
            continue;
        m_server.permissions.requireAdmin(context.memberId, board);
        db.exec(u"UPDATE boards SET "_s + columnFor(preference) + u" = ? WHERE id = ?"_s,
            { preference == u"selfJoin"_s ? QVariant(value == u"true"_s ? 1 : 0) : QVariant(value),
                board.id });
        // The previous value is kept for the activity, with selfJoin as a JSON boolean.
        oldPrefs.insert(
            preference, preference == u"selfJoin"_s ? QJsonValue(current == u"true"_s) : QJsonValue(current));
    }
    // The six label names need only edit rights, not admin rights, and are not recorded as
    // changes.
    for (int i = 0; i < 6; ++i) {
        const QString color = BoardRecord::labelColors()[i];
        const QString key = u"labelNames/"_s + color;
        if (!request.hasField(key))
            continue;
        m_server.permissions.requireEdit(context.memberId, board);
        db.exec(u"UPDATE boards SET label_"_s + color + u" = ? WHERE id = ?"_s,
            { FieldValues::optionalText(key, request.field(key), 200), board.id });
    }

    // The checks below run on the stored row after all writes. If the organization is unchanged,
    // the old level is passed so an unchanged level passes; if it changed, an empty level forces a
    // check against the new organization.
    const BoardRecord updated = *BoardRecord::load(db, board.id);
    // The combination must still be consistent after the change.
    checkVisibility(context.memberId, updated.idOrganization, updated.permissionLevel,
        updated.idOrganization == board.idOrganization ? board.permissionLevel : QString());
    for (const QString &preference : { u"comments"_s, u"voting"_s }) {
        if (preferenceValue(updated, preference) == u"org"_s && updated.idOrganization.isEmpty())
            throw ApiError::badRequest(u"invalid value for prefs/"_s + preference);
    }
    // Self-join is turned off when the board ends up without an organization, whatever the request
    // asked.
    if (updated.selfJoin && updated.idOrganization.isEmpty())
        db.exec(u"UPDATE boards SET pref_self_join = 0 WHERE id = ?"_s, { board.id });

    if (!oldPrefs.isEmpty())
        old.insert(u"prefs"_s, oldPrefs);
    const QJsonObject boardData = ActivityLog::boardData(updated, true);
    // Each changed field gets its own updateBoard action, with all preference changes together
    // under one prefs entry.
    for (auto it = old.constBegin(); it != old.constEnd(); ++it) {
        m_server.activity.record(u"updateBoard"_s, context.memberId, board.id, QString(),
            { { u"board"_s, boardData }, { u"old"_s, QJsonObject { { it.key(), it.value() } } } });
    }
    if (organizationId != board.idOrganization) {
        // The action names the new organization, or the former one when the board was taken out of
        // it.
        const QString changedOrganization = organizationId.isEmpty() ? board.idOrganization : organizationId;
        const QString organizationName
            = db.scalar(u"SELECT display_name FROM organizations WHERE id = ?"_s, { changedOrganization })
                  .toString();
        m_server.activity.record(
            organizationId.isEmpty() ? u"removeFromOrganizationBoard"_s : u"addToOrganizationBoard"_s,
            context.memberId, board.id, QString(),
            { { u"board"_s, boardData },
                { u"organization"_s,
                    QJsonObject { { u"id"_s, changedOrganization }, { u"name"_s, organizationName } } } });
    }
    // Active members are notified only when this request closed the board; reopening sends
    // nothing.
    if (old.contains(u"closed"_s) && updated.closed) {
        QSqlQuery members
            = db.exec(u"SELECT id_member FROM board_memberships WHERE id_board = ? AND deactivated = 0"_s,
                { board.id });
        while (members.next())
            m_server.activity.notify(members.value(0).toString(), u"closeBoard"_s, context.memberId,
                { { u"board"_s, boardData } });
    }
    // Loaded again because the self-join reset above may have changed the row after updated was
    // read.
    const BoardRecord final = *BoardRecord::load(db, board.id);
    const QJsonObject json = BoardJson::withMemberships(db, m_server.site, final);
    m_server.events.updateModels(board.id, u"Board"_s, QJsonArray { json });
    return ApiResponse::json(json);
}

ApiResponse BoardEndpoints::boardActions(RequestContext &context)
{
    const BoardRecord board
        = m_server.permissions.readableBoard(context.memberId, context.id(u"board"_s, u"board"_s));
    return ApiResponse::json(
        ActionJson::forRequest(m_server.database, context.request, u"a.id_board"_s, board.id));
}

ApiResponse BoardEndpoints::boardCards(RequestContext &context)
{
    const BoardRecord board
        = m_server.permissions.readableBoard(context.memberId, context.id(u"board"_s, u"board"_s));
    // Only the cards array of the full board JSON is returned, built without board fields; filter
    // defaults to visible.
    const QString filter = QueryOptions::choice(
        context.request, u"filter"_s, { u"visible"_s, u"open"_s, u"closed"_s, u"all"_s }, u"visible"_s);
    BoardJson::Options options;
    options.fields = FieldSelection { false, {} };
    options.cards = filter == u"open"_s ? BoardJson::Cards::Open
        : filter == u"closed"_s         ? BoardJson::Cards::Closed
        : filter == u"all"_s            ? BoardJson::Cards::All
                                        : BoardJson::Cards::Visible;
    options.cardOptions.viewer = context.memberId;
    options.cardOptions.fields = QueryOptions::fields(context.request, u"fields"_s, CardJson::fieldNames());
    options.cardOptions.withAttachments = QueryOptions::flag(context.request, u"attachments"_s, false);
    return ApiResponse::json(
        BoardJson::full(m_server.database, m_server.site, board, options).value(u"cards"_s).toArray());
}

ApiResponse BoardEndpoints::boardLists(RequestContext &context)
{
    const BoardRecord board
        = m_server.permissions.readableBoard(context.memberId, context.id(u"board"_s, u"board"_s));
    // Lists default to the open ones; any other checked value maps to its own filter.
    const QString filter
        = QueryOptions::choice(context.request, u"filter"_s, { u"open"_s, u"closed"_s, u"all"_s }, u"open"_s);
    const FieldSelection fields = QueryOptions::fields(context.request, u"fields"_s, ListJson::fieldNames());
    return ApiResponse::json(ListJson::ofBoard(m_server.database, board.id,
        filter == u"open"_s         ? ListJson::Filter::Open
            : filter == u"closed"_s ? ListJson::Filter::Closed
                                    : ListJson::Filter::All,
        fields));
}

ApiResponse BoardEndpoints::createList(RequestContext &context)
{
    const BoardRecord board
        = m_server.permissions.readableBoard(context.memberId, context.id(u"board"_s, u"board"_s));
    // The board must be readable first, and then editable by the caller.
    m_server.permissions.requireEdit(context.memberId, board);
    const QString name = FieldValues::requiredText(u"name"_s, context.request.field(u"name"_s));
    // The new position is placed among open lists only; when there are none, min is null and both
    // bounds are passed as absent.
    QSqlQuery bounds = m_server.database.exec(
        u"SELECT min(pos), max(pos) FROM lists WHERE id_board = ? AND closed = 0"_s, { board.id });
    bounds.next();
    const bool hasLists = !bounds.value(0).isNull();
    const double pos = FieldValues::position(context.request.field(u"pos"_s),
        hasLists ? std::optional(bounds.value(0).toDouble()) : std::nullopt,
        hasLists ? std::optional(bounds.value(1).toDouble()) : std::nullopt);
    const QString listId = Identifiers::newId();
    m_server.database.exec(u"INSERT INTO lists (id, id_board, name, pos) VALUES (?, ?, ?, ?)"_s,
        { listId, board.id, name, pos });
    // The answer is the list as stored, read back after the insert.
    const QJsonObject list = ListJson::one(m_server.database, listId);
    m_server.activity.record(u"createList"_s, context.memberId, board.id, QString(),
        { { u"board"_s, ActivityLog::boardData(board) },
            { u"list"_s, QJsonObject { { u"id"_s, listId }, { u"name"_s, name } } } });
    m_server.events.updateModels(board.id, u"List"_s, QJsonArray { list });
    return ApiResponse::json(list);
}

ApiResponse BoardEndpoints::cardByNumber(RequestContext &context)
{
    const BoardRecord board
        = m_server.permissions.readableBoard(context.memberId, context.id(u"board"_s, u"board"_s));
    bool ok = false;
    // A number that is not numeric or is below 1 is answered with not found, without a query.
    const int number = context.params.value(u"number"_s).toInt(&ok);
    if (!ok || number < 1)
        throw ApiError::notFound(u"card"_s);
    // Numbers are per board (id_short), so the same number on another board names a different
    // card.
    const QVariant cardId = m_server.database.scalar(
        u"SELECT id FROM cards WHERE id_board = ? AND id_short = ?"_s, { board.id, number });
    // When no row is found the scalar is an invalid value, which is answered with not found.
    if (!cardId.isValid())
        throw ApiError::notFound(u"card"_s);
    return ApiResponse::json(
        CardDetails::build(m_server, context.request, cardId.toString(), context.memberId));
}
