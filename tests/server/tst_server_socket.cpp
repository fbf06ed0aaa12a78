// The update socket: socket.io version 1 handshake, subscribe, deltas to every
// subscriber, catch-up, sync errors, heartbeats and refusals.
#include "PinoraServerProcess.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "SocketTestClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace ServerTestData;

namespace {

bool isUpdate(const QJsonObject &message, const QString &typeName)
{
    return message.value(u"notify"_s).toObject().value(u"typeName"_s).toString() == typeName;
}

QString withIdentifiers(QString text, const QHash<QString, QString> &identifiers)
{
    for (auto it = identifiers.constBegin(); it != identifiers.constEnd(); ++it)
        text.replace(u'{' + it.key() + u'}', it.value());
    return text;
}

// A value of a delta by a dotted path (a number picks an array's element), as compact JSON for arrays and
// objects, else as text.
QString valueAt(const QJsonObject &delta, const QString &path)
{
    QJsonValue value = delta;
    for (const QString &key : path.split(u'.')) {
        bool isIndex = false;
        const int index = key.toInt(&isIndex);
        value = isIndex ? value.toArray().at(index) : value.toObject().value(key);
    }
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return value.isUndefined() ? u"<missing>"_s : value.toVariant().toString();
}

// Whether one of the messages is "<event> <typeName>" with a delta that has every "key=value".
bool hasUpdate(const QList<QJsonObject> &messages, const QString &expected)
{
    const QStringList parts = expected.split(u' ');
    for (const QJsonObject &message : messages) {
        const QJsonObject notify = message.value(u"notify"_s).toObject();
        if (notify.value(u"event"_s).toString() != parts.at(0)
            || notify.value(u"typeName"_s).toString() != parts.at(1))
            continue;
        for (const QJsonValue &delta : notify.value(u"deltas"_s).toArray()) {
            if (std::all_of(parts.begin() + 2, parts.end(), [&](const QString &check) {
                    return valueAt(delta.toObject(), check.section(u'=', 0, 0)) == check.section(u'=', 1);
                }))
                return true;
        }
    }
    return false;
}

} // namespace

class ServerSocketTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void handshakeGivesNumericSession();
    void subscribeAndDeltasReachEverySubscriber();
    void writesReachSubscribersAsDeltas_data();
    void writesReachSubscribersAsDeltas();
    void catchUpDeliversMissedUpdates();
    void tooOldIndexIsASyncError();
    void refusals_data();
    void refusals();
    void unsubscribedConnectionGetsNothing();
    void removedMemberStopsReceiving();
    void unknownSessionIsDropped();
    void heartbeats();

private:
    QString cardIn(const QString &board, const QString &name) const;

    std::unique_ptr<PinoraServerProcess> m_server;
    QString m_aliceToken;
    QString m_bobToken;
    std::unique_ptr<ServerTestClient> m_alice;
    QString m_roadmap;
    // A board of its own for the writes table: its objects' identifiers by name ("board", "listA", …).
    QHash<QString, QString> m_live;
};

