// Mapping figures: a board of 50 lists × 100 cards (about 5 MB) and 10,000 of its actions, mapped and saved
// into an empty store and again, one revision later, into the full one; beside them the floor, the same
// bytes parsed with simdjson and the same rows written with prepared SQLite upserts. The ratios of mapping
// to floor are printed at the end.
#include "BoardFixture.h"
#include "MappingFloor.h"
#include "RatioReporter.h"

#include "PNPJSONParser.h"
#include "PNPMappingProvider.h"
#include "PNPModelRegistry.h"
#include "PNPObjectMapper.h"
#include "PNPPersistentStore.h"
#include "PNPResponseMapper.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>

namespace {
// Both fixtures are function-local statics in one declaration, so the first call builds revision 0
// and revision 1 together, and later calls cost nothing. Any number other than 0 gives revision 1.
// Because main's size printout makes the first call, neither build falls inside a timed run.
const BoardFixture &revision(int number)
{
    static const BoardFixture first(0), second(1);
    return number == 0 ? first : second;
}

// The class name is given as Latin-1 and the shared provider's mapping is returned by reference,
// so both the mapping and the phases benchmark use the same mapping object.
const PNPObjectMapping &mappingFor(const char *className)
{
    return *PNPMappingProvider::shared().mappingForClass(QString::fromLatin1(className));
}

// The board is mapped first and then the actions, into the store's main context. Any failure, or
// any reported problem even on a successful outcome, stops the whole run with qFatal, so no figure
// can come from a partial mapping.
void mapRevision(PNPPersistentStore &store, int number)
{
    for (const auto &[body, className] : { std::pair { &revision(number).board, "PNPBoard" },
             std::pair { &revision(number).actions, "PNPAction" } }) {
        const PNPMappingOutcome outcome
            = PNPResponseMapper::mapResponse(*body, mappingFor(className), 0, store.mainContext());
        if (!outcome.succeeded() || !outcome.problems.isEmpty())
            qFatal("mapping failed: %s %s", qPrintable(outcome.errorMessage),
                qPrintable(outcome.problems.join(u'\n')));
    }
}

// The new store is made the default before it is returned, so the store most recently opened is
// the default one. The caller owns the store, and resetting it closes the file.
std::unique_ptr<PNPPersistentStore> openStore(const QString &path)
{
    auto store = std::make_unique<PNPPersistentStore>(PNPModelRegistry::model(), path);
    if (!store->open())
        qFatal("couldn't open the store");
    PNPPersistentStore::setDefaultStore(store.get());
    return store;
}

void setBytes(benchmark::State &state)
{
    // The byte count comes from revision 0 in every benchmark, including the full-store ones that
    // map revision 1. As a result, all four mapping and floor figures divide by the same number of
    // bytes.
    state.SetBytesProcessed(state.iterations() * (revision(0).board.size() + revision(0).actions.size()));
}

void BM_MappingIntoEmptyStore(benchmark::State &state)
{
    // Only the mapping is timed. Creating the folder, opening the store and closing it all happen
    // while timing is paused.
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store = openStore(dir.filePath(QStringLiteral("store.sqlite")));
        state.ResumeTiming();
        mapRevision(*store, 0);
        state.PauseTiming();
        // The store is closed while timing is still paused, and before `dir` leaves scope, so the
        // file is closed before its temporary folder is removed.
        store.reset();
        state.ResumeTiming();
    }
    setBytes(state);
}

void BM_MappingIntoFullStore(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.sqlite"));
        // The new file is opened and closed once before anything is mapped into it.
        openStore(path).reset();
        // The temporary store lives only until the end of this statement, so revision 0 is saved
        // and its store closed before the measured store opens the same file.
        mapRevision(*openStore(path), 0);
        auto store = openStore(path); // a fresh context: every object comes from the file
        state.ResumeTiming();
        // What is timed here is revision 1 mapped over the objects that revision 0 left in the
        // file.
        mapRevision(*store, 1);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    setBytes(state);
}

// This uses the same pause pattern as BM_MappingIntoEmptyStore, so the ratio printed in main
// compares like with like.
void BM_FloorIntoEmptyFile(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto floor = std::make_unique<MappingFloor>(dir.filePath(QStringLiteral("floor.sqlite")));
        state.ResumeTiming();
        floor->writeBoard(revision(0).board);
        floor->writeActions(revision(0).actions);
        state.PauseTiming();
        floor.reset();
        state.ResumeTiming();
    }
    setBytes(state);
}

