// A list column of 1,000 cards of every kind, scrolled from top to bottom in a Qt Quick window drawn by
// the software renderer: the 95th percentile of the frame times, beside the same scroll over bare
// rectangles of the same heights in the same run (the floor; their ratio is the figure that matters).
// A frame's time is counted twice: on the wall clock from the scroll to the frame's swap (which includes
// the offscreen platform's pacing), and as the processor time the process spent on it (the work alone).
// And the tile height operation over 10,000 cards and the filling of a tile from its card, as cards per
// second.
#include "PNPBoardColumns.h"
#include "PNPCard.h"
#include "PNPList.h"
#include "PNPListCardTableViewCell.h"
#include "PNPListView.h"
#include "PNPManagedObjectContext.h"
#include "PNPMember.h"
#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"
#include "PNPTextMeasurer.h"
#include "PNPViewController.h"
#include "PinloomShell.h"
#include "RatioReporter.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

Q_IMPORT_QML_PLUGIN(PinloomPlugin)
Q_IMPORT_QML_PLUGIN(Pinloom_ScreensPlugin)

namespace {
constexpr int columnCards = 1000;
constexpr int heightCards = 10000;
constexpr qreal listWidth = 268;
constexpr qreal scrollStep = 40; // points per frame
constexpr int scrollRuns = 3; // the median run's percentiles count

QTemporaryDir &storeDirectory()
{
    static QTemporaryDir directory;
    return directory;
}

// Ten lists of 1,000 cards; the cards vary as a board's do: labels, badges, members, long names.
std::unique_ptr<PNPPersistentStore> makeStore(QList<PNPList *> *lists)
{
    auto store = std::make_unique<PNPPersistentStore>(
        PNPModelRegistry::model(), storeDirectory().filePath(QStringLiteral("PNPinloomData.sqlite")));
    if (!store->open())
        qFatal("store did not open");
    PNPManagedObjectContext *context = store->mainContext();
    QList<PNPMember *> members;
    for (int m = 0; m < 8; ++m) {
        auto *member = context->insert<PNPMember>();
        member->setIdentifier(QStringLiteral("member%1").arg(m));
        member->setFullName(QStringLiteral("Member %1").arg(m));
        member->setInitials(QStringLiteral("M%1").arg(m));
        members.append(member);
    }
    const QStringList colors { QStringLiteral("green"), QStringLiteral("yellow"), QStringLiteral("red"),
        QStringLiteral("blue") };
    for (int l = 0; l < heightCards / columnCards; ++l) {
        auto *list = context->insert<PNPList>();
        list->setIdentifier(QStringLiteral("list%1").arg(l));
        list->setName(QStringLiteral("List %1").arg(l));
        for (int c = 0; c < columnCards; ++c) {
            auto *card = context->insert<PNPCard>();
            card->setIdentifier(QStringLiteral("card%1-%2").arg(l).arg(c));
            card->setName(c % 7 == 0 ? QStringLiteral("Card %1 with a long name that wraps onto a second and "
                                                      "maybe a third line of the tile")
                                           .arg(c)
                                     : QStringLiteral("Card %1").arg(c));
            card->setPos(16384.0 * (c + 1));
            QVariantList labels;
            for (int i = 0; i < c % 4; ++i)
                labels.append(QVariantMap { { QStringLiteral("color"), colors.at(i) } });
            card->setLabels(labels);
            if (c % 3 == 0) {
                card->setBadgesComments(c % 10 + 1);
                card->setBadgesDescription(true);
            }
            if (c % 5 == 0)
                card->setBadgesCheckItems(4);
            for (int m = 0; m < c % 3; ++m)
                card->addMembersObject(members.at((c + m) % members.size()));
            card->setList(list);
        }
        lists->append(list);
    }
    QString error;
    if (!context->save(&error))
        qFatal("save failed: %s", qPrintable(error));
    return store;
}

std::unique_ptr<PNPPersistentStore> g_store;
QList<PNPList *> g_lists;
struct FrameTimes {
    double wallP95 = 0; // ms
    double cpuP95 = 0; // ms
};
FrameTimes g_tiles;
FrameTimes g_rectangles;

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double p95(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(qsizetype(values.size() * 0.95));
}

const QByteArray tilesSource
    = QByteArrayLiteral("import QtQuick\n"
                        "import Pinloom.Screens\n"
                        "Window {\n"
                        "    id: window\n"
                        "    required property PNPListView column\n"
                        "    property alias rows: rows\n"
                        "    width: 300; height: 700\n"
                        "    PNPListColumn { id: rows; column: window.column; height: 700 }\n"
                        "}\n");
const QByteArray rectanglesSource
    = QByteArrayLiteral("import QtQuick\n"
                        "import Pinloom.Screens\n"
                        "Window {\n"
                        "    id: window\n"
                        "    required property PNPListView column\n"
                        "    property alias rows: rows\n"
                        "    width: 300; height: 700\n"
                        "    ListView { id: rows; anchors.fill: parent\n"
                        "        model: window.column.cards\n"
                        "        delegate: Rectangle { required property real rowHeight\n"
                        "            width: 268; height: rowHeight; color: \"white\"\n"
                        "            border.color: \"grey\" } }\n"
                        "}\n");

void waitForFrame(QQuickWindow *window)
{
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, [] { qFatal("no frame within 10 seconds"); });
    window->update();
    loop.exec();
}

