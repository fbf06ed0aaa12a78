/*
 * Issues, checks and revokes API tokens. A new token is a random secret, and only its SHA-256 hex
 * is stored, with the member, the scope and an optional expiry in seconds since the epoch. On each
 * request the token and consumer key are read from the OAuth Authorization header, and the token
 * is looked up by its hash. authenticate requires the application's key, a known token that has
 * not expired and, unless told otherwise, a scope that fits the method.
 */
#include "Authenticator.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "Database.h"
#include "Identifiers.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Lifetimes in seconds for the accepted expirations; "never" is handled apart and stores no
// expiry.
const QHash<QString, qint64> lifetimeSeconds { { u"1hour"_s, 3600 }, { u"1day"_s, 86400 },
    { u"30days"_s, 30 * 86400 } };

QString hashOf(const QString &token)
{
    return Identifiers::sha256Hex(token.toUtf8());
}

QString oauthParameter(const ApiRequest &request, const QString &name)
{
    // A header that does not start with "OAuth " (in any letter case) yields an empty value for
    // every parameter.
    const QString header = QString::fromUtf8(request.header("Authorization"));
    if (!header.startsWith(u"OAuth "_s, Qt::CaseInsensitive))
        return {};
    // Reads name="value" pairs anywhere after the prefix; the first pair with the asked name wins,
    // and no match gives an empty string.
    static const QRegularExpression pair(u"([A-Za-z_]+)=\"([^\"]*)\""_s);
    auto matches = pair.globalMatch(header);
    while (matches.hasNext()) {
        const auto match = matches.next();
        if (match.captured(1) == name)
            return match.captured(2);
    }
    return {};
}

} // namespace

Authenticator::Authenticator(Database &database, QString appKey)
    : m_database(database)
    , m_appKey(std::move(appKey))
{
}

bool Authenticator::isValidScope(const QString &scope)
{
    // Empty pieces are skipped, so "read,,write" passes while an empty scope fails; every
    // remaining name must be read, write or account.
    const QStringList scopes = scope.split(u',', Qt::SkipEmptyParts);
    return !scopes.isEmpty() && std::all_of(scopes.cbegin(), scopes.cend(), [](const QString &name) {
        return name == u"read"_s || name == u"write"_s || name == u"account"_s;
    });
}

bool Authenticator::isValidExpiration(const QString &expiration)
{
    return expiration == u"never"_s || lifetimeSeconds.contains(expiration);
}

QString Authenticator::issueToken(
    const QString &memberId, const QString &identifier, const QString &scope, const QString &expiration)
{
    if (!isValidScope(scope))
        throw ApiError::badRequest(u"invalid scope"_s);
    if (!isValidExpiration(expiration))
        throw ApiError::badRequest(u"invalid expiration"_s);
    const QString token = Identifiers::newSecret(32);
    // A token that never expires stores a null expiry, which the lookup accepts at any time;
    // "1day" stores the current time plus 86400 seconds.
    const QVariant expires = expiration == u"never"_s
        ? QVariant()
        : QVariant(
            QDateTime::currentDateTimeUtc().addSecs(lifetimeSeconds.value(expiration)).toSecsSinceEpoch());
    // The identifier is cut to 200 characters, and only the hash of the token is stored, so the
    // returned token cannot be read back later.
    m_database.exec(u"INSERT INTO tokens (token_hash, id_member, identifier, scope, created, expires) "
                    u"VALUES (?, ?, ?, ?, ?, ?)"_s,
        { hashOf(token), memberId, identifier.left(200), scope, Identifiers::nowText(), expires });
    return token;
}

std::optional<Authenticator::Grant> Authenticator::grantForToken(const QString &token) const
{
    // Anything other than exactly 64 lower-case hex characters is refused without a database
    // lookup.
    static const QRegularExpression shape(u"^[0-9a-f]{64}$"_s);
    if (!shape.match(token).hasMatch())
        return std::nullopt;
    // An expiry equal to the current second already counts as expired, because the comparison is
    // strict.
    QSqlQuery row = m_database.exec(
        u"SELECT id_member, scope FROM tokens WHERE token_hash = ? AND (expires IS NULL OR expires > ?)"_s,
        { hashOf(token), QDateTime::currentDateTimeUtc().toSecsSinceEpoch() });
    if (!row.next())
        return std::nullopt;
    return Grant { row.value(0).toString(), row.value(1).toString().split(u',', Qt::SkipEmptyParts) };
}

std::optional<QString> Authenticator::memberForToken(const QString &token) const
{
    const auto grant = grantForToken(token);
    // Only tokens that carry the read scope yield a member here.
    if (!grant || !grant->scopes.contains(u"read"_s))
        return std::nullopt;
    return grant->memberId;
}

QString Authenticator::authenticate(const ApiRequest &request, bool anyScope) const
{
    // The consumer key is checked before the token, and either failure gives the same
    // invalid-token error.
    if (consumerKeyOf(request) != m_appKey)
        throw ApiError::invalidToken();
    const auto grant = grantForToken(tokenOf(request));
    if (!grant)
        throw ApiError::invalidToken();
    // GET and HEAD need the read scope and every other method needs write; anyScope skips only
    // this check, not the key and token checks.
    const bool reads
        = request.method() == ApiRequest::Method::Get || request.method() == ApiRequest::Method::Head;
    if (!anyScope && !grant->scopes.contains(reads ? u"read"_s : u"write"_s))
        throw ApiError(401, u"the token's scope does not allow this request"_s);
    return grant->memberId;
}

bool Authenticator::revoke(const QString &memberId, const QString &token)
{
    // The member id is part of the condition, so a member cannot remove another member's token
    // with it.
    return m_database
               .exec(u"DELETE FROM tokens WHERE token_hash = ? AND id_member = ?"_s,
                   { hashOf(token), memberId })
               .numRowsAffected()
        > 0;
}

int Authenticator::revokeAll(Database &database, const QString &memberId)
{
    return database.exec(u"DELETE FROM tokens WHERE id_member = ?"_s, { memberId }).numRowsAffected();
}

QString Authenticator::tokenOf(const ApiRequest &request)
{
    return oauthParameter(request, u"oauth_token"_s);
}

QString Authenticator::consumerKeyOf(const ApiRequest &request)
{
    return oauthParameter(request, u"oauth_consumer_key"_s);
}
