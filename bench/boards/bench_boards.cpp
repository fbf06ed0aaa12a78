// Cold start to the drawn boards list from a store of 200 boards, 20,000 cards and 50,000 actions: open
// the store, find the member, lay out his boards and draw the list's first frame in a new Qt Quick
// window. Beside it, in the same run, the cold start of an empty Qt Quick window (engine, window, first
// frame) as the floor; the ratio of the two is the figure that matters. Neither counts its tear-down.
#include "PNPAction.h"
#include "PNPBoard.h"
#include "PNPBoardRowsModel.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPMember.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPModelRegistry.h"
#include "PNPOrganization.h"
#include "PNPPersistentStore.h"
#include "RatioReporter.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(PinloomPlugin)
Q_IMPORT_QML_PLUGIN(Pinloom_ScreensPlugin)

namespace {
constexpr int boardCount = 200;
constexpr int organizationCount = 10;
constexpr int listsPerBoard = 5;
constexpr int cardsPerBoard = 100;
constexpr int actionsPerBoard = 250;
const QString memberIdentifier = QStringLiteral("member0");

QTemporaryDir &storeDirectory()
{
    static QTemporaryDir directory;
    return directory;
}

QString storePath()
{
    return storeDirectory().filePath(QStringLiteral("PNPinloomData.sqlite"));
}

// One member in ten organizations with 200 boards (every eleventh without an organization), each with 5
// lists, 100 cards and 250 actions.
void fillStore()
{
    PNPPersistentStore store(PNPModelRegistry::model(), storePath());
    if (!store.open())
        qFatal("store did not open");
    PNPManagedObjectContext *context = store.mainContext();
    auto *member = PNPMember::insertNew(context);
    member->setIdentifier(memberIdentifier);
    member->setFullName(QStringLiteral("Alice Able"));
    QList<PNPOrganization *> organizations;
    for (int o = 0; o < organizationCount; ++o) {
        auto *organization = PNPOrganization::insertNew(context);
        organization->setIdentifier(QStringLiteral("org%1").arg(o));
        organization->setDisplayName(QStringLiteral("Organization %1").arg(o));
        member->addOrganizationsObject(organization);
        organizations.append(organization);
    }
    const QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int b = 0; b < boardCount; ++b) {
        PNPOrganization *organization = b % 11 == 0 ? nullptr : organizations.at(b % organizationCount);
        PNPBoard *board = PNPBoard::boardWithName(QStringLiteral("Board %1").arg(b), organization,
            organization ? PNPBoard::visibilityOrg() : PNPBoard::visibilityPrivate(), context);
        board->setIdentifier(QStringLiteral("board%1").arg(b));
        member->addBoardsObject(board);
        QList<PNPList *> lists;
        for (int l = 0; l < listsPerBoard; ++l) {
            auto *list = PNPList::insertNew(context);
            list->setIdentifier(QStringLiteral("list%1-%2").arg(b).arg(l));
            list->setName(QStringLiteral("List %1").arg(l));
            list->setPos(16384.0 * (l + 1));
            list->setBoard(board);
            lists.append(list);
        }
        for (int c = 0; c < cardsPerBoard; ++c) {
            auto *card = PNPCard::insertNew(context);
            card->setIdentifier(QStringLiteral("card%1-%2").arg(b).arg(c));
            card->setName(QStringLiteral("Card %1 with a name of ordinary length").arg(c));
            card->setPos(16384.0 * (c + 1));
            card->setList(lists.at(c % listsPerBoard));
            card->setBoard(board);
        }
        for (int a = 0; a < actionsPerBoard; ++a) {
            auto *action = PNPAction::insertNew(context);
            action->setIdentifier(QStringLiteral("action%1-%2").arg(b).arg(a));
            action->setType(QStringLiteral("createCard"));
            action->setDate(start.addSecs(b * actionsPerBoard + a));
            action->setBoardId(board->identifier());
            action->setMemberCreator(member);
            board->addActionsObject(action);
        }
    }
    QString error;
    if (!context->save(&error))
        qFatal("save failed: %s", qPrintable(error));
}

// Shows the window of the engine's first root object and waits for its first frame.
void waitForFirstFrame(QQmlApplicationEngine &engine)
{
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        qFatal("no window");
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, [] { qFatal("no frame within 10 seconds"); });
    window->show();
    loop.exec();
}

const QByteArray windowSource = QByteArrayLiteral(
    "import QtQuick\n"
    "Window {\n"
    "    property QtObject controller\n"
    "    width: 390; height: 844\n"
    "    Loader { anchors.fill: parent\n"
    "        Component.onCompleted: if (parent.controller) "
    "setSource(\"qrc:/Pinloom/PNPMemberBoardsViewController.qml\", { controller: parent.controller }) }\n"
    "}\n");

void BM_EmptyQuickWindowColdStart(benchmark::State &state)
{
    for (auto _ : state) {
        auto engine = std::make_unique<QQmlApplicationEngine>();
        engine->loadData(windowSource);
        waitForFirstFrame(*engine);
        state.PauseTiming(); // tearing down is not part of a start
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EmptyQuickWindowColdStart)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BoardsListColdStart(benchmark::State &state)
{
    qsizetype rows = 0;
    for (auto _ : state) {
        auto store = std::make_unique<PNPPersistentStore>(PNPModelRegistry::model(), storePath());
        if (!store->open())
            qFatal("store did not open");
        PNPMember *member = PNPMember::findByIdentifier(memberIdentifier, store->mainContext());
        auto controller = std::make_unique<PNPMemberBoardsViewController>(member);
        controller->reloadData();
        auto engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->setInitialProperties(
            { { QStringLiteral("controller"), QVariant::fromValue<QObject *>(controller.get()) } });
        engine->loadData(windowSource);
        waitForFirstFrame(*engine);
        rows = controller->rows()->rowCount();
        state.PauseTiming(); // tearing down is not part of a start
        engine.reset();
        controller.reset();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_BoardsListColdStart)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    fillStore();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("boards list cold start", "BM_BoardsListColdStart/iterations:20",
        "BM_EmptyQuickWindowColdStart/iterations:20");
    benchmark::Shutdown();
    return 0;
}