void ServerSocketTest::initTestCase()
{
    PinoraServerProcess::Options options;
    options.heartbeatSeconds = 1;
    options.socketHistory = 20;
    m_server = std::make_unique<PinoraServerProcess>(options);
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    m_aliceToken = m_server->logInDemo(u"alice"_s);
    m_bobToken = m_server->logInDemo(u"bob"_s);
    m_alice = std::make_unique<ServerTestClient>(*m_server, m_aliceToken);
    m_roadmap = boardId(*m_alice, u"Product Roadmap"_s);

    // Alice's board with bob and dave, lists A and B, cards in A (dave on "Shared"), a checklist with an
    // item on "Card" and another checklist to delete.
    const auto id = [](const HttpAnswer &answer) { return answer.object().value(u"id"_s).toString(); };
    m_live[u"board"_s] = id(m_alice->postForm(u"/boards"_s, { { u"name"_s, u"Live changes"_s } }));
    m_live[u"bob"_s] = memberId(ServerTestClient(*m_server, m_bobToken));
    m_live[u"dave"_s] = memberId(ServerTestClient(*m_server, m_server->logInDemo(u"dave"_s)));
    for (const QString &member : { m_live[u"bob"_s], m_live[u"dave"_s] })
        QCOMPARE(m_alice
                     ->putForm(u"/boards/%1/members/%2"_s.arg(m_live[u"board"_s], member),
                         { { u"idMember"_s, member } })
                     .status,
            200);
    for (const QString &list : { u"A"_s, u"B"_s })
        m_live[u"list"_s + list]
            = id(m_alice->postForm(u"/boards/%1/lists"_s.arg(m_live[u"board"_s]), { { u"name"_s, list } }));
    for (const QString &card : { u"Card"_s, u"Shared"_s, u"Doomed"_s })
        m_live[card]
            = id(m_alice->postForm(u"/lists/%1/cards"_s.arg(m_live[u"listA"_s]), { { u"name"_s, card } }));
    QCOMPARE(
        m_alice
            ->postForm(u"/cards/%1/members"_s.arg(m_live[u"Shared"_s]), { { u"value"_s, m_live[u"dave"_s] } })
            .status,
        200);
    for (const QString &checklist : { u"Steps"_s, u"Old"_s })
        m_live[checklist] = id(m_alice->postForm(
            u"/cards/%1/checklists"_s.arg(m_live[u"Card"_s]), { { u"name"_s, checklist } }));
    m_live[u"item"_s] = id(m_alice->postForm(
        u"/checklists/%1/checkItems"_s.arg(m_live[u"Steps"_s]), { { u"name"_s, u"One"_s } }));
    QVERIFY(!m_live.values().contains(QString()));
}

QString ServerSocketTest::cardIn(const QString &board, const QString &name) const
{
    return named(m_alice->get(boardPath(board)).object().value(u"cards"_s).toArray(), name)
        .value(u"id"_s)
        .toString();
}

void ServerSocketTest::handshakeGivesNumericSession()
{
    const HttpAnswer answer
        = m_alice->send("GET", QUrl(m_server->baseUrl().toString() + u"/socket.io/1/"_s), {}, {}, false);
    QCOMPARE(answer.status, 200);
    QVERIFY2(
        QRegularExpression(u"^[0-9]+:60:60:websocket$"_s).match(QString::fromUtf8(answer.body)).hasMatch(),
        answer.body.constData());
    SocketTestClient client(*m_server);
    QVERIFY(client.connectToServer());
    QTRY_VERIFY(client.frames().contains(u"1::"_s));
}

void ServerSocketTest::subscribeAndDeltasReachEverySubscriber()
{
    SocketTestClient alice(*m_server);
    SocketTestClient bob(*m_server);
    QVERIFY(alice.connectToServer());
    QVERIFY(bob.connectToServer());
    const QJsonObject aliceAck = alice.waitForReply(alice.subscribe(m_roadmap, m_aliceToken));
    QVERIFY(!aliceAck.contains(u"error"_s));
    const qint64 index = aliceAck.value(u"result"_s).toObject().value(u"ixLastUpdate"_s).toInteger();
    QVERIFY(index >= 1);
    QVERIFY(!bob.waitForReply(bob.subscribe(m_roadmap, m_bobToken)).contains(u"error"_s));

    const QString card = cardIn(m_roadmap, u"Dark mode"_s);
    const QString done
        = named(m_alice->get(boardPath(m_roadmap)).object().value(u"lists"_s).toArray(), u"Done"_s)
              .value(u"id"_s)
              .toString();
    ServerTestClient bobApi(*m_server, m_bobToken);
    QCOMPARE(
        bobApi.putForm(u"/cards/"_s + card, { { u"idList"_s, done }, { u"pos"_s, u"1"_s } }).status, 200);

    for (SocketTestClient *client : { &alice, &bob }) {
        const QJsonObject cardUpdate
            = client->waitFor([](const QJsonObject &m) { return isUpdate(m, u"Card"_s); });
        QCOMPARE(cardUpdate.value(u"notify"_s).toObject().value(u"event"_s).toString(), u"updateModels"_s);
        const QJsonObject delta
            = cardUpdate.value(u"notify"_s).toObject().value(u"deltas"_s).toArray().first().toObject();
        QCOMPARE(delta.value(u"id"_s).toString(), card);
        QCOMPARE(delta.value(u"idList"_s).toString(), done);
        QCOMPARE(delta.value(u"pos"_s).toDouble(), 1.0);
        QVERIFY(!delta.value(u"badges"_s).toObject().contains(u"viewingMemberVoted"_s));
        QVERIFY(cardUpdate.value(u"ixLastUpdateChannel"_s).toInteger() > index);

        const QJsonObject actionUpdate
            = client->waitFor([](const QJsonObject &m) { return isUpdate(m, u"Action"_s); });
        const QJsonObject action
            = actionUpdate.value(u"notify"_s).toObject().value(u"deltas"_s).toArray().first().toObject();
        QCOMPARE(action.value(u"type"_s).toString(), u"updateCard"_s);
        QVERIFY(action.value(u"data"_s).toObject().value(u"old"_s).toObject().contains(u"idList"_s));
        QVERIFY(!action.value(u"idMemberCreator"_s).toString().isEmpty());
    }

    QCOMPARE(bobApi.del(u"/cards/"_s + cardIn(m_roadmap, u"Dark mode"_s)).status, 200);
    const QJsonObject deleted = alice.waitFor([](const QJsonObject &m) {
        return m.value(u"notify"_s).toObject().value(u"event"_s).toString() == u"deleteModels"_s;
    });
    QCOMPARE(deleted.value(u"notify"_s)
                 .toObject()
                 .value(u"deltas"_s)
                 .toArray()
                 .first()
                 .toObject()
                 .value(u"id"_s)
                 .toString(),
        card);
}

