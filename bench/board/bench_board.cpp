// The tablet's board screen opening a cached board of 50 lists x 100 cards (the service's JSON of it, about
// 5 MB, mapped into the store beforehand): from the store file to the first drawn frame of a new window,
// beside the same window drawing the same count of plain rectangles in nested list views (the floor), in
// the same run; the ratio of the two is the figure that matters.
// And the resident memory the open board adds above the app showing an empty board, beside the board's
// JSON size. It is measured in a process of its own (the benchmark runs itself with --resident-memory), so
// that making the fixture leaves nothing behind in it.
#include "BoardFixture.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardPadViewController.h"
#include "PNPList.h"
#include "PNPMappingProvider.h"
#include "PNPMember.h"
#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"
#include "PNPResponseMapper.h"
#include "PNPStandardScreenContext.h"
#include "PinloomShell.h"
#include "RatioReporter.h"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(PinloomPlugin)
Q_IMPORT_QML_PLUGIN(Pinloom_ScreensPlugin)

namespace {
// The fixture's identifiers: its board, and its first member (an admin of the board).
const QString boardIdentifier = QStringLiteral("200000000000000000000001");
const QString memberIdentifier = QStringLiteral("100000000000000000000000");
const QString emptyBoardIdentifier = QStringLiteral("empty-board");
const QByteArray residentMemoryOption = QByteArrayLiteral("--resident-memory");

QString g_storePath;
qsizetype g_jsonBytes = 0;

// The board mapped into a new store file as a response of the service would be, and an empty board of the
// same member beside it; both shown before (cached).
void fillStore(const QString &path)
{
    const BoardFixture fixture(0);
    g_jsonBytes = fixture.board.size();
    PNPPersistentStore store(PNPModelRegistry::model(), path);
    if (!store.open())
        qFatal("store did not open");
    PNPPersistentStore::setDefaultStore(&store);
    const PNPMappingOutcome outcome = PNPResponseMapper::mapResponse(fixture.board,
        *PNPMappingProvider::shared().mappingForClass(QStringLiteral("PNPBoard")), 0, store.mainContext());
    if (!outcome.succeeded())
        qFatal("mapping failed: %s", qPrintable(outcome.errorMessage));
    // Both were viewed before, which is what makes a board cached.
    PNPBoard::findByIdentifier(boardIdentifier, store.mainContext())
        ->setDateLastViewed(QDateTime::currentDateTimeUtc());
    PNPMember *member = PNPMember::findByIdentifier(memberIdentifier, store.mainContext());
    PNPBoard *empty = PNPBoard::boardWithName(
        QStringLiteral("Empty"), nullptr, PNPBoard::visibilityPrivate(), store.mainContext());
    empty->setIdentifier(emptyBoardIdentifier);
    empty->setDateLastViewed(QDateTime::currentDateTimeUtc());
    member->addBoardsObject(empty);
    QString error;
    if (!store.mainContext()->save(&error))
        qFatal("save failed: %s", qPrintable(error));
    PNPPersistentStore::setDefaultStore(nullptr);
}

void waitForFirstFrame(QQuickWindow *window)
{
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, [] { qFatal("no frame within 30 seconds"); });
    window->show();
    loop.exec();
}

// The board's view is made once, when the window is complete, and again only for another controller (the
// required controller is set while the window is made, which must not make a second view).
const QByteArray boardWindowSource = QByteArrayLiteral(
    "import QtQuick\n"
    "Window {\n"
    "    id: window\n"
    "    required property QtObject controller\n"
    "    width: 1024; height: 768\n"
    "    function show() { screen.setSource(\"qrc:/Pinloom/PNPBoardPadViewController.qml\",\n"
    "                                       { controller: window.controller }) }\n"
    "    property bool complete: false\n"
    "    onControllerChanged: if (complete) show()\n"
    "    Component.onCompleted: { complete = true; show() }\n"
    "    Loader { id: screen; anchors.fill: parent }\n"
    "}\n");

// 50 columns of 100 rectangles each, columns and tiles of the board's sizes.
const QByteArray rectanglesWindowSource = QByteArrayLiteral(
    "import QtQuick\n"
    "Window {\n"
    "    width: 1024; height: 768\n"
    "    ListView { anchors.fill: parent; anchors.topMargin: 52\n"
    "        orientation: ListView.Horizontal; spacing: 10; model: 50\n"
    "        delegate: Rectangle { width: 268; height: ListView.view.height; color: \"#e2e4e6\"\n"
    "            ListView { anchors.fill: parent; anchors.topMargin: 44; clip: true; model: 100\n"
    "                delegate: Rectangle { width: 268; height: 60; color: \"white\"\n"
    "                    border.color: \"grey\" } } } }\n"
    "}\n");

// A board screen open on the board, shown in its own window.
struct OpenBoard {
    std::unique_ptr<PNPBoardPadViewController> controller;
    std::unique_ptr<QQmlApplicationEngine> engine;
};

