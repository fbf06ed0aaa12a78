// Randomized faults against the offline queue: cards and comments made at random moments while the
// service fails, drops connections, answers late, loses answers after doing the work, restarts, the
// network comes and goes and the application is relaunched. At the end nothing may be lost or made twice:
// every entity is on the service once, or marked failed with a message and not on the service. The last
// line gives the totals of all runs.
//   PINLOOM_STRESS_RUNS     number of runs (default 3)
//   PINLOOM_STRESS_SECONDS  no new run starts after this many seconds (default 240)
//   PINLOOM_STRESS_SEED     the random seed (default: a fresh one, printed)
// Longer than five minutes, run it outside ctest (which stops it after ten) with QTEST_FUNCTION_TIMEOUT
// (milliseconds) raised as well, and with -maxwarnings 0: QtTest stops printing after 2,000 messages,
// which would cut the last line.
#include "LiveSyncFixture.h"
#include "PNPHttpClient.h"
#include "PNPReachability.h"
#include "PNPinloom.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

const QStringList targetCards = { u"Dark mode"_s, u"Export boards as CSV"_s, u"Set up the build"_s };
const QStringList paths
    = { u"^/1/cards/[0-9a-f]{24}/actions/comments$"_s, u"^/1/lists/[0-9a-f]{24}/cards$"_s };
const QStringList requestLines
    = { u"^POST /1/cards/[0-9a-f]{24}/actions/comments "_s, u"^POST /1/lists/[0-9a-f]{24}/cards "_s };

} // namespace

class LiveStressTest : public QObject {
    Q_OBJECT
private slots:
    void randomizedFaults();
};

void LiveStressTest::randomizedFaults()
{
    const int runs = environmentNumber("PINLOOM_STRESS_RUNS", 3);
    const int seconds = environmentNumber("PINLOOM_STRESS_SECONDS", 240);
    const quint32 seed = quint32(
        environmentNumber("PINLOOM_STRESS_SEED", int(QRandomGenerator::global()->bounded(1, 1 << 30))));
    qInfo("stress: %d runs, seed %u", runs, seed);
    QRandomGenerator random(seed);

    PinoraServerProcess server;
    QVERIFY2(server.isRunning(), qPrintable(server.errorString()));
    DeliveryTally total;
    int lostAnswers = 0;
    int unanswered = 0;
    int interrupted = 0;
    int done = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int run = 0; run < runs && elapsed.elapsed() < seconds * 1000; ++run, ++done) {
        LiveSyncFixture f(server);
        f.app().pinloom()->httpClient()->setTimeoutInterval(400);
        for (const QString &name : targetCards)
            f.card(name); // learn the identifiers while the service is up
        f.list(u"Backlog"_s);
        const int steps = random.bounded(4, 12);
        for (int step = 0; step < steps; ++step) {
            const QString tag = u"r%1s%2"_s.arg(run).arg(step);
            const int which = random.bounded(2);
            switch (random.bounded(12)) {
            case 0:
            case 1:
            case 2:
            case 3:
                f.addComment(
                    f.card(targetCards.at(random.bounded(int(targetCards.size())))), u"comment "_s + tag);
                break;
            case 4:
            case 5:
                f.addCard(f.list(u"Backlog"_s), u"Card "_s + tag);
                break;
            case 6:
                QVERIFY(
                    server.failNext(paths.at(which), random.bounded(2) ? 500 : 503, random.bounded(1, 3)));
                break;
            case 7:
                QVERIFY(server.dropNext(paths.at(which), random.bounded(1, 3)));
                break;
            case 8:
                QVERIFY(server.addDelay(paths.at(which), 900, 1)); // beyond the client's time-out
                break;
            case 9:
                f.proxy().loseAnswers(QRegularExpression(requestLines.at(which)));
                break;
            case 10:
                if (random.bounded(2)) {
                    PNPReachability::instance()->setForcedOffline(true);
                    QTest::qWait(random.bounded(50, 300));
                    PNPReachability::instance()->setForcedOffline(false);
                } else {
                    QVERIFY(server.failNext(paths.at(which), 400, 1));
                }
                break;
            case 11:
                if (random.bounded(2)) {
                    server.stop();
                    QTest::qWait(random.bounded(50, 300));
                    QVERIFY(server.restart());
                } else {
                    f.relaunch();
                    f.app().pinloom()->httpClient()->setTimeoutInterval(400);
                }
                break;
            }
            QTest::qWait(random.bounded(0, 120));
        }
        PNPReachability::instance()->setForcedOffline(false);
        QVERIFY2(f.settle(90000), qPrintable(u"run %1 did not settle"_s.arg(run)));
        const DeliveryTally tally = f.tally();
        total.entities += tally.entities;
        total.delivered += tally.delivered;
        total.failed += tally.failed;
        total.lost += tally.lost;
        total.duplicates += tally.duplicates;
        total.failedButCreated += tally.failedButCreated;
        lostAnswers += f.proxy().lostAnswers();
        unanswered += f.proxy().unansweredRequests();
        interrupted += f.interruptedDeliveries();
        // Requests the service may have carried out unheard of (answers cut, time-outs, the service stopped
        // while working, the application stopped while waiting) are repeated with the same key, so even they
        // leave no second copy.
        const QString figures = u"run %1: %2 lost, %3 duplicates, %4 failed but created"_s.arg(run)
                                    .arg(tally.lost)
                                    .arg(tally.duplicates)
                                    .arg(tally.failedButCreated);
        QVERIFY2(
            tally.lost == 0 && tally.duplicates == 0 && tally.failedButCreated == 0, qPrintable(figures));
        QVERIFY(server.clearFaults());
    }
    qInfo("stress figures: runs %d, entities %d, delivered %d, failed %d, lost %d, duplicates %d, failed but "
          "created %d, answers cut %d, requests unanswered %d, deliveries interrupted %d, %lld s",
        done, total.entities, total.delivered, total.failed, total.lost, total.duplicates,
        total.failedButCreated, lostAnswers, unanswered, interrupted, elapsed.elapsed() / 1000);
}

QTEST_MAIN(LiveStressTest)
#include "tst_live_stress.moc"
