// Live updates on an open board: the tablet's board screen shows a board of 50 lists x 100 cards (the
// service's JSON of it mapped into the store beforehand), and 1,000 socket messages each move one card to
// another list (the costliest change: the tile leaves its column through a placeholder and lands in the
// other), applied as the socket hands them over (parsed, mapped, saved, shown). Beside it, in the same run,
// the floor: the same 1,000 card objects mapped and saved as the service's answers to the card updates.
// The figure that matters is the time per delta against the floor's. Then a flood: the 1,000 messages
// applied back to back, with the longest single message, which is how long the board stays unresponsive.
#include "BoardFixture.h"
#include "PNPBoard.h"
#include "PNPBoardColumns.h"
#include "PNPBoardPadViewController.h"
#include "PNPBoardUpdateApplier.h"
#include "PNPCard.h"
#include "PNPJSONParser.h"
#include "PNPListCardsModel.h"
#include "PNPListView.h"
#include "PNPMappingProvider.h"
#include "PNPMember.h"
#include "PNPModelRegistry.h"
#include "PNPPersistentStore.h"
#include "PNPResponseMapper.h"
#include "PNPStandardScreenContext.h"
#include "PinloomShell.h"
#include "RatioReporter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {
const QString boardIdentifier = QStringLiteral("200000000000000000000001");
const QString memberIdentifier = QStringLiteral("100000000000000000000000");
constexpr int deltaCount = 1000;

// The moved cards in the service's JSON: each card once in another list (forth) and once back in its own
// list at its own position (back), so that every application is a real move.
struct Moves {
    QList<QByteArray> forth;
    QList<QByteArray> back;
};

Moves makeMoves(const QByteArray &boardJson)
{
    const QJsonObject board = QJsonDocument::fromJson(boardJson).object();
    const QJsonArray lists = board.value(QStringLiteral("lists")).toArray();
    const QJsonArray cards = board.value(QStringLiteral("cards")).toArray();
    Moves moves;
    for (int i = 0; i < deltaCount; ++i) {
        QJsonObject card = cards.at(i * (cards.size() / deltaCount)).toObject();
        moves.back.append(QJsonDocument(card).toJson(QJsonDocument::Compact));
        const QString list = card.value(QStringLiteral("idList")).toString();
        for (const QJsonValue other : lists) {
            const QString identifier = other.toObject().value(QStringLiteral("id")).toString();
            if (identifier != list) {
                card.insert(QStringLiteral("idList"), identifier);
                break;
            }
        }
        card.insert(QStringLiteral("pos"), card.value(QStringLiteral("pos")).toDouble() + 1);
        moves.forth.append(QJsonDocument(card).toJson(QJsonDocument::Compact));
    }
    return moves;
}

struct OpenBoard {
    QTemporaryDir directory;
    std::unique_ptr<PNPPersistentStore> store;
    std::unique_ptr<PNPBoardPadViewController> screen;
    std::unique_ptr<PNPBoardUpdateApplier> applier;
    std::unique_ptr<PNPBoardUpdateReceiver> receiver;
    Moves moves;
    qint64 nextIndex = 1;
    bool movedForth = false;
};

OpenBoard *g_board = nullptr;

