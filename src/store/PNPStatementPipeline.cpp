/*
 * Gathers the write statements of a save into batches of rows, bound values and one shared byte
 * buffer, then runs each batch either directly inside flush or on a writer thread that takes
 * batches from a queue guarded by m_mutex. The caller calls beginRow, then one add call for each
 * parameter, for every row, and ends with finish. Text and blob bytes are bound from the batch's
 * buffer without copies, so a batch is cleared only after its statements ran. Cleared batches go
 * back through m_spare to keep their capacity. A failure on the writer sets m_failed and drops the
 * queued batches, and the next flush or finish throws the recorded message.
 */
#include "PNPStatementPipeline.h"

#include "PNPSqliteConnection.h"
#include "PNPStoreSchema.h"

#include <sqlite3.h>

namespace {
// Rows handed over at a time: enough to keep the lock out of the way, few enough to start writing early.
constexpr std::size_t kRowsPerBatch = 256;
} // namespace

// Empties a batch for reuse; std::vector::clear keeps capacity too, so a recycled batch allocates
// again only when it grows past an earlier size.
void PNPStatementPipeline::Batch::clear()
{
    rows.clear();
    values.clear();
    bytes.resize(0); // keeps the room
}

PNPStatementPipeline::PNPStatementPipeline(PNPSqliteConnection &connection, bool threaded)
    : m_connection(connection)
    , m_filling(std::make_unique<Batch>())
{
    // m_writer is declared last, so every member the loop touches already exists when the thread
    // starts.
    if (threaded)
        m_writer = std::thread([this] { writerLoop(); });
}

PNPStatementPipeline::~PNPStatementPipeline()
{
    // The writer is joined first, because it may still be stepping statements whose bindings are
    // cleared below.
    stopWriter();
    for (const auto &[text, statement] : std::as_const(m_statements))
        sqlite3_clear_bindings(statement); // the bytes they were bound to go away with the batches
}

void PNPStatementPipeline::beginRow(const QString &sql)
{
    // The check happens only when a row starts, so a row's values never straddle two batches.
    if (m_filling->rows.size() == kRowsPerBatch)
        flush();
    // A row's values run from here up to the next row's firstValue, or to the end of values for
    // the last row.
    m_filling->rows.push_back({ sql, m_filling->values.size() });
}

void PNPStatementPipeline::addNull()
{
    addValue({});
}

void PNPStatementPipeline::addInteger(qint64 value)
{
    Value v;
    v.kind = Value::Kind::Integer;
    v.integer = value;
    addValue(v);
}

void PNPStatementPipeline::addDouble(double value)
{
    Value v;
    v.kind = Value::Kind::Double;
    v.real = value;
    addValue(v);
}

void PNPStatementPipeline::addBytes(Value::Kind kind, qsizetype offset, qsizetype size)
{
    Value v;
    v.kind = kind;
    v.offset = offset;
    v.size = size;
    addValue(v);
}

void PNPStatementPipeline::addText(QByteArrayView utf8)
{
    // The offset is taken before the append: with 10 bytes already buffered, appending "abc" gives
    // offset 10 and size 3.
    const qsizetype offset = m_filling->bytes.size();
    m_filling->bytes.append(utf8);
    addBytes(Value::Kind::Text, offset, utf8.size());
}

void PNPStatementPipeline::addBlob(QByteArrayView blob)
{
    const qsizetype offset = m_filling->bytes.size();
    m_filling->bytes.append(blob);
    addBytes(Value::Kind::Blob, offset, blob.size());
}

void PNPStatementPipeline::addStoredValue(
    const PNPPropertyDescription &property, const PNPAttributeValue &value)
{
    // Adapts the sink interface of passStoredValue to the add calls, so each stored form lands as
    // one bound value.
    struct Adder {
        PNPStatementPipeline &row;
        void null() { row.addNull(); }
        void integer(qint64 value) { row.addInteger(value); }
        void real(double value) { row.addDouble(value); }
        void text(QByteArrayView utf8) { row.addText(utf8); }
        void blob(QByteArrayView bytes) { row.addBlob(bytes); }
    };
    PNPStoreSchema::passStoredValue(property, value, Adder { *this });
}

