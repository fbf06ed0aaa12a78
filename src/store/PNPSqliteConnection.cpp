#include "PNPSqliteConnection.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace {
// Atomic because connections are opened on several threads, and each needs its own name in
// QSqlDatabase's process-wide registry.
QAtomicInteger<int> connectionCounter;
}

PNPSqliteStatement::~PNPSqliteStatement()
{
    // A moved-from statement holds null and does nothing here.
    if (m_statement) {
        sqlite3_reset(m_statement);
        if (!m_texts.isEmpty())
            sqlite3_clear_bindings(m_statement); // the texts bound without a copy go away with this object
    }
}

void PNPSqliteStatement::bindNull(int parameter)
{
    // SQLite numbers parameters from 1; the bind methods all add one.
    sqlite3_bind_null(m_statement, parameter + 1);
}

void PNPSqliteStatement::bindInteger(int parameter, qint64 value)
{
    sqlite3_bind_int64(m_statement, parameter + 1, value);
}

void PNPSqliteStatement::bindDouble(int parameter, double value)
{
    sqlite3_bind_double(m_statement, parameter + 1, value);
}

void PNPSqliteStatement::bindText(int parameter, const QString &text)
{
    // Moving a QByteArray inside m_texts keeps its data buffer, so pointers passed earlier stay
    // valid when the array grows. Rebinding a parameter keeps the earlier text until destruction.
    m_texts.append(text.toUtf8());
    const QByteArray &utf8 = m_texts.last();
    sqlite3_bind_text(m_statement, parameter + 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
}

void PNPSqliteStatement::bindBlob(int parameter, const QByteArray &bytes)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's array need not outlive the
    // call.
    sqlite3_bind_blob64(
        m_statement, parameter + 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
}

void PNPSqliteStatement::bindVariant(int parameter, const QVariant &value)
{
    struct Binder {
        PNPSqliteStatement &statement;
        int parameter;
        void null() { statement.bindNull(parameter); }
        void integer(qint64 value) { statement.bindInteger(parameter, value); }
        void real(double value) { statement.bindDouble(parameter, value); }
        void text(const QString &value) { statement.bindText(parameter, value); }
        void blob(const QByteArray &value) { statement.bindBlob(parameter, value); }
    };
    // Binder turns passPlainValue's sink calls into bind calls. Example: a QDateTime binds its
    // milliseconds as an integer, and true binds 1.
    passPlainValue(value, Binder { *this, parameter });
}

bool PNPSqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other code, such as SQLITE_BUSY after the busy timeout set in open(), becomes an
    // exception with the connection's message.
    throw PNPSqliteError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement))));
}

void PNPSqliteStatement::execute()
{
    while (step()) { }
}

bool PNPSqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 PNPSqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double PNPSqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString PNPSqliteStatement::text(int column) const
{
    // The text is fetched before its length, so that the byte count is that of the UTF-8 form. A
    // NULL column gives a null pointer and 0 bytes, hence an empty string.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(m_statement, column));
}

QByteArray PNPSqliteStatement::blob(int column) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return QByteArray(data, sqlite3_column_bytes(m_statement, column));
}

PNPSqliteColumn PNPSqliteStatement::column(int column) const
{
    return PNPSqliteColumn(sqlite3_column_value(m_statement, column));
}

bool PNPSqliteColumn::isNull() const
{
    return sqlite3_value_type(m_value) == SQLITE_NULL;
}

qint64 PNPSqliteColumn::integer() const
{
    return sqlite3_value_int64(m_value);
}

double PNPSqliteColumn::real() const
{
    return sqlite3_value_double(m_value);
}

QByteArrayView PNPSqliteColumn::bytes() const
{
    // A view into SQLite's buffer, not a copy; it lasts only as long as the column value does.
    const auto *data = static_cast<const char *>(sqlite3_value_blob(m_value));
    return QByteArrayView(data, sqlite3_value_bytes(m_value));
}

PNPSqliteConnection::~PNPSqliteConnection()
{
    close();
}

bool PNPSqliteConnection::open(const QString &path, QString *error)
{
    close();
    m_connectionName = QStringLiteral("pinloom-store-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            const QVariant handle = db.driver()->handle();
            // The driver hands its connection out as a QVariant holding a sqlite3 pointer, which
            // is checked by type name before it is read.
            if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
                m_db = *static_cast<sqlite3 *const *>(handle.data());
        } else if (error) {
            *error = db.lastError().text();
        }
    }
    if (!m_db) {
        // Covers a driver that opened without a handle, or a failure that left no message.
        if (error && error->isEmpty())
            *error = QStringLiteral("the SQLite driver gave no handle");
        close();
        return false;
    }
    try {
        // WAL lets readers go on while one connection writes, which the per-thread contexts rely
        // on.
        execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
        execute(QStringLiteral("PRAGMA temp_store=MEMORY"));
    } catch (const PNPSqliteError &e) {
        if (error)
            *error = e.message();
        close();
        return false;
    }
    return true;
}

void PNPSqliteConnection::close()
{
    // Cached statements are finalized while the handle is still open, since the driver closes it
    // next.
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
    m_db = nullptr;
    if (!m_connectionName.isEmpty()) {
        // The false argument fetches the named connection without opening it again.
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
    }
}

sqlite3_stmt *PNPSqliteConnection::cachedStatement(const QString &sql)
{
    // The reference is a slot in the hash, which sqlite3_prepare_v3 fills directly.
    sqlite3_stmt *&statement = m_statements[sql];
    if (!statement) {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v3(
                m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr)
            != SQLITE_OK) {
            // Removes the slot left null by the failed prepare, so the next call tries again.
            m_statements.remove(sql);
            throw PNPSqliteError(lastError());
        }
    }
    return statement;
}

PNPSqliteStatement PNPSqliteConnection::prepare(const QString &sql)
{
    sqlite3_stmt *statement = cachedStatement(sql);
    // Clears state left by an earlier use. Two live PNPSqliteStatement objects for the same SQL
    // share one sqlite3_stmt, so a second prepare() resets the first.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return PNPSqliteStatement(statement);
}

void PNPSqliteConnection::execute(const QString &sql)
{
    char *message = nullptr;
    // Runs every statement in the text without caching. SQLite's allocated message takes
    // precedence and is freed with sqlite3_free.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        throw PNPSqliteError(text);
    }
}

QString PNPSqliteConnection::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

bool PNPSqliteConnection::isInTransaction() const
{
    // SQLite leaves autocommit mode while a transaction is open.
    return m_db && !sqlite3_get_autocommit(m_db);
}

void PNPSqliteConnection::rollback()
{
    // Does nothing outside a transaction, so it may follow a commit or a failed begin; a failure
    // of the rollback itself is ignored.
    if (isInTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}