void ServerSocketTest::writesReachSubscribersAsDeltas_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path"); // "{name}" stands for an identifier of the board's objects
    QTest::addColumn<QString>("fields"); // "key=value&…"
    QTest::addColumn<QStringList>("updates"); // "<event> <typeName> key=value …", a delta's values

    QTest::newRow("card moved to another list")
        << QByteArray("PUT") << u"/cards/{Card}"_s << u"idList={listB}&pos=8"_s
        << QStringList { u"updateModels Card id={Card} idList={listB} pos=8 idBoard={board} closed=false"_s,
               u"updateModels Action type=updateCard data.old.idList={listA} idMemberCreator={alice}"_s };
    QTest::newRow("card moved within its list")
        << QByteArray("PUT") << u"/cards/{Shared}"_s << u"pos=3"_s
        << QStringList { u"updateModels Card id={Shared} idList={listA} pos=3"_s };
    QTest::newRow("card archived") << QByteArray("PUT") << u"/cards/{Card}"_s << u"closed=true"_s
                                   << QStringList { u"updateModels Card id={Card} closed=true"_s,
                                          u"updateModels Action type=updateCard data.old.closed=false"_s };
    QTest::newRow("list moved") << QByteArray("PUT") << u"/lists/{listB}"_s << u"pos=1"_s
                                << QStringList { u"updateModels List id={listB} pos=1 idBoard={board}"_s };
    QTest::newRow("list renamed") << QByteArray("PUT") << u"/lists/{listA}"_s << u"name=Later"_s
                                  << QStringList {
                                         u"updateModels List id={listA} name=Later closed=false"_s
                                     };
    QTest::newRow("list archived") << QByteArray("PUT") << u"/lists/{listB}"_s << u"closed=true"_s
                                   << QStringList { u"updateModels List id={listB} closed=true"_s };
    QTest::newRow("list created") << QByteArray("POST") << u"/boards/{board}/lists"_s << u"name=Fresh"_s
                                  << QStringList { u"updateModels List name=Fresh idBoard={board}"_s,
                                         u"updateModels Action type=createList data.list.name=Fresh"_s };
    QTest::newRow("card created") << QByteArray("POST") << u"/lists/{listA}/cards"_s << u"name=Born"_s
                                  << QStringList { u"updateModels Card name=Born idList={listA}"_s,
                                         u"updateModels Action type=createCard data.card.name=Born"_s };
    QTest::newRow("check item ticked")
        << QByteArray("PUT") << u"/cards/{Card}/checklist/{Steps}/checkItem/{item}"_s << u"state=complete"_s
        << QStringList { u"updateModels Checklist id={Steps} idCard={Card} checkItems.0.state=complete"_s,
               u"updateModels Card id={Card} badges.checkItemsChecked=1"_s,
               u"updateModels Action type=updateCheckItemStateOnCard data.checkItem.state=complete"_s };
    QTest::newRow("checklist added") << QByteArray("POST") << u"/cards/{Shared}/checklists"_s
                                     << u"name=Todo"_s
                                     << QStringList { u"updateModels Checklist name=Todo idCard={Shared}"_s };
    QTest::newRow("checklist deleted") << QByteArray("DELETE") << u"/cards/{Card}/checklists/{Old}"_s
                                       << QString() << QStringList { u"deleteModels Checklist id={Old}"_s };
    QTest::newRow("member added to a card")
        << QByteArray("POST") << u"/cards/{Card}/members"_s << u"value={bob}"_s
        << QStringList { u"updateModels Card id={Card} idMembers=[\"{bob}\"]"_s,
               u"updateModels Action type=addMemberToCard data.idMember={bob}"_s };
    QTest::newRow("label added") << QByteArray("POST") << u"/cards/{Card}/labels"_s << u"value=red"_s
                                 << QStringList { u"updateModels Card id={Card} labels.0.color=red"_s };
    QTest::newRow("comment") << QByteArray("POST") << u"/cards/{Card}/actions/comments"_s << u"text=Hi"_s
                             << QStringList { u"updateModels Action type=commentCard data.text=Hi"_s,
                                    u"updateModels Card id={Card} badges.comments=1"_s };
    QTest::newRow("board member removed, and from its cards")
        << QByteArray("DELETE") << u"/boards/{board}/members/{dave}"_s << QString()
        << QStringList { u"updateModels Board id={board}"_s,
               u"updateModels Card id={Shared} idMembers=[]"_s };
    QTest::newRow("board renamed") << QByteArray("PUT") << u"/boards/{board}"_s << u"name=Renamed"_s
                                   << QStringList { u"updateModels Board id={board} name=Renamed"_s };
    QTest::newRow("card deleted") << QByteArray("DELETE") << u"/cards/{Doomed}"_s << QString()
                                  << QStringList { u"deleteModels Card id={Doomed}"_s };
}

