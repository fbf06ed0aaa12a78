// The committed corpus of socket frames (seeds and what fuzzing found), replayed through the same checks
// as the libFuzzer target in every build.
#include "SocketFrameFuzzChecks.h"

#include <QDir>
#include <QFile>
#include <QTest>

class LiveFuzzCorpusTest : public QObject {
    Q_OBJECT
private slots:
    void frames_data();
    void frames();
};

void LiveFuzzCorpusTest::frames_data()
{
    QTest::addColumn<QString>("path");
    const QDir corpus(QStringLiteral(PINLOOM_LIVE_CORPUS "/frames"));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << corpus.filePath(file);
}

void LiveFuzzCorpusTest::frames()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString problem = socketFrameProblem(file.readAll());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_GUILESS_MAIN(LiveFuzzCorpusTest)
#include "tst_live_fuzz_corpus.moc"
