// Main paths of every API endpoint of the local service, driven like the app drives them.
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ServerTestData;

namespace {

QByteArray jpeg(int width, int height)
{
    // A solid-colour image encoded as JPEG in memory, so uploads carry image bytes the server can
    // decode and build previews from.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return buffer.data();
}

} // namespace

class ServerApiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void membersAndOrganizations();
    void memberSearch_data();
    void memberSearch();
    void avatar();
    void memberBoardsCountNewActions();
    void fullBoardLoad();
    void createAndUpdateBoard();
    void boardActivityPages();
    void archivedCardsAndLists();
    void listsAndCards();
    void cardByIdShortLinkAndNumber();
    void commentsAndCardActivity();
    void cardMembersVotesAndLabels();
    void attachments();
    void checklists();
    void boardMembership();
    void notifications();
    void devices();

private:
    // Declared before the clients, so it is destroyed after them; the clients hold references to
    // it.
    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_alice;
    std::unique_ptr<ServerTestClient> m_bob;
    // Id of the "Product Roadmap" board, found through alice's board list and used by most of the
    // tests.
    QString m_roadmap;
};

// Runs once before the slots, which QtTest runs in declaration order. All slots share this server
// and its demo data, so changes made by an earlier slot are visible to later ones.
void ServerApiTest::initTestCase()
{
    m_server = std::make_unique<PinoraServerProcess>();
    // A failure here ends initTestCase, and QtTest then runs none of the other slots.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    m_alice = std::make_unique<ServerTestClient>(*m_server, m_server->logInDemo(u"alice"_s));
    m_bob = std::make_unique<ServerTestClient>(*m_server, m_server->logInDemo(u"bob"_s));
    m_roadmap = boardId(*m_alice, u"Product Roadmap"_s);
    // boardId gives an empty string when the name is missing, so this catches changed demo data
    // early.
    QVERIFY(!m_roadmap.isEmpty());
}

void ServerApiTest::membersAndOrganizations()
{
    const HttpAnswer me = m_alice->get(u"/members/me"_s);
    QCOMPARE(me.status, 200);
    QVERIFY(me.isJson());
    QCOMPARE(me.object().value(u"username"_s).toString(), u"alice"_s);
    // Member ids are exactly 24 lowercase hexadecimal characters.
    QVERIFY(QRegularExpression(u"^[0-9a-f]{24}$"_s).match(me.object().value(u"id"_s).toString()).hasMatch());

    const QString id = me.object().value(u"id"_s).toString();
    const HttpAnswer withOrgs = m_alice->get(
        u"/members/"
        u"%1?fields=fullName,initials,username,avatarHash&organizations=all&organization_fields=name,"
        "displayName,prefs,logoHash,memberships&organization_memberships=admins"_s.arg(id));
    QCOMPARE(withOrgs.status, 200);
    const QJsonArray organizations = withOrgs.object().value(u"organizations"_s).toArray();
    QCOMPARE(organizations.size(), 2);
    // The first organization in the answer is the one whose display name, preferences and
    // memberships are checked.
    const QJsonObject acme = organizations.at(0).toObject();
    QCOMPARE(acme.value(u"displayName"_s).toString(), u"Acme Corporation"_s);
    QCOMPARE(acme.value(u"prefs"_s)
                 .toObject()
                 .value(u"boardVisibilityRestrict"_s)
                 .toObject()
                 .value(u"public"_s)
                 .toString(),
        u"admin"_s);
    // With organization_memberships=admins only admin memberships are returned, so each entry must
    // be an admin.
    for (const QJsonValue &membership : acme.value(u"memberships"_s).toArray())
        QCOMPARE(membership.toObject().value(u"memberType"_s).toString(), u"admin"_s);

    const HttpAnswer organization = m_alice->get(
        u"/organizations/%1?fields=displayName&members=all&member_fields=fullName,avatarHash,initials,username"_s
            .arg(acme.value(u"id"_s).toString()));
    QCOMPARE(organization.status, 200);
    QCOMPARE(organization.object().value(u"members"_s).toArray().size(), 3);
    // fields=displayName limits the organization's own fields, so prefs must be absent even though
    // members are included.
    QVERIFY(!organization.object().contains(u"prefs"_s));
}

void ServerApiTest::memberSearch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expectedUsername");
    QTest::addColumn<QString>("expectedEmail");
    // Matching by username prefix, by a second name and by a known address each give one member.
    // An unknown address gives a single entry that echoes the address and has no id. A query
    // matching nobody gives an empty array.
    QTest::newRow("user name prefix") << u"bo"_s << u"bob"_s << QString();
    QTest::newRow("second name") << u"chen"_s << u"carol"_s << QString();
    QTest::newRow("known address") << u"dave@example.com"_s << u"dave"_s << QString();
    QTest::newRow("unknown address") << u"new.person@example.org"_s << QString()
                                     << u"new.person@example.org"_s;
    QTest::newRow("ampersand and space") << u"a & b"_s << QString() << QString();
}

void ServerApiTest::memberSearch()
{
    QFETCH(QString, query);
    QFETCH(QString, expectedUsername);
    QFETCH(QString, expectedEmail);
    const HttpAnswer answer = m_alice->get(u"/search/members?query=%1&idBoard=%2&limit=20"_s.arg(
        QString::fromLatin1(QUrl::toPercentEncoding(query)), m_roadmap));
    QCOMPARE(answer.status, 200);
    const QJsonArray results = answer.array();
    if (expectedUsername.isEmpty() && expectedEmail.isEmpty()) {
        QVERIFY(results.isEmpty());
        return;
    }
    QCOMPARE(results.size(), 1);
    const QJsonObject found = results.first().toObject();
    if (!expectedEmail.isEmpty()) {
        QCOMPARE(found.value(u"id"_s).toString(), QString());
        QCOMPARE(found.value(u"email"_s).toString(), expectedEmail);
    } else {
        QCOMPARE(found.value(u"username"_s).toString(), expectedUsername);
        // Results for known members never expose their e-mail address.
        QVERIFY(!found.contains(u"email"_s));
    }
}

