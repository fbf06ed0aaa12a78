// Creates sent again with the same "Idempotency-Key": the first result is the answer and nothing is made
// twice, whatever changed since (the create would be refused now, the service restarted); keys belong to
// their member, refused creates are judged afresh, and malformed keys are refused.
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ServerTestData;

namespace {

// Header fields holding just the Idempotency-Key.
HeaderFields withKey(const QByteArray &key)
{
    return { { "Idempotency-Key", key } };
}

} // namespace

class ServerIdempotencyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void repeatedCreate_data();
    void repeatedCreate();
    void firstResultOutlivesARefusalAndARestart();
    void keysBelongToTheirMember();
    void refusedCreateIsJudgedAfresh();
    void malformedKey_data();
    void malformedKey();

private:
    // Creates a card, comment or checklist of that name on the test card's board.
    HttpAnswer create(const ServerTestClient &client, const QString &kind, const QString &name,
        const HeaderFields &headers) const;
    // How many of that kind and name the service holds.
    int copies(const QString &kind, const QString &name) const;

    // One server for every test, so keys and items made by earlier tests are still there for later
    // ones.
    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_alice;
    std::unique_ptr<ServerTestClient> m_bob;
    QString m_board;
    QString m_list;
    // List "Backlog" and card "Dark mode" on the Product Roadmap board, found once in
    // initTestCase.
    QString m_card;
};

void ServerIdempotencyTest::initTestCase()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    m_alice = std::make_unique<ServerTestClient>(*m_server, m_server->logInDemo(u"alice"_s));
    m_bob = std::make_unique<ServerTestClient>(*m_server, m_server->logInDemo(u"bob"_s));
    m_board = boardId(*m_alice, u"Product Roadmap"_s);
    const QJsonObject board = m_alice->get(boardPath(m_board)).object();
    m_list = named(board.value(u"lists"_s).toArray(), u"Backlog"_s).value(u"id"_s).toString();
    m_card = named(board.value(u"cards"_s).toArray(), u"Dark mode"_s).value(u"id"_s).toString();
    QVERIFY(!m_list.isEmpty() && !m_card.isEmpty());
}

// A card is posted as a form and a comment or checklist as JSON; any kind other than card or
// comment becomes a checklist.
HttpAnswer ServerIdempotencyTest::create(const ServerTestClient &client, const QString &kind,
    const QString &name, const HeaderFields &headers) const
{
    if (kind == u"card"_s)
        return client.postForm(u"/lists/%1/cards"_s.arg(m_list), { { u"name"_s, name } }, headers);
    if (kind == u"comment"_s)
        return client.postJson(u"/cards/%1/actions/comments"_s.arg(m_card), { { u"text"_s, name } }, headers);
    return client.postJson(u"/cards/%1/checklists"_s.arg(m_card), { { u"name"_s, name } }, headers);
}

// Counts exact matches: comments by their text among up to 1000 of the card's comment actions,
// cards among the board's cards, checklists among the card's checklists.
int ServerIdempotencyTest::copies(const QString &kind, const QString &name) const
{
    int count = 0;
    if (kind == u"comment"_s) {
        const QJsonArray actions
            = m_alice->get(u"/cards/%1/actions?filter=commentCard&limit=1000"_s.arg(m_card)).array();
        for (const QJsonValue &action : actions)
            count += action[u"data"_s][u"text"_s].toString() == name ? 1 : 0;
        return count;
    }
    const QJsonArray all = kind == u"card"_s
        ? m_alice->get(boardPath(m_board)).object().value(u"cards"_s).toArray()
        : m_alice->get(u"/cards/%1?checklists=all"_s.arg(m_card)).object().value(u"checklists"_s).toArray();
    for (const QJsonValue &object : all)
        count += object[u"name"_s].toString() == name ? 1 : 0;
    return count;
}

void ServerIdempotencyTest::repeatedCreate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("card") << u"card"_s;
    QTest::newRow("comment") << u"comment"_s;
    QTest::newRow("checklist") << u"checklist"_s;
}