void ServerSocketTest::writesReachSubscribersAsDeltas()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QString, fields);
    QFETCH(QStringList, updates);

    QHash<QString, QString> identifiers = m_live;
    identifiers.insert(u"alice"_s, memberId(*m_alice));
    SocketTestClient bob(*m_server);
    QVERIFY(bob.connectToServer());
    QVERIFY(!bob.waitForReply(bob.subscribe(identifiers[u"board"_s], m_bobToken)).contains(u"error"_s));

    FormFields form;
    for (const QString &field : withIdentifiers(fields, identifiers).split(u'&', Qt::SkipEmptyParts))
        form.append({ field.section(u'=', 0, 0), field.section(u'=', 1) });
    const QString address = withIdentifiers(path, identifiers);
    const HttpAnswer answer = method == "PUT" ? m_alice->putForm(address, form)
        : method == "POST"                    ? m_alice->postForm(address, form)
                                              : m_alice->del(address);
    QVERIFY2(answer.status == 200, answer.body.constData());
    for (const QString &update : std::as_const(updates)) {
        const QString expected = withIdentifiers(update, identifiers);
        QTRY_VERIFY2_WITH_TIMEOUT(hasUpdate(bob.updates(), expected), qPrintable(expected), 5000);
    }
}

void ServerSocketTest::catchUpDeliversMissedUpdates()
{
    SocketTestClient client(*m_server);
    QVERIFY(client.connectToServer());
    const qint64 index = client.waitForReply(client.subscribe(m_roadmap, m_aliceToken))
                             .value(u"result"_s)
                             .toObject()
                             .value(u"ixLastUpdate"_s)
                             .toInteger();
    QVERIFY(!client.waitForReply(client.unsubscribe(m_aliceToken)).contains(u"error"_s));

    const QString list
        = named(m_alice->get(boardPath(m_roadmap)).object().value(u"lists"_s).toArray(), u"Backlog"_s)
              .value(u"id"_s)
              .toString();
    QCOMPARE(
        m_alice->postForm(u"/lists/%1/cards"_s.arg(list), { { u"name"_s, u"Missed while away"_s } }).status,
        200);
    QCOMPARE(m_alice->putForm(u"/lists/"_s + list, { { u"name"_s, u"Backlog"_s } }).status, 200);

    SocketTestClient back(*m_server);
    QVERIFY(back.connectToServer());
    const QJsonObject reply = back.waitForReply(back.catchUp(m_roadmap, index, m_aliceToken));
    QVERIFY2(!reply.contains(u"error"_s), QJsonDocument(reply).toJson().constData());
    const QJsonObject result = reply.value(u"result"_s).toObject();
    const qint64 newIndex = result.value(u"ixLastUpdate"_s).toInteger();
    QCOMPARE(result.value(u"modelIxUpdate"_s).toObject().value(m_roadmap).toInteger(), newIndex);
    const QJsonArray messages = result.value(u"messages"_s).toArray();
    QCOMPARE(newIndex, index + messages.size());
    QStringList types;
    for (const QJsonValue &message : messages) {
        const QJsonObject parsed = QJsonDocument::fromJson(message.toString().toUtf8()).object();
        types.append(parsed.value(u"notify"_s).toObject().value(u"typeName"_s).toString());
    }
    QCOMPARE(types, (QStringList { u"Card"_s, u"Action"_s, u"List"_s }));
    const QJsonObject newCard = QJsonDocument::fromJson(messages.first().toString().toUtf8()).object();
    QCOMPARE(newCard.value(u"notify"_s)
                 .toObject()
                 .value(u"deltas"_s)
                 .toArray()
                 .first()
                 .toObject()
                 .value(u"name"_s)
                 .toString(),
        u"Missed while away"_s);

    // Nothing missed: an empty batch with the same index.
    const QJsonObject current = back.waitForReply(back.catchUp(m_roadmap, newIndex, m_aliceToken));
    QCOMPARE(current.value(u"result"_s).toObject().value(u"messages"_s).toArray().size(), 0);
}

