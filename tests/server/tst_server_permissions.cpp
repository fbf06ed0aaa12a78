// The service enforces every permission rule itself: a matrix of members and boards
// over every kind of read and write, and the rules about members, roles and the last admin.
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ServerTestData;

namespace {

// One operation of the matrix: the request a member sends, and what kind of right it needs.
struct Operation {
    QString name;
    // One letter per operation. matrix() tests it by containment in a row's rights string, so each
    // letter stands for exactly one kind of right.
    char right; // r read, e edit, c comment, v vote, a admin, i invite
    // Each lambda receives the client, the board, card and list ids taken from the owner's view,
    // and the client's own member id. It ignores the arguments it does not need and returns the
    // server's answer.
    std::function<HttpAnswer(const ServerTestClient &, const QString &board, const QString &card,
        const QString &list, const QString &self)>
        send;
};

// Builds the list anew on each call. matrix() runs the entries in this order against one service,
// so an allowed write stays in place for the operations after it. "delete card" comes last, so
// that every earlier card operation still finds the card.
QList<Operation> operations()
{
    using C = const ServerTestClient &;
    using S = const QString &;
    return {
        { u"read board"_s, 'r', [](C c, S b, S, S, S) { return c.get(boardPath(b)); } },
        { u"read members"_s, 'r', [](C c, S b, S, S, S) { return c.get(membersOnlyPath(b)); } },
        { u"read card"_s, 'r',
            [](C c, S, S card, S, S) { return c.get(u"/cards/%1?checklists=all"_s.arg(card)); } },
        { u"read card activity"_s, 'r',
            [](C c, S, S card, S, S) { return c.get(u"/cards/%1/actions?limit=10"_s.arg(card)); } },
        { u"read card by number"_s, 'r',
            [](C c, S b, S, S, S) { return c.get(u"/boards/%1/cards/1"_s.arg(b)); } },
        { u"read activity"_s, 'r',
            [](C c, S b, S, S, S) { return c.get(u"/boards/%1/actions?limit=10"_s.arg(b)); } },
        { u"read archived cards"_s, 'r',
            [](C c, S b, S, S, S) { return c.get(u"/boards/%1/cards?filter=closed"_s.arg(b)); } },
        { u"read archived lists"_s, 'r',
            [](C c, S b, S, S, S) { return c.get(u"/boards/%1/lists?filter=closed"_s.arg(b)); } },
        { u"search on board"_s, 'r',
            [](C c, S b, S, S, S) { return c.get(u"/search/members?query=a&idBoard=%1"_s.arg(b)); } },
        { u"add list"_s, 'e',
            [](C c, S b, S, S, S) {
                // A list is added to the board by path, so only the board id matters here.
                return c.postForm(u"/boards/%1/lists"_s.arg(b), { { u"name"_s, u"L"_s } });
            } },
        { u"rename list"_s, 'e',
            [](C c, S, S, S l, S) {
                // Lists are addressed by their own id, without the board id. The server has to
                // find the board from the list.
                return c.putForm(u"/lists/"_s + l, { { u"name"_s, u"Renamed"_s } });
            } },
        { u"add card"_s, 'e',
            [](C c, S, S, S l, S) {
                // The card is created inside the first list of the board, the list that matrix()
                // picked.
                return c.postForm(u"/lists/%1/cards"_s.arg(l), { { u"name"_s, u"C"_s } });
            } },
        { u"rename card"_s, 'e',
            [](C c, S, S card, S, S) {
                return c.putForm(u"/cards/"_s + card, { { u"name"_s, u"N"_s } });
            } },
        { u"add label"_s, 'e',
            [](C c, S, S card, S, S) {
                // The label is given by colour value in a JSON body, unlike the form bodies of the
                // list and card writes.
                return c.postJson(u"/cards/%1/labels"_s.arg(card), { { u"value"_s, u"blue"_s } });
            } },
        { u"join card"_s, 'e',
            [](C c, S, S card, S, S self) {
                // The member joins with their own id, so the row tests the edit right and not the
                // rule about naming other members.
                return c.postJson(u"/cards/%1/members"_s.arg(card), { { u"value"_s, self } });
            } },
        { u"add checklist"_s, 'e',
            [](C c, S, S card, S, S) {
                return c.postJson(u"/cards/%1/checklists"_s.arg(card), { { u"name"_s, u"X"_s } });
            } },
        { u"attach file"_s, 'e',
            [](C c, S, S card, S, S) {
                // Uploads a small text file under the name a.txt, and needs the same edit right as
                // the other card writes.
                return c.postFile(u"/cards/%1/attachments"_s.arg(card), "hello", "text/plain", u"a.txt"_s);
            } },
        { u"rename labels"_s, 'e',
            [](C c, S b, S, S, S) {
                // Goes to the same PUT /boards/{id} as the admin operations below and differs only
                // in the field. The server must decide the right from the fields sent: a label
                // name needs 'e', the board name needs 'a'.
                return c.putForm(u"/boards/"_s + b, { { u"labelNames/blue"_s, u"Z"_s } });
            } },
        { u"comment"_s, 'c',
            [](C c, S, S card, S, S) {
                return c.postJson(u"/cards/%1/actions/comments"_s.arg(card), { { u"text"_s, u"hi"_s } });
            } },
        { u"vote"_s, 'v',
            [](C c, S, S card, S, S self) {
                return c.postJson(u"/cards/%1/membersVoted"_s.arg(card), { { u"value"_s, self } });
            } },
        { u"rename board"_s, 'a',
            [](C c, S b, S, S, S) {
                // Same endpoint as "rename labels", but a board field that only admins may set.
                return c.putForm(u"/boards/"_s + b, { { u"name"_s, u"Taken over"_s } });
            } },
        { u"change visibility"_s, 'a',
            [](C c, S b, S, S, S) {
                // Sets a board preference through the same form endpoint, and the row expects it
                // to need admin rights.
                return c.putForm(u"/boards/"_s + b, { { u"prefs/voting"_s, u"disabled"_s } });
            } },
        { u"archive board"_s, 'a',
            [](C c, S b, S, S, S) {
                // Closing the board. It runs before "invite" and "delete card", so rows with 'a'
                // also expect those later writes to succeed on the closed board.
                return c.putForm(u"/boards/"_s + b, { { u"closed"_s, u"1"_s } });
            } },
        { u"invite"_s, 'i',
            [](C c, S b, S, S, S) {
                // Invites by address rather than by member id, so the invited person needs no
                // account yet. It needs the separate 'i' right.
                return c.putForm(u"/boards/%1/members"_s.arg(b),
                    { { u"email"_s, u"someone.new@example.net"_s }, { u"type"_s, u"normal"_s } });
            } },
        { u"delete card"_s, 'e', [](C c, S, S card, S, S) { return c.del(u"/cards/"_s + card); } },
    };
}

} // namespace

