#include "Schema.h"

#include "Database.h"
#include "ServerLog.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace Schema {

namespace {

// Migration N brings the file from version N to N + 1. Append only.
const QList<QStringList> &migrations()
{
    // Step 0 builds the base tables, and each later step adds one change. Many child tables
    // declare ON DELETE CASCADE to their member, board, card, checklist or attachment. boards only
    // SET NULL their organization. cards.id_list, every column of actions and
    // notifications.id_member_creator declare no cascade. cards keeps a unique (id_board,
    // id_short) index, and card_members, card_votes and card_labels are WITHOUT ROWID tables keyed
    // by their pair. A file already past a step never replays it, so editing an earlier step would
    // not reach such files; changes go in a new step.
    static const QList<QStringList> steps = {
        {
            uR"(CREATE TABLE members (
                id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, full_name TEXT NOT NULL,
                initials TEXT NOT NULL, email TEXT UNIQUE, bio TEXT NOT NULL DEFAULT '',
                avatar_hash TEXT, member_type TEXT NOT NULL DEFAULT 'normal',
                password_hash TEXT, created TEXT NOT NULL))"_s,
            uR"(CREATE TABLE tokens (
                token_hash TEXT PRIMARY KEY, id_member TEXT NOT NULL REFERENCES members(id) ON DELETE CASCADE,
                identifier TEXT NOT NULL DEFAULT '', scope TEXT NOT NULL DEFAULT '', created TEXT NOT NULL))"_s,
            uR"(CREATE TABLE organizations (
                id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL,
                logo_hash TEXT, permission_level TEXT NOT NULL DEFAULT 'private',
                external_members_disabled INTEGER NOT NULL DEFAULT 0,
                restrict_private TEXT NOT NULL DEFAULT 'org', restrict_org TEXT NOT NULL DEFAULT 'org',
                restrict_public TEXT NOT NULL DEFAULT 'org', premium_features TEXT NOT NULL DEFAULT '[]'))"_s,
            uR"(CREATE TABLE organization_memberships (
                id TEXT PRIMARY KEY, id_organization TEXT NOT NULL REFERENCES organizations(id) ON DELETE CASCADE,
                id_member TEXT NOT NULL REFERENCES members(id) ON DELETE CASCADE,
                member_type TEXT NOT NULL DEFAULT 'normal', deactivated INTEGER NOT NULL DEFAULT 0,
                UNIQUE (id_organization, id_member)))"_s,
            uR"(CREATE TABLE boards (
                id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '',
                closed INTEGER NOT NULL DEFAULT 0, pinned INTEGER NOT NULL DEFAULT 0,
                id_organization TEXT REFERENCES organizations(id) ON DELETE SET NULL,
                permission_level TEXT NOT NULL DEFAULT 'private', pref_comments TEXT NOT NULL DEFAULT 'members',
                pref_voting TEXT NOT NULL DEFAULT 'members', pref_invitations TEXT NOT NULL DEFAULT 'members',
                pref_self_join INTEGER NOT NULL DEFAULT 0,
                label_green TEXT NOT NULL DEFAULT '', label_yellow TEXT NOT NULL DEFAULT '',
                label_orange TEXT NOT NULL DEFAULT '', label_red TEXT NOT NULL DEFAULT '',
                label_purple TEXT NOT NULL DEFAULT '', label_blue TEXT NOT NULL DEFAULT '',
                short_link TEXT NOT NULL UNIQUE, next_id_short INTEGER NOT NULL DEFAULT 1,
                ix_last_update INTEGER NOT NULL DEFAULT 1, created TEXT NOT NULL))"_s,
            uR"(CREATE TABLE board_memberships (
                id TEXT PRIMARY KEY, id_board TEXT NOT NULL REFERENCES boards(id) ON DELETE CASCADE,
                id_member TEXT NOT NULL REFERENCES members(id) ON DELETE CASCADE,
                member_type TEXT NOT NULL DEFAULT 'normal', deactivated INTEGER NOT NULL DEFAULT 0,
                last_view TEXT, UNIQUE (id_board, id_member)))"_s,
            u"CREATE INDEX board_memberships_member ON board_memberships(id_member)"_s,
            uR"(CREATE TABLE lists (
                id TEXT PRIMARY KEY, id_board TEXT NOT NULL REFERENCES boards(id) ON DELETE CASCADE,
                name TEXT NOT NULL, closed INTEGER NOT NULL DEFAULT 0, pos REAL NOT NULL))"_s,
            u"CREATE INDEX lists_board ON lists(id_board)"_s,
            uR"(CREATE TABLE cards (
                id TEXT PRIMARY KEY, id_board TEXT NOT NULL REFERENCES boards(id) ON DELETE CASCADE,
                id_list TEXT NOT NULL REFERENCES lists(id), id_short INTEGER NOT NULL,
                short_link TEXT NOT NULL UNIQUE, name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '',
                closed INTEGER NOT NULL DEFAULT 0, due TEXT, pos REAL NOT NULL, id_attachment_cover TEXT,
                created TEXT NOT NULL))"_s,
            u"CREATE INDEX cards_board ON cards(id_board, closed)"_s,
            u"CREATE INDEX cards_list ON cards(id_list)"_s,
            u"CREATE UNIQUE INDEX cards_board_short ON cards(id_board, id_short)"_s,
            uR"(CREATE TABLE card_members (
                id_card TEXT NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
                id_member TEXT NOT NULL REFERENCES members(id) ON DELETE CASCADE,
                position INTEGER NOT NULL DEFAULT 0,
                PRIMARY KEY (id_card, id_member)) WITHOUT ROWID)"_s,
            uR"(CREATE TABLE card_votes (
                id_card TEXT NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
                id_member TEXT NOT NULL REFERENCES members(id) ON DELETE CASCADE,
                PRIMARY KEY (id_card, id_member)) WITHOUT ROWID)"_s,
            uR"(CREATE TABLE card_labels (
                id_card TEXT NOT NULL REFERENCES cards(id) ON DELETE CASCADE, color TEXT NOT NULL,
                PRIMARY KEY (id_card, color)) WITHOUT ROWID)"_s,
            uR"(CREATE TABLE checklists (
                id TEXT PRIMARY KEY, id_card TEXT NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
                name TEXT NOT NULL, pos REAL NOT NULL))"_s,
            u"CREATE INDEX checklists_card ON checklists(id_card)"_s,
            uR"(CREATE TABLE check_items (
                id TEXT PRIMARY KEY, id_checklist TEXT NOT NULL REFERENCES checklists(id) ON DELETE CASCADE,
                name TEXT NOT NULL, pos REAL NOT NULL, state TEXT NOT NULL DEFAULT 'incomplete'))"_s,
            u"CREATE INDEX check_items_checklist ON check_items(id_checklist)"_s,
            uR"(CREATE TABLE files (
                file_key TEXT PRIMARY KEY, mime_type TEXT NOT NULL, file_name TEXT NOT NULL,
                bytes INTEGER NOT NULL, created TEXT NOT NULL))"_s,
            uR"(CREATE TABLE attachments (
                id TEXT PRIMARY KEY, id_card TEXT NOT NULL REFERENCES cards(id) ON DELETE CASCADE,
                id_member TEXT, name TEXT NOT NULL, mime_type TEXT NOT NULL, bytes INTEGER NOT NULL,
                date TEXT NOT NULL, is_upload INTEGER NOT NULL, file_key TEXT, url TEXT))"_s,
            u"CREATE INDEX attachments_card ON attachments(id_card)"_s,
            uR"(CREATE TABLE attachment_previews (
                id TEXT PRIMARY KEY, id_attachment TEXT NOT NULL REFERENCES attachments(id) ON DELETE CASCADE,
                file_key TEXT NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL))"_s,
            u"CREATE INDEX attachment_previews_attachment ON attachment_previews(id_attachment)"_s,
            uR"(CREATE TABLE actions (
                id TEXT PRIMARY KEY, type TEXT NOT NULL, type_detail TEXT,
                date TEXT NOT NULL, id_member_creator TEXT, id_board TEXT, id_card TEXT,
                data TEXT NOT NULL))"_s,
            u"CREATE INDEX actions_board ON actions(id_board, date)"_s,
            u"CREATE INDEX actions_card ON actions(id_card, date)"_s,
            uR"(CREATE TABLE notifications (
                id TEXT PRIMARY KEY, id_member TEXT NOT NULL REFERENCES members(id) ON DELETE CASCADE,
                type TEXT NOT NULL, date TEXT NOT NULL, unread INTEGER NOT NULL DEFAULT 1,
                id_member_creator TEXT, data TEXT NOT NULL))"_s,
            u"CREATE INDEX notifications_member ON notifications(id_member, date)"_s,
            uR"(CREATE TABLE devices (
                device_token TEXT NOT NULL, id_member TEXT NOT NULL REFERENCES members(id) ON DELETE CASCADE,
                type TEXT NOT NULL, name TEXT NOT NULL, updated TEXT NOT NULL,
                PRIMARY KEY (device_token, id_member)))"_s,
        },
        {
            // IdempotentResults: the first result of a member's POST, by the key he sent with it.
            uR"(CREATE TABLE idempotent_results (
                id_member TEXT NOT NULL REFERENCES members(id) ON DELETE CASCADE,
                idempotency_key TEXT NOT NULL, status INTEGER NOT NULL, content_type TEXT NOT NULL,
                body BLOB NOT NULL, created INTEGER NOT NULL, UNIQUE (id_member, idempotency_key)))"_s,
            u"CREATE INDEX idempotent_results_created ON idempotent_results(created)"_s,
            u"CREATE INDEX idempotent_results_member ON idempotent_results(id_member, created)"_s,
        },
        {
            // A token's end, in seconds since the epoch; NULL: it never expires.
            u"ALTER TABLE tokens ADD COLUMN expires INTEGER"_s,
        },
        {
            // Invitations: the one-time secrets mailed for invited (ghost) members, as SHA-256.
            uR"(CREATE TABLE invitations (
                secret_hash TEXT PRIMARY KEY, id_member TEXT NOT NULL REFERENCES members(id) ON DELETE CASCADE,
                created TEXT NOT NULL))"_s,
        },
    };
    // A function-local static, built once on first call and shared by currentVersion and migrate
    // for the life of the process.
    return steps;
}

} // namespace