// The window's flickable: the ListView itself, or the column's list of rows.
QQuickItem *flickableOf(QQuickItem *rows)
{
    if (rows->property("contentY").isValid())
        return rows;
    for (QQuickItem *child : rows->childItems())
        if (child->inherits("QQuickListView"))
            return child;
    qFatal("no list view");
}

// The median of each percentile over the runs.
FrameTimes median(QList<FrameTimes> runs)
{
    const auto middle = [&runs](double FrameTimes::*field) {
        QList<double> values;
        for (const FrameTimes &run : runs)
            values.append(run.*field);
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    return { middle(&FrameTimes::wallP95), middle(&FrameTimes::cpuP95) };
}

// Scrolls the column from top to bottom, a step per frame; the 95th percentiles of the frame times.
FrameTimes scrollFrameTimes(const QByteArray &source)
{
    PNPViewController board;
    PNPBoardColumns columns(&board, listWidth, 110);
    columns.setLists({ g_lists.first() });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // Beside the views, so that their folder's types are known.
    component.setData(source, QUrl(QStringLiteral("qrc:/Pinloom/BenchColumn.qml")));
    if (!component.isReady())
        qFatal("%s", qPrintable(component.errorString()));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        { { QStringLiteral("column"), QVariant::fromValue(columns.listViews().first()) } }));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window)
        qFatal("no window");
    window->show();
    waitForFrame(window);
    QQuickItem *rows = flickableOf(root->property("rows").value<QQuickItem *>());
    const qreal end = rows->property("contentHeight").toReal() - rows->height();
    QList<double> wall;
    QList<double> cpu;
    QElapsedTimer timer;
    for (qreal y = scrollStep; y < end; y += scrollStep) {
        const double cpuStart = processCpuMs();
        timer.start();
        rows->setProperty("contentY", y);
        waitForFrame(window);
        wall.append(timer.nsecsElapsed() / 1e6);
        cpu.append(processCpuMs() - cpuStart);
    }
    return { p95(wall), p95(cpu) };
}

// Scrolls the column made from `source` once per iteration; the median run's p95 goes to `result`.
void measureScroll(benchmark::State &state, const QByteArray &source, FrameTimes &result)
{
    QList<FrameTimes> runs;
    for (auto _ : state)
        runs.append(scrollFrameTimes(source));
    result = median(runs);
    state.counters["p95_wall_ms"] = result.wallP95;
    state.counters["p95_cpu_ms"] = result.cpuP95;
}

void BM_ScrollBareRectangles(benchmark::State &state)
{
    measureScroll(state, rectanglesSource, g_rectangles);
}
BENCHMARK(BM_ScrollBareRectangles)->Unit(benchmark::kMillisecond)->Iterations(scrollRuns);

void BM_ScrollCardTiles(benchmark::State &state)
{
    measureScroll(state, tilesSource, g_tiles);
}
BENCHMARK(BM_ScrollCardTiles)->Unit(benchmark::kMillisecond)->Iterations(scrollRuns);

void BM_TileHeights(benchmark::State &state)
{
    QList<PNPCard *> cards;
    for (PNPList *list : g_lists)
        cards.append(list->cards());
    const PNPCardTileSettings settings = PNPCardTileSettings::listColumn(listWidth);
    const PNPTextMeasurer &measurer = PNPTextMeasurer::current();
    for (auto _ : state) {
        qreal total = 0;
        for (const PNPCard *card : cards)
            total += PNPListCardTableViewCell::cellHeightForCard(*card, settings, measurer);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * cards.size());
}
BENCHMARK(BM_TileHeights)->Unit(benchmark::kMillisecond)->MinTime(2);

// A tile made and filled from its card, as a column does for each row it shows.
void BM_TileFill(benchmark::State &state)
{
    const QList<PNPCard *> cards = g_lists.first()->cards();
    const PNPCardTileSettings settings = PNPCardTileSettings::listColumn(listWidth);
    for (auto _ : state) {
        for (PNPCard *card : cards) {
            PNPListCardTableViewCell tile(settings);
            tile.setCard(card);
            benchmark::DoNotOptimize(tile.rowHeight());
        }
    }
    state.SetItemsProcessed(state.iterations() * cards.size());
}
BENCHMARK(BM_TileFill)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    PinloomShell::applyLook();
    g_store = makeStore(&g_lists);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_rectangles.wallP95 > 0 && g_rectangles.cpuP95 > 0) {
        std::printf("column scroll, p95 frame wall time: %.2f ms, floor %.2f ms, ratio %.2f\n",
            g_tiles.wallP95, g_rectangles.wallP95, g_tiles.wallP95 / g_rectangles.wallP95);
        std::printf("column scroll, p95 frame processor time: %.2f ms, floor %.2f ms, ratio %.2f\n",
            g_tiles.cpuP95, g_rectangles.cpuP95, g_tiles.cpuP95 / g_rectangles.cpuP95);
    }
    benchmark::Shutdown();
    g_store.reset();
    return 0;
}
