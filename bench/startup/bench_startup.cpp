// Whole-process start, measured from outside as a user waits for it: the app's binary is launched as a new
// process and stopped at its first drawn frame, which the scene graph's render-loop log tells. Beside it,
// alternating with it in the same run, the floor: a minimal Qt Quick program showing one line of text.
// Both run offscreen on the software renderer. Two cases: signed out (the sign-in screen) and signed in (the
// boards list from a store of 200 boards, 20,000 cards and 50,000 actions, the sign-in in the keychain).
// Printed: the median times and peak resident memories, each beside the floor's, and their ratios.
//
// Run it inside a private Secret Service: scripts/with-keyring build/bench/startup/bench_startup [pairs]
#include "BoardsStoreFixture.h"
#include "PNPBundle.h"
#include "PNPKeychainItemWrapper.h"
#include "PNPModelRegistry.h"
#include "PNPUserDefaults.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
// The render loop logs each frame it draws; the first such line is the first frame.
const QByteArray frameLogRule = QByteArrayLiteral("qt.scenegraph.time.renderloop.debug=true");
const QByteArray frameLogLine = QByteArrayLiteral("Frame rendered");
// Nothing listens here: a signed-in start sends its requests into a refused connection.
const QString deadSiteUrl = QStringLiteral("http://127.0.0.1:9");
constexpr int frameTimeoutMs = 30000;

struct Start {
    double milliseconds = 0;
    double peakMiB = 0;
};

// The process's peak resident set, from the kernel's count.
double peakResidentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Launches the program and waits for its first frame; the process is killed once it is seen.
Start timeFirstFrame(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForStarted())
        qFatal("%s did not start: %s", qPrintable(program), qPrintable(process.errorString()));
    QByteArray output;
    while (!output.contains(frameLogLine)) {
        if (timer.elapsed() > frameTimeoutMs || !process.waitForReadyRead(frameTimeoutMs))
            qFatal("%s drew no frame:\n%s", qPrintable(program), output.constData());
        output += process.readAll();
    }
    const Start start { double(timer.nsecsElapsed()) / 1e6, peakResidentMiB(process.processId()) };
    process.kill();
    process.waitForFinished();
    return start;
}

// Puts the sign-in the app reads at launch into the keychain, or takes it out when `member` is empty.
void setKeychainSignIn(const QString &member)
{
    PNPKeychainItemWrapper keychain(PNPBundle::identifier());
    if (member.isEmpty()) {
        keychain.resetKeychainItem();
        return;
    }
    keychain.setAccount(member);
    keychain.setSecret(member + QStringLiteral("/benchmark-token"));
} // the wrapper waits for its writes as it ends

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

struct Case {
    const char *name;
    QString dataDirectory;
};

void measure(const Case &ours, const QString &appPath, const QString &floorPath,
    const QProcessEnvironment &env, int pairs)
{
    QList<double> time, floorTime, peak, floorPeak;
    const QStringList appArguments { QStringLiteral("--site"), QStringLiteral("2"),
        QStringLiteral("--site-url"), deadSiteUrl, QStringLiteral("--data-dir"), ours.dataDirectory };
    for (int i = 0; i < pairs; ++i) {
        // Alternating which goes first spreads any drift of the machine over both.
        const bool floorFirst = i % 2 == 0;
        Start app, floor;
        if (floorFirst)
            floor = timeFirstFrame(floorPath, {}, env);
        app = timeFirstFrame(appPath, appArguments, env);
        if (!floorFirst)
            floor = timeFirstFrame(floorPath, {}, env);
        time.append(app.milliseconds);
        floorTime.append(floor.milliseconds);
        peak.append(app.peakMiB);
        floorPeak.append(floor.peakMiB);
    }
    const QByteArray what = QByteArray("whole-process start to the first frame, ") + ours.name;
    RatioReporter::printFigure(what.constData(), median(time), median(floorTime), "ms");
    std::printf("  (%d pairs; ours %.1f to %.1f ms, floor %.1f to %.1f ms)\n", pairs,
        *std::min_element(time.cbegin(), time.cend()), *std::max_element(time.cbegin(), time.cend()),
        *std::min_element(floorTime.cbegin(), floorTime.cend()),
        *std::max_element(floorTime.cbegin(), floorTime.cend()));
    const QByteArray memory = QByteArray("peak resident memory at the first frame, ") + ours.name;
    RatioReporter::printFigure(memory.constData(), median(peak), median(floorPeak), "MiB");
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("PINLOOM_IN_KEYRING_SESSION"))
        qFatal("run inside a private Secret Service: scripts/with-keyring %s", argv[0]);
    // The app's settings (read with its organization and application names) go to a folder of this run.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Pinora"));
    QCoreApplication::setApplicationName(QStringLiteral("Pinloom"));
    const int pairs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QString binaries = QCoreApplication::applicationDirPath();
    const QString appPath = QDir(binaries).filePath(QStringLiteral("../../app/pinloom"));
    const QString floorPath = QDir(binaries).filePath(QStringLiteral("bench_startup_floor"));

    // The stored store is this version's, so the app keeps it.
    PNPUserDefaults defaults;
    defaults.setValue(PNPUserDefaults::databaseVersionKey, PNPBundle::version());
    defaults.synchronize();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(frameLogRule));

    setKeychainSignIn({});
    const QString signedOutData = home.filePath(QStringLiteral("signed-out"));
    QDir().mkpath(signedOutData);
    measure({ "signed out", signedOutData }, appPath, floorPath, env, pairs);

    const QString signedInData = home.filePath(QStringLiteral("signed-in"));
    QDir().mkpath(signedInData);
    fillBoardsStore(QDir(signedInData).filePath(PNPModelRegistry::storeFileName()));
    setKeychainSignIn(boardsStoreMemberIdentifier);
    measure({ "signed in", signedInData }, appPath, floorPath, env, pairs);
    setKeychainSignIn({});
    return 0;
}
