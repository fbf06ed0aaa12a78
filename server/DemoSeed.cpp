/*
 * Fills an empty database with demo members, organizations, boards, lists and cards, together with
 * their history, and builds the welcome board for a new member. Seeder writes rows directly with
 * SQL and logs each step as an action or a notification. It stamps every dated row from a private
 * clock that tick moves forward, and per-board and per-list position maps place each new list and
 * card after the previous one. seedIfEmpty runs the whole demo in one transaction, and only when
 * the members table is empty. isSeeded looks for the first demo account.
 */
#include "DemoSeed.h"

#include "ActionTypes.h"
#include "BoardRecord.h"
#include "Identifiers.h"
#include "MemberAccounts.h"
#include "PasswordHasher.h"
#include "ServerContext.h"
#include "ServerLog.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace DemoSeed {

// Built once on first use. The first entry is the account that isSeeded checks, so reordering the
// list changes what counts as seeded.
const QList<Account> &accounts()
{
    static const QList<Account> list = {
        { u"alice"_s, u"alice-demo-1"_s, u"Alice Archer"_s, u"alice@example.com"_s },
        { u"bob"_s, u"bob-demo-2"_s, u"Bob Baker"_s, u"bob@example.com"_s },
        { u"carol"_s, u"carol-demo-3"_s, u"Carol Chen"_s, u"carol@example.com"_s },
        { u"dave"_s, u"dave-demo-4"_s, u"Dave Diaz"_s, u"dave@example.com"_s },
    };
    return list;
}

bool isSeeded(Database &database)
{
    return database.exists(u"SELECT 1 FROM members WHERE username = ?"_s, { accounts().first().username });
}

namespace {

// Paints a diagonal gradient with six translucent circles and encodes it as JPEG at quality 85.
// The seed shifts the circle sizes and places, so each hue gives a different picture. For example,
// width 170, seed 200 and i 0 give size 170/3 = 56, x 7400 % 170 = 90 and y 10600 % 170 = 60.
QByteArray picture(int width, int height, QColor from, QColor to, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    // Each circle is more opaque than the last: alpha runs 40, 60, and so on up to 140.
    for (int i = 0; i < 6; ++i) {
        painter.setBrush(QColor(255, 255, 255, 40 + 20 * i));
        const int size = width / (3 + (seed + i) % 4);
        painter.drawEllipse((seed * 37 + i * 91) % width, (seed * 53 + i * 67) % height, size, size);
    }
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return buffer.data();
}

// Writes the demo content with dates that move forward from a month ago, so that the
// history reads in order and every action of a board has its own second.
class Seeder {
public:
    // The clock starts 30 days before now, at 09:00 UTC, and only tick advances it.
    explicit Seeder(ServerContext &server)
        : m_server(server)
        , m_db(server.database)
    {
        m_clock = QDateTime::currentDateTimeUtc().addDays(-30);
        m_clock.setTime(QTime(9, 0));
    }

    // Creates the account with a hashed password and stores a generated 170-pixel avatar, whose
    // key goes into avatar_hash. The hue sets the gradient's start colour, and the end colour's
    // hue is 40 more, wrapped at 360.
    QString member(const Account &account, int hue)
    {
        const QString id = MemberAccounts::create(
            m_db, account.fullName, account.email, PasswordHasher::hash(account.password), account.username);
        const QString avatar = m_server.files.store(picture(170, 170, QColor::fromHsv(hue, 160, 220),
                                                        QColor::fromHsv((hue + 40) % 360, 200, 140), hue),
            u"image/jpeg"_s, u"avatar"_s);
        m_db.exec(u"UPDATE members SET avatar_hash = ?, bio = ? WHERE id = ?"_s,
            { avatar, u"Demo member of the local Pinora service."_s, id });
        return id;
    }

    // The premium list is stored as compact JSON array text. restrict_private and restrict_org are
    // always 'org', and only restrict_public is chosen by the caller.
    QString organization(const QString &name, const QString &displayName, const QString &level,
        const QStringList &premium, const QString &restrictPublic)
    {
        const QString id = Identifiers::newId();
        m_db.exec(u"INSERT INTO organizations (id, name, display_name, permission_level, restrict_private, "
                  u"restrict_org, "
                  "restrict_public, premium_features) VALUES (?, ?, ?, ?, 'org', 'org', ?, ?)"_s,
            { id, name, displayName, level, restrictPublic,
                QString::fromUtf8(
                    QJsonDocument(QJsonArray::fromStringList(premium)).toJson(QJsonDocument::Compact)) });
        return id;
    }

