// Cold start to the drawn boards list from a store of 200 boards, 20,000 cards and 50,000 actions: open
// the store, find the member, lay out his boards and draw the list's first frame in a new Qt Quick
// window. Beside it, in the same run, the cold start of an empty Qt Quick window (engine, window, first
// frame) as the floor; the ratio of the two is the figure that matters. Neither counts its tear-down.
#include "BoardsStoreFixture.h"
#include "PNPBoard.h"
#include "PNPBoardRowsModel.h"
#include "PNPMember.h"
#include "PNPMemberBoardsViewController.h"
#include "PNPModelRegistry.h"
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
QTemporaryDir &storeDirectory()
{
    static QTemporaryDir directory;
    return directory;
}

QString storePath()
{
    return storeDirectory().filePath(QStringLiteral("PNPinloomData.sqlite"));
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
        PNPMember *member = PNPMember::findByIdentifier(boardsStoreMemberIdentifier, store->mainContext());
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
    fillBoardsStore(storePath());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("boards list cold start", "BM_BoardsListColdStart/iterations:20",
        "BM_EmptyQuickWindowColdStart/iterations:20");
    benchmark::Shutdown();
    return 0;
}
