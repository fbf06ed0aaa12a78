/*
 * Serves the calling member's notifications: a page of them filtered by action type and bounded by
 * a "before" id and a limit, a change to one notification's unread flag, and clearing every unread
 * flag. Each route works only on notifications whose id_member is the caller.
 */
#include "NotificationEndpoints.h"

#include "ActionJson.h"
#include "ActionTypes.h"
#include "ApiError.h"
#include "FieldValues.h"
#include "Identifiers.h"
#include "QueryOptions.h"
#include "Router.h"

using namespace Qt::Literals::StringLiterals;

void NotificationEndpoints::registerRoutes(Router &router)
{
    using Method = ApiRequest::Method;
    router.add(Method::Get, u"/1/members/:member/notifications"_s,
        [this](RequestContext &c) { return listNotifications(c); });
    router.add(Method::Put, u"/1/notifications/:notification"_s,
        [this](RequestContext &c) { return updateNotification(c); });
    router.add(
        Method::Post, u"/1/notifications/all/read"_s, [this](RequestContext &c) { return markAllRead(c); });
}

ApiResponse NotificationEndpoints::listNotifications(RequestContext &context)
{
    if (context.memberParam(u"member"_s) != context.memberId)
        throw ApiError::notPermitted(u"notifications are only for the member himself"_s);
    const ApiRequest &request = context.request;
    // Without a filter, notifications of every action type are listed.
    const QStringList types = request.hasQuery(u"filter"_s) ? QueryOptions::actionTypes(request, u"filter"_s)
                                                            : ActionTypes::all();
    // 50 and 1000 are passed as the bounds for the page size.
    const int limit = QueryOptions::limit(request, u"limit"_s, 50, 1000);
    QString before;
    if (request.hasQuery(u"before"_s)) {
        before = request.queryValue(u"before"_s);
        // The client may send the text of an absent value, "(null)": there is nothing before it.
        if (!Identifiers::isId(before))
            return ApiResponse::json(QJsonArray());
    }
    return ApiResponse::json(
        ActionJson::notifications(m_server.database, context.memberId, types, before, limit));
}

ApiResponse NotificationEndpoints::updateNotification(RequestContext &context)
{
    const QString notificationId = context.id(u"notification"_s, u"notification"_s);
    // The notification must belong to the caller, so another member's notification gets the same
    // 404 as an unknown id.
    if (!m_server.database.exists(u"SELECT 1 FROM notifications WHERE id = ? AND id_member = ?"_s,
            { notificationId, context.memberId }))
        throw ApiError::notFound(u"notification"_s);
    // Without an unread field the notification is returned unchanged.
    if (context.request.hasField(u"unread"_s)) {
        const bool unread = FieldValues::boolean(u"unread"_s, context.request.field(u"unread"_s));
        m_server.database.exec(
            u"UPDATE notifications SET unread = ? WHERE id = ?"_s, { unread ? 1 : 0, notificationId });
    }
    return ApiResponse::json(ActionJson::notification(m_server.database, notificationId));
}

ApiResponse NotificationEndpoints::markAllRead(RequestContext &context)
{
    // Every notification of the member is marked read in one statement, and the reply is
    // ApiResponse::deleted, the same one token revocation gives.
    m_server.database.exec(
        u"UPDATE notifications SET unread = 0 WHERE id_member = ?"_s, { context.memberId });
    return ApiResponse::deleted();
}