    void orgMember(const QString &organization, const QString &member, const QString &type)
    {
        m_db.exec(
            u"INSERT INTO organization_memberships (id, id_organization, id_member, member_type) VALUES (?, ?, ?, ?)"_s,
            { Identifiers::newId(), organization, member, type });
    }

    // prefs hold the comment, voting and invitation settings, in that order. Self-join is enabled
    // only for organization-visible boards, and an empty organization is stored as NULL. The
    // creator joins as admin with no addedBy, so no add-member action is logged; the createBoard
    // action follows instead.
    QString board(const QString &name, const QString &organization, const QString &visibility,
        const QString &creator, const QStringList &prefs = { u"members"_s, u"members"_s, u"members"_s })
    {
        const QString id = Identifiers::newId();
        m_db.exec(
            u"INSERT INTO boards (id, name, description, id_organization, permission_level, pref_comments, "
            "pref_voting, pref_invitations, pref_self_join, short_link, created) "
            "VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            { id, name, organization.isEmpty() ? QVariant() : QVariant(organization), visibility, prefs.at(0),
                prefs.at(1), prefs.at(2), visibility == u"org"_s ? 1 : 0, Identifiers::newShortLink(),
                tick() });
        boardMember(id, creator, u"admin"_s, QString());
        action(u"createBoard"_s, creator, id, QString(), {});
        return id;
    }

    // The action and the notification are written only when addedBy is given, as for every member
    // except a board's creator.
    void boardMember(const QString &board, const QString &member, const QString &type, const QString &addedBy)
    {
        m_db.exec(
            u"INSERT INTO board_memberships (id, id_board, id_member, member_type) VALUES (?, ?, ?, ?)"_s,
            { Identifiers::newId(), board, member, type });
        if (!addedBy.isEmpty()) {
            action(u"addMemberToBoard"_s, addedBy, board, QString(), { { u"idMemberAdded"_s, member } });
            notify(member, u"addedToBoard"_s, addedBy, board, QString(), {});
        }
    }

    // Writes one label column per colour, built from the colour table by index. Missing names come
    // out as null strings, which Database::exec stores as empty text. For example, a list of four
    // names leaves the last two labels blank.
    void labels(const QString &board, const QStringList &names)
    {
        for (int i = 0; i < 6; ++i) {
            m_db.exec(u"UPDATE boards SET label_"_s + BoardRecord::labelColors()[i] + u" = ? WHERE id = ?"_s,
                { names.value(i), board });
        }
    }

    // Positions run per board: the first list gets 16384 and the second 32768. A closed list is
    // logged as created like any other.
    QString list(const QString &board, const QString &name, const QString &creator, bool closed = false)
    {
        const QString id = Identifiers::newId();
        m_listPos[board] += 16384;
        m_db.exec(u"INSERT INTO lists (id, id_board, name, closed, pos) VALUES (?, ?, ?, ?, ?)"_s,
            { id, board, name, closed ? 1 : 0, m_listPos[board] });
        action(u"createList"_s, creator, board, QString(), { { u"list"_s, listData(id) } });
        return id;
    }

    struct CardSpec {
        QString name;
        QString desc;
        QStringList labels;
        QStringList members;
        int dueInDays = 0; // 0: no due date
        bool closed = false;
    };