std::unique_ptr<PNPBoardPadViewController> boardScreen(PNPPersistentStore &store, const QString &identifier)
{
    PNPBoard *board = PNPBoard::findByIdentifier(identifier, store.mainContext());
    PNPMember *member = PNPMember::findByIdentifier(memberIdentifier, store.mainContext());
    if (!board || !member)
        qFatal("no board %s", qPrintable(identifier));
    auto controller = std::make_unique<PNPBoardPadViewController>(board, member);
    controller->viewWillAppear(false);
    controller->viewDidAppear(false);
    return controller;
}

void checkAllListsShown(const PNPBoardPadViewController &controller)
{
    const qsizetype lists = controller.board()->openLists().size();
    if (controller.columns()->listViews().size() != lists)
        qFatal("the board shows %lld of its %lld lists", qlonglong(controller.columns()->listViews().size()),
            qlonglong(lists));
}

OpenBoard openBoard(PNPPersistentStore &store, const QString &identifier)
{
    OpenBoard open;
    open.controller = boardScreen(store, identifier);
    open.engine = std::make_unique<QQmlApplicationEngine>();
    open.engine->addImportPath(QStringLiteral("qrc:/"));
    open.engine->setInitialProperties(
        { { QStringLiteral("controller"), QVariant::fromValue<QObject *>(open.controller.get()) } });
    open.engine->loadData(boardWindowSource);
    auto *window = qobject_cast<QQuickWindow *>(open.engine->rootObjects().value(0));
    if (!window)
        qFatal("no window");
    waitForFirstFrame(window);
    checkAllListsShown(*open.controller);
    return open;
}

std::unique_ptr<PNPPersistentStore> openStore()
{
    auto store = std::make_unique<PNPPersistentStore>(PNPModelRegistry::model(), g_storePath);
    if (!store->open())
        qFatal("store did not open");
    PNPPersistentStore::setDefaultStore(store.get());
    return store;
}

void closeStore(std::unique_ptr<PNPPersistentStore> &store)
{
    PNPPersistentStore::setDefaultStore(nullptr);
    store.reset();
}

void BM_NestedRectanglesFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        auto engine = std::make_unique<QQmlApplicationEngine>();
        engine->loadData(rectanglesWindowSource);
        waitForFirstFrame(qobject_cast<QQuickWindow *>(engine->rootObjects().value(0)));
        state.PauseTiming(); // closing is not part of opening
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NestedRectanglesFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CachedBoardFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming(); // the store is open before a board is: the app opens it at launch
        std::unique_ptr<PNPPersistentStore> store = openStore();
        state.ResumeTiming();
        OpenBoard open = openBoard(*store, boardIdentifier);
        state.PauseTiming();
        open.engine.reset();
        open.controller.reset();
        closeStore(store);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CachedBoardFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

double residentMegabytes()
{
    malloc_trim(0); // freed memory is not the board's
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        qFatal("no /proc/self/statm");
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// In the process of its own: the app's window showing an empty board, then the large one in its place (as
// the app shows one board at a time); prints the difference.
int measureResidentMemory()
{
    std::unique_ptr<PNPPersistentStore> store = openStore();
    OpenBoard open = openBoard(*store, emptyBoardIdentifier);
    const double before = residentMegabytes();
    std::unique_ptr<PNPBoardPadViewController> large = boardScreen(*store, boardIdentifier);
    auto *window = qobject_cast<QQuickWindow *>(open.engine->rootObjects().value(0));
    window->setProperty("controller", QVariant::fromValue<QObject *>(large.get()));
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
    checkAllListsShown(*large);
    // The empty board's screen and view are gone, as when the app leaves a board.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open.controller.reset();
    const double after = residentMegabytes();
    std::printf("%.3f\n", after - before);
    return 0;
}

double residentMemoryOfBoard(const char *program)
{
    QProcess measurement;
    measurement.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    measurement.start(
        QString::fromLocal8Bit(program), { QString::fromLatin1(residentMemoryOption), g_storePath });
    if (!measurement.waitForFinished(120000) || measurement.exitCode() != 0)
        qFatal("the memory measurement failed");
    return measurement.readAllStandardOutput().trimmed().toDouble();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    PinloomShell::applyLook();
    PNPStandardScreenContext screens(PNPDeviceProfile::Idiom::Tablet);
    screens.makeCurrent();

    if (argc == 3 && QByteArray(argv[1]) == residentMemoryOption) {
        g_storePath = QString::fromLocal8Bit(argv[2]);
        return measureResidentMemory();
    }
    QTemporaryDir directory;
    g_storePath = directory.filePath(QStringLiteral("PNPinloomData.sqlite"));
    fillStore(g_storePath);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("cached board of 50 x 100 cards to its first frame",
        "BM_CachedBoardFirstFrame/iterations:10", "BM_NestedRectanglesFirstFrame/iterations:10");
    const double jsonMegabytes = double(g_jsonBytes) / (1024.0 * 1024.0);
    const double boardMegabytes = residentMemoryOfBoard(argv[0]);
    std::printf("resident memory of the open board: %.1f MB, floor (its JSON) %.1f MB, ratio %.2f\n",
        boardMegabytes, jsonMegabytes, boardMegabytes / jsonMegabytes);
    benchmark::Shutdown();
    return 0;
}