void ServerApiTest::avatar()
{
    const QString me = memberId(*m_bob);
    const HttpAnswer uploaded
        = m_bob->postFile(u"/member/%1/avatar"_s.arg(me), jpeg(200, 200), "image/jpeg", {});
    QCOMPARE(uploaded.status, 200);
    const QString hash = uploaded.object().value(u"avatarHash"_s).toString();
    QVERIFY(!hash.isEmpty());
    const HttpAnswer picture = m_bob->send(
        "GET", QUrl(m_server->avatarBaseUrl().toString() + u"/%1/170.png"_s.arg(hash)), {}, {}, false);
    QCOMPARE(picture.status, 200);
    QCOMPARE(picture.contentType, QByteArray("image/jpeg"));

    // logInDemo issues another token, different from the one m_bob sends in its header, so the
    // request is refused.
    const HttpAnswer initials = m_bob->putForm(u"/members/%1"_s.arg(me),
        { { u"avatarSource"_s, u"none"_s }, { u"token"_s, m_server->logInDemo(u"bob"_s) } });
    QCOMPARE(initials.status, 400); // the body token must be the token of the request
    const HttpAnswer cleared = m_bob->putForm(u"/members/%1"_s.arg(me), { { u"avatarSource"_s, u"none"_s } });
    QCOMPARE(cleared.status, 200);
    // avatarSource "none" clears the avatar hash to JSON null.
    QVERIFY(cleared.object().value(u"avatarHash"_s).isNull());
}

void ServerApiTest::memberBoardsCountNewActions()
{
    // A separate client for carol, so her view state is independent of m_alice and m_bob.
    ServerTestClient carol(*m_server, m_server->logInDemo(u"carol"_s));
    const HttpAnswer before = carol.get(memberBoardsPath(u"open,pinned"_s));
    QCOMPARE(before.status, 200);
    const QJsonObject wishlist = named(before.array(), u"Community Wishlist"_s);
    // With actions_format=count, "actions" is a number of actions rather than a list.
    QVERIFY(wishlist.value(u"actions"_s).isDouble());
    QVERIFY(wishlist.value(u"actions"_s).toInt() > 0);
    QVERIFY(wishlist.contains(u"prefs"_s));

    // Loading the board counts as viewing it; new actions by others count again.
    QCOMPARE(carol.get(boardPath(wishlist.value(u"id"_s).toString())).status, 200);
    // Right after the board load the count drops to 0, because lastView has just been updated.
    QCOMPARE(named(carol.get(memberBoardsPath(u"open,pinned"_s)).array(), u"Community Wishlist"_s)
                 .value(u"actions"_s)
                 .toInt(),
        0);
    const QString requests
        = named(carol.get(boardPath(wishlist.value(u"id"_s).toString())).object().value(u"lists"_s).toArray(),
            u"Requests"_s)
              .value(u"id"_s)
              .toString();
    QCOMPARE(
        m_alice->postForm(u"/lists/%1/cards"_s.arg(requests), { { u"name"_s, u"Themes"_s } }).status, 200);
    QCOMPARE(named(carol.get(memberBoardsPath(u"open,pinned"_s)).array(), u"Community Wishlist"_s)
                 .value(u"actions"_s)
                 .toInt(),
        1);

    // This slot runs before createAndUpdateBoard, which closes another of alice's boards, so only
    // the demo's single closed board is expected here.
    const QJsonArray closed = m_alice->get(memberBoardsPath(u"closed"_s)).array();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.first().toObject().value(u"name"_s).toString(), u"Old Launch"_s);
}

void ServerApiTest::fullBoardLoad()
{
    const HttpAnswer answer = m_alice->get(boardPath(m_roadmap));
    QCOMPARE(answer.status, 200);
    const QJsonObject board = answer.object();
    QCOMPARE(board.value(u"id"_s).toString(), m_roadmap);
    // Demo data fixes four open lists on this board.
    QCOMPARE(board.value(u"lists"_s).toArray().size(), 4); // the archived list is left out
    QCOMPARE(board.value(u"labelNames"_s).toObject().value(u"red"_s).toString(), u"Bug"_s);
    QCOMPARE(board.value(u"prefs"_s).toObject().value(u"permissionLevel"_s).toString(), u"org"_s);
    QVERIFY(board.value(u"prefs"_s).toObject().value(u"selfJoin"_s).isBool());
    QCOMPARE(board.value(u"memberships"_s).toArray().size(), 4);
    QCOMPARE(board.value(u"members"_s).toArray().size(), 4);
    const QJsonObject organization = board.value(u"organization"_s).toObject();
    // The premium feature list must be exactly ["observers"].
    QCOMPARE(organization.value(u"premiumFeatures"_s).toArray(), QJsonArray { u"observers"_s });

    const QJsonArray cards = board.value(u"cards"_s).toArray();
    QVERIFY(named(cards, u"Old prototype"_s).isEmpty()); // archived
    const QJsonObject onboarding = named(cards, u"Redesign the onboarding flow"_s);
    const QJsonObject badges = onboarding.value(u"badges"_s).toObject();
    QCOMPARE(badges.value(u"attachments"_s).toInt(), 2);
    QCOMPARE(badges.value(u"checkItems"_s).toInt(), 4);
    QCOMPARE(badges.value(u"checkItemsChecked"_s).toInt(), 2);
    QCOMPARE(badges.value(u"comments"_s).toInt(), 2);
    QCOMPARE(badges.value(u"votes"_s).toInt(), 1);
    QCOMPARE(badges.value(u"viewingMemberVoted"_s).toBool(), false);
    QVERIFY(badges.contains(u"caselog"_s));
    QCOMPARE(onboarding.value(u"attachments"_s).toArray().size(), 2);
    const QString cover = onboarding.value(u"idAttachmentCover"_s).toString();
    // The card's cover attachment must have at least one preview 484 or more pixels wide, and
    // every preview must have a non-empty "_id".
    bool coverHasWidePreview = false;
    for (const QJsonValue &attachment : onboarding.value(u"attachments"_s).toArray()) {
        if (attachment.toObject().value(u"id"_s).toString() != cover)
            continue;
        for (const QJsonValue &preview : attachment.toObject().value(u"previews"_s).toArray()) {
            QVERIFY(!preview.toObject().value(u"_id"_s).toString().isEmpty());
            coverHasWidePreview |= preview.toObject().value(u"width"_s).toInt() >= 484;
        }
    }
    QVERIFY(coverHasWidePreview);
    QCOMPARE(onboarding.value(u"labels"_s).toArray().first().toObject().value(u"name"_s).toString(),
        u"Needs design"_s);
    QVERIFY(onboarding.value(u"url"_s).toString().endsWith(
        u"/c/"_s + onboarding.value(u"shortLink"_s).toString()));
    // Due dates come back in ISO form with milliseconds and a "Z", for example ending in
    // "T14:30:00.000Z".
    QVERIFY(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"_s)
                .match(onboarding.value(u"due"_s).toString())
                .hasMatch());

    const HttpAnswer membersOnly = m_alice->get(membersOnlyPath(m_roadmap));
    QCOMPARE(membersOnly.status, 200);
    // The members-only query returns memberships and members but no board fields, lists or cards.
    QVERIFY(!membersOnly.object().contains(u"cards"_s));
    QVERIFY(!membersOnly.object().contains(u"lists"_s));
    QVERIFY(!membersOnly.object().contains(u"name"_s));
    QCOMPARE(membersOnly.object().value(u"memberships"_s).toArray().size(), 4);
}