    // Reserves the board's next short number, then places the card after the previous one in its
    // list. The due date is dueInDays from the real current time at 17:00, not from the seeded
    // clock; without one, the invalid QVariant stores NULL. Labels are inserted without actions.
    // Members get positions 1, 2 and so on in spec order, and each addition is logged and
    // notified.
    QString card(const QString &list, const QString &creator, const CardSpec &spec)
    {
        const QString board = m_db.scalar(u"SELECT id_board FROM lists WHERE id = ?"_s, { list }).toString();
        const qint64 number
            = m_db.scalar(u"SELECT next_id_short FROM boards WHERE id = ?"_s, { board }).toLongLong();
        m_db.exec(u"UPDATE boards SET next_id_short = next_id_short + 1 WHERE id = ?"_s, { board });
        const QString id = Identifiers::newId();
        m_cardPos[list] += 16384;
        QVariant due;
        if (spec.dueInDays != 0) {
            QDateTime date = QDateTime::currentDateTimeUtc().addDays(spec.dueInDays);
            date.setTime(QTime(17, 0));
            due = Identifiers::dateText(date);
        }
        m_db.exec(u"INSERT INTO cards (id, id_board, id_list, id_short, short_link, name, description, "
                  u"closed, due, pos, "
                  "created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            { id, board, list, number, Identifiers::newShortLink(), spec.name, spec.desc, spec.closed ? 1 : 0,
                due, m_cardPos[list], tick() });
        action(u"createCard"_s, creator, board, id, { { u"list"_s, listData(list) } });
        for (const QString &color : spec.labels)
            m_db.exec(u"INSERT INTO card_labels (id_card, color) VALUES (?, ?)"_s, { id, color });
        int position = 0;
        for (const QString &member : spec.members) {
            m_db.exec(u"INSERT INTO card_members (id_card, id_member, position) VALUES (?, ?, ?)"_s,
                { id, member, ++position });
            action(u"addMemberToCard"_s, creator, board, id,
                { { u"idMember"_s, member }, { u"member"_s, QJsonObject { { u"id"_s, member } } } });
            notify(member, u"addedToCard"_s, creator, board, id, {});
        }
        return id;
    }

    void comment(const QString &card, const QString &author, const QString &text)
    {
        const QString board = boardOfCard(card);
        const QJsonObject data { { u"text"_s, text }, { u"list"_s, listData(listOfCard(card)) } };
        action(u"commentCard"_s, author, board, card, data);
        // Mentions are @ followed by lowercase letters, digits or underscores; a name that matches
        // no username is skipped.
        const auto usernames = QRegularExpression(u"@([a-z0-9_]+)"_s).globalMatch(text);
        for (auto matches = usernames; matches.hasNext();) {
            const QVariant mentioned
                = m_db.scalar(u"SELECT id FROM members WHERE username = ?"_s, { matches.next().captured(1) });
            if (mentioned.isValid())
                notify(mentioned.toString(), u"mentionedOnCard"_s, author, board, card, data);
        }
        // Every member on the card gets a comment notification, so a member who is both mentioned
        // and on the card gets two. notify skips the author in both cases.
        QSqlQuery members = m_db.exec(u"SELECT id_member FROM card_members WHERE id_card = ?"_s, { card });
        while (members.next())
            notify(members.value(0).toString(), u"commentCard"_s, author, board, card, data);
    }

    // The card goes after the last card that this Seeder placed in the target list. Because the
    // data carries listAfter, action does not add a list entry of its own.
    void move(const QString &card, const QString &toList, const QString &by)
    {
        const QString from = listOfCard(card);
        m_cardPos[toList] += 16384;
        m_db.exec(
            u"UPDATE cards SET id_list = ?, pos = ? WHERE id = ?"_s, { toList, m_cardPos[toList], card });
        action(u"updateCard"_s, by, boardOfCard(card), card,
            { { u"listBefore"_s, listData(from) }, { u"listAfter"_s, listData(toList) },
                { u"old"_s, QJsonObject { { u"idList"_s, from } } } });
    }

    // The checklist is always written at position 16384. Its items follow at 16384, 32768 and so
    // on, and only completed items are logged, as state changes.
    void checklist(const QString &card, const QString &by, const QString &name,
        const QList<std::pair<QString, bool>> &items)
    {
        const QString id = Identifiers::newId();
        m_db.exec(
            u"INSERT INTO checklists (id, id_card, name, pos) VALUES (?, ?, ?, 16384)"_s, { id, card, name });
        action(u"addChecklistToCard"_s, by, boardOfCard(card), card,
            { { u"checklist"_s, QJsonObject { { u"id"_s, id }, { u"name"_s, name } } } });
        double pos = 0;
        for (const auto &[itemName, complete] : items) {
            const QString itemId = Identifiers::newId();
            pos += 16384;
            m_db.exec(
                u"INSERT INTO check_items (id, id_checklist, name, pos, state) VALUES (?, ?, ?, ?, ?)"_s,
                { itemId, id, itemName, pos, complete ? u"complete"_s : u"incomplete"_s });
            if (complete) {
                action(u"updateCheckItemStateOnCard"_s, by, boardOfCard(card), card,
                    { { u"checkItem"_s,
                          QJsonObject {
                              { u"id"_s, itemId }, { u"name"_s, itemName }, { u"state"_s, u"complete"_s } } },
                        { u"checklist"_s, QJsonObject { { u"id"_s, id }, { u"name"_s, name } } } });
            }
        }
    }

    // Stores a generated 1200 by 800 JPEG along with its rendered previews, each preview getting
    // its own row. bytes records the encoded size. cover makes the attachment the card's cover
    // before the action is logged.
    void attachment(const QString &card, const QString &by, const QString &name, int hue, bool cover)
    {
        const QByteArray bytes = picture(
            1200, 800, QColor::fromHsv(hue, 120, 240), QColor::fromHsv((hue + 60) % 360, 180, 120), hue);
        const QString key = m_server.files.store(bytes, u"image/jpeg"_s, name);
        const QString id = Identifiers::newId();
        m_db.exec(u"INSERT INTO attachments (id, id_card, id_member, name, mime_type, bytes, date, "
                  u"is_upload, file_key) "
                  "VALUES (?, ?, ?, ?, 'image/jpeg', ?, ?, 1, ?)"_s,
            { id, card, by, name, bytes.size(), tick(), key });
        for (const FileStore::Preview &preview :
            m_server.files.storePreviews(FileStore::renderPreviews(bytes))) {
            m_db.exec(
                u"INSERT INTO attachment_previews (id, id_attachment, file_key, width, height) VALUES (?, ?, ?, ?, ?)"_s,
                { Identifiers::newId(), id, preview.fileKey, preview.width, preview.height });
        }
        if (cover)
            m_db.exec(u"UPDATE cards SET id_attachment_cover = ? WHERE id = ?"_s, { id, card });
        action(u"addAttachmentToCard"_s, by, boardOfCard(card), card,
            { { u"attachment"_s, QJsonObject { { u"id"_s, id }, { u"name"_s, name } } } });
    }

    // Inserted directly, with no action or notification.
    void vote(const QString &card, const QString &member)
    {
        m_db.exec(u"INSERT INTO card_votes (id_card, id_member) VALUES (?, ?)"_s, { card, member });
    }

    // A notification to the member who caused it is dropped. Board and card summaries are added
    // when their ids are given, an empty creator is stored as NULL, and each notification takes
    // its own tick.
    void notify(const QString &member, const QString &type, const QString &creator, const QString &board,
        const QString &card, QJsonObject data, bool unread = true)
    {
        if (member == creator)
            return;
        if (!board.isEmpty())
            data.insert(u"board"_s, boardData(board));
        if (!card.isEmpty())
            data.insert(u"card"_s, cardData(card));
        m_db.exec(u"INSERT INTO notifications (id, id_member, type, date, unread, id_member_creator, data) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            { Identifiers::newId(), member, type, tick(), unread ? 1 : 0,
                creator.isEmpty() ? QVariant() : QVariant(creator),
                QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)) });
    }

    void markAllRead(const QString &member)
    {
        m_db.exec(u"UPDATE notifications SET unread = 0 WHERE id_member = ?"_s, { member });
    }