void BM_FloorIntoFullFile(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto floor = std::make_unique<MappingFloor>(dir.filePath(QStringLiteral("floor.sqlite")));
        // Revision 0 is written untimed through the same MappingFloor object, with no reopening in
        // between. Only the rows of revision 1 overwriting those rows are timed.
        floor->writeBoard(revision(0).board);
        floor->writeActions(revision(0).actions);
        state.ResumeTiming();
        floor->writeBoard(revision(1).board);
        floor->writeActions(revision(1).actions);
        state.PauseTiming();
        floor.reset();
        state.ResumeTiming();
    }
    setBytes(state);
}

// Where the time of a mapping into an empty store goes: reading the JSON, mapping it onto objects, saving.
void BM_MappingPhases(benchmark::State &state)
{
    // The totals are summed over every iteration and both documents, then divided by the iteration
    // count. For example, five iterations that parse for 600 ms in all give parse_ms = 120.
    double parse = 0, map = 0, save = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store = openStore(dir.filePath(QStringLiteral("store.sqlite")));
        state.ResumeTiming();
        for (const auto &[body, className] : { std::pair { &revision(0).board, "PNPBoard" },
                 std::pair { &revision(0).actions, "PNPAction" } }) {
            // This wall-clock timer runs regardless of the benchmark's pause state. It is
            // restarted between phases, so the three sums split one continuous span.
            QElapsedTimer timer;
            timer.start();
            const PNPJSONDocument document = PNPJSONParser::objectFromString(*body);
            parse += timer.nsecsElapsed() / 1e6;
            timer.restart();
            // A new mapper is made for each document, on the same main context.
            PNPObjectMapper mapper(store->mainContext());
            mapper.map(document.root(), mappingFor(className));
            map += timer.nsecsElapsed() / 1e6;
            timer.restart();
            // Saving after each document puts the board's objects in the store before the actions
            // are mapped.
            store->mainContext()->save();
            save += timer.nsecsElapsed() / 1e6;
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.counters["parse_ms"] = parse / double(state.iterations());
    state.counters["map_ms"] = map / double(state.iterations());
    state.counters["save_ms"] = save / double(state.iterations());
}

// Parsers alone, on the board: the one the mapper uses, simdjson's DOM under it, and Qt's.
void BM_ParseWithPNPJSONParser(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PNPJSONParser::objectFromString(revision(0).board).isValid());
    state.SetBytesProcessed(state.iterations() * revision(0).board.size());
}

void BM_ParseWithSimdjsonDom(benchmark::State &state)
{
    // The parser is made once, outside the loop, so its buffers are reused in every iteration.
    simdjson::dom::parser parser;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            parser.parse(revision(0).board.constData(), std::size_t(revision(0).board.size())).error());
    state.SetBytesProcessed(state.iterations() * revision(0).board.size());
}

void BM_ParseWithQJsonDocument(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(revision(0).board).isObject());
    state.SetBytesProcessed(state.iterations() * revision(0).board.size());
}

// These five benchmarks run a fixed 5 iterations, which gives their names the "/iterations:5"
// suffix. main's printRatio looks results up by those exact names, so changing the count means
// changing those strings too.
BENCHMARK(BM_MappingIntoEmptyStore)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FloorIntoEmptyFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MappingIntoFullStore)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FloorIntoFullFile)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MappingPhases)->Unit(benchmark::kMillisecond)->Iterations(5);
// The parser benchmarks have no fixed count, so the library picks how many iterations to run.
BENCHMARK(BM_ParseWithPNPJSONParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseWithSimdjsonDom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseWithQJsonDocument)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // This first call to revision builds both fixtures before any benchmark starts.
    std::printf(
        "board %.1f MB, actions %.1f MB\n", revision(0).board.size() / 1e6, revision(0).actions.size() / 1e6);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios can only be printed after RunSpecifiedBenchmarks has handed every result to the
    // reporter.
    reporter.printRatio("mapping into an empty store", "BM_MappingIntoEmptyStore/iterations:5",
        "BM_FloorIntoEmptyFile/iterations:5");
    reporter.printRatio("mapping into the full store", "BM_MappingIntoFullStore/iterations:5",
        "BM_FloorIntoFullFile/iterations:5");
    benchmark::Shutdown();
    return 0;
}
