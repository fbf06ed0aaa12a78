#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class PNPSqliteConnection;

// Runs the write statements of one save in the order given. A large save runs them on a thread of its own,
// so that SQLite writes the rows already prepared while the caller prepares the next ones; a small one runs
// them in the caller's thread, batch by batch. Either way nothing else may use the connection until
// `finish` has returned or the pipeline is destroyed.
class PNPStatementPipeline {
public:
    PNPStatementPipeline(PNPSqliteConnection &connection, bool threaded);
    // Stops the writer (statements not run yet are dropped) and waits for it.
    ~PNPStatementPipeline();
    PNPStatementPipeline(const PNPStatementPipeline &) = delete;
    PNPStatementPipeline &operator=(const PNPStatementPipeline &) = delete;

    // Starts a run of `sql`; the values added next bind its parameters in order, all of them.
    void beginRow(const QString &sql);
    void addNull();
    void addInteger(qint64 value);
    void addDouble(double value);
    void addText(QByteArrayView utf8);
    void addBlob(QByteArrayView bytes);
    // A property's value, in the form the file stores it.
    void addStoredValue(const struct PNPPropertyDescription &property, const class PNPAttributeValue &value);

    // Runs what is left and waits for it. Throws PNPSqliteError with the first failure, after which no
    // further statement ran.
    void finish();

private:
    struct Value {
        enum class Kind : quint8 { Null, Integer, Double, Text, Blob } kind = Kind::Null;
        union {
            qint64 integer = 0;
            double real;
            qsizetype offset; // texts and blobs: where their bytes start in the batch
        };
        qsizetype size = 0; // texts and blobs
    };
    struct Row {
        QString sql;
        std::size_t firstValue = 0;
    };
    struct Batch {
        std::vector<Row> rows;
        std::vector<Value> values;
        QByteArray bytes; // UTF-8 texts and blobs, bound without copies
        void clear();
    };

    void addValue(const Value &value) { m_filling->values.push_back(value); }
    void addBytes(Value::Kind kind, qsizetype offset, qsizetype size);
    void flush();
    void writerLoop();
    // Runs a batch's statements; false (with the error recorded) when one failed.
    bool run(const Batch &batch);
    void stopWriter();
    [[noreturn]] void throwError() const;

    PNPSqliteConnection &m_connection;
    std::unique_ptr<Batch> m_filling;
    // The writer's statements by the address of their text; the copy of the text kept with each holds that
    // address for it until the pipeline ends.
    QHash<const void *, std::pair<QString, struct sqlite3_stmt *>> m_statements;

    // Shared with the writer thread, under m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<Batch>> m_queued;
    std::vector<std::unique_ptr<Batch>> m_spare;
    bool m_closing = false; // no more batches will come
    bool m_writing = false; // the writer holds a batch
    bool m_failed = false;
    QString m_error;
    std::thread m_writer;
};