void PNPStatementPipeline::flush()
{
    // An empty batch is never queued, so finish on an idle pipeline only waits.
    if (m_filling->rows.empty())
        return;
    // Without a writer, the batch runs here and is cleared in place once its statements have run.
    if (!m_writer.joinable()) {
        if (!run(*m_filling))
            throwError();
        m_filling->clear();
        return;
    }
    bool failed = false;
    {
        std::lock_guard lock(m_mutex);
        failed = m_failed;
        // After a failure nothing more is queued; m_filling stays, and the throw below reports the
        // writer's error.
        if (!failed)
            m_queued.push_back(std::move(m_filling));
        if (!failed && !m_spare.empty()) {
            m_filling = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    if (failed) {
        stopWriter();
        throwError();
    }
    // The notification is sent after the lock is released, so the woken writer can take the mutex
    // at once.
    m_changed.notify_all();
    // A fresh batch is made only when no cleared one was waiting in m_spare.
    if (!m_filling)
        m_filling = std::make_unique<Batch>();
}

void PNPStatementPipeline::finish()
{
    flush();
    if (!m_writer.joinable())
        return;
    {
        std::unique_lock lock(m_mutex);
        // An empty queue alone is not enough, because the writer pops a batch before running it;
        // m_writing covers the batch still being written.
        m_changed.wait(lock, [this] { return m_failed || (m_queued.empty() && !m_writing); });
    }
    stopWriter();
    // m_failed is read after the join, once no other thread can change it.
    if (m_failed)
        throwError();
}

void PNPStatementPipeline::writerLoop()
{
    // The lock is held except while a batch runs, so the caller can queue the next batch during
    // the write.
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_closing || !m_queued.empty(); });
        // Closing returns without running batches still queued; after a failure the queue has
        // already been emptied.
        if (m_closing || m_failed)
            return;
        std::unique_ptr<Batch> batch = std::move(m_queued.front());
        m_queued.pop_front();
        m_writing = true;
        lock.unlock();
        const bool succeeded = run(*batch);
        // The batch is cleared before it is handed back, so the caller only ever receives empty
        // spares.
        batch->clear();
        lock.lock();
        m_writing = false;
        m_spare.push_back(std::move(batch));
        if (!succeeded) {
            m_failed = true;
            // Dropping the queued batches means no statement after the failing one runs.
            m_queued.clear();
        }
        m_changed.notify_all();
    }
}

bool PNPStatementPipeline::run(const Batch &batch)
{
    // Consecutive rows of one statement reuse the statement found for the previous row, with no
    // lookup.
    const void *lastText = nullptr;
    sqlite3_stmt *statement = nullptr;
    for (std::size_t r = 0; r < batch.rows.size(); ++r) {
        const Row &row = batch.rows[r];
        // Rows of one statement share its text, so its address names the statement without hashing it.
        if (const void *text = row.sql.constData(); text != lastText) {
            auto cached = m_statements.constFind(text);
            if (cached == m_statements.constEnd()) {
                try {
                    // The stored QString copy shares the text's data and keeps it alive, so its
                    // address cannot be reused by another statement while the pipeline exists.
                    cached = m_statements.insert(text, { row.sql, m_connection.cachedStatement(row.sql) });
                } catch (const PNPSqliteError &error) {
                    m_error = error.message();
                    return false;
                }
            }
            statement = cached->second;
            lastText = text;
        }
        // With rows starting at values 0 and 3 and five values in all, row 0 binds values 0 to 2
        // and row 1 binds values 3 and 4.
        const std::size_t end
            = r + 1 < batch.rows.size() ? batch.rows[r + 1].firstValue : batch.values.size();
        for (std::size_t v = row.firstValue; v < end; ++v) {
            const Value &value = batch.values[v];
            // SQLite counts parameters from 1, so a row's first value binds parameter 1.
            const int parameter = int(v - row.firstValue) + 1;
            switch (value.kind) {
            case Value::Kind::Null:
                sqlite3_bind_null(statement, parameter);
                break;
            case Value::Kind::Integer:
                sqlite3_bind_int64(statement, parameter, value.integer);
                break;
            case Value::Kind::Double:
                sqlite3_bind_double(statement, parameter, value.real);
                break;
            case Value::Kind::Text:
                // SQLITE_STATIC binds the buffer directly; the bytes must stay put until the
                // statement is rebound or its bindings are cleared.
                sqlite3_bind_text(statement, parameter, batch.bytes.constData() + value.offset,
                    int(value.size), SQLITE_STATIC);
                break;
            case Value::Kind::Blob:
                sqlite3_bind_blob64(statement, parameter, batch.bytes.constData() + value.offset,
                    sqlite3_uint64(value.size), SQLITE_STATIC);
                break;
            }
        }
        int rc;
        // Any rows a statement yields are stepped past and ignored; only completion matters.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) { }
        if (rc != SQLITE_DONE)
            m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement)));
        // Reset runs on failure too, so a cached statement is left ready to be bound and stepped
        // again.
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE)
            return false;
    }
    return true;
}

void PNPStatementPipeline::stopWriter()
{
    // Does nothing without a writer or once it has been joined, so finish, flush and the
    // destructor can each call it.
    if (!m_writer.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        // m_closing is set under the mutex so the writer's wait predicate cannot miss it.
        m_closing = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

void PNPStatementPipeline::throwError() const
{
    throw PNPSqliteError(m_error);
}
