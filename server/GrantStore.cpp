/*
 * Holds three expiring maps in memory, each filled under a fresh random key. Sessions map a
 * session id to a member for one hour, sign-in flows map a flow id to a return URL for ten
 * minutes, and grants map a request key to a member for ten minutes, with each grant's terms kept
 * alongside. A lookup drops an expired entry when it finds one. Every insert purges all expired
 * entries and evicts the entries nearest their end at the bound. Grants are signed with an HMAC
 * keyed by a secret made per process, so a restart invalidates every outstanding signature.
 */
#include "GrantStore.h"

#include "Identifiers.h"

#include <QMessageAuthenticationCode>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int sessionSeconds = 3600;
constexpr int flowSeconds = 600;

} // namespace

GrantStore::GrantStore()
    : m_secret(QByteArray::fromHex(Identifiers::newSecret(32).toLatin1()))
{
}

std::optional<QString> GrantStore::valid(QHash<QString, Entry> &entries, const QString &key)
{
    const auto it = entries.constFind(key);
    if (it == entries.constEnd())
        return std::nullopt;
    // An expired entry is removed as soon as it is looked up.
    if (it->expires < QDateTime::currentDateTimeUtc()) {
        entries.remove(key);
        return std::nullopt;
    }
    return it->value;
}

void GrantStore::insert(QHash<QString, Entry> &entries, const QString &key, const Entry &entry)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    entries.removeIf([&](const QHash<QString, Entry>::iterator &it) { return it->expires < now; });
    // After the purge, entries nearest their end are evicted until there is room, each found by a
    // full scan. With 2000 live entries, one is dropped and the map is back at 2000 after the
    // insert.
    while (entries.size() >= maxEntries) {
        auto nearestEnd = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->expires < nearestEnd->expires)
                nearestEnd = it;
        }
        entries.erase(nearestEnd);
    }
    entries.insert(key, entry);
}

QString GrantStore::createSession(const QString &memberId)
{
    const QString id = Identifiers::newSecret(32);
    insert(m_sessions, id, { memberId, QDateTime::currentDateTimeUtc().addSecs(sessionSeconds) });
    return id;
}

std::optional<QString> GrantStore::sessionMember(const QString &sessionId)
{
    return valid(m_sessions, sessionId);
}

QString GrantStore::createFlow(const QString &returnUrl)
{
    const QString id = Identifiers::newSecret(16);
    insert(m_flows, id, { returnUrl, QDateTime::currentDateTimeUtc().addSecs(flowSeconds) });
    return id;
}

std::optional<QString> GrantStore::flowReturnUrl(const QString &flowId)
{
    return valid(m_flows, flowId);
}

void GrantStore::endFlow(const QString &flowId)
{
    m_flows.remove(flowId);
}

QString GrantStore::sign(const QString &requestKey, const QString &memberId) const
{
    // The key and member are joined with "|" and signed with HMAC-SHA256, returned as lowercase
    // hex.
    return QString::fromLatin1(QMessageAuthenticationCode::hash(
        (requestKey + u'|' + memberId).toUtf8(), m_secret, QCryptographicHash::Sha256)
                                   .toHex());
}

GrantStore::Grant GrantStore::createGrant(const Terms &terms)
{
    const QString key = Identifiers::newSecret(32);
    insert(m_grants, key, { terms.memberId, QDateTime::currentDateTimeUtc().addSecs(flowSeconds) });
    // Drops terms whose grant entry the insert above purged or evicted, so m_grantTerms only keeps
    // keys that are still in m_grants.
    m_grantTerms.removeIf(
        [this](const QHash<QString, Terms>::iterator &it) { return !m_grants.contains(it.key()); });
    m_grantTerms.insert(key, terms);
    return { key, sign(key, terms.memberId) };
}

std::optional<GrantStore::Terms> GrantStore::takeGrant(const QString &requestKey, const QString &signature)
{
    const auto member = valid(m_grants, requestKey);
    // The terms and the grant are both removed before any check, so a wrong signature also uses up
    // the grant. A missing key yields default terms, but those are only returned when the member
    // lookup succeeded.
    const Terms terms = m_grantTerms.take(requestKey);
    m_grants.remove(requestKey);
    if (!member
        || !Identifiers::constantTimeEquals(sign(requestKey, *member).toLatin1(), signature.toLatin1()))
        return std::nullopt;
    return terms;
}

void GrantStore::dropGrant(const QString &requestKey)
{
    m_grants.remove(requestKey);
    m_grantTerms.remove(requestKey);
}
