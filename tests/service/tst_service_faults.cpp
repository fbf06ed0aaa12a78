/*
 * Runs the client against a local test server from ServiceTestEnvironment and tells the server to
 * answer the next matching request badly or to close its connection. Each case then checks what
 * reached the completion and error callbacks. Every case snapshots the cards and lists in the main
 * context first and compares the snapshot afterwards, so a failed answer must leave the store as
 * it was. After each request the server's faults are cleared, and badBoardAnswers loads the same
 * board again to show that later requests still succeed.
 */
#include "PNPBoard.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPinloom.h"
#include "ServiceTestEnvironment.h"

#include <QNetworkReply>
#include <QTest>

// Bad answers from the service (garbage, truncated or deeply nested JSON, wrong types, closed connections,
// error statuses) end in one clear callback, leave the store as it was and never crash the client.
class TestServiceFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void badBoardAnswers_data();
    void badBoardAnswers();
    void badAnswersToOtherRequests_data();
    void badAnswersToOtherRequests();
    void wrongTypesAreSkippedNotTrusted();

private:
    // Every card and list in the main context as "identifier|name|closed", sorted.
    QStringList snapshot() const;

    // Owns the server, the client and the main context; made once and shared by all cases.
    std::unique_ptr<ServiceTestEnvironment> m_env;
    PNPBoard *m_board = nullptr;
    // The same requestor is passed with every request.
    Requestor m_screen;
};

namespace {
// Anchored at both ends, so only the board resource itself matches, not its subpaths such as
// /lists.
const QString boardPath = QStringLiteral("^/1/boards/[0-9a-f]{24}$");
const QByteArray json = QByteArrayLiteral("application/json");

// Fail answers with the given status and body; Drop closes the connection without any answer.
enum class Fault { Fail, Drop };

// Qt sends a request again (twice at most) when a kept-alive connection closes before any answer, as
// servers do when they time such connections out: a dropped request is dropped on every attempt.
constexpr int dropsPerRequest = 3;
} // namespace

Q_DECLARE_METATYPE(Fault)

void TestServiceFaults::initTestCase()
{
    m_env = std::make_unique<ServiceTestEnvironment>();
    // The environment reports setup problems as text; a non-empty text stops the whole test case.
    QVERIFY2(m_env->failure().isEmpty(), qPrintable(m_env->failure()));
    m_board = m_env->loadBoard(QStringLiteral("Product Roadmap"));
    QVERIFY(m_board);
}

void TestServiceFaults::cleanupTestCase()
{
    m_env.reset();
}

QStringList TestServiceFaults::snapshot() const
{
    QStringList rows;
    // Empty predicate and sort return every object; the rows are sorted afterwards so the
    // comparison does not depend on fetch order.
    for (PNPCard *card : PNPCard::findAll({}, {}, m_env->mainContext()))
        rows.append(QStringLiteral("card|%1|%2|%3")
                        .arg(card->identifier(), card->name(), QString::number(card->closed())));
    for (PNPList *list : PNPList::findAll({}, {}, m_env->mainContext()))
        rows.append(QStringLiteral("list|%1|%2|%3")
                        .arg(list->identifier(), list->name(), QString::number(list->closed())));
    rows.sort();
    return rows;
}

