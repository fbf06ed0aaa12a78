/*
 * Handles PUT and DELETE on "/1/devices/:device" for the signed-in member. Both validate the hex
 * device token from the path, then insert-or-update or delete a row in the devices table keyed by
 * token and member. Both log the change and answer with ApiResponse::deleted().
 */
#include "DeviceEndpoints.h"

#include "ApiError.h"
#include "Authenticator.h"
#include "FieldValues.h"
#include "Identifiers.h"
#include "Router.h"
#include "ServerLog.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

void DeviceEndpoints::registerRoutes(Router &router)
{
    router.add(ApiRequest::Method::Put, u"/1/devices/:device"_s,
        [this](RequestContext &c) { return registerDevice(c); });
    router.add(ApiRequest::Method::Delete, u"/1/devices/:device"_s,
        [this](RequestContext &c) { return removeDevice(c); });
}

QString DeviceEndpoints::deviceToken(RequestContext &context)
{
    // Accepts 2 to 512 lower-case hex characters; the even-length check below also rejects odd
    // counts such as "abc", so the token always spells whole bytes.
    static const QRegularExpression hex(u"^[0-9a-f]{2,512}$"_s);
    const QString token = context.params.value(u"device"_s);
    if (!hex.match(token).hasMatch() || token.size() % 2 != 0)
        throw ApiError::badRequest(u"the device token must be lower-case hex"_s);
    return token;
}

ApiResponse DeviceEndpoints::registerDevice(RequestContext &context)
{
    const QString device = deviceToken(context);
    const ApiRequest &request = context.request;
    // The optional "token" field must equal the token carried by the request's authorization; when
    // the field is absent the check is skipped.
    if (request.hasField(u"token"_s) && request.field(u"token"_s) != Authenticator::tokenOf(request))
        throw ApiError::badRequest(u"token does not match the authorization"_s);
    const QString type = FieldValues::requiredText(u"type"_s, request.field(u"type"_s), 40);
    const QString name = FieldValues::optionalText(u"name"_s, request.field(u"name"_s), 200);
    // The conflict key is the pair of token and member, so registering the same device again only
    // refreshes type, name and updated time, while the same token can still be stored once per
    // member.
    m_server.database.exec(
        u"INSERT INTO devices (device_token, id_member, type, name, updated) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (device_token, id_member) DO UPDATE SET type = excluded.type, "
        "name = excluded.name, updated = excluded.updated"_s,
        { device, context.memberId, type, name, Identifiers::nowText() });
    qCInfo(lcServer) << "push device registered for member" << context.memberId << "(" << type
                     << "); notifications are not delivered by this service";
    return ApiResponse::deleted();
}

ApiResponse DeviceEndpoints::removeDevice(RequestContext &context)
{
    const QString device = deviceToken(context);
    // An unknown token or one belonging to another member matches no row and still gets the same
    // answer.
    m_server.database.exec(
        u"DELETE FROM devices WHERE device_token = ? AND id_member = ?"_s, { device, context.memberId });
    qCInfo(lcServer) << "push device removed for member" << context.memberId;
    return ApiResponse::deleted();
}
