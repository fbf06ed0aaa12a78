#pragma once

#include "ApiResponse.h"

#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QString>

#include <functional>
#include <optional>

// Failed sign-ins slow down whoever makes them: after a few free failures from one address
// or for one account, each further attempt must wait twice as long as the one before (up to
// a bound) and is refused unheard until then. A success clears the account and the address.
// Passwords are checked on a worker thread, so hashing never holds up other requests.
class SignInThrottle {
public:
    static constexpr int freeFailuresPerAccount = 5;
    static constexpr int freeFailuresPerAddress = 20;
    static constexpr qint64 longestWaitSeconds = 300;
    static constexpr qsizetype maxRemembered = 10000;

    // Answers `tooMany` when the address or the account must still wait; otherwise checks the
    // password against the stored hash off the event loop and answers `decide(valid)`. An
    // unknown account (no member) counts against the address only.
    ApiResponse checkPassword(const QHostAddress &address, const std::optional<QString> &memberId,
        const QString &password, const QString &storedHash, std::function<ApiResponse()> tooMany,
        std::function<ApiResponse(bool valid)> decide);

private:
    struct Failures {
        int count = 0;
        QDateTime last;
        QDateTime nextAllowed;
    };
    using Table = QHash<QString, Failures>;

    static bool mustWait(const Table &table, const QString &key, const QDateTime &now);
    static void fail(Table &table, const QString &key, int freeFailures, const QDateTime &now);
    static void prune(Table &table, const QDateTime &now);
    void record(const QString &address, const std::optional<QString> &memberId, bool valid);

    Table m_addresses;
    Table m_accounts;
};