void TestServiceFaults::badBoardAnswers_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("code");
    const QString mapping = PNPError::mappingDomain();
    // The length is given explicitly so the leading zero byte does not end the array.
    QTest::newRow("garbage text") << Fault::Fail << 200 << QByteArray("\x00\xff\xfe garbage", 12)
                                  << QByteArray("text/plain") << mapping << 4;
    // Every body that is sent as JSON but cannot be used as one is expected to give code 1005,
    // while the non-JSON type above gives 4.
    QTest::newRow("garbage said to be JSON")
        << Fault::Fail << 200 << QByteArray("}{ not json") << json << mapping << 1005;
    QTest::newRow("truncated JSON")
        << Fault::Fail << 200
        << QByteArray("{\"id\":\"5f0c\",\"name\":\"Product Roadmap\",\"lists\":[{\"id\":\"") << json
        << mapping << 1005;
    QTest::newRow("blank JSON body") << Fault::Fail << 200 << QByteArray(" ") << json << mapping << 1005;
    QTest::newRow("top-level string")
        << Fault::Fail << 200 << QByteArray("\"hello\"") << json << mapping << 1005;
    // Tests nesting depth: 200000 opening brackets and nothing else.
    QTest::newRow("deeply nested") << Fault::Fail << 200 << QByteArray(200000, '[') << json << mapping
                                   << 1005;
    QTest::newRow("invalid UTF-8 in JSON")
        << Fault::Fail << 200 << QByteArray("{\"name\":\"\xff\xfe\"", 14) << json << mapping << 1005;
    // Each error status gives code 1 whatever the body holds, with the status kept in the
    // recorder.
    QTest::newRow("server error JSON")
        << Fault::Fail << 500 << QByteArray("{\"error\":\"injected failure\"}") << json << mapping << 1;
    QTest::newRow("refused JSON (400)")
        << Fault::Fail << 400 << QByteArray("{\"error\":\"invalid value for name\"}") << json << mapping << 1;
    QTest::newRow("error status, broken JSON")
        << Fault::Fail << 502 << QByteArray("{\"err") << json << mapping << 1;
    // A closed connection comes back in the network domain with status 0 and no body.
    QTest::newRow("closed connection")
        << Fault::Drop << 0 << QByteArray() << QByteArray() << PNPError::networkDomain()
        << int(QNetworkReply::RemoteHostClosedError);
}

void TestServiceFaults::badBoardAnswers()
{
    QFETCH(Fault, fault);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, domain);
    QFETCH(int, code);
    const QStringList before = snapshot();
    const QString name = m_board->name();
    // Armed dropsPerRequest times so each retry is dropped too and the request finally fails.
    if (fault == Fault::Drop)
        QVERIFY(m_env->server().dropNext(boardPath, dropsPerRequest));
    else
        QVERIFY(m_env->server().failNext(boardPath, status, 1, body, contentType));

    Recorder load;
    m_env->pinloom()->getBoard(m_board, &m_screen, load.objectCompletion<PNPBoard>(), load.error());
    QVERIFY(ServiceTestEnvironment::waitFor(load));
    QVERIFY(m_env->server().clearFaults());
    // Exactly one error and no completion.
    QCOMPARE(load->completions, 0);
    QCOMPARE(load->errors, 1);
    QCOMPARE(load->error.domain(), domain);
    QCOMPARE(load->error.code(), code);
    QCOMPARE(load->status, status);
    // Only short bodies are compared; both sides go through the same UTF-8 round trip, so invalid
    // bytes are replaced the same way on each.
    if (fault == Fault::Fail && body.size() < 1000)
        QCOMPARE(load->body.toUtf8(), QString::fromUtf8(body).toUtf8());
    QCOMPARE(snapshot(), before);
    QCOMPARE(m_board->name(), name);
    // A failed answer leaves no unsaved changes in the main context.
    QVERIFY(!m_env->mainContext()->hasChanges());

    // The client carries on.
    Recorder again;
    // With the faults cleared the server answers normally, and reloading gives the same cards and
    // lists as before.
    m_env->pinloom()->getBoard(m_board, &m_screen, again.objectCompletion<PNPBoard>(), again.error());
    QVERIFY(ServiceTestEnvironment::waitFor(again));
    QCOMPARE(again->completions, 1);
    QCOMPARE(snapshot(), before);
}

void TestServiceFaults::badAnswersToOtherRequests_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("boards list, truncated")
        << QStringLiteral("boards") << Fault::Fail << QByteArray("[{\"id\":\"5f") << json;
    QTest::newRow("boards list, dropped")
        << QStringLiteral("boards") << Fault::Drop << QByteArray() << QByteArray();
    QTest::newRow("card, HTML") << QStringLiteral("card") << Fault::Fail << QByteArray("<html>oops")
                                << QByteArray("text/html");
    QTest::newRow("card, dropped") << QStringLiteral("card") << Fault::Drop << QByteArray() << QByteArray();
    QTest::newRow("create list, garbage")
        << QStringLiteral("createList") << Fault::Fail << QByteArray("\x01\x02garbage") << json;
    QTest::newRow("create list, dropped")
        << QStringLiteral("createList") << Fault::Drop << QByteArray() << QByteArray();
    QTest::newRow("plain request, dropped")
        << QStringLiteral("removeMember") << Fault::Drop << QByteArray() << QByteArray();
}