void ServerSocketTest::tooOldIndexIsASyncError()
{
    // The history keeps 20 messages per board here; make more than that.
    const QString card = cardIn(m_roadmap, u"Export boards as CSV"_s);
    SocketTestClient client(*m_server);
    QVERIFY(client.connectToServer());
    const qint64 index = client.waitForReply(client.subscribe(m_roadmap, m_aliceToken))
                             .value(u"result"_s)
                             .toObject()
                             .value(u"ixLastUpdate"_s)
                             .toInteger();
    for (int i = 0; i < 25; ++i)
        QCOMPARE(
            m_alice->putForm(u"/cards/"_s + card, { { u"pos"_s, QString::number(1000 + i) } }).status, 200);
    const QJsonObject reply = client.waitForReply(client.catchUp(m_roadmap, index, m_aliceToken));
    const QJsonObject error = reply.value(u"error"_s).toObject();
    QCOMPARE(error.value(u"idModel"_s).toString(), m_roadmap);
    QVERIFY(!error.value(u"syncError"_s).toString().isEmpty());
    // An index from the future (another run of the service) is no better.
    const QJsonObject future = client.waitForReply(client.catchUp(m_roadmap, index + 100000, m_aliceToken));
    QCOMPARE(future.value(u"error"_s).toObject().value(u"idModel"_s).toString(), m_roadmap);
}

void ServerSocketTest::refusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("token");
    QTest::newRow("outsider on an organization board") << u"dave"_s << u"Product Roadmap"_s << QString();
    QTest::newRow("outsider on a private board") << u"dave"_s << u"Alice's Private Plans"_s << QString();
    QTest::newRow("unknown token") << u"alice"_s << u"Product Roadmap"_s << QString(64, u'0');
    QTest::newRow("token with JSON in it") << u"alice"_s << u"Product Roadmap"_s << u"x\",\"token\":\"y"_s;
}

