/*
 * Stores and looks up remembered responses in the idempotent_results table, keyed by member and
 * key. find returns a row newer than the lifetime cutoff. remember removes every expired row,
 * inserts the new result, and then trims the member's rows to the newest perMember.
 */
#include "IdempotentResults.h"

#include "Database.h"

#include <QSqlQuery>

using namespace Qt::Literals::StringLiterals;

namespace {

// Results made at or before this moment have expired.
qint64 cutoff(const QDateTime &now, qint64 lifetimeSeconds)
{
    // For example, with the default day the cutoff is now minus 86,400,000 ms. find keeps rows
    // created after it and remember deletes rows at or before it, so the two agree on the
    // boundary.
    return now.toMSecsSinceEpoch() - lifetimeSeconds * 1000;
}

} // namespace

IdempotentResults::IdempotentResults(Database &database)
    : IdempotentResults(database, Limits {})
{
}

IdempotentResults::IdempotentResults(Database &database, Limits limits)
    : m_database(database)
    , m_limits(limits)
{
}

bool IdempotentResults::isValidKey(const QByteArray &key)
{
    if (key.isEmpty() || key.size() > 255)
        return false;
    // Only bytes from 0x21 to 0x7e pass; a byte above 0x7f fails one of the two tests whether char
    // is signed or not.
    return std::all_of(key.cbegin(), key.cend(), [](char c) { return c > 0x20 && c < 0x7f; });
}

std::optional<ApiResponse> IdempotentResults::find(
    const QString &memberId, const QByteArray &key, const QDateTime &now) const
{
    QSqlQuery query = m_database.exec(u"SELECT status, content_type, body FROM idempotent_results "
                                      u"WHERE id_member = ? AND idempotency_key = ? AND created > ?"_s,
        { memberId, QString::fromLatin1(key), cutoff(now, m_limits.lifetimeSeconds) });
    // Only the first matching row is read.
    if (!query.next())
        return std::nullopt;
    ApiResponse first;
    first.status = query.value(0).toInt();
    first.contentType = query.value(1).toString().toLatin1();
    first.body = query.value(2).toByteArray();
    return first;
}

void IdempotentResults::remember(
    const QString &memberId, const QByteArray &key, const ApiResponse &response, const QDateTime &now)
{
    // An expired result of the same key goes here too, before the key is taken again.
    m_database.exec(
        u"DELETE FROM idempotent_results WHERE created <= ?"_s, { cutoff(now, m_limits.lifetimeSeconds) });
    m_database.exec(
        u"INSERT INTO idempotent_results (id_member, idempotency_key, status, content_type, body, "
        u"created) VALUES (?, ?, ?, ?, ?, ?)"_s,
        { memberId, QString::fromLatin1(key), response.status, QString::fromLatin1(response.contentType),
            response.body, now.toMSecsSinceEpoch() });
    // rowid breaks ties between results created in the same millisecond. With a limit of 1,000, a
    // member's 1,001st result removes the oldest.
    m_database.exec(u"DELETE FROM idempotent_results WHERE id_member = ? AND rowid NOT IN (SELECT rowid FROM "
                    u"idempotent_results WHERE id_member = ? ORDER BY created DESC, rowid DESC LIMIT ?)"_s,
        { memberId, memberId, m_limits.perMember });
}