void ServerIdempotencyTest::repeatedCreate()
{
    QFETCH(QString, kind);
    const QString name = u"Made once, "_s + kind;
    // The key includes the kind, so the three rows never share a key.
    const HttpAnswer first = create(*m_alice, kind, name, withKey("repeat-" + kind.toLatin1()));
    QCOMPARE(first.status, 200);
    const HttpAnswer again = create(*m_alice, kind, name, withKey("repeat-" + kind.toLatin1()));
    // The replayed answer must match the first one in status, content type and body.
    QCOMPARE(again.status, first.status);
    QCOMPARE(again.contentType, first.contentType);
    QCOMPARE(again.body, first.body);
    QCOMPARE(copies(kind, name), 1);

    // Without a key, or with another one, a repeat is a new create.
    QCOMPARE(create(*m_alice, kind, name, {}).status, 200);
    QCOMPARE(create(*m_alice, kind, name, withKey("another-" + kind.toLatin1())).status, 200);
    // One from the keyed pair, one without a key and one with another key: 3.
    QCOMPARE(copies(kind, name), 3);
}

void ServerIdempotencyTest::firstResultOutlivesARefusalAndARestart()
{
    const QString text = u"posted before commenting was switched off"_s;
    const HttpAnswer first = create(*m_alice, u"comment"_s, text, withKey("before-the-switch"));
    QCOMPARE(first.status, 200);
    // The board's current comments setting is kept so it can be put back.
    const QString commentsBefore
        = m_alice->get(boardPath(m_board)).object()[u"prefs"_s][u"comments"_s].toString();
    QCOMPARE(
        m_alice->putForm(u"/boards/"_s + m_board, { { u"prefs/comments"_s, u"disabled"_s } }).status, 200);
    // The restart shows that the remembered answer survives the process.
    QVERIFY(m_server->restart());

    // The comment was made; telling the member now that he may not make it would be wrong.
    const HttpAnswer again = create(*m_alice, u"comment"_s, text, withKey("before-the-switch"));
    // A new key is refused, proving that the switch is in force.
    const bool refusedNow = create(*m_alice, u"comment"_s, text, withKey("after-the-switch")).status >= 400;
    // Put back before any check, since a failing QCOMPARE returns at once and would leave comments
    // off for the later tests.
    QCOMPARE(
        m_alice->putForm(u"/boards/"_s + m_board, { { u"prefs/comments"_s, commentsBefore } }).status, 200);
    QCOMPARE(again.status, first.status);
    QCOMPARE(again.body, first.body);
    QVERIFY(refusedNow);
    QCOMPARE(copies(u"comment"_s, text), 1);
}

void ServerIdempotencyTest::keysBelongToTheirMember()
{
    const HttpAnswer alice = create(*m_alice, u"card"_s, u"Same key, Alice"_s, withKey("shared-key"));
    // Bob's card is made although Alice already used the same key.
    const HttpAnswer bob = create(*m_bob, u"card"_s, u"Same key, Bob"_s, withKey("shared-key"));
    QCOMPARE(alice.status, 200);
    QCOMPARE(bob.status, 200);
    QCOMPARE(copies(u"card"_s, u"Same key, Alice"_s), 1);
    QCOMPARE(copies(u"card"_s, u"Same key, Bob"_s), 1);
}

void ServerIdempotencyTest::refusedCreateIsJudgedAfresh()
{
    // An empty name is refused with 400.
    QCOMPARE(create(*m_alice, u"card"_s, QString(), withKey("refused-first")).status, 400);
    const HttpAnswer second
        = create(*m_alice, u"card"_s, u"Named the second time"_s, withKey("refused-first"));
    QCOMPARE(second.status, 200);
    QCOMPARE(second.object().value(u"name"_s).toString(), u"Named the second time"_s);
}

void ServerIdempotencyTest::malformedKey_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("space") << QByteArray("two words");
    // 256 characters.
    QTest::newRow("too long") << QByteArray(256, 'k');
    // Contains bytes above 0x7F.
    QTest::newRow("not ASCII") << QByteArray("cl\xc3\xa9");
}

void ServerIdempotencyTest::malformedKey()
{
    QFETCH(QByteArray, key);
    // The row's data tag keeps each row's card name apart.
    const QString name = u"Never made, "_s + QString::fromLatin1(QTest::currentDataTag());
    QCOMPARE(create(*m_alice, u"card"_s, name, withKey(key)).status, 400);
    // A refused key creates nothing.
    QCOMPARE(copies(u"card"_s, name), 0);
}

QTEST_MAIN(ServerIdempotencyTest)
#include "tst_server_idempotency.moc"
