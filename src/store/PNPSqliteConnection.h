#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include <utility>

struct sqlite3;
struct sqlite3_stmt;

// Hands a plain value to `sink` in the form SQLite stores it: null; an integer for bools, integers and dates
// (milliseconds since the epoch); a double; bytes; or text for anything else. The sink has null(),
// integer(qint64), real(double), text(const QString &) and blob(const QByteArray &).
template <class Sink> void passPlainValue(const QVariant &value, Sink &&sink)
{
    if (!value.isValid() || value.isNull())
        return sink.null();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sink.integer(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sink.integer(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sink.real(value.toDouble());
    case QMetaType::QDateTime:
        return sink.integer(value.toDateTime().toMSecsSinceEpoch());
    case QMetaType::QByteArray:
        return sink.blob(*static_cast<const QByteArray *>(value.constData()));
    case QMetaType::QString:
        return sink.text(*static_cast<const QString *>(value.constData()));
    default:
        return sink.text(value.toString());
    }
}

// One column of a statement's current row, read in its several forms without locking the connection for
// each (a connection serves one thread at a time): valid until the statement moves on.
class PNPSqliteColumn {
public:
    explicit PNPSqliteColumn(struct sqlite3_value *value)
        : m_value(value)
    {
    }
    bool isNull() const;
    qint64 integer() const;
    double real() const;
    // The bytes as stored: UTF-8 for text.
    QByteArrayView bytes() const;

private:
    struct sqlite3_value *m_value;
};

// One prepared statement, reset for reuse by the connection's cache. Columns and parameters are 0-based.
class PNPSqliteStatement {
public:
    explicit PNPSqliteStatement(sqlite3_stmt *statement)
        : m_statement(statement)
    {
    }
    // Resets the statement so that it holds no read snapshot once the caller is done with it.
    ~PNPSqliteStatement();
    PNPSqliteStatement(PNPSqliteStatement &&other) noexcept
        : m_statement(std::exchange(other.m_statement, nullptr))
        , m_texts(std::move(other.m_texts))
    {
    }
    PNPSqliteStatement(const PNPSqliteStatement &) = delete;
    PNPSqliteStatement &operator=(const PNPSqliteStatement &) = delete;

    void bindNull(int parameter);
    void bindInteger(int parameter, qint64 value);
    void bindDouble(int parameter, double value);
    void bindText(int parameter, const QString &text);
    void bindBlob(int parameter, const QByteArray &bytes);
    // Binds a plain value: null, bool, integer, double, string, date (milliseconds) or bytes.
    void bindVariant(int parameter, const QVariant &value);

    // Advances to the next row; false when done. Throws PNPSqliteError on failure.
    bool step();
    // Runs a statement that returns no rows.
    void execute();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    PNPSqliteColumn column(int column) const;

private:
    sqlite3_stmt *m_statement;
    // The UTF-8 form of bound texts, bound without a copy and kept until the statement is reset: SQLite
    // would otherwise copy the UTF-16 text and convert it once more when writing the row.
    QVarLengthArray<QByteArray, 8> m_texts;
};

// A failed SQLite call, with SQLite's message.
class PNPSqliteError {
public:
    explicit PNPSqliteError(QString message)
        : m_message(std::move(message))
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One SQLite connection to the store file, opened through Qt SQL's QSQLITE driver. Statements go straight
// to the driver's sqlite3 handle so that they can be prepared once and reused.
class PNPSqliteConnection {
public:
    PNPSqliteConnection() = default;
    ~PNPSqliteConnection();
    PNPSqliteConnection(const PNPSqliteConnection &) = delete;
    PNPSqliteConnection &operator=(const PNPSqliteConnection &) = delete;

    bool open(const QString &path, QString *error);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // A cached prepared statement, reset and with cleared bindings. Throws PNPSqliteError.
    PNPSqliteStatement prepare(const QString &sql);
    // The cached prepared statement as it is, prepared on first use. Throws PNPSqliteError.
    sqlite3_stmt *cachedStatement(const QString &sql);
    void execute(const QString &sql);
    QString lastError() const;

    bool isInTransaction() const;
    void begin() { execute(QStringLiteral("BEGIN")); }
    void beginImmediate() { execute(QStringLiteral("BEGIN IMMEDIATE")); }
    void commit() { execute(QStringLiteral("COMMIT")); }
    void rollback();

private:
    QString m_connectionName;
    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_statements;
};
