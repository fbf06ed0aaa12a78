#include "LoginEndpoints.h"

#include "MemberAccounts.h"
#include "PasswordHasher.h"
#include "Router.h"
#include "ServerLog.h"

using namespace Qt::Literals::StringLiterals;

void LoginEndpoints::registerRoutes(Router &router)
{
    router.add(
        ApiRequest::Method::Post, u"/1/login"_s, [this](RequestContext &c) { return logIn(c); },
        Router::Access::Public);
}

ApiResponse LoginEndpoints::logIn(RequestContext &context)
{
    const ApiRequest &request = context.request;
    if (request.field(u"appKey"_s) != m_server.authenticator.appKey())
        return ApiResponse::text(u"Error\ninvalid app key\n"_s, 401);
    const auto memberId = MemberAccounts::findForLogin(m_server.database, request.field(u"user"_s));
    if (!memberId)
        return ApiResponse::text(u"Error\naccount not found\n"_s, 401);
    const QString stored
        = m_server.database.scalar(u"SELECT password_hash FROM members WHERE id = ?"_s, { *memberId })
              .toString();
    if (!PasswordHasher::verify(request.field(u"password"_s), stored)) {
        qCInfo(lcServer) << "failed sign-in for member" << *memberId;
        return ApiResponse::text(u"Error\ninvalid password\n"_s, 401);
    }
    const QString token = m_server.authenticator.issueToken(
        *memberId, request.field(u"identifier"_s).left(200), request.field(u"scope"_s).left(200));
    qCInfo(lcServer) << "member" << *memberId << "signed in";
    return ApiResponse::json(QJsonObject { { u"token"_s, token } });
}