void TestServiceFaults::badAnswersToOtherRequests()
{
    QFETCH(QString, operation);
    QFETCH(Fault, fault);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    const QStringList before = snapshot();
    PNPinloom *pinloom = m_env->pinloom();
    // The card and member bob come from the board loaded in initTestCase.
    PNPCard *card = m_board->cards().first();
    PNPMember *bob = PNPMember::findFirstByAttribute(
        QStringLiteral("username"), QStringLiteral("bob"), m_env->mainContext());
    QVERIFY(bob);

    // A path pattern for each operation. The boards pattern takes either the me form or a member
    // identifier, and removeMember has no end anchor because the member identifier follows.
    const QHash<QString, QString> paths {
        { QStringLiteral("boards"),
            QStringLiteral("^/1/members/me/boards$|^/1/members/[0-9a-f]{24}/boards$") },
        { QStringLiteral("card"), QStringLiteral("^/1/cards/[0-9a-f]{24}$") },
        { QStringLiteral("createList"), QStringLiteral("^/1/boards/[0-9a-f]{24}/lists$") },
        { QStringLiteral("removeMember"), QStringLiteral("^/1/boards/[0-9a-f]{24}/members/") },
    };
    if (fault == Fault::Drop)
        QVERIFY(m_env->server().dropNext(paths.value(operation), dropsPerRequest));
    else
        QVERIFY(m_env->server().failNext(paths.value(operation), 200, 1, body, contentType));

    Recorder outcome;
    PNPList *list = nullptr;
    if (operation == QStringLiteral("boards")) {
        pinloom->getBoardsForMember(m_env->authorizedMember(), QStringLiteral("open,pinned"), &m_screen,
            outcome.completion(), outcome.error());
    } else if (operation == QStringLiteral("card")) {
        pinloom->getCard(card, &m_screen, outcome.objectCompletion<PNPCard>(), outcome.error());
    } else if (operation == QStringLiteral("createList")) {
        // Made locally before the request. After the failed create it keeps an empty identifier,
        // so it is deleted and saved before the snapshot is compared.
        list = PNPList::insertNew(m_env->mainContext());
        list->setName(QStringLiteral("Never confirmed"));
        list->setBoard(m_board);
        pinloom->createList(list, &m_screen, outcome.objectCompletion<PNPList>(), outcome.error());
    } else {
        pinloom->removeMember(bob, m_board, &m_screen, outcome.emptyCompletion(), outcome.error());
    }
    QVERIFY(ServiceTestEnvironment::waitFor(outcome));
    QVERIFY(m_env->server().clearFaults());
    QCOMPARE(outcome->errors, 1);
    QCOMPARE(outcome->completions, 0);
    // No socket blocks are left outstanding after the failure.
    QCOMPARE(pinloom->socketBlockCount(), 0);
    if (list) {
        QVERIFY(list->identifier().isEmpty()); // made locally, kept, not confirmed
        m_env->mainContext()->deleteObject(list);
        QVERIFY(m_env->mainContext()->save());
    }
    QCOMPARE(snapshot(), before);
}

void TestServiceFaults::wrongTypesAreSkippedNotTrusted()
{
    const QStringList before = snapshot();
    const qsizetype lists = m_board->lists().size();
    const qsizetype cards = m_board->cards().size();
    // Each field has the wrong JSON type. The load is still expected to complete and return the
    // board, with the list and card counts and the snapshot unchanged, so the mistyped fields are
    // ignored.
    QVERIFY(m_env->server().failNext(boardPath, 200, 1,
        QByteArrayLiteral(
            "{\"closed\":\"maybe\",\"desc\":{\"a\":1},\"lists\":\"nope\",\"members\":7,\"prefs\":[],"
            "\"labelNames\":5,\"listCount\":\"many\"}"),
        json));
    Recorder load;
    m_env->pinloom()->getBoard(m_board, &m_screen, load.objectCompletion<PNPBoard>(), load.error());
    QVERIFY(ServiceTestEnvironment::waitFor(load));
    QCOMPARE(load->completions, 1);
    QCOMPARE(load->first(), m_board);
    QCOMPARE(m_board->lists().size(), lists);
    QCOMPARE(m_board->cards().size(), cards);
    QCOMPARE(snapshot(), before);
}

QTEST_GUILESS_MAIN(TestServiceFaults)
#include "tst_service_faults.moc"