// Qt Test runs every private slot as a test function. Each *_data slot supplies the rows for the
// slot of the same name without the suffix.
class ServerPermissionsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before each data row, so every row starts
    // with a fresh service.
    void init();
    void matrix_data();
    void matrix();
    void selfOnlyOperations();
    void membersNamedInBodies();
    void rolesAndLastAdmin();
    void boardAdministration_data();
    void boardAdministration();
    void organizationRules();

private:
    // Owned here and replaced in each init(), so the previous service is released when the next
    // one starts.
    std::unique_ptr<PinoraServerProcess> m_server;
};

void ServerPermissionsTest::init()
{
    // A fresh service per test, so that allowed writes of one row do not change the next.
    m_server = std::make_unique<PinoraServerProcess>();
    // If the service did not start, the check fails and reports the process's own error text.
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
}

// One row per member and board. Rights use the letters of Operation::right, and an empty string
// means every operation must be refused.
void ServerPermissionsTest::matrix_data()
{
    // Demo user name that logs in as the client.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("board");
    // Letters from Operation::right. Order within the string does not matter, because matrix()
    // only tests containment.
    QTest::addColumn<QString>("rights"); // the rights (r e c v a i) the member has on the board
    QTest::newRow("admin, organization board") << u"alice"_s << u"Product Roadmap"_s << u"recvai"_s;
    QTest::newRow("normal member") << u"bob"_s << u"Product Roadmap"_s << u"recvi"_s;
    QTest::newRow("observer") << u"carol"_s << u"Product Roadmap"_s << u"rv"_s;
    // The outsider row has no rights at all. Each refusal must also leak nothing of the board and
    // leave it unchanged.
    QTest::newRow("outsider, organization board") << u"dave"_s << u"Product Roadmap"_s << QString();
    QTest::newRow("outsider, private board") << u"bob"_s << u"Alice's Private Plans"_s << QString();
    QTest::newRow("organization member, private board") << u"carol"_s << u"Team Offsite"_s << QString();
    // On the public board alice is a normal member: every right except admin. The board's owner is
    // carol, according to matrix().
    QTest::newRow("normal member, public board") << u"alice"_s << u"Community Wishlist"_s << u"recvi"_s;
    // A non-member on a public board may read, comment and vote, but not edit, administer or
    // invite.
    QTest::newRow("outsider, public board") << u"dave"_s << u"Community Wishlist"_s << u"rcv"_s;
}