private:
    // Each call moves the clock 1023 seconds (17 min 3 s), so successive stamps always differ; for
    // example, 09:00:00 becomes 09:17:03.
    QString tick()
    {
        m_clock = m_clock.addSecs(17 * 60 + 3);
        return Identifiers::dateText(m_clock);
    }

    // Adds the board summary and, for card actions, the card summary. It also adds the card's
    // current list unless the data already names list or listAfter. type_detail is derived from
    // the type and the finished data, and every action takes a tick.
    void action(const QString &type, const QString &creator, const QString &board, const QString &card,
        QJsonObject data)
    {
        data.insert(u"board"_s, boardData(board));
        if (!card.isEmpty()) {
            data.insert(u"card"_s, cardData(card));
            if (!data.contains(u"list"_s) && !data.contains(u"listAfter"_s))
                data.insert(u"list"_s, listData(listOfCard(card)));
        }
        m_db.exec(
            u"INSERT INTO actions (id, type, type_detail, date, id_member_creator, id_board, id_card, data) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
            { Identifiers::newId(), type, ActionTypes::detailOf(type, data), tick(), creator, board,
                card.isEmpty() ? QVariant() : QVariant(card),
                QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)) });
    }

    // Dereferences the loaded record, so the board must already exist.
    QJsonObject boardData(const QString &board)
    {
        const auto record = BoardRecord::load(m_db, board);
        return ActivityLog::boardData(*record);
    }
    // Summaries are read at call time, so they show the card's name and numbers as they are when
    // the action is written.
    QJsonObject cardData(const QString &card)
    {
        QSqlQuery row = m_db.exec(u"SELECT name, id_short, short_link FROM cards WHERE id = ?"_s, { card });
        row.next();
        return { { u"id"_s, card }, { u"name"_s, row.value(0).toString() },
            { u"idShort"_s, row.value(1).toInt() }, { u"shortLink"_s, row.value(2).toString() } };
    }
    QJsonObject listData(const QString &list)
    {
        return { { u"id"_s, list },
            { u"name"_s, m_db.scalar(u"SELECT name FROM lists WHERE id = ?"_s, { list }).toString() } };
    }
    QString boardOfCard(const QString &card)
    {
        return m_db.scalar(u"SELECT id_board FROM cards WHERE id = ?"_s, { card }).toString();
    }
    QString listOfCard(const QString &card)
    {
        return m_db.scalar(u"SELECT id_list FROM cards WHERE id = ?"_s, { card }).toString();
    }

    // Only this Seeder's own placements are counted in the position maps; rows from elsewhere are
    // not consulted.
    ServerContext &m_server;
    Database &m_db;
    QDateTime m_clock;
    // Running list position, keyed by board id.
    QHash<QString, double> m_listPos;
    // Running card position, keyed by list id.
    QHash<QString, double> m_cardPos;
};

