// Store figures: inserting and saving 20,000 cards, and a cold open that fetches the cards of one list.
#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// Cards go to lists as i % 200, so each list gets 100 cards. List 17, for example, holds cards 17,
// 217, 417 and so on up to 19817.
constexpr int cardCount = 20000;
constexpr int listCount = 200;

QString listIdentifier(int i)
{
    // The number is zero-padded to four digits, so 17 becomes "list0017". Filling and fetching
    // both use this function, so the identifiers match.
    return QStringLiteral("list%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Fills a board of 200 lists with 20,000 cards and saves them in one transaction.
void fillStore(PNPPersistentStore &store)
{
    PNPManagedObjectContext *context = store.mainContext();
    auto *board = PNPBoard::insertNew(context);
    board->setIdentifier(QStringLiteral("board"));
    QList<PNPList *> lists;
    for (int i = 0; i < listCount; ++i) {
        auto *list = PNPList::insertNew(context);
        list->setIdentifier(listIdentifier(i));
        list->setBoard(board);
        lists.append(list);
    }
    for (int i = 0; i < cardCount; ++i) {
        auto *card = PNPCard::insertNew(context);
        card->setIdentifier(QStringLiteral("card%1").arg(i));
        card->setName(QStringLiteral("Card number %1 with a name of ordinary length").arg(i));
        // Positions rise with the card number, so sorting by pos gives the cards in the order they
        // were inserted.
        card->setPos(16384.0 * i);
        card->setIdBoard(QStringLiteral("board"));
        card->setIdList(listIdentifier(i % listCount));
        card->setClosed(false);
        card->setBadgesComments(i % 7);
        card->setLabels({ QVariantMap { { QStringLiteral("color"), QStringLiteral("green") } } });
        card->setList(lists[i % listCount]);
        card->setBoard(board);
    }
    // If the save fails, the run stops, so a timing never reflects unsaved cards.
    if (!board->save())
        qFatal("save failed");
}

void BM_InsertAndSave20000Cards(benchmark::State &state)
{
    // Only fillStore is timed. Opening the store and destroying it happen while timing is paused.
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto store = std::make_unique<PNPPersistentStore>(PNPModelRegistry::model(), dir.filePath(QStringLiteral("s.sqlite")));
        store->open();
        state.ResumeTiming();
        fillStore(*store);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * cardCount);
}
BENCHMARK(BM_InsertAndSave20000Cards)->Unit(benchmark::kMillisecond);

void BM_ColdOpenAndFetchCardsOfOneList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.sqlite"));
    {
        PNPPersistentStore store(PNPModelRegistry::model(), path);
        store.open();
        fillStore(store);
    }
    qsizetype found = 0;
    for (auto _ : state) {
        // Each iteration constructs and opens a new store, so every fetch starts from a fresh
        // context. Its destruction at the end of the iteration is inside the timing.
        PNPPersistentStore store(PNPModelRegistry::model(), path);
        store.open();
        // This fetch selects list0017's open cards, ordered by pos. Every card is saved as not
        // closed, so the "cards" counter should read 100.
        const auto cards = store.mainContext()->fetch<PNPCard>(
            PNPPredicate::equal(QStringLiteral("idList"), listIdentifier(17)) && PNPPredicate::equal(QStringLiteral("closed"), false),
            { { QStringLiteral("pos"), true } });
        found = cards.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["cards"] = double(found);
}
BENCHMARK(BM_ColdOpenAndFetchCardsOfOneList)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
