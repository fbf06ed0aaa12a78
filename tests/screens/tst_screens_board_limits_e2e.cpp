// The board screen against a private local service at the edges: a board without lists, with 200 lists,
// with a list of 2,000 cards, and a service whose answer stops midway, which leaves the stored board as it
// was.
#include "PNPAlertQueue.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardPadViewController.h"
#include "PNPList.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPWebSocket.h"
#include "PNPinloom.h"
#include "PinoraServerProcess.h"
#include "ScreenTestEnvironment.h"
#include "ServerTestClient.h"
#include "ServerTestData.h"
#include "ServiceSession.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int timeoutMs = 60000;
constexpr qreal visibleHeight = 700;
} // namespace

class TestScreensBoardLimitsEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boardSizes_data();
    void boardSizes();
    void answerCutMidwayLeavesTheBoardAsItWas();

private:
    // A new board on the service with `lists` lists, the first holding `cards` cards; its stored entity.
    PNPBoard *makeBoard(const QString &name, int lists, int cards);
    // Opens the screen and waits for its load to end.
    std::unique_ptr<PNPBoardPadViewController> open(PNPBoard *board);
    PNPWebSocket *socket() const { return m_environment->pinloom()->webSocket(); }

    std::unique_ptr<PinoraServerProcess> m_server;
    std::unique_ptr<ServerTestClient> m_api;
    std::unique_ptr<ScreenTestEnvironment> m_environment;
    PNPMember *m_member = nullptr;
};

void TestScreensBoardLimitsEndToEnd::init()
{
    m_server = std::make_unique<PinoraServerProcess>();
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->errorString()));
    ScreenTestEnvironment::Options options;
    options.idiom = PNPDeviceProfile::Idiom::Tablet;
    options.siteUrl = m_server->baseUrl().toString();
    m_environment = std::make_unique<ScreenTestEnvironment>(options);
    m_environment->network().set(true, true);
    const QString token = m_server->logInDemo(u"alice"_s);
    m_api = std::make_unique<ServerTestClient>(*m_server, token);
    m_member = ServiceSession::signIn(*m_environment, token);
    QVERIFY(m_member);
}

void TestScreensBoardLimitsEndToEnd::cleanup()
{
    m_environment.reset();
    m_api.reset();
    m_server.reset();
}

PNPBoard *TestScreensBoardLimitsEndToEnd::makeBoard(const QString &name, int lists, int cards)
{
    const HttpAnswer created = m_api->postForm(u"/boards"_s, { { u"name"_s, name } });
    const QString boardId = created.object().value(u"id"_s).toString();
    if (created.status != 200 || boardId.isEmpty())
        return nullptr;
    // A new board may come with lists of its own: they go, so that only the ones made here show.
    for (const QJsonValue &list : m_api->get(u"/boards/%1/lists"_s.arg(boardId)).array())
        m_api->putForm(
            u"/lists/%1"_s.arg(list.toObject().value(u"id"_s).toString()), { { u"closed"_s, u"true"_s } });
    QString firstList;
    for (int i = 0; i < lists; ++i) {
        const HttpAnswer list = m_api->postForm(u"/boards/%1/lists"_s.arg(boardId),
            { { u"name"_s, u"List %1"_s.arg(i) }, { u"pos"_s, QString::number((i + 1) * 16384) } });
        if (i == 0)
            firstList = list.object().value(u"id"_s).toString();
    }
    for (int i = 0; i < cards; ++i)
        m_api->postForm(u"/lists/%1/cards"_s.arg(firstList), { { u"name"_s, u"Card %1"_s.arg(i) } });
    PNPBoard *board = PNPManagedObjectContext::current()->insert<PNPBoard>();
    board->setIdentifier(boardId);
    board->setName(name);
    return board;
}

std::unique_ptr<PNPBoardPadViewController> TestScreensBoardLimitsEndToEnd::open(PNPBoard *board)
{
    auto screen = std::make_unique<PNPBoardPadViewController>(board, m_member);
    screen->viewWillAppear(false);
    screen->setVisibleHeight(visibleHeight);
    screen->viewDidAppear(false);
    if (!QTest::qWaitFor([&] { return !screen->isReloading(); }, timeoutMs))
        qWarning("the board load did not end");
    return screen;
}

void TestScreensBoardLimitsEndToEnd::boardSizes_data()
{
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("cards");

    QTest::newRow("no lists") << 0 << 0;
    QTest::newRow("200 lists") << 200 << 0;
    QTest::newRow("a list of 2,000 cards") << 1 << 2000;
}

void TestScreensBoardLimitsEndToEnd::boardSizes()
{
    QFETCH(int, lists);
    QFETCH(int, cards);

    PNPBoard *board = makeBoard(u"Edge"_s, lists, cards);
    QVERIFY(board);
    auto screen = open(board);

    QVERIFY(screen->isViewable());
    QCOMPARE(m_environment->alerts()->alerts().size(), 0);
    const QList<PNPListView *> columns = screen->columns()->listViews();
    QCOMPARE(columns.size(), lists);
    // padding + n × (width + margin) − margin + padding, and room for the add-list slot.
    QCOMPARE(screen->contentWidth(), 22 + lists * (268 + 22) - 22 + 22 + (22 + 268));
    if (lists > 0)
        QCOMPARE(screen->frameForListViewAtIndex(lists - 1).x(), 22 + (lists - 1) * (268 + 22));
    if (cards > 0) {
        QCOMPARE(screen->columns()->numberOfCardsInListView(columns.first()), cards);
        // Taller than the area: cut at its height.
        QCOMPARE(screen->heightForListView(columns.first()), visibleHeight - 22 - 22);
    }
    QCOMPARE(screen->socketHolds(), 0);
    QCOMPARE(socket()->socketBlockers(), 0);
}

void TestScreensBoardLimitsEndToEnd::answerCutMidwayLeavesTheBoardAsItWas()
{
    PNPBoard *board = PNPManagedObjectContext::current()->insert<PNPBoard>();
    board->setIdentifier(ServerTestData::boardId(*m_api, u"Product Roadmap"_s));
    board->setName(u"Product Roadmap"_s);
    QStringList before;
    {
        auto first = open(board);
        QVERIFY(first->isViewable());
        for (const PNPListView *column : first->columns()->listViews())
            before.append(column->list()->name());
    }
    QCOMPARE(before.size(), 4);

    QVERIFY(m_server->cutNext(u"^/1/boards/%1$"_s.arg(board->identifier()), 2));
    auto screen = open(board);

    // The standard failure report, and the board still shown from the store as it was.
    const QList<PNPAlert> &alerts = m_environment->alerts()->alerts();
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(alerts.first().title, u"Whoops!"_s);
    QVERIFY(screen->isViewable());
    QVERIFY(!screen->isReloading());
    QStringList after;
    for (const PNPListView *column : screen->columns()->listViews())
        after.append(column->list()->name());
    QCOMPARE(after, before);
    QCOMPARE(board->name(), u"Product Roadmap"_s);
    QCOMPARE(screen->socketHolds(), 0);
    QCOMPARE(socket()->socketBlockers(), 0);
}

QTEST_MAIN(TestScreensBoardLimitsEndToEnd)
#include "tst_screens_board_limits_e2e.moc"
