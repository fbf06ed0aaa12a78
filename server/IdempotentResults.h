#pragma once

#include "ApiResponse.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class Database;

// The first result of each POST a member sent with an "Idempotency-Key" header. A client that never heard
// the answer to a create (a time-out, a lost connection) sends it again with the same key; the repeat gets
// the remembered status and body and nothing is made a second time. Results live in the data file beside
// what they describe, so they survive a restart; each member keeps his newest ones for a limited time.
class IdempotentResults {
public:
    struct Limits {
        qint64 lifetimeSeconds = 24 * 60 * 60;
        int perMember = 1000;
    };

    static constexpr char header[] = "Idempotency-Key";

    // With the service's limits: a member's newest 1,000 results, for a day.
    explicit IdempotentResults(Database &database);
    IdempotentResults(Database &database, Limits limits);

    // 1 to 255 visible ASCII characters.
    static bool isValidKey(const QByteArray &key);

    // The result remembered for the member's key, unless it is older than the lifetime.
    std::optional<ApiResponse> find(
        const QString &memberId, const QByteArray &key, const QDateTime &now) const;
    // Call inside the transaction of the request that produced the result, so that both are kept or
    // neither. Forgets the member's results beyond the limits.
    void remember(
        const QString &memberId, const QByteArray &key, const ApiResponse &response, const QDateTime &now);

private:
    Database &m_database;
    Limits m_limits;
};
