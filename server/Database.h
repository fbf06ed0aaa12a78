#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

// A failure of SQLite itself (not of the request): answered with 500.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The service's SQLite file. Every statement is prepared with bound values; no text
// from a request is ever spliced into SQL.
class Database {
public:
    explicit Database(const QString &fileName);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QSqlQuery exec(const QString &sql, const QVariantList &values = {});
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    bool exists(const QString &sql, const QVariantList &values = {});
    // Runs a statement without values (schema changes, pragmas).
    void run(const QString &sql);

    // Groups the writes of one request: committed when commit() is called, rolled back
    // when the scope is left without it. Nested scopes join the outer one.
    class Transaction {
    public:
        explicit Transaction(Database &database);
        ~Transaction();
        void commit();

    private:
        Database &m_database;
        bool m_outermost;
        bool m_done = false;
    };

private:
    QString m_connectionName;
    QSqlDatabase m_db;
    int m_transactionDepth = 0;
};