// For each operation, checks the exact answer when it is allowed. When it is refused, checks the
// status, that the board name does not leak, and that the owner's view of the board is unchanged.
void ServerPermissionsTest::matrix()
{
    QFETCH(QString, user);
    QFETCH(QString, board);
    QFETCH(QString, rights);
    // Picks an owner who can see the board, so that the ids and snapshots come from an account
    // with access. Community Wishlist gives carol, Team Offsite gives bob, and any other board
    // gives alice.
    const ServerTestClient owner(*m_server,
        m_server->logInDemo(board == u"Community Wishlist"_s ? u"carol"_s
                : board == u"Team Offsite"_s                 ? u"bob"_s
                                                             : u"alice"_s));
    const ServerTestClient client(*m_server, m_server->logInDemo(user));
    // The board id is looked up through the owner, since the client under test may not see the
    // board at all.
    const QString boardId = ServerTestData::boardId(owner, board);
    const QJsonObject content = owner.get(boardPath(boardId)).object();
    // The first list and the first card of the owner's view are the targets of every list and card
    // operation.
    const QString list = content.value(u"lists"_s).toArray().first().toObject().value(u"id"_s).toString();
    const QString card = content.value(u"cards"_s).toArray().first().toObject().value(u"id"_s).toString();
    // The client's own member id, passed as self to "join card" and "vote".
    const QString self = memberId(client);

    // All operations run one after another on the same service within a row. Writes that a row
    // allows therefore build on each other until init() starts a new service for the next row.
    for (const Operation &operation : operations()) {
        const bool allowed = rights.contains(QLatin1Char(operation.right));
        // Raw body of the owner's view, taken before each operation so it can be compared byte for
        // byte afterwards.
        const QByteArray before = owner.get(boardPath(boardId)).body;
        const HttpAnswer answer = operation.send(client, boardId, card, list, self);
        // Failure message: the operation name, the status and at most the first 200 bytes of the
        // body.
        const QByteArray context = operation.name.toUtf8() + ": " + QByteArray::number(answer.status) + ' '
            + answer.body.left(200);
        if (allowed) {
            // An allowed operation must answer exactly 200. The later checks do not apply to it.
            QVERIFY2(answer.status == 200, context.constData());
            continue;
        }
        // Any of the three refusal statuses is accepted, since a server may hide the board (404)
        // or refuse access (401, 403).
        QVERIFY2(answer.status == 401 || answer.status == 403 || answer.status == 404, context.constData());
        // The board's display name, for example "Product Roadmap", must not appear in a refusal.
        QVERIFY2(!answer.body.contains(board.toUtf8()), context.constData()); // nothing of the board leaks
        QVERIFY2(owner.get(boardPath(boardId)).body == before, context.constData()); // and nothing changed
    }
}

