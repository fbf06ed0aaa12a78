/*
 * Registers the sign-in and log-out routes. Sign-in checks the app key, looks the member up by
 * user name or e-mail, validates scope and expiration, and then hands the password check to
 * signIns.checkPassword. That call replies either through the too-many-attempts callback or
 * through the result callback, which issues the token. Log-out revokes a token on behalf of the
 * calling member.
 */
#include "LoginEndpoints.h"

#include "ApiError.h"
#include "MemberAccounts.h"
#include "Router.h"
#include "ServerLog.h"

using namespace Qt::Literals::StringLiterals;

void LoginEndpoints::registerRoutes(Router &router)
{
    // Public access: signing in needs no token.
    router.add(
        ApiRequest::Method::Post, u"/1/login"_s, [this](RequestContext &c) { return logIn(c); },
        Router::Access::Public);
    // Log-out: a token of any scope may end itself ("current": the token of the Authorization
    // header) or another of the same member's tokens.
    router.add(
        ApiRequest::Method::Delete, u"/1/tokens/:token"_s,
        [this](RequestContext &c) {
            const QString named = c.params.value(u"token"_s);
            // "current" stands for the token in this request's own Authorization header; any other
            // value is taken as the token itself.
            const QString token = named == u"current"_s ? Authenticator::tokenOf(c.request) : named;
            // A false result from revoke is reported as 404 for the token.
            if (!m_server.authenticator.revoke(c.memberId, token))
                throw ApiError::notFound(u"token"_s);
            qCInfo(lcServer) << "member" << c.memberId << "revoked a token";
            return ApiResponse::deleted();
        },
        Router::Access::MemberAnyScope);
}

ApiResponse LoginEndpoints::logIn(RequestContext &context)
{
    const ApiRequest &request = context.request;
    if (request.field(u"appKey"_s) != m_server.authenticator.appKey())
        return ApiResponse::text(u"Error\ninvalid app key\n"_s, 401);
    // An unknown user still reaches checkPassword, with an empty stored hash; the "account not
    // found" reply comes only from the result callback.
    const auto memberId = MemberAccounts::findForLogin(m_server.database, request.field(u"user"_s));
    const QString stored = memberId
        ? m_server.database.scalar(u"SELECT password_hash FROM members WHERE id = ?"_s, { *memberId })
              .toString()
        : QString();
    // Only the first 200 characters of the client's identifier are kept.
    const QString identifier = request.field(u"identifier"_s).left(200);
    const QString scope = request.field(u"scope"_s);
    const QString expiration = request.field(u"expiration"_s);
    if (!Authenticator::isValidScope(scope) || !Authenticator::isValidExpiration(expiration))
        return ApiResponse::text(u"Error\ninvalid scope or expiration\n"_s, 400);
    return m_server.signIns.checkPassword(
        request.remoteAddress(), memberId, request.field(u"password"_s), stored,
        [] { return ApiResponse::text(u"Error\ntoo many failed sign-ins, try again later\n"_s, 429); },
        [this, memberId, identifier, scope, expiration](bool valid) {
            // memberId is captured by value, so the callback can still tell an unknown user from a
            // wrong password.
            if (!memberId)
                return ApiResponse::text(u"Error\naccount not found\n"_s, 401);
            if (!valid) {
                qCInfo(lcServer) << "failed sign-in for member" << *memberId;
                return ApiResponse::text(u"Error\ninvalid password\n"_s, 401);
            }
            const QString token = m_server.authenticator.issueToken(*memberId, identifier, scope, expiration);
            qCInfo(lcServer) << "member" << *memberId << "signed in";
            return ApiResponse::json(QJsonObject { { u"token"_s, token } });
        });
}
