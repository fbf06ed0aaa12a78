#include "Authenticator.h"

#include "ApiError.h"
#include "ApiRequest.h"
#include "Database.h"
#include "Identifiers.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

QString oauthParameter(const ApiRequest &request, const QString &name)
{
    const QString header = QString::fromUtf8(request.header("Authorization"));
    if (!header.startsWith(u"OAuth "_s, Qt::CaseInsensitive))
        return {};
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

QString Authenticator::issueToken(const QString &memberId, const QString &identifier, const QString &scope)
{
    const QString token = Identifiers::newSecret(32);
    m_database.exec(
        u"INSERT INTO tokens (token_hash, id_member, identifier, scope, created) VALUES (?, ?, ?, ?, ?)"_s,
        { Identifiers::sha256Hex(token.toUtf8()), memberId, identifier.left(200), scope.left(200),
            Identifiers::nowText() });
    return token;
}

std::optional<QString> Authenticator::memberForToken(const QString &token) const
{
    static const QRegularExpression shape(u"^[0-9a-f]{64}$"_s);
    if (!shape.match(token).hasMatch())
        return std::nullopt;
    const QVariant member = m_database.scalar(
        u"SELECT id_member FROM tokens WHERE token_hash = ?"_s, { Identifiers::sha256Hex(token.toUtf8()) });
    if (!member.isValid())
        return std::nullopt;
    return member.toString();
}

QString Authenticator::authenticate(const ApiRequest &request) const
{
    if (consumerKeyOf(request) != m_appKey)
        throw ApiError::invalidToken();
    const auto member = memberForToken(tokenOf(request));
    if (!member)
        throw ApiError::invalidToken();
    return *member;
}

QString Authenticator::tokenOf(const ApiRequest &request)
{
    return oauthParameter(request, u"oauth_token"_s);
}

QString Authenticator::consumerKeyOf(const ApiRequest &request)
{
    return oauthParameter(request, u"oauth_consumer_key"_s);
}