// Member-scoped resources of alice, requested by bob. Each request must be refused, and the
// follow-up reads by alice prove nothing changed.
void ServerPermissionsTest::selfOnlyOperations()
{
    const ServerTestClient alice(*m_server, m_server->logInDemo(u"alice"_s));
    const ServerTestClient bob(*m_server, m_server->logInDemo(u"bob"_s));
    const QString aliceId = memberId(alice);
    // Id of alice's most recent notification. bob then tries to mark it read.
    const QString notification = alice.get(u"/members/me/notifications?limit=1"_s)
                                     .array()
                                     .first()
                                     .toObject()
                                     .value(u"id"_s)
                                     .toString();

    // Only a refusal is required, so any status from 400 up passes.
    QVERIFY(bob.get(u"/members/%1/boards?filter=open"_s.arg(aliceId)).status >= 400);
    QVERIFY(bob.get(u"/members/%1/notifications?limit=5"_s.arg(aliceId)).status >= 400);
    QVERIFY(bob.putForm(u"/members/"_s + aliceId, { { u"avatarSource"_s, u"none"_s } }).status >= 400);
    QVERIFY(bob.postFile(u"/member/%1/avatar"_s.arg(aliceId), "x", "image/jpeg", {}).status >= 400);
    // Here the status must be exactly 404: someone else's notification is answered as if it did
    // not exist.
    QCOMPARE(bob.putJson(u"/notifications/"_s + notification, { { u"unread"_s, u"false"_s } }).status, 404);
    // The notification is still unread, so bob's refused request did not reach it.
    QCOMPARE(alice.get(u"/members/me/notifications?limit=1"_s)
                 .array()
                 .first()
                 .toObject()
                 .value(u"unread"_s)
                 .toBool(),
        true);
    // alice still has an avatar hash, so bob's request to set the avatar source to none had no
    // effect.
    QVERIFY(!alice.get(u"/members/me"_s).object().value(u"avatarHash"_s).isNull());

    // Another member's profile: no address, no organizations.
    const QJsonObject profile = bob.get(u"/members/%1?organizations=all"_s.arg(aliceId)).object();
    // The public part of the profile is still served, so the refusals above are about private data
    // only.
    QCOMPARE(profile.value(u"username"_s).toString(), u"alice"_s);
    QVERIFY(!profile.contains(u"email"_s));
    QVERIFY(!profile.contains(u"organizations"_s));
}

// Request bodies that name a member other than the sender. The server must check the named member,
// not only the sender's rights on the board.
void ServerPermissionsTest::membersNamedInBodies()
{
    const ServerTestClient alice(*m_server, m_server->logInDemo(u"alice"_s));
    const ServerTestClient bob(*m_server, m_server->logInDemo(u"bob"_s));
    const ServerTestClient dave(*m_server, m_server->logInDemo(u"dave"_s));
    const QString roadmap = boardId(alice, u"Product Roadmap"_s);
    const QString card
        = named(alice.get(boardPath(roadmap)).object().value(u"cards"_s).toArray(), u"Dark mode"_s)
              .value(u"id"_s)
              .toString();
    const QString aliceId = memberId(alice);
    const QString daveId = memberId(dave);

    // bob may vote himself, but not in alice's name.
    QVERIFY(bob.postJson(u"/cards/%1/membersVoted"_s.arg(card), { { u"value"_s, aliceId } }).status >= 400);
    // The same body sent by alice herself is accepted.
    QCOMPARE(alice.postJson(u"/cards/%1/membersVoted"_s.arg(card), { { u"value"_s, aliceId } }).status, 200);
    // bob cannot remove alice's vote either. The path names her, not him.
    QVERIFY(bob.del(u"/cards/%1/membersVoted/%2"_s.arg(card, aliceId)).status >= 400);
    // Exactly one vote: alice's own. Neither of bob's attempts left a trace.
    QCOMPARE(
        alice.get(u"/cards/"_s + card).object().value(u"badges"_s).toObject().value(u"votes"_s).toInt(), 1);

    // dave is not on the board, so he cannot be put on its card, even by the admin. The status is
    // 400, not an access refusal.
    QCOMPARE(alice.postJson(u"/cards/%1/members"_s.arg(card), { { u"value"_s, daveId } }).status, 400);
    // The path names dave but the body's idMember names alice. That mismatch is answered 400.
    QCOMPARE(
        bob.putForm(u"/boards/%1/members/%2"_s.arg(roadmap, daveId), { { u"idMember"_s, aliceId } }).status,
        400);
    // The board still has 4 memberships, so dave was not added by the request at 238.
    QCOMPARE(alice.get(membersOnlyPath(roadmap)).object().value(u"memberships"_s).toArray().size(), 4);
}