void ServerApiTest::createAndUpdateBoard()
{
    // Takes the first of alice's organizations, the same one checked in membersAndOrganizations.
    const QString acme = m_alice->get(u"/members/me?organizations=all"_s)
                             .object()
                             .value(u"organizations"_s)
                             .toArray()
                             .first()
                             .toObject()
                             .value(u"id"_s)
                             .toString();
    // On creation, preferences are sent as "prefs_<name>" fields; the update below uses
    // "prefs/<name>" and "labelNames/<color>" instead.
    const HttpAnswer created = m_alice->postForm(u"/boards"_s,
        { { u"name"_s, u"Launch plan"_s }, { u"idOrganization"_s, acme },
            { u"prefs_permissionLevel"_s, u"org"_s }, { u"prefs_voting"_s, u"members"_s },
            { u"prefs_comments"_s, u"members"_s }, { u"prefs_invitations"_s, u"members"_s },
            { u"prefs_selfJoin"_s, u"true"_s } });
    QCOMPARE(created.status, 200);
    const QJsonObject board = created.object();
    const QString id = board.value(u"id"_s).toString();
    QCOMPARE(board.value(u"memberships"_s).toArray().first().toObject().value(u"memberType"_s).toString(),
        u"admin"_s);
    // A new board has only its creator as a member, and no cards are returned because none were
    // asked for.
    QCOMPARE(board.value(u"members"_s).toArray().size(), 1);
    QVERIFY(!board.contains(u"cards"_s));

    const HttpAnswer updated = m_alice->putForm(u"/boards/"_s + id,
        { { u"name"_s, u"Launch plan 2"_s }, { u"prefs/permissionLevel"_s, u"private"_s },
            { u"prefs/selfJoin"_s, u"false"_s }, { u"labelNames/red"_s, u"Urgent"_s },
            { u"dateLastViewed"_s, u"2013-06-01 14:30:00 +0000"_s } });
    QCOMPARE(updated.status, 200);
    QCOMPARE(updated.object().value(u"name"_s).toString(), u"Launch plan 2"_s);
    QCOMPARE(
        updated.object().value(u"prefs"_s).toObject().value(u"permissionLevel"_s).toString(), u"private"_s);
    QCOMPARE(updated.object().value(u"labelNames"_s).toObject().value(u"red"_s).toString(), u"Urgent"_s);
    QVERIFY(updated.object().contains(u"memberships"_s));
    QVERIFY(!updated.object().contains(u"lists"_s));

    // An update with no fields still answers 200 with the unchanged board.
    const HttpAnswer empty = m_alice->putForm(u"/boards/"_s + id, {});
    QCOMPARE(empty.status, 200);
    QCOMPARE(empty.object().value(u"id"_s).toString(), id);

    // An empty idOrganization makes the board personal: the answer shows null, and the change is
    // logged as removeFromOrganizationBoard.
    const HttpAnswer personal = m_alice->putForm(u"/boards/"_s + id, { { u"idOrganization"_s, QString() } });
    QCOMPARE(personal.status, 200);
    QVERIFY(personal.object().value(u"idOrganization"_s).isNull());

    const QJsonArray activity
        = m_alice->get(u"/boards/%1/actions?filter=%2&limit=10"_s.arg(id, activityFilter)).array();
    QStringList types;
    for (const QJsonValue &action : activity)
        types.append(action.toObject().value(u"type"_s).toString());
    QVERIFY(types.contains(u"createBoard"_s));
    QVERIFY(types.contains(u"updateBoard"_s));
    QVERIFY(types.contains(u"removeFromOrganizationBoard"_s));

    QCOMPARE(m_alice->putForm(u"/boards/"_s + id, { { u"closed"_s, u"1"_s } })
                 .object()
                 .value(u"closed"_s)
                 .toBool(),
        true);
}