// Order matters: members and organizations come before the boards that reference them, and each
// board's lists come before its cards. Comments, moves and notifications on a card come after the
// card exists.
void seedDemo(ServerContext &server)
{
    Seeder seed(server);
    const QString alice = seed.member(accounts().at(0), 200);
    const QString bob = seed.member(accounts().at(1), 20);
    const QString carol = seed.member(accounts().at(2), 300);
    seed.member(accounts().at(3), 120);
    // This member is created directly, outside accounts(), with a null password string and no
    // avatar or bio.
    const QString erin = MemberAccounts::create(
        server.database, u"Erin Evans"_s, u"erin@example.com"_s, QString(), u"erin"_s);

    // Private organization with one premium feature; only its restrict_public setting is "admin".
    const QString acme
        = seed.organization(u"acme"_s, u"Acme Corporation"_s, u"private"_s, { u"observers"_s }, u"admin"_s);
    seed.orgMember(acme, alice, u"admin"_s);
    seed.orgMember(acme, bob, u"normal"_s);
    seed.orgMember(acme, carol, u"normal"_s);
    const QString guild = seed.organization(u"guild"_s, u"Open Source Guild"_s, u"public"_s, {}, u"org"_s);
    seed.orgMember(guild, carol, u"admin"_s);
    seed.orgMember(guild, alice, u"normal"_s);

    // Product Roadmap: organization-visible, the richest board.
    const QString roadmap
        = seed.board(u"Product Roadmap"_s, acme, u"org"_s, alice, { u"members"_s, u"org"_s, u"members"_s });
    // The names follow the colour table's order, one per colour.
    seed.labels(roadmap, { u"Ready"_s, u"Needs design"_s, u"Blocked"_s, u"Bug"_s, u"Research"_s, u"Docs"_s });
    seed.boardMember(roadmap, bob, u"normal"_s, alice);
    seed.boardMember(roadmap, carol, u"observer"_s, alice);
    seed.boardMember(roadmap, erin, u"normal"_s, alice);
    const QString backlog = seed.list(roadmap, u"Backlog"_s, alice);
    const QString doing = seed.list(roadmap, u"In Progress"_s, alice);
    const QString review = seed.list(roadmap, u"Review"_s, alice);
    const QString done = seed.list(roadmap, u"Done"_s, alice);
    // The final true makes this list closed.
    seed.list(roadmap, u"Ideas (old)"_s, alice, true);

    const QString onboarding = seed.card(backlog, alice,
        { u"Redesign the onboarding flow"_s,
            u"## Goal\nNew members should reach their first board in **under a minute**.\n\n"
            "- fewer screens\n- a sample board\n\nSee the [research notes](https://example.com/notes)."_s,
            { u"yellow"_s, u"purple"_s }, { alice, bob }, 12 });
    seed.checklist(onboarding, alice, u"Steps"_s,
        { { u"Interview five new members"_s, true }, { u"Sketch three variants"_s, true },
            { u"Test with the prototype"_s, false }, { u"Write the summary"_s, false } });
    seed.attachment(onboarding, bob, u"whiteboard.jpg"_s, 210, true);
    seed.attachment(onboarding, alice, u"sketch-v2.jpg"_s, 30, false);
    seed.comment(
        onboarding, bob, u"I put the whiteboard photo up. @alice can you check the second variant?"_s);
    seed.comment(onboarding, alice, u"Looks good, let's test it on Thursday."_s);
    seed.vote(onboarding, bob);

    const QString sync
        = seed.card(backlog, bob, { u"Offline sync for comments"_s, u""_s, { u"green"_s }, { bob }, 0 });
    seed.card(backlog, alice, { u"Dark mode"_s, u"Follow the system setting."_s, { u"yellow"_s }, {}, 0 });
    seed.card(backlog, bob, { u"Export boards as CSV"_s, u""_s, { u"blue"_s }, {}, 0 });
    const QString crash = seed.card(doing, alice,
        { u"Fix crash when a card is archived twice"_s, u"Happens when two members archive at once."_s,
            { u"red"_s }, { alice }, -2 });
    seed.comment(crash, bob, u"I can reproduce it with two devices."_s);
    const QString search = seed.card(
        backlog, bob, { u"Member search by e-mail"_s, u""_s, { u"green"_s, u"blue"_s }, { bob }, 1 });
    // Creating the card in one list and then moving it logs both a createCard and an updateCard
    // action.
    seed.move(search, doing, bob);
    seed.checklist(
        search, bob, u"Checklist"_s, { { u"Search by name"_s, true }, { u"Search by address"_s, false } });
    const QString docs = seed.card(doing, alice,
        { u"Write the API guide"_s, u"Covers boards, lists and cards."_s, { u"blue"_s }, { alice, bob }, 5 });
    seed.move(docs, review, alice);
    seed.comment(docs, carol, u"The chapter on checklists is missing an example."_s);
    seed.card(done, alice, { u"Set up the build"_s, u""_s, { u"green"_s }, {}, 0 });
    const QString release = seed.card(review, bob, { u"Release 0.9"_s, u""_s, {}, { bob }, 0 });
    seed.move(release, done, bob);
    // The trailing true sets the spec's closed flag, so the card is archived from the start.
    seed.card(done, alice, { u"Old prototype"_s, u"Kept for reference."_s, {}, {}, 0, true });
    seed.card(backlog, alice, { u"Cards with many checklists"_s, u""_s, { u"orange"_s }, {}, 0 });
    seed.move(sync, doing, bob);

    // Private board of one member.
    const QString plans = seed.board(u"Alice's Private Plans"_s, QString(), u"private"_s, alice);
    const QString todo = seed.list(plans, u"To Do"_s, alice);
    const QString planDoing = seed.list(plans, u"Doing"_s, alice);
    seed.list(plans, u"Done"_s, alice);
    seed.card(todo, alice, { u"Book the dentist"_s, u""_s, { u"red"_s }, {}, 3 });
    seed.card(todo, alice, { u"Read the design book"_s, u""_s, {}, {}, 0 });
    seed.card(planDoing, alice, { u"Plan the holiday"_s, u"Somewhere warm."_s, { u"green"_s }, {}, 20 });

    // Public board of the guild, open to comments and votes from everyone.
    const QString wishlist = seed.board(
        u"Community Wishlist"_s, guild, u"public"_s, carol, { u"public"_s, u"public"_s, u"members"_s });
    // Carol adds Alice, so Alice gets an added-to-board notification.
    seed.boardMember(wishlist, alice, u"normal"_s, carol);
    const QString requests = seed.list(wishlist, u"Requests"_s, carol);
    const QString planned = seed.list(wishlist, u"Planned"_s, carol);
    seed.list(wishlist, u"Shipped"_s, carol);
    const QString calendar
        = seed.card(requests, carol, { u"Calendar view"_s, u"Show cards by due date."_s, {}, {}, 0 });
    seed.vote(calendar, alice);
    seed.vote(calendar, carol);
    seed.comment(calendar, alice, u"Yes please!"_s);
    seed.card(requests, alice, { u"Keyboard shortcuts"_s, u""_s, {}, {}, 0 });
    seed.card(planned, carol, { u"Markdown tables"_s, u""_s, { u"purple"_s }, { carol }, 30 });

    // Private organization board where Alice is a normal member.
    const QString offsite = seed.board(u"Team Offsite"_s, acme, u"private"_s, bob);
    seed.boardMember(offsite, alice, u"normal"_s, bob);
    const QString ideas = seed.list(offsite, u"Ideas"_s, bob);
    seed.list(offsite, u"Booked"_s, bob);
    const QString venue = seed.card(ideas, bob, { u"Pick a venue"_s, u""_s, {}, { alice }, 1 });
    seed.comment(venue, bob, u"@alice the lake house is free in June."_s);

    // An archived board.
    const QString launch = seed.board(u"Old Launch"_s, QString(), u"private"_s, alice);
    seed.list(launch, u"Tasks"_s, alice);
    // The board is archived by a direct update, so no action is logged for it.
    server.database.exec(u"UPDATE boards SET closed = 1 WHERE id = ?"_s, { launch });

    // These notifications have no creator or a different one, so notify writes them all; the first
    // stores NULL as its creator.
    seed.notify(alice, u"cardDueSoon"_s, QString(), roadmap, search, {});
    seed.notify(
        alice, u"changeCard"_s, bob, roadmap, docs, { { u"old"_s, QJsonObject { { u"idList"_s, doing } } } });
    seed.notify(bob, u"updateCheckItemStateOnCard"_s, alice, roadmap, onboarding,
        { { u"checkItem"_s,
            QJsonObject { { u"name"_s, u"Sketch three variants"_s }, { u"state"_s, u"complete"_s } } } });
    // Every notification of this member written so far becomes read, including those from comments
    // and board additions.
    seed.markAllRead(carol);
}

} // namespace

// Runs only when no member exists. If seeding throws, the transaction is left without commit and
// its destructor rolls everything back.
void seedIfEmpty(ServerContext &server)
{
    if (server.database.exists(u"SELECT 1 FROM members"_s))
        return;
    Database::Transaction transaction(server.database);
    seedDemo(server);
    transaction.commit();
    qCInfo(lcServer) << "demo data seeded";
}

// Opens no transaction of its own. Each call builds a new Seeder, so every welcome board is dated
// from 30 days ago at 09:00.
void createWelcomeBoard(ServerContext &server, const QString &memberId)
{
    Seeder seed(server);
    const QString board = seed.board(u"Welcome Board"_s, QString(), u"private"_s, memberId);
    const QString basics = seed.list(board, u"Basics"_s, memberId);
    const QString next = seed.list(board, u"Next steps"_s, memberId);
    seed.card(basics, memberId, { u"This is a card"_s, u"Tap it to see more."_s, { u"green"_s }, {}, 0 });
    seed.card(basics, memberId, { u"Drag cards between lists"_s, u""_s, {}, {}, 0 });
    seed.card(next, memberId, { u"Create your first board"_s, u""_s, { u"blue"_s }, {}, 0 });
}

} // namespace DemoSeed