// One service for the whole function, so every step builds on the state the previous steps left.
void ServerPermissionsTest::rolesAndLastAdmin()
{
    const ServerTestClient alice(*m_server, m_server->logInDemo(u"alice"_s));
    const ServerTestClient bob(*m_server, m_server->logInDemo(u"bob"_s));
    const ServerTestClient carol(*m_server, m_server->logInDemo(u"carol"_s));
    const QString aliceId = memberId(alice);
    const QString bobId = memberId(bob);
    const QString plans = boardId(alice, u"Alice's Private Plans"_s);
    const QString roadmap = boardId(alice, u"Product Roadmap"_s);
    const QString wishlist = boardId(alice, u"Community Wishlist"_s);

    // The only admin can neither leave nor stop being admin.
    QCOMPARE(alice.del(u"/boards/%1/members/%2"_s.arg(plans, aliceId)).status, 401);
    // Demoting herself is refused with the same 401 as leaving.
    QCOMPARE(
        alice.putForm(u"/boards/%1/members/%2"_s.arg(plans, aliceId), { { u"type"_s, u"normal"_s } }).status,
        401);
    // The first membership of the private board is still an admin, so both refused requests left
    // the role as it was.
    QCOMPARE(alice.get(membersOnlyPath(plans))
                 .object()
                 .value(u"memberships"_s)
                 .toArray()
                 .first()
                 .toObject()
                 .value(u"memberType"_s)
                 .toString(),
        u"admin"_s);

    // Roles are for admins to change; members cannot promote themselves.
    QCOMPARE(
        bob.putForm(u"/boards/%1/members/%2"_s.arg(roadmap, bobId), { { u"type"_s, u"admin"_s } }).status,
        401);
    // A normal member cannot remove another member.
    const QString carolId = memberId(carol);
    // Removing someone else needs admin rights, which bob does not have.
    QCOMPARE(bob.del(u"/boards/%1/members/%2"_s.arg(roadmap, carolId)).status, 401);
    // Observers exist only where the organization has the feature.
    QCOMPARE(
        carol.putForm(u"/boards/%1/members/%2"_s.arg(wishlist, aliceId), { { u"type"_s, u"observer"_s } })
            .status,
        400);
    // An admin can change roles; afterwards the new admin can step down again.
    QCOMPARE(
        alice.putForm(u"/boards/%1/members/%2"_s.arg(roadmap, bobId), { { u"type"_s, u"admin"_s } }).status,
        200);
    // With alice still admin, bob is not the last admin, so he may step down himself.
    QCOMPARE(
        bob.putForm(u"/boards/%1/members/%2"_s.arg(roadmap, bobId), { { u"type"_s, u"normal"_s } }).status,
        200);
    // Any member may leave.
    QCOMPARE(carol.del(u"/boards/%1/members/%2"_s.arg(roadmap, carolId)).status, 200);
    // carol has left the board, yet still reads it through her organization membership.
    QCOMPARE(
        carol.get(boardPath(roadmap)).status, 200); // organization members still see an organization board
}

