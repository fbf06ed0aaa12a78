// Replays the committed fuzzing corpus through the fuzz targets' checks, in every build.
#include "fuzz/TextFuzzChecks.h"

#include <QDir>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_text_fuzz_corpus : public QObject {
    Q_OBJECT

private:
    // Adds one row per file, named after the file and ordered by name. A missing or empty folder
    // fails the data function instead of passing with no rows.
    static void addCorpusRows(const QString &folder)
    {
        QTest::addColumn<QString>("file");
        // PINLOOM_TEXT_CORPUS is a compile-time string giving the corpus root.
        const QDir corpus(QStringLiteral(PINLOOM_TEXT_CORPUS) + u'/' + folder);
        QVERIFY2(corpus.exists(), qPrintable(corpus.path()));
        const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << corpus.filePath(file);
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        // qFatal stops the whole run, not just this row.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        return file.readAll();
    }

private slots:
    // Silences warnings such as those logged by failed fetches, which linkProblem causes for every
    // odd-length input.
    void initTestCase() { QLoggingCategory::setFilterRules(u"pinloom.text.warning=false"_s); }

    void markdown_data() { addCorpusRows(u"markdown"_s); }
    void markdown()
    {
        QFETCH(QString, file);
        // The file's bytes are passed unchanged, so broken UTF-8 reaches the byte path as it is.
        const QString problem = markdownProblem(contents(file));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void links_data() { addCorpusRows(u"links"_s); }
    void links()
    {
        QFETCH(QString, file);
        const QString problem = linkProblem(contents(file));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(tst_text_fuzz_corpus)
#include "tst_text_fuzz_corpus.moc"
