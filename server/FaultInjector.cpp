/*
 * Keeps an ordered list of fault rules added through public POST endpoints under "/_faults".
 * decide() applies the first rule whose method and path pattern match a request, uses up one of
 * its counts and returns a Decision holding a delay, failure, drop or cut. A rule whose count
 * reaches zero is removed, while a count of -1 keeps it forever. Other endpoints list or clear the
 * rules, abort every socket through the socket server, or reset the event history.
 */
#include "FaultInjector.h"

#include "ApiError.h"
#include "Router.h"
#include "ServerLog.h"
#include "SocketIoServer.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

FaultInjector::Decision FaultInjector::decide(const QString &method, const QString &path)
{
    Decision decision;
    // Only the first matching rule is applied; any later rules that also match the same request
    // are left untouched.
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        Rule &rule = m_rules[i];
        if ((!rule.method.isEmpty() && rule.method != method) || !rule.path.match(path).hasMatch())
            continue;
        // Unlimited rules hold -1 and are never decremented. For example, a count of 2 becomes 1
        // on the first match and 0 on the second, which removes the rule.
        if (rule.remaining > 0)
            --rule.remaining;
        switch (rule.kind) {
        case Kind::Delay:
            decision.delayMs = rule.delayMs;
            break;
        case Kind::Fail:
            decision.failStatus = rule.status;
            decision.failBody = rule.body;
            decision.failContentType = rule.contentType;
            break;
        case Kind::Drop:
            decision.drop = true;
            break;
        case Kind::Cut:
            decision.cut = true;
            break;
        }
        if (rule.remaining == 0)
            m_rules.removeAt(i);
        qCInfo(lcServer) << "fault injected for" << method << path;
        return decision;
    }
    return decision;
}

QString FaultInjector::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Delay:
        return u"delay"_s;
    case Kind::Fail:
        return u"fail"_s;
    case Kind::Drop:
        return u"drop"_s;
    case Kind::Cut:
        return u"cut"_s;
    }
    // Reached only for a value outside the four kinds.
    return {};
}

FaultInjector::Rule FaultInjector::ruleFromBody(const ApiRequest &request, Kind kind) const
{
    const QJsonObject body = request.json();
    const QRegularExpression path(body.value(u"path"_s).toString());
    // An empty pattern is rejected even though it is a valid expression, since it would match
    // every path.
    if (body.value(u"path"_s).toString().isEmpty() || !path.isValid())
        throw ApiError::badRequest(u"\"path\" must be a valid regular expression"_s);
    Rule rule;
    rule.kind = kind;
    rule.path = path;
    rule.method = body.value(u"method"_s).toString().toUpper();
    // A missing count reads as -1, so delays stay unlimited by default, while for fail, drop and
    // cut a missing count is turned into 1 below.
    rule.remaining = body.value(u"count"_s).toInt(-1);
    if (kind == Kind::Delay) {
        rule.delayMs = body.value(u"ms"_s).toInt(-1);
        if (rule.delayMs < 0 || rule.delayMs > 600000)
            throw ApiError::badRequest(u"\"ms\" must be 0..600000"_s);
    } else {
        if (!body.contains(u"count"_s))
            rule.remaining = 1;
        if (kind == Kind::Fail) {
            // Defaults are status 500, a small JSON error body and the "application/json" content
            // type.
            rule.status = body.value(u"status"_s).toInt(500);
            if (rule.status < 200 || rule.status > 599)
                throw ApiError::badRequest(u"\"status\" must be 200..599"_s);
            rule.body = body.value(u"body"_s).toString(u"{\"error\":\"injected failure\"}"_s).toUtf8();
            rule.contentType = body.value(u"contentType"_s).toString(u"application/json"_s).toUtf8();
        }
    }
    // An explicit 0 or anything below -1 is refused; an explicit -1 stays unlimited for every
    // kind.
    if (rule.remaining == 0 || rule.remaining < -1)
        throw ApiError::badRequest(u"\"count\" must be positive"_s);
    return rule;
}

void FaultInjector::registerRoutes(Router &router)
{
    using Method = ApiRequest::Method;
    // Each of these POSTs appends one parsed rule and answers with the total number of rules;
    // every fault endpoint is public.
    const auto add = [this, &router](const QString &path, Kind kind) {
        router.add(
            Method::Post, path,
            [this, kind](RequestContext &context) {
                m_rules.append(ruleFromBody(context.request, kind));
                return ApiResponse::json(QJsonObject { { u"rules"_s, int(m_rules.size()) } });
            },
            Router::Access::Public);
    };
    add(u"/_faults/delay"_s, Kind::Delay);
    add(u"/_faults/fail"_s, Kind::Fail);
    add(u"/_faults/drop"_s, Kind::Drop);
    add(u"/_faults/cut"_s, Kind::Cut);
    router.add(
        Method::Post, u"/_faults/sockets/close"_s,
        [this](RequestContext &) {
            // Answers with whatever abortAll() returns, under "closed".
            return ApiResponse::json(QJsonObject { { u"closed"_s, m_sockets.abortAll() } });
        },
        Router::Access::Public);
    router.add(
        Method::Post, u"/_faults/sockets/reset-history"_s,
        [this](RequestContext &) {
            m_server.events.resetHistory();
            return ApiResponse::json(QJsonObject { { u"reset"_s, true } });
        },
        Router::Access::Public);
    router.add(
        Method::Delete, u"/_faults"_s,
        [this](RequestContext &) {
            m_rules.clear();
            return ApiResponse::json(QJsonObject { { u"rules"_s, 0 } });
        },
        Router::Access::Public);
    router.add(
        Method::Get, u"/_faults"_s,
        [this](RequestContext &) {
            // The listing shows kind, pattern, method and remaining uses, but not delay, status or
            // body.
            QJsonArray rules;
            for (const Rule &rule : std::as_const(m_rules)) {
                rules.append(
                    QJsonObject { { u"kind"_s, kindName(rule.kind) }, { u"path"_s, rule.path.pattern() },
                        { u"method"_s, rule.method }, { u"remaining"_s, rule.remaining } });
            }
            return ApiResponse::json(rules);
        },
        Router::Access::Public);
}