// Expected status for every pairing of four roles with eight operations. statuses[i] of a role
// belongs to operations[i], so both lists must keep the same order and length.
void ServerPermissionsTest::boardAdministration_data()
{
    // On the organization's roadmap alice is the only admin, bob and erin are normal members and
    // carol an observer; dave belongs to neither the board nor its organization.
    QTest::addColumn<QString>("user");
    // Name of the request, a key of the send table in boardAdministration().
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("invitations"); // who may add members, set by alice first
    // The exact status expected. 200 also means the board must have changed.
    QTest::addColumn<int>("status");

    // Local type that hides the file's Operation inside this function. It pairs an operation with
    // the invitation setting alice applies first.
    struct Operation {
        QString name;
        QString invitations;
    };
    // "add a member" appears twice, once under each invitation setting. For bob that gives 200
    // when members may invite and 401 when only admins may.
    const QList<Operation> operations
        = { { u"change settings"_s, u"members"_s }, { u"rename a label"_s, u"members"_s },
              { u"add a member"_s, u"members"_s }, { u"add a member"_s, u"admins"_s },
              { u"change a role"_s, u"members"_s }, { u"remove a member"_s, u"members"_s },
              { u"remove the last admin"_s, u"members"_s }, { u"demote the last admin"_s, u"members"_s } };
    struct Role {
        const char *name;
        QString user;
        QList<int> statuses; // one per operation, in order
    };
    // For alice, the last two entries are 401: as the only admin she can neither remove nor demote
    // herself.
    const QList<Role> roles = {
        { "admin", u"alice"_s, { 200, 200, 200, 200, 200, 200, 401, 401 } },
        { "normal member", u"bob"_s, { 401, 200, 200, 401, 401, 401, 401, 401 } },
        { "observer", u"carol"_s, { 401, 401, 401, 401, 401, 401, 401, 401 } },
        { "non-member", u"dave"_s, { 401, 401, 401, 401, 401, 401, 401, 401 } },
    };
    // 4 roles times 8 operations gives 32 rows.
    for (const Role &role : roles) {
        for (qsizetype i = 0; i < operations.size(); ++i) {
            // Row names such as "normal member: add a member, added by admins".
            QTest::addRow("%s: %s, added by %s", role.name, qPrintable(operations[i].name),
                qPrintable(operations[i].invitations))
                << role.user << operations[i].name << operations[i].invitations << role.statuses[i];
        }
    }
}

// Sets the invitation preference as alice, snapshots the board, sends the row's request as its
// user, then checks the status and whether the board changed.
void ServerPermissionsTest::boardAdministration()
{
    QFETCH(QString, user);
    QFETCH(QString, operation);
    QFETCH(QString, invitations);
    QFETCH(int, status);
    const ServerTestClient alice(*m_server, m_server->logInDemo(u"alice"_s));
    const ServerTestClient client(*m_server, m_server->logInDemo(user));
    const QString roadmap = boardId(alice, u"Product Roadmap"_s);
    const QJsonArray members = alice.get(membersOnlyPath(roadmap)).object().value(u"members"_s).toArray();
    // Path of a user's membership on the roadmap. A user already on the board is found in its
    // member list.
    const auto member = [&](const QString &username) {
        for (const QJsonValue &value : members) {
            if (value.toObject().value(u"username"_s).toString() == username)
                return u"/boards/%1/members/%2"_s.arg(roadmap, value.toObject().value(u"id"_s).toString());
        }
        // A user missing from the board's member list, such as dave, is found by logging in as
        // that user and reading their id.
        return u"/boards/%1/members/%2"_s.arg(
            roadmap, memberId(ServerTestClient(*m_server, m_server->logInDemo(username))));
    };
    // alice sets who may invite before the snapshot is taken, so this change is not counted as the
    // row's effect.
    QCOMPARE(alice.putForm(u"/boards/"_s + roadmap, { { u"prefs/invitations"_s, invitations } }).status, 200);

    using Form = FormFields;
    // Lambdas capture client, roadmap and member by reference and send one request each. Every
    // operation name in the data has a key here.
    const QHash<QString, std::function<HttpAnswer()>> send = {
        { u"change settings"_s,
            [&] {
                return client.putForm(
                    u"/boards/"_s + roadmap, Form { { u"prefs/comments"_s, u"disabled"_s } });
            } },
        { u"rename a label"_s,
            [&] {
                return client.putForm(u"/boards/"_s + roadmap, Form { { u"labelNames/red"_s, u"Urgent"_s } });
            } },
        { u"add a member"_s,
            [&] {
                // Adding dave as a normal member, which is how "add a member" is tested.
                return client.putForm(member(u"dave"_s), Form { { u"type"_s, u"normal"_s } });
            } },
        { u"change a role"_s,
            [&] {
                // carol is the observer, so this tries to change her role to normal.
                return client.putForm(member(u"carol"_s), Form { { u"type"_s, u"normal"_s } });
            } },
        { u"remove a member"_s, [&] { return client.del(member(u"erin"_s)); } },
        { u"remove the last admin"_s, [&] { return client.del(member(u"alice"_s)); } },
        { u"demote the last admin"_s,
            [&] {
                // Puts the only admin's role to normal. Every role, alice included, expects 401.
                return client.putForm(member(u"alice"_s), Form { { u"type"_s, u"normal"_s } });
            } },
    };
    const QByteArray before = alice.get(boardPath(roadmap)).body;
    // Runs the request for this row's operation name.
    const HttpAnswer answer = send.value(operation)();
    const QByteArray answered = QByteArray::number(answer.status) + ' ' + answer.body.left(200);
    QVERIFY2(answer.status == status, answered.constData());
    const QByteArray after = alice.get(boardPath(roadmap)).body;
    // The board must differ after a 200 and match byte for byte after any other status.
    QVERIFY2((after == before) == (status != 200), answered.constData()); // changed exactly when allowed
}