void ServerApiTest::boardActivityPages()
{
    const QString plans = boardId(*m_alice, u"Alice's Private Plans"_s);
    const QString list = m_alice->get(boardPath(plans))
                             .object()
                             .value(u"lists"_s)
                             .toArray()
                             .first()
                             .toObject()
                             .value(u"id"_s)
                             .toString();
    // Twelve new cards, together with the board's existing actions, make more than one page of 10.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(
            m_alice->postForm(u"/lists/%1/cards"_s.arg(list), { { u"name"_s, u"Task %1"_s.arg(i) } }).status,
            200);

    // Pages of 10, newest first, each older than the last date of the previous one
    // (sent with second precision as the app does): together every action once.
    QStringList seen;
    QString before;
    // At most 10 pages, so a server that never returns a short page cannot loop forever.
    for (int page = 0; page < 10; ++page) {
        QString path = u"/boards/%1/actions?filter=%2&limit=10"_s.arg(plans, activityFilter);
        if (!before.isEmpty())
            path += u"&before="_s + QString::fromLatin1(QUrl::toPercentEncoding(before));
        const QJsonArray actions = m_alice->get(path).array();
        QString previous;
        for (const QJsonValue &action : actions) {
            const QString date = action.toObject().value(u"date"_s).toString();
            QVERIFY(date.endsWith(u".000Z"_s));
            // ISO dates of the same form sort as strings, so a string comparison checks for
            // strictly newest-first order.
            QVERIFY(previous.isEmpty() || date < previous);
            previous = date;
            QVERIFY(!seen.contains(action.toObject().value(u"id"_s).toString()));
            seen.append(action.toObject().value(u"id"_s).toString());
        }
        // A page shorter than the limit is the last one.
        if (actions.size() < 10)
            break;
        const QDateTime oldest = QDateTime::fromString(previous, Qt::ISODateWithMs);
        // The oldest date, such as "...T14:30:05.000Z", becomes "... 14:30:05 +0000". Since every
        // date has .000 milliseconds, "before" this second excludes that action itself.
        before = oldest.toUTC().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u" +0000"_s;
    }
    QCOMPARE(seen.size(), 3 + 3 + 12 + 1); // board, lists, seeded cards and the new ones
}

void ServerApiTest::archivedCardsAndLists()
{
    // An empty "fields=" followed by the full list is sent as the app sends it. filter=closed
    // returns only archived cards.
    const HttpAnswer cards = m_alice->get(
        u"/boards/%1/"
        u"cards?filter=closed&fields=&fields=badges,closed,desc,due,idBoard,idList,idMembers,idShort,"
        "idAttachmentCover,labels,name,pos,shortLink,subscribed,url"_s.arg(m_roadmap));
    QCOMPARE(cards.status, 200);
    QCOMPARE(cards.array().size(), 1);
    QCOMPARE(cards.array().first().toObject().value(u"name"_s).toString(), u"Old prototype"_s);
    QVERIFY(cards.array().first().toObject().contains(u"badges"_s));

    const HttpAnswer lists
        = m_alice->get(u"/boards/%1/lists?filter=closed&fields=name,closed,idBoard,pos"_s.arg(m_roadmap));
    QCOMPARE(lists.status, 200);
    QCOMPARE(lists.array().size(), 1);
    QCOMPARE(lists.array().first().toObject().value(u"closed"_s).toBool(), true);
}

