#include "Database.h"

#include "Identifiers.h"
#include "ServerLog.h"

#include <QSqlError>

using namespace Qt::Literals::StringLiterals;

Database::Database(const QString &fileName)
    : m_connectionName(u"pinora-"_s + Identifiers::newSecret(8))
{
    m_db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    m_db.setDatabaseName(fileName);
    if (!m_db.open())
        throw DatabaseError("cannot open data file: " + m_db.lastError().text().toStdString());
    run(u"PRAGMA journal_mode=WAL"_s);
    run(u"PRAGMA synchronous=NORMAL"_s);
    run(u"PRAGMA foreign_keys=ON"_s);
    run(u"PRAGMA busy_timeout=5000"_s);
}

// The member handle is reset before removeDatabase, because Qt expects no QSqlDatabase copy of a
// connection to be alive when that connection is removed.
Database::~Database()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(m_db);
    // Forward-only, since every caller reads the rows once, in order.
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        qCCritical(lcServer) << "SQL prepare failed:" << query.lastError().text();
        throw DatabaseError(query.lastError().text().toStdString());
    }
    for (const QVariant &value : values) {
        // A null QString would be stored as NULL; text columns hold "" for "no text".
        // NULL is bound only on purpose, with an invalid QVariant.
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            query.addBindValue(QString(u""_s));
        else
            query.addBindValue(value);
    }
    if (!query.exec()) {
        qCCritical(lcServer) << "SQL failed:" << query.lastError().text();
        throw DatabaseError(query.lastError().text().toStdString());
    }
    return query;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(sql, values);
    // Having no row gives an invalid QVariant; a row whose first column is NULL gives that
    // column's value instead.
    return query.next() ? query.value(0) : QVariant();
}

bool Database::exists(const QString &sql, const QVariantList &values)
{
    QSqlQuery query = exec(sql, values);
    return query.next();
}

void Database::run(const QString &sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql)) {
        qCCritical(lcServer) << "SQL failed:" << query.lastError().text();
        throw DatabaseError(query.lastError().text().toStdString());
    }
}

// Depth is read before it is incremented, so only the first scope is outermost. BEGIN IMMEDIATE
// takes the write lock at the start rather than at the first write.
Database::Transaction::Transaction(Database &database)
    : m_database(database)
    , m_outermost(database.m_transactionDepth == 0)
{
    if (m_outermost)
        m_database.run(u"BEGIN IMMEDIATE"_s);
    ++m_database.m_transactionDepth;
}

// Inner scopes never roll back, so an inner scope left without commit does not undo the outer one.
// A failed ROLLBACK is swallowed because a destructor must not throw.
Database::Transaction::~Transaction()
{
    --m_database.m_transactionDepth;
    if (m_outermost && !m_done) {
        try {
            m_database.run(u"ROLLBACK"_s);
        } catch (const DatabaseError &) {
            // The failure is logged already; nothing more to undo.
        }
    }
}

// On an inner scope this only marks the scope done; the writes are committed when the outermost
// scope commits.
void Database::Transaction::commit()
{
    if (m_outermost)
        m_database.run(u"COMMIT"_s);
    m_done = true;
}
