// Replays the committed fuzzing corpus of the mapper through the fuzz target's checks, in every build.
#include "fuzz/MappingFuzzChecks.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTest>

using namespace Qt::StringLiterals;

class TestMappingFuzzCorpus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLoggingCategory::setFilterRules(u"pinloom.crash.warning=false"_s); }
    void cleanupTestCase() { endMappingFuzzing(); }

    void bodies_data()
    {
        QTest::addColumn<QString>("path");
        const QDir corpus(QStringLiteral(PINLOOM_MAPPING_CORPUS));
        const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << corpus.filePath(file);
    }
    void bodies()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray body = file.readAll();
        // Twice, as the fuzzer does: the second time the store already holds what the first one mapped.
        for (int time = 0; time < 2; ++time) {
            const QString problem = mappingProblem(body);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }
};

QTEST_GUILESS_MAIN(TestMappingFuzzCorpus)
#include "tst_mapping_fuzz_corpus.moc"