void ServerApiTest::listsAndCards()
{
    const HttpAnswer list = m_alice->postForm(
        u"/boards/%1/lists"_s.arg(m_roadmap), { { u"name"_s, u"Parking lot"_s }, { u"pos"_s, u"524288"_s } });
    QCOMPARE(list.status, 200);
    const QString listId = list.object().value(u"id"_s).toString();
    // Positions come back as numbers, and the sent 524288 is kept exactly.
    QCOMPARE(list.object().value(u"pos"_s).toDouble(), 524288.0);
    QCOMPARE(list.object().value(u"idBoard"_s).toString(), m_roadmap);

    const HttpAnswer renamed = m_alice->putForm(
        u"/lists/"_s + listId, { { u"name"_s, u"Parking"_s }, { u"pos"_s, u"24576.5"_s } });
    QCOMPARE(renamed.status, 200);
    // Fractional positions such as 24576.5 are accepted and kept.
    QCOMPARE(renamed.object().value(u"pos"_s).toDouble(), 24576.5);

    const HttpAnswer card = m_alice->postForm(
        u"/lists/%1/cards"_s.arg(listId), { { u"name"_s, u"Idea"_s }, { u"pos"_s, u"16384"_s } });
    QCOMPARE(card.status, 200);
    const QJsonObject created = card.object();
    // Every field the app reads from a new card must be present, even when empty, such as "due".
    for (const QString &key : { u"id"_s, u"idBoard"_s, u"idList"_s, u"idShort"_s, u"pos"_s, u"name"_s,
             u"closed"_s, u"badges"_s, u"labels"_s, u"idMembers"_s, u"url"_s, u"desc"_s, u"due"_s })
        QVERIFY2(created.contains(key), qPrintable(key));
    const QString cardId = created.value(u"id"_s).toString();

    const QString done
        = named(m_alice->get(boardPath(m_roadmap)).object().value(u"lists"_s).toArray(), u"Done"_s)
              .value(u"id"_s)
              .toString();
    const HttpAnswer moved = m_alice->putForm(u"/cards/"_s + cardId,
        { { u"idList"_s, done }, { u"pos"_s, u"8192"_s }, { u"due"_s, u"2013-06-01 14:30:00 +0000"_s },
            { u"desc"_s, u"# Notes"_s }, { u"badgesSubscribed"_s, u"1"_s } });
    QCOMPARE(moved.status, 200);
    QCOMPARE(moved.object().value(u"idList"_s).toString(), done);
    // A due date sent as "... 14:30:00 +0000" comes back in ISO form with milliseconds.
    QCOMPARE(moved.object().value(u"due"_s).toString(), u"2013-06-01T14:30:00.000Z"_s);
    // A non-empty description turns on the card's description badge.
    QCOMPARE(moved.object().value(u"badges"_s).toObject().value(u"description"_s).toBool(), true);
    const HttpAnswer cleared
        = m_alice->putForm(u"/cards/"_s + cardId, { { u"due"_s, QString() }, { u"closed"_s, u"1"_s } });
    // An empty due value clears the due date to null.
    QVERIFY(cleared.object().value(u"due"_s).isNull());
    QCOMPARE(cleared.object().value(u"closed"_s).toBool(), true);

    const QJsonArray activity
        = m_alice->get(u"/cards/%1/actions?filter=%2&limit=10"_s.arg(cardId, activityFilter)).array();
    QStringList kinds;
    for (const QJsonValue &action : activity) {
        const QJsonObject data = action.toObject().value(u"data"_s).toObject();
        // Each action becomes its type plus the keys of data.old. Closing the card gives
        // "updateCard:closed", and creating it gives "createCard:" because there is no old data.
        kinds.append(action.toObject().value(u"type"_s).toString() + u':'
            + data.value(u"old"_s).toObject().keys().join(u','));
    }
    // Newest first. The move, which also changed pos, due and desc, must show up as one entry
    // whose old data holds only idList.
    QCOMPARE(kinds, (QStringList { u"updateCard:closed"_s, u"updateCard:idList"_s, u"createCard:"_s }));
    // Index 1 is the move: the second-newest entry in the list above.
    const QJsonObject move = activity.at(1).toObject();
    QCOMPARE(move.value(u"data"_s).toObject().value(u"listAfter"_s).toObject().value(u"name"_s).toString(),
        u"Done"_s);
    QCOMPARE(move.value(u"memberCreator"_s).toObject().value(u"username"_s).toString(), u"alice"_s);

    QCOMPARE(m_alice->putForm(u"/lists/"_s + listId, { { u"closed"_s, u"1"_s } })
                 .object()
                 .value(u"closed"_s)
                 .toBool(),
        true);
    const HttpAnswer deleted = m_alice->del(u"/cards/"_s + cardId);
    QCOMPARE(deleted.status, 200);
    // A successful delete answers with the literal body {"_value":null}, and later reads of the
    // card give 404.
    QCOMPARE(deleted.body, QByteArray("{\"_value\":null}"));
    QCOMPARE(m_alice->get(u"/cards/"_s + cardId).status, 404);
}

void ServerApiTest::cardByIdShortLinkAndNumber()
{
    const QJsonObject onboarding
        = named(m_alice->get(boardPath(m_roadmap)).object().value(u"cards"_s).toArray(),
            u"Redesign the onboarding flow"_s);
    const QString id = onboarding.value(u"id"_s).toString();

    const HttpAnswer byId
        = m_alice->get(u"/cards/%1?checklists=all&fields=badges,closed,desc,due,idBoard,idList,"
                       "idMembers,idShort,labels,name,pos,subscribed,url"_s.arg(id));
    QCOMPARE(byId.status, 200);
    const QJsonArray checklists = byId.object().value(u"checklists"_s).toArray();
    QCOMPARE(checklists.size(), 1);
    QCOMPARE(checklists.first().toObject().value(u"checkItems"_s).toArray().size(), 4);
    QCOMPARE(checklists.first().toObject().value(u"idCard"_s).toString(), id);
    // Without an actions parameter the card has no "actions" key at all.
    QVERIFY(!byId.object().contains(u"actions"_s));

    const HttpAnswer byLink = m_alice->get(u"/cards/%1?checklists=all&actions=%2&actions_limit=10"_s.arg(
        onboarding.value(u"shortLink"_s).toString(), activityFilter));
    QCOMPARE(byLink.status, 200);
    QCOMPARE(byLink.object().value(u"id"_s).toString(), id);
    QVERIFY(byLink.object().value(u"actions"_s).toArray().size() > 3);
    // actions_limit=10 caps the list, and the card has more than three matching actions.
    QVERIFY(byLink.object().value(u"actions"_s).toArray().size() <= 10);

    const HttpAnswer byNumber
        = m_alice->get(u"/boards/%1/cards/%2?checklists=all&actions=%3&actions_limit=10"_s.arg(
            m_roadmap, QString::number(onboarding.value(u"idShort"_s).toInt()), activityFilter));
    QCOMPARE(byNumber.status, 200);
    QCOMPARE(byNumber.object().value(u"id"_s).toString(), id);
    QCOMPARE(m_alice->get(u"/boards/%1/cards/9999"_s.arg(m_roadmap)).status, 404);
}

void ServerApiTest::commentsAndCardActivity()
{
    const QJsonObject card = named(m_bob->get(boardPath(m_roadmap)).object().value(u"cards"_s).toArray(),
        u"Fix crash when a card is archived twice"_s);
    const QString id = card.value(u"id"_s).toString();
    const HttpAnswer comment = m_bob->postJson(u"/cards/%1/actions/comments"_s.arg(id),
        { { u"text"_s, u"Fixed in the branch, @alice please review"_s } });
    QCOMPARE(comment.status, 200);
    const QJsonObject action = comment.object();
    QCOMPARE(action.value(u"type"_s).toString(), u"commentCard"_s);
    QCOMPARE(action.value(u"data"_s).toObject().value(u"text"_s).toString(),
        u"Fixed in the branch, @alice please review"_s);
    QCOMPARE(action.value(u"data"_s).toObject().value(u"card"_s).toObject().value(u"id"_s).toString(), id);
    QCOMPARE(
        action.value(u"data"_s).toObject().value(u"board"_s).toObject().value(u"id"_s).toString(), m_roadmap);
    QCOMPARE(action.value(u"memberCreator"_s).toObject().value(u"username"_s).toString(), u"bob"_s);
    // The comment action names its card only under data.card, not at the top level.
    QVERIFY(!action.contains(u"card"_s));

    const QJsonArray activity
        = m_bob->get(u"/cards/%1/actions?filter=%2&limit=10"_s.arg(id, activityFilter)).array();
    // The card's activity is newest first, so the new comment leads it.
    QCOMPARE(activity.first().toObject().value(u"id"_s).toString(), action.value(u"id"_s).toString());
    const QJsonArray notifications
        = m_alice->get(u"/members/me/notifications?filter=%1&limit=5"_s.arg(notificationFilter)).array();
    // The mention is alice's newest notification, and it is unread.
    QCOMPARE(notifications.first().toObject().value(u"type"_s).toString(), u"mentionedOnCard"_s);
    QCOMPARE(notifications.first().toObject().value(u"unread"_s).toBool(), true);
}