void openBoard(OpenBoard &open)
{
    const BoardFixture fixture(0);
    open.moves = makeMoves(fixture.board);
    open.store = std::make_unique<PNPPersistentStore>(
        PNPModelRegistry::model(), open.directory.filePath(QStringLiteral("PNPinloomData.sqlite")));
    if (!open.store->open())
        qFatal("store did not open");
    PNPPersistentStore::setDefaultStore(open.store.get());
    const PNPMappingOutcome outcome = PNPResponseMapper::mapResponse(fixture.board,
        *PNPMappingProvider::shared().mappingForClass(QStringLiteral("PNPBoard")), 0,
        open.store->mainContext());
    if (!outcome.succeeded())
        qFatal("mapping failed: %s", qPrintable(outcome.errorMessage));
    PNPBoard *board = PNPBoard::findByIdentifier(boardIdentifier, open.store->mainContext());
    board->setDateLastViewed(QDateTime::currentDateTimeUtc()); // cached: shown from the store
    board->save();
    open.screen = std::make_unique<PNPBoardPadViewController>(
        board, PNPMember::findByIdentifier(memberIdentifier, open.store->mainContext()));
    open.screen->setVisibleHeight(700);
    open.screen->viewWillAppear(false);
    open.screen->viewDidAppear(false);
    open.screen->setVisibleWidth(1024); // as the view reports it: the columns on screen are laid out
    // Every column read, as after the member scrolled through the board: the deltas measure applying, not
    // a column's first read of its cards.
    for (PNPListView *column : open.screen->columns()->listViews())
        column->cards()->load();
    if (open.screen->columns()->listViews().size() != BoardFixture::listCount)
        qFatal("the board shows %lld columns", qlonglong(open.screen->columns()->listViews().size()));
    open.applier = std::make_unique<PNPBoardUpdateApplier>(*open.screen);
    open.receiver = std::make_unique<PNPBoardUpdateReceiver>(board, open.applier.get());
}

const QList<QByteArray> &nextCards(OpenBoard &open)
{
    open.movedForth = !open.movedForth;
    return open.movedForth ? open.moves.forth : open.moves.back;
}

// One message as the socket hands it over: parsed from its text, then applied.
void applyMessage(OpenBoard &open, const QByteArray &card)
{
    const QByteArray text = "{\"notify\":{\"event\":\"updateModels\",\"typeName\":\"Card\",\"deltas\":["
        + card + "]},\"ixLastUpdateChannel\":" + QByteArray::number(open.nextIndex++) + '}';
    open.receiver->receivedMessage(PNPJSONParser::objectFromString(text));
}

void BM_SocketCardMovesOnOpenBoard(benchmark::State &state)
{
    for (auto _ : state)
        for (const QByteArray &card : nextCards(*g_board))
            applyMessage(*g_board, card);
}
BENCHMARK(BM_SocketCardMovesOnOpenBoard)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FloorCardAnswersMapped(benchmark::State &state)
{
    const PNPObjectMapping &mapping
        = *PNPMappingProvider::shared().mappingForClass(QStringLiteral("PNPCard"));
    for (auto _ : state) {
        for (const QByteArray &card : nextCards(*g_board)) {
            if (!PNPResponseMapper::mapResponse(card, mapping, 0, g_board->store->mainContext()).succeeded())
                qFatal("mapping failed");
        }
    }
}
BENCHMARK(BM_FloorCardAnswersMapped)->Unit(benchmark::kMillisecond)->Iterations(10);

// The 1,000 messages back to back: the whole and the longest one.
void flood(OpenBoard &open)
{
    QElapsedTimer whole, one;
    qint64 longestNs = 0;
    whole.start();
    for (const QByteArray &card : nextCards(open)) {
        one.start();
        applyMessage(open, card);
        longestNs = qMax(longestNs, one.nsecsElapsed());
    }
    std::printf("flood of 1,000 socket card moves: %.1f ms in all, longest message %.2f ms\n",
        whole.nsecsElapsed() / 1e6, longestNs / 1e6);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PinloomShell::applyLook();
    PNPStandardScreenContext screens(PNPDeviceProfile::Idiom::Tablet);
    screens.makeCurrent();
    OpenBoard open;
    openBoard(open);
    g_board = &open;

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatioPerItem("socket card move applied to an open board of 50 x 100 cards, per delta",
        "BM_SocketCardMovesOnOpenBoard/iterations:10", "BM_FloorCardAnswersMapped/iterations:10", deltaCount);
    flood(open);
    benchmark::Shutdown();
    PNPPersistentStore::setDefaultStore(nullptr);
    return 0;
}
