/*
 * Keeps failure counts per address and per account in two hash tables and turns them into waiting
 * times. checkPassword reads the tables before any hashing, and record updates them once the hash
 * check has finished.
 */
#include "SignInThrottle.h"

#include "PasswordHasher.h"

namespace {

// Failures older than this are forgotten.
constexpr qint64 memorySeconds = 3600;

} // namespace

ApiResponse SignInThrottle::checkPassword(const QHostAddress &address, const std::optional<QString> &memberId,
    const QString &password, const QString &storedHash, std::function<ApiResponse()> tooMany,
    std::function<ApiResponse(bool valid)> decide)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString addressKey = address.toString();
    // A refused attempt returns before any hashing and is never recorded, so attempts made during
    // the wait do not lengthen it.
    if (mustWait(m_addresses, addressKey, now) || (memberId && mustWait(m_accounts, *memberId, now)))
        return tooMany();
    return ApiResponse::afterWork([this, addressKey, memberId, password, storedHash, decide] {
        // An empty stored hash counts as a failure without calling the hasher.
        const bool valid = !storedHash.isEmpty() && PasswordHasher::verify(password, storedHash);
        return ApiResponse::Finish([this, addressKey, memberId, valid, decide] {
            record(addressKey, memberId, valid);
            return decide(valid);
        });
    });
}

void SignInThrottle::record(const QString &address, const std::optional<QString> &memberId, bool valid)
{
    // Success removes the entries for both keys, so their counts start again from zero.
    if (valid) {
        m_addresses.remove(address);
        m_accounts.remove(*memberId);
        return;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    fail(m_addresses, address, freeFailuresPerAddress, now);
    if (memberId)
        fail(m_accounts, *memberId, freeFailuresPerAccount, now);
}

bool SignInThrottle::mustWait(const Table &table, const QString &key, const QDateTime &now)
{
    const auto it = table.constFind(key);
    return it != table.constEnd() && it->nextAllowed.isValid() && now < it->nextAllowed;
}

void SignInThrottle::fail(Table &table, const QString &key, int freeFailures, const QDateTime &now)
{
    // Pruning runs only when a new key would grow a full table; known keys are always updated in
    // place.
    if (!table.contains(key) && table.size() >= maxRemembered)
        prune(table, now);
    Failures &failures = table[key];
    // A failure streak whose last entry is older than memorySeconds (an hour) starts again at zero
    // before this failure is added.
    if (failures.last.isValid() && failures.last.secsTo(now) > memorySeconds)
        failures = Failures();
    ++failures.count;
    failures.last = now;
    const int over = failures.count - freeFailures;
    // Doubling wait for an account: the sixth failure waits 1 s, the seventh 2 s and the tenth 16
    // s. From the fifteenth failure on, the 512 s step is capped at 300 s. The shift is clamped at
    // 16.
    if (over > 0)
        failures.nextAllowed = now.addSecs(qMin<qint64>(qint64(1) << qMin(over - 1, 16), longestWaitSeconds));
}

void SignInThrottle::prune(Table &table, const QDateTime &now)
{
    table.removeIf([&](const Table::iterator &it) { return it->last.secsTo(now) > memorySeconds; });
    // Still full: the oldest failures make room.
    while (table.size() >= maxRemembered) {
        // Each eviction scans the whole table for the entry with the oldest last failure.
        auto oldest = table.begin();
        for (auto it = table.begin(); it != table.end(); ++it) {
            if (it->last < oldest->last)
                oldest = it;
        }
        table.erase(oldest);
    }
}