void ServerApiTest::cardMembersVotesAndLabels()
{
    const QJsonObject board = m_alice->get(boardPath(m_roadmap)).object();
    const QString id = named(board.value(u"cards"_s).toArray(), u"Dark mode"_s).value(u"id"_s).toString();
    const QString bob = memberId(*m_bob);

    const HttpAnswer added = m_alice->postJson(u"/cards/%1/members"_s.arg(id), { { u"value"_s, bob } });
    QCOMPARE(added.status, 200);
    // Adding a member answers with the card's member list, which here holds only bob.
    QCOMPARE(added.array().size(), 1);
    QCOMPARE(added.array().first().toObject().value(u"id"_s).toString(), bob);
    const HttpAnswer removed = m_alice->del(u"/cards/%1/members/%2"_s.arg(id, bob));
    QCOMPARE(removed.status, 200);
    // Removing the member answers with the now empty member list.
    QCOMPARE(removed.array().size(), 0);

    QCOMPARE(m_bob->postJson(u"/cards/%1/membersVoted"_s.arg(id), { { u"value"_s, bob } }).status, 200);
    // The voter sees viewingMemberVoted as true, while another member sees the vote only as a
    // count of 1.
    QCOMPARE(m_bob->get(u"/cards/"_s + id)
                 .object()
                 .value(u"badges"_s)
                 .toObject()
                 .value(u"viewingMemberVoted"_s)
                 .toBool(),
        true);
    QCOMPARE(
        m_alice->get(u"/cards/"_s + id).object().value(u"badges"_s).toObject().value(u"votes"_s).toInt(), 1);
    QCOMPARE(m_bob->del(u"/cards/%1/membersVoted/%2"_s.arg(id, bob)).body, QByteArray("{\"_value\":null}"));

    const HttpAnswer label = m_alice->postJson(u"/cards/%1/labels"_s.arg(id), { { u"value"_s, u"red"_s } });
    QCOMPARE(label.status, 200);
    // The added label comes back with the board's name for red, "Bug", taken from labelNames.
    QVERIFY(label.array().contains(QJsonObject { { u"color"_s, u"red"_s }, { u"name"_s, u"Bug"_s } }));
    QCOMPARE(m_alice->del(u"/cards/%1/labels/red"_s.arg(id)).status, 200);
    // After red is removed, the card keeps one other label.
    QCOMPARE(m_alice->get(u"/cards/"_s + id).object().value(u"labels"_s).toArray().size(), 1);
}

void ServerApiTest::attachments()
{
    const QString id = named(
        m_alice->get(boardPath(m_roadmap)).object().value(u"cards"_s).toArray(), u"Export boards as CSV"_s)
                           .value(u"id"_s)
                           .toString();
    const HttpAnswer photo = m_alice->postFile(
        u"/cards/%1/attachments"_s.arg(id), jpeg(1000, 600), "image/jpeg", u"photo.jpg"_s);
    QCOMPARE(photo.status, 200);
    QCOMPARE(photo.array().size(), 1);
    const HttpAnswer video = m_alice->postFile(
        u"/cards/%1/attachments"_s.arg(id), QByteArray(5000, 'v'), "video/quicktime", u"video.mov"_s);
    QCOMPARE(video.status, 200);
    // The upload answers with all of the card's attachments, in upload order.
    const QJsonArray all = video.array(); // every attachment of the card, the new one included
    QCOMPARE(all.size(), 2);
    const QJsonObject first = all.at(0).toObject();
    QCOMPARE(first.value(u"name"_s).toString(), u"photo.jpg"_s);
    QCOMPARE(first.value(u"mimeType"_s).toString(), u"image/jpeg"_s);
    QCOMPARE(first.value(u"isUpload"_s).toBool(), true);
    QVERIFY(first.value(u"previews"_s).toArray().size() >= 2);
    QCOMPARE(all.at(1).toObject().value(u"previews"_s).toArray().size(), 0);
    QCOMPARE(all.at(1).toObject().value(u"bytes"_s).toInt(), 5000);

    // Attachment files and previews are fetched without a token, at the URLs the server returned.
    const HttpAnswer file = m_alice->send("GET", QUrl(first.value(u"url"_s).toString()), {}, {}, false);
    QCOMPARE(file.status, 200);
    QCOMPARE(file.contentType, QByteArray("image/jpeg"));
    const QString previewUrl
        = first.value(u"previews"_s).toArray().first().toObject().value(u"url"_s).toString();
    QCOMPARE(m_alice->send("GET", QUrl(previewUrl), {}, {}, false).status, 200);

    const QJsonObject card = m_alice->get(u"/cards/%1?attachments=true"_s.arg(id)).object();
    QCOMPARE(card.value(u"idAttachmentCover"_s).toString(), first.value(u"id"_s).toString());
    QCOMPARE(card.value(u"badges"_s).toObject().value(u"attachments"_s).toInt(), 2);
    QCOMPARE(
        m_alice->del(u"/cards/%1/attachments/%2"_s.arg(id, first.value(u"id"_s).toString())).status, 200);
    // Deleting the cover attachment clears idAttachmentCover to null, and its file then gives 404.
    QVERIFY(m_alice->get(u"/cards/"_s + id).object().value(u"idAttachmentCover"_s).isNull());
    QCOMPARE(m_alice->send("GET", QUrl(first.value(u"url"_s).toString()), {}, {}, false).status, 404);
}

