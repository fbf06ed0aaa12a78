#pragma once

#include "ApiRequest.h"
#include "ApiResponse.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RequestContext;

// Matches a method and decoded path segments against patterns such as
// "/1/cards/:card/checklist/:checklist"; ":name" segments become parameters.
class Router {
public:
    // Member routes need a token whose scope allows the request (read for GET and HEAD, write
    // otherwise); MemberAnyScope routes take a token of any scope.
    enum class Access { Public, Member, MemberAnyScope };
    using Handler = std::function<ApiResponse(RequestContext &)>;

    struct Match {
        const Handler *handler = nullptr;
        Access access = Access::Member;
        QHash<QString, QString> params;
        bool pathKnown = false; // some route has this path, maybe for another method
    };

    void add(
        ApiRequest::Method method, const QString &pattern, Handler handler, Access access = Access::Member);
    Match match(ApiRequest::Method method, const QStringList &segments) const;

private:
    struct Route {
        ApiRequest::Method method;
        QStringList pattern;
        Handler handler;
        Access access;
    };
    QList<Route> m_routes;
};