// migrate upgrades files up to this number, so appending a step raises it by one with no other
// change.
int currentVersion()
{
    // The version equals the number of steps: with the four steps here it is 4, and a file at
    // version 4 is up to date.
    return int(migrations().size());
}

// On a file already at the current version this only reads the version; the loop body never runs.
void migrate(Database &database)
{
    // SQLite reports an unset user_version as 0, which is how a new, empty file starts at the
    // first step.
    const int version = database.scalar(u"PRAGMA user_version"_s).toInt();
    // A version above the step count names a schema this code has no steps for, so it throws
    // instead of querying tables it does not know.
    if (version > currentVersion())
        throw DatabaseError("data file is newer than this server");
    // Steps run one at a time from the stored version: a file at 2 runs step 2 (tokens.expires)
    // and step 3 (invitations) and ends at 4.
    for (int step = version; step < currentVersion(); ++step) {
        // Each step gets its own transaction, so steps committed before a later one throws stay in
        // place.
        Database::Transaction transaction(database);
        // Statements run in list order, which matters where an index follows the table it names.
        for (const QString &statement : migrations().at(step))
            database.run(statement);
        // SQLite keeps user_version in the file header and changes it inside the open transaction,
        // so the version and the step's tables are committed together.
        database.run(u"PRAGMA user_version = "_s + QString::number(step + 1));
        // Committing after the version bump ties each finished step to the stored version that the
        // next migrate call reads.
        transaction.commit();
        // Logs once per step, so an upgrade from 0 writes four lines.
        qCInfo(lcServer) << "data file migrated to schema version" << step + 1;
    }
}

} // namespace Schema