void ServerSocketTest::refusals()
{
    QFETCH(QString, user);
    QFETCH(QString, board);
    QFETCH(QString, token);
    const QString id = boardId(*m_alice, board);
    SocketTestClient client(*m_server);
    QVERIFY(client.connectToServer());
    const QString used = token.isEmpty() ? m_server->logInDemo(user) : token;
    const QJsonObject subscribe = client.waitForReply(client.subscribe(id, used));
    QVERIFY(subscribe.value(u"error"_s).isString());
    const QJsonObject catchUp = client.waitForReply(client.catchUp(id, 1, used));
    QVERIFY(catchUp.value(u"error"_s).isString());
    QVERIFY(!catchUp.contains(u"result"_s));

    // A change on the board reaches nobody on this connection.
    QCOMPARE(m_alice
                 ->putForm(u"/boards/"_s + id,
                     { { u"desc"_s, u"changed "_s + QString::number(qHash(user + token)) } })
                 .status,
        200);
    QTest::qWait(300);
    QVERIFY(client.updates().isEmpty());
    QVERIFY(client.isConnected());
}

void ServerSocketTest::unsubscribedConnectionGetsNothing()
{
    SocketTestClient client(*m_server);
    QVERIFY(client.connectToServer());
    QVERIFY(!client.waitForReply(client.subscribe(m_roadmap, m_aliceToken)).contains(u"error"_s));
    const QJsonObject ack = client.waitForReply(client.unsubscribe(m_aliceToken));
    QVERIFY(!ack.contains(u"error"_s));
    client.sendRaw(u"3:::not json at all"_s);
    client.sendRaw(u"3:::{\"sFxn\":\"subscribeToBoard\"}"_s);
    QCOMPARE(
        m_alice->putForm(u"/boards/"_s + m_roadmap, { { u"desc"_s, u"after unsubscribe"_s } }).status, 200);
    QTest::qWait(300);
    QVERIFY(client.updates().isEmpty());
    QVERIFY(client.isConnected());
}

void ServerSocketTest::removedMemberStopsReceiving()
{
    const QString board = m_alice->postForm(u"/boards"_s, { { u"name"_s, u"Shared for a while"_s } })
                              .object()
                              .value(u"id"_s)
                              .toString();
    const QString daveToken = m_server->logInDemo(u"dave"_s);
    const QString dave = memberId(ServerTestClient(*m_server, daveToken));
    QCOMPARE(
        m_alice->putForm(u"/boards/%1/members/%2"_s.arg(board, dave), { { u"idMember"_s, dave } }).status,
        200);
    SocketTestClient client(*m_server);
    QVERIFY(client.connectToServer());
    QVERIFY(!client.waitForReply(client.subscribe(board, daveToken)).contains(u"error"_s));

    QCOMPARE(m_alice->del(u"/boards/%1/members/%2"_s.arg(board, dave)).status, 200);
    QCOMPARE(m_alice->putForm(u"/boards/"_s + board, { { u"name"_s, u"Secret again"_s } }).status, 200);
    QTest::qWait(300);
    for (const QJsonObject &update : client.updates()) {
        const QJsonArray deltas = update.value(u"notify"_s).toObject().value(u"deltas"_s).toArray();
        QVERIFY(deltas.first().toObject().value(u"name"_s).toString() != u"Secret again"_s);
    }
}

void ServerSocketTest::unknownSessionIsDropped()
{
    SocketTestClient client(*m_server);
    QString url = m_server->baseUrl().toString();
    url.replace(0, 4, u"ws"_s);
    client.openUrl(QUrl(url + u"/socket.io/1/websocket/12345"_s));
    QVERIFY(client.waitForDisconnect());
    QVERIFY(client.frames().isEmpty());
}

void ServerSocketTest::heartbeats()
{
    SocketTestClient client(*m_server);
    QVERIFY(client.connectToServer());
    QTRY_VERIFY_WITH_TIMEOUT(client.frames().count(u"2::"_s) >= 2, 10000);
    QVERIFY(client.isConnected());
}

QTEST_GUILESS_MAIN(ServerSocketTest)
#include "tst_server_socket.moc"