// Organization-level rules: who may see an organization, who may create boards in it, and who may
// join an organization board by themselves.
void ServerPermissionsTest::organizationRules()
{
    const ServerTestClient alice(*m_server, m_server->logInDemo(u"alice"_s));
    const ServerTestClient bob(*m_server, m_server->logInDemo(u"bob"_s));
    const ServerTestClient dave(*m_server, m_server->logInDemo(u"dave"_s));
    const QJsonArray organizations
        = alice.get(u"/members/me?organizations=all"_s).object().value(u"organizations"_s).toArray();
    // Ids of the two organizations alice belongs to, picked out by name.
    const QString acme = named(organizations, u"acme"_s).value(u"id"_s).toString();
    const QString guild = named(organizations, u"guild"_s).value(u"id"_s).toString();

    // dave belongs to neither organization. He is refused acme's members but shown guild's.
    QCOMPARE(dave.get(u"/organizations/%1?fields=displayName&members=all"_s.arg(acme)).status, 401);
    QCOMPARE(dave.get(u"/organizations/%1?fields=displayName&members=all"_s.arg(guild)).status, 200);
    // Acme lets only its admins make public boards, and only its members add boards.
    QCOMPARE(bob.postForm(u"/boards"_s,
                    { { u"name"_s, u"B"_s }, { u"idOrganization"_s, acme },
                        { u"prefs_permissionLevel"_s, u"public"_s } })
                 .status,
        401);
    // The same request from alice, an acme admin, succeeds.
    QCOMPARE(alice
                 .postForm(u"/boards"_s,
                     { { u"name"_s, u"A"_s }, { u"idOrganization"_s, acme },
                         { u"prefs_permissionLevel"_s, u"public"_s } })
                 .status,
        200);
    // Without acme membership, dave cannot create any board in it.
    QCOMPARE(
        dave.postForm(u"/boards"_s, { { u"name"_s, u"D"_s }, { u"idOrganization"_s, acme } }).status, 401);
    // An organization-visible board with no organization given is a bad request, not a refusal.
    QCOMPARE(dave.postForm(u"/boards"_s, { { u"name"_s, u"D"_s }, { u"prefs_permissionLevel"_s, u"org"_s } })
                 .status,
        400);

    // Self-join: an organization member joins an organization board that allows it.
    const QString roadmap = boardId(alice, u"Product Roadmap"_s);
    const QString newcomer = memberId(bob);
    // bob leaves the roadmap first, so he can rejoin by himself.
    QCOMPARE(bob.del(u"/boards/%1/members/%2"_s.arg(roadmap, newcomer)).status, 200);
    // Self-join: the path and the body both name bob, and he is an organization member.
    QCOMPARE(bob.putForm(u"/boards/%1/members/%2"_s.arg(roadmap, newcomer),
                    { { u"idMember"_s, newcomer }, { u"type"_s, u"normal"_s } })
                 .status,
        200);
    // dave is not in the board's organization, so joining by himself is refused.
    QCOMPARE(
        dave.putForm(u"/boards/%1/members/%2"_s.arg(roadmap, memberId(dave)), { { u"type"_s, u"normal"_s } })
            .status,
        401);
}

// Creates a QCoreApplication and runs the test functions. Because the class has Q_OBJECT in this
// .cpp, the moc output must be included at the end.
QTEST_GUILESS_MAIN(ServerPermissionsTest)
#include "tst_server_permissions.moc"
