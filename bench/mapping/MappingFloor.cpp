/*
 * Writes the same board and activity JSON straight into SQLite, parsing with simdjson and storing
 * each object with a prepared upsert, with no layer between the parsed DOM and the rows. The
 * constructor opens the database and, through Table, creates one table per kind of object and
 * prepares its INSERT ... ON CONFLICT DO UPDATE statement. writeBoard and writeActions parse a
 * text with the shared parser, walk the DOM and call Table::write once per object inside one
 * transaction. Strings are bound without copying, so every bound view must point into the parser's
 * current document or into a buffer alive until the statement steps. Writing the same JSON twice
 * updates rows in place instead of adding new ones.
 */
#include "MappingFloor.h"

#include <simdjson.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {
using simdjson::dom::element;

void check(int rc, sqlite3 *db)
{
    // SQLITE_DONE and SQLITE_ROW count as success so step results can go through the same check;
    // anything else prints SQLite's last message and aborts the process.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// The value at a dot-separated key path, or an error result when any step is missing.
simdjson::simdjson_result<element> at(element object, std::string_view keyPath)
{
    // Each step indexes the previous result, so prefs.boardVisibilityRestrict.public looks up
    // prefs, then boardVisibilityRestrict, then public; the loop stops at the first error, and
    // bind turns that error into NULL.
    simdjson::simdjson_result<element> value { element(object) };
    while (true) {
        const std::size_t dot = keyPath.find('.');
        // substr with npos keeps the rest of the path, so the last step uses the whole remaining
        // key.
        value = value[keyPath.substr(0, dot)];
        if (dot == std::string_view::npos || value.error())
            return value;
        keyPath.remove_prefix(dot + 1);
    }
}

// One table: an upsert keyed by one column, the other columns read from JSON key paths or given.
class Table {
public:
    Table(sqlite3 *db, const std::string &name, const std::string &key,
        std::vector<std::pair<std::string, std::string>> columns, std::vector<std::string> given = {})
        : m_db(db)
        , m_columns(std::move(columns))
        , m_given(std::move(given))
    {
        // Columns read from JSON come first and given columns after them, the order write binds
        // them in; for boardLabels this yields green to blue and board, seven question marks, and
        // assignments such as green=excluded.green, so a conflicting row takes every new value.
        std::string names, marks, updates;
        const auto add = [&](const std::string &column) {
            names += (names.empty() ? "" : ",") + ('"' + column + '"');
            marks += marks.empty() ? "?" : ",?";
            updates += (updates.empty() ? "" : ",") + ('"' + column + "\"=excluded.\"" + column + '"');
        };
        for (const auto &column : m_columns)
            add(column.first);
        for (const auto &column : m_given)
            add(column);
        // The columns declare no type, so each value keeps the type it was bound with; only the
        // key column is constrained, by the primary key.
        std::string create = "CREATE TABLE \"" + name + "\" (" + names + ", PRIMARY KEY (\"" + key + "\"))";
        check(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), db);
        // ON CONFLICT without a target covers any uniqueness conflict, here only the primary key;
        // the persistent flag tells SQLite the statement will be reused many times.
        const std::string sql = "INSERT INTO \"" + name + "\" (" + names + ") VALUES (" + marks
            + ") ON CONFLICT DO UPDATE SET " + updates;
        check(sqlite3_prepare_v3(
                  db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr),
            db);
    }
    ~Table() { sqlite3_finalize(m_statement); }

    void write(element object, std::initializer_list<std::string_view> given = {})
    {
        // Parameters are numbered from 1 in the constructor's column order; the given values fill
        // the trailing parameters by position, so each call must pass as many as the table has
        // given columns.
        int parameter = 1;
        for (const auto &column : m_columns)
            bind(parameter++, at(object, column.second));
        for (std::string_view value : given)
            sqlite3_bind_text(m_statement, parameter++, value.data(), int(value.size()), SQLITE_STATIC);
        check(sqlite3_step(m_statement), m_db);
        // Resetting makes the statement ready for the next object; bindings are not cleared by it,
        // but each call binds every parameter again.
        sqlite3_reset(m_statement);
    }

private:
    void bind(int parameter, simdjson::simdjson_result<element> value)
    {
        // A missing key path is stored as NULL, the same as an explicit JSON null.
        if (value.error()) {
            sqlite3_bind_null(m_statement, parameter);
            return;
        }
        const element e = value.value_unsafe();
        switch (e.type()) {
        case simdjson::dom::element_type::STRING: {
            // The view points into the parser's document, which lives until the next parse, so it
            // is bound without a copy.
            const std::string_view text = e.get_string().value_unsafe();
            sqlite3_bind_text(m_statement, parameter, text.data(), int(text.size()), SQLITE_STATIC);
            break;
        }
        case simdjson::dom::element_type::INT64:
            sqlite3_bind_int64(m_statement, parameter, e.get_int64().value_unsafe());
            break;
        // simdjson reports UINT64 only for values beyond the int64 range; those are stored as
        // doubles.
        case simdjson::dom::element_type::UINT64:
        case simdjson::dom::element_type::DOUBLE:
            sqlite3_bind_double(m_statement, parameter, e.get_double().value_unsafe());
            break;
        case simdjson::dom::element_type::BOOL:
            // Booleans are stored as 0 or 1.
            sqlite3_bind_int(m_statement, parameter, e.get_bool().value_unsafe() ? 1 : 0);
            break;
        case simdjson::dom::element_type::NULL_VALUE:
            sqlite3_bind_null(m_statement, parameter);
            break;
        default: {
            // Arrays and objects are stored as their compact JSON text, so a card's idMembers and
            // labels columns hold array text; the string is local, so SQLITE_TRANSIENT makes
            // SQLite copy it.
            const std::string text = simdjson::minify(e);
            sqlite3_bind_text(m_statement, parameter, text.data(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }

    sqlite3 *m_db;
    std::vector<std::pair<std::string, std::string>> m_columns;
    std::vector<std::string> m_given;
    sqlite3_stmt *m_statement = nullptr;
};

// By value: iterating the array of a temporary result would read freed memory.
simdjson::dom::array arrayAt(element object, const char *key)
{
    simdjson::dom::array array = object[key].get_array().value();
    return array;
}

// Columns named like the top-level key they read.
std::vector<std::pair<std::string, std::string>> same(std::initializer_list<const char *> keys)
{
    std::vector<std::pair<std::string, std::string>> columns;
    for (const char *key : keys)
        columns.emplace_back(key, key);
    return columns;
}

std::vector<std::pair<std::string, std::string>> operator+(std::vector<std::pair<std::string, std::string>> a,
    const std::vector<std::pair<std::string, std::string>> &b)
{
    // Appends b after a, keeping the order the columns are bound in.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

// The parser is reused by every write; each parse replaces its document, which ends every element
// and string view taken from the previous one.
struct MappingFloor::Private {
    sqlite3 *db = nullptr;
    simdjson::dom::parser parser;
    // Each table owns a prepared statement on db and has to be destroyed before db is closed.
    std::unique_ptr<Table> boards, labels, organizations, members, boardMembers, memberships, lists, cards,
        cardMembers, attachments, previews, actions;

    void exec(const char *sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }
};

MappingFloor::MappingFloor(const QString &path)
    : d(std::make_unique<Private>())
{
    check(sqlite3_open(path.toUtf8().constData(), &d->db), d->db);
    // In WAL mode with synchronous NORMAL, commits do not sync the disk each time, only at
    // checkpoints.
    d->exec("PRAGMA journal_mode=WAL");
    d->exec("PRAGMA synchronous=NORMAL");
    sqlite3 *db = d->db;
    d->boards = std::make_unique<Table>(db, "boards", "id",
        same({ "id", "name", "desc", "closed", "pinned", "url", "idOrganization" })
            + std::vector<std::pair<std::string, std::string>> {
                { "prefsPermissionLevel", "prefs.permissionLevel" }, { "prefsComments", "prefs.comments" },
                { "prefsVoting", "prefs.voting" }, { "prefsInvitations", "prefs.invitations" },
                { "prefsSelfJoin", "prefs.selfJoin" } });
    // One row of label names per board, keyed by the board identifier given at write time rather
    // than by any JSON field.
    d->labels = std::make_unique<Table>(db, "boardLabels", "board",
        same({ "green", "yellow", "orange", "red", "purple", "blue" }), std::vector<std::string> { "board" });
    d->organizations = std::make_unique<Table>(db, "organizations", "id",
        same({ "id", "name", "displayName", "logoHash", "premiumFeatures" })
            + std::vector<std::pair<std::string, std::string>> {
                { "prefsPermissionLevel", "prefs.permissionLevel" },
                { "prefsExternalMembersDisabled", "prefs.externalMembersDisabled" },
                { "restrictPublic", "prefs.boardVisibilityRestrict.public" },
                { "restrictOrg", "prefs.boardVisibilityRestrict.org" },
                { "restrictPrivate", "prefs.boardVisibilityRestrict.private" } });
    // Keys absent from a member object, such as email or bio, are stored as NULL.
    d->members = std::make_unique<Table>(db, "members", "id",
        same({ "id", "username", "fullName", "initials", "email", "bio", "avatarHash", "memberType" }));
    // Keyed only by the member identifier, so a member of several boards keeps one row carrying
    // the board written last.
    d->boardMembers = std::make_unique<Table>(
        db, "boardMembers", "id", same({ "id" }), std::vector<std::string> { "board" });
    d->memberships = std::make_unique<Table>(db, "memberships", "id",
        same({ "id", "idMember", "memberType", "deactivated" }), std::vector<std::string> { "board" });
    d->lists = std::make_unique<Table>(db, "lists", "id", same({ "id", "name", "closed", "pos", "idBoard" }));
    d->cards = std::make_unique<Table>(db, "cards", "id",
        same({ "id", "name", "desc", "closed", "due", "pos", "idBoard", "idList", "idShort",
            "idAttachmentCover", "idMembers", "labels", "url" })
            + std::vector<std::pair<std::string, std::string>> {
                { "badgesAttachments", "badges.attachments" }, { "badgesSubscribed", "badges.subscribed" },
                { "badgesCheckItems", "badges.checkItems" },
                { "badgesCheckItemsChecked", "badges.checkItemsChecked" },
                { "badgesComments", "badges.comments" }, { "badgesDescription", "badges.description" },
                { "badgesDue", "badges.due" }, { "badgesCaseLog", "badges.caselog" },
                { "badgesVotes", "badges.votes" },
                { "badgesViewingMemberVoted", "badges.viewingMemberVoted" } });
    // No column is read from JSON: the single given column is the card identifier followed by the
    // member identifier, and it is also the key.
    d->cardMembers = std::make_unique<Table>(db, "cardMembers", "pair",
        std::vector<std::pair<std::string, std::string>> {}, std::vector<std::string> { "pair" });
    d->attachments = std::make_unique<Table>(db, "attachments", "id",
        same({ "id", "bytes", "name", "url", "date", "isUpload", "mimeType" }),
        std::vector<std::string> { "card" });
    d->previews = std::make_unique<Table>(db, "previews", "_id", same({ "_id", "url", "width", "height" }),
        std::vector<std::string> { "attachment" });
    // Nested data paths flatten each action; a comment leaves the listBefore and listAfter columns
    // NULL, and a move leaves commentText NULL.
    d->actions = std::make_unique<Table>(db, "actions", "id",
        same({ "id", "type", "date", "unread", "idMemberCreator" })
            + std::vector<std::pair<std::string, std::string>> { { "commentText", "data.text" },
                { "boardId", "data.board.id" }, { "boardName", "data.board.name" },
                { "cardId", "data.card.id" }, { "cardName", "data.card.name" }, { "listId", "data.list.id" },
                { "listName", "data.list.name" }, { "listBeforeId", "data.listBefore.id" },
                { "listBeforeName", "data.listBefore.name" }, { "listAfterId", "data.listAfter.id" },
                { "listAfterName", "data.listAfter.name" }, { "memberId", "data.idMember" } });
}

MappingFloor::~MappingFloor()
{
    // Statements are finalized first, because sqlite3_close will not close a connection that still
    // has unfinalized statements.
    d->boards.reset();
    d->labels.reset();
    d->organizations.reset();
    d->members.reset();
    d->boardMembers.reset();
    d->memberships.reset();
    d->lists.reset();
    d->cards.reset();
    d->cardMembers.reset();
    d->attachments.reset();
    d->previews.reset();
    d->actions.reset();
    sqlite3_close(d->db);
}

void MappingFloor::writeBoard(const QByteArray &json)
{
    const element board = d->parser.parse(json.constData(), std::size_t(json.size())).value();
    // boardId points into the parsed document and stays valid for the whole call, as the static
    // bindings below need.
    const std::string_view boardId = board["id"].get_string().value();
    // BEGIN IMMEDIATE takes the write lock up front, so all rows of the board commit together
    // instead of one transaction per statement.
    d->exec("BEGIN IMMEDIATE");
    d->boards->write(board);
    d->labels->write(board["labelNames"].value(), { boardId });
    d->organizations->write(board["organization"].value());
    // Each member goes into members for its details and into boardMembers to tie it to this board.
    for (element member : arrayAt(board, "members")) {
        d->members->write(member);
        d->boardMembers->write(member, { boardId });
    }
    for (element membership : arrayAt(board, "memberships"))
        d->memberships->write(membership, { boardId });
    for (element list : arrayAt(board, "lists"))
        d->lists->write(list);
    // pair is reused across iterations; it is rebuilt before each write and read only by that
    // write's step, so its static binding never sees stale text.
    std::string pair;
    for (element card : arrayAt(board, "cards")) {
        d->cards->write(card);
        const std::string_view cardId = card["id"].get_string().value();
        for (element member : arrayAt(card, "idMembers")) {
            // The key is the two identifiers joined without a separator, so two fixture
            // identifiers give a 48-character key.
            pair.assign(cardId).append(member.get_string().value());
            // card is passed only because write takes an object; cardMembers reads no key path
            // from it.
            d->cardMembers->write(card, { pair });
        }
        for (element attachment : arrayAt(card, "attachments")) {
            // Attachments are tied to their card by the given card identifier, and previews to
            // their attachment the same way.
            d->attachments->write(attachment, { cardId });
            const std::string_view attachmentId = attachment["id"].get_string().value();
            for (element preview : arrayAt(attachment, "previews"))
                d->previews->write(preview, { attachmentId });
        }
    }
    d->exec("COMMIT");
}

void MappingFloor::writeActions(const QByteArray &json)
{
    const element actions = d->parser.parse(json.constData(), std::size_t(json.size())).value();
    d->exec("BEGIN IMMEDIATE");
    // The text must be a top-level array; the array is held by value for the same reason as in
    // arrayAt.
    for (element action : simdjson::dom::array(actions.get_array().value())) {
        d->actions->write(action);
        // Each action's creator is upserted too, so a member who created many actions is written
        // once per action into the same row.
        d->members->write(action["memberCreator"].value());
    }
    d->exec("COMMIT");
}