void ServerApiTest::checklists()
{
    const QString id = named(m_alice->get(boardPath(m_roadmap)).object().value(u"cards"_s).toArray(),
        u"Cards with many checklists"_s)
                           .value(u"id"_s)
                           .toString();
    const HttpAnswer first
        = m_alice->postJson(u"/cards/%1/checklists"_s.arg(id), { { u"name"_s, u"Checklist"_s } });
    QCOMPARE(first.status, 200);
    const QString one = first.object().value(u"id"_s).toString();
    QCOMPARE(first.object().value(u"idCard"_s).toString(), id);
    QCOMPARE(first.object().value(u"checkItems"_s).toArray().size(), 0);
    const HttpAnswer second
        = m_alice->postJson(u"/cards/%1/checklists"_s.arg(id), { { u"name"_s, u"Second"_s } });
    // A new checklist is placed 16384 after the one before it.
    QCOMPARE(second.object().value(u"pos"_s).toDouble(), first.object().value(u"pos"_s).toDouble() + 16384);
    const QString two = second.object().value(u"id"_s).toString();

    QCOMPARE(m_alice->putForm(u"/checklists/"_s + two, { { u"name"_s, u"Renamed"_s } })
                 .object()
                 .value(u"name"_s)
                 .toString(),
        u"Renamed"_s);
    // returnAllCheckItems=false makes the answer the new item alone, as an object. Here pos is a
    // JSON number, while form bodies send it as text.
    const HttpAnswer item
        = m_alice->postJson(u"/checklists/%1/checkItems?returnAllCheckItems=false"_s.arg(one),
            { { u"name"_s, u"Write it"_s }, { u"pos"_s, 16384 } });
    QCOMPARE(item.status, 200);
    QCOMPARE(item.object().value(u"state"_s).toString(), u"incomplete"_s);
    const QString itemId = item.object().value(u"id"_s).toString();
    const HttpAnswer ticked = m_alice->putForm(u"/cards/%1/checklist/%2/checkItem/%3"_s.arg(id, one, itemId),
        { { u"state"_s, u"complete"_s }, { u"idChecklist"_s, one } });
    QCOMPARE(ticked.status, 200);
    QCOMPARE(ticked.object().value(u"state"_s).toString(), u"complete"_s);
    // Giving another idChecklist moves the item into checklist `two`, the one renamed above, so
    // "Renamed" then holds one item.
    const HttpAnswer moved = m_alice->putForm(u"/cards/%1/checklist/%2/checkItem/%3"_s.arg(id, one, itemId),
        { { u"pos"_s, u"100"_s }, { u"idChecklist"_s, two } });
    QCOMPARE(moved.status, 200);
    const QJsonArray lists
        = m_alice->get(u"/cards/%1?checklists=all"_s.arg(id)).object().value(u"checklists"_s).toArray();
    QCOMPARE(named(lists, u"Renamed"_s).value(u"checkItems"_s).toArray().size(), 1);
    // The badge counts checked items across all of the card's checklists.
    QCOMPARE(m_alice->get(u"/cards/"_s + id)
                 .object()
                 .value(u"badges"_s)
                 .toObject()
                 .value(u"checkItemsChecked"_s)
                 .toInt(),
        1);

    const HttpAnswer other
        = m_alice->postJson(u"/checklists/%1/checkItems?returnAllCheckItems=false"_s.arg(two),
            { { u"name"_s, u"Becomes a card"_s }, { u"pos"_s, 50000 } });
    const QString otherId = other.object().value(u"id"_s).toString();
    // Converting the item makes a new card named after it, which then appears on the board.
    const HttpAnswer converted
        = m_alice->postForm(u"/cards/%1/checklist/%2/checkItem/%3/convertToCard"_s.arg(id, two, otherId),
            { { u"idChecklist"_s, two }, { u"idCheckItem"_s, otherId } });
    QCOMPARE(converted.status, 200);
    QVERIFY(
        !named(m_alice->get(boardPath(m_roadmap)).object().value(u"cards"_s).toArray(), u"Becomes a card"_s)
             .isEmpty());

    // The moved item is deleted through checklist `two`, where it now lives.
    QCOMPARE(m_alice->del(u"/cards/%1/checklist/%2/checkItem/%3"_s.arg(id, two, itemId)).status, 200);
    QCOMPARE(m_alice->del(u"/cards/%1/checklists/%2"_s.arg(id, one)).body, QByteArray("{\"_value\":null}"));
    // With checklist `one` deleted, one checklist remains on the card.
    QCOMPARE(
        m_alice->get(u"/cards/%1?checklists=all"_s.arg(id)).object().value(u"checklists"_s).toArray().size(),
        1);
}

void ServerApiTest::boardMembership()
{
    const QString offsite = boardId(*m_bob, u"Team Offsite"_s);
    ServerTestClient dave(*m_server, m_server->logInDemo(u"dave"_s));
    const QString daveId = memberId(dave);
    // The member at index 2 of the Roadmap's members list is used as carolId.
    const QString carolId = m_alice->get(membersOnlyPath(m_roadmap))
                                .object()
                                .value(u"members"_s)
                                .toArray()
                                .at(2)
                                .toObject()
                                .value(u"id"_s)
                                .toString();

    const HttpAnswer added = m_bob->putForm(u"/boards/%1/members/%2"_s.arg(offsite, carolId),
        { { u"idMember"_s, carolId }, { u"type"_s, u"normal"_s } });
    QCOMPARE(added.status, 200);
    // Adding a member answers with the board object, now with three memberships.
    QCOMPARE(added.object().value(u"id"_s).toString(), offsite); // a board object comes first
    QCOMPARE(added.object().value(u"memberships"_s).toArray().size(), 3);

    // The same endpoint with another type changes an existing member's role.
    const HttpAnswer role = m_bob->putForm(u"/boards/%1/members/%2"_s.arg(offsite, carolId),
        { { u"idMember"_s, carolId }, { u"type"_s, u"admin"_s } });
    QCOMPARE(role.status, 200);

    // Inviting an address that belongs to no member adds a member of type "ghost" to the board.
    const HttpAnswer invited = m_bob->putForm(u"/boards/%1/members"_s.arg(offsite),
        { { u"email"_s, u"frank@example.net"_s }, { u"fullName"_s, u"Frank Fisher"_s },
            { u"type"_s, u"normal"_s } });
    QCOMPARE(invited.status, 200);
    bool ghostFound = false;
    for (const QJsonValue &member :
        m_bob->get(membersOnlyPath(offsite)).object().value(u"members"_s).toArray())
        ghostFound |= member.toObject().value(u"memberType"_s).toString() == u"ghost"_s;
    QVERIFY(ghostFound);

    // No type is sent, and adding dave still succeeds.
    QCOMPARE(
        m_bob->putForm(u"/boards/%1/members/%2"_s.arg(offsite, daveId), { { u"idMember"_s, daveId } }).status,
        200);
    QCOMPARE(dave.get(boardPath(offsite)).status, 200);
    QCOMPARE(dave.del(u"/boards/%1/members/%2"_s.arg(offsite, daveId)).status, 200); // anyone may leave
    // Once dave has left, reading the board gives him 401.
    QCOMPARE(dave.get(boardPath(offsite)).status, 401);
    // Removing carol undoes the additions above, for later use of the board.
    QCOMPARE(m_bob->del(u"/boards/%1/members/%2"_s.arg(offsite, carolId)).status, 200);
}

void ServerApiTest::notifications()
{
    const QString first = u"/members/me/notifications?filter=%1&limit=5"_s.arg(notificationFilter);
    const QJsonArray page = m_alice->get(first).array();
    QCOMPARE(page.size(), 5);
    const QString last = page.last().toObject().value(u"id"_s).toString();
    // Paging uses the last notification's id as "before". Every later notification is dated no
    // later than that one.
    const QJsonArray next = m_alice->get(first + u"&before="_s + last).array();
    QVERIFY(!next.isEmpty());
    for (const QJsonValue &notification : next)
        QVERIFY(notification.toObject().value(u"date"_s).toString()
            <= page.last().toObject().value(u"date"_s).toString());
    // Both "(null)" and an id that matches no notification give an empty page instead of an error.
    QCOMPARE(m_alice->get(first + u"&before=(null)"_s).array().size(), 0);
    QCOMPARE(m_alice->get(first + u"&before=0123456789abcdef01234567"_s).array().size(), 0);

    bool hasDueSoon = false;
    for (const QJsonValue &notification :
        m_alice->get(u"/members/me/notifications?filter=%1&limit=50"_s.arg(notificationFilter)).array()) {
        if (notification.toObject().value(u"type"_s).toString() == u"cardDueSoon"_s) {
            hasDueSoon = true;
            // cardDueSoon notifications come from no member, so they have no memberCreator, but
            // they still name their card.
            QVERIFY(!notification.toObject().contains(u"memberCreator"_s));
            QVERIFY(notification.toObject().value(u"data"_s).toObject().value(u"card"_s).toObject().contains(
                u"id"_s));
        }
    }
    QVERIFY(hasDueSoon);

    const QString id = page.first().toObject().value(u"id"_s).toString();
    // "unread" is sent as the JSON string "false", and the answer holds the boolean false.
    const HttpAnswer read = m_alice->putJson(u"/notifications/"_s + id, { { u"unread"_s, u"false"_s } });
    QCOMPARE(read.status, 200);
    QCOMPARE(read.object().value(u"unread"_s).toBool(), false);
    // An empty form body marks every notification read, which the loop below checks on the first
    // page.
    QCOMPARE(m_alice->postForm(u"/notifications/all/read"_s, {}).status, 200);
    for (const QJsonValue &notification : m_alice->get(first).array())
        QCOMPARE(notification.toObject().value(u"unread"_s).toBool(), false);
}

void ServerApiTest::devices()
{
    ServerTestClient carol(*m_server, m_server->logInDemo(u"carol"_s));
    const QString token = m_server->logInDemo(u"carol"_s);
    // The client takes a fresh token so that the "token" field in the body below equals the one in
    // its header; with a different token avatar() got 400.
    carol.setToken(token);
    QCOMPARE(carol
                 .putForm(u"/devices/0aff"_s,
                     { { u"type"_s, u"iOS"_s }, { u"name"_s, u"Carol's phone"_s }, { u"token"_s, token } })
                 .status,
        200);
    // Putting the same device id again is accepted, which renames the device.
    QCOMPARE(
        carol.putForm(u"/devices/0aff"_s, { { u"type"_s, u"iOS"_s }, { u"name"_s, u"Renamed"_s } }).status,
        200);
    QCOMPARE(carol.del(u"/devices/0aff"_s).status, 200);
    // Device ids must be hexadecimal; "NOT-HEX" is refused with 400.
    QCOMPARE(carol.putForm(u"/devices/NOT-HEX"_s, { { u"type"_s, u"iOS"_s } }).status, 400);
}

QTEST_GUILESS_MAIN(ServerApiTest)
#include "tst_server_api.moc"
