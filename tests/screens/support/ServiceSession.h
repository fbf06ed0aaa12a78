#pragma once

#include "PNPMember.h"
#include "PNPinloom.h"
#include "ScreenTestEnvironment.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QUrl>

// Signing the application of a screen test in with a token of a private local service, and reading the
// service's own answers beside the application (to see what it stored).
namespace ServiceSession {

constexpr int timeoutMs = 30000;

// Makes the token the authorization and loads the member it belongs to; nullptr when that failed.
inline PNPMember *signIn(ScreenTestEnvironment &environment, const QString &token)
{
    PNPinloom *pinloom = environment.pinloom();
    pinloom->setAuthorization(PNPAuthorization::authorizationFromToken(token));
    PNPMember *member = nullptr;
    bool failed = false;
    QObject requestor;
    pinloom->getAuthorizedMemberWithRequestor(
        &requestor, [&member](PNPMember *loaded) { member = loaded; },
        [&failed](PNPRequest *, const PNPError &) { failed = true; });
    if (!QTest::qWaitFor([&] { return member || failed; }, timeoutMs) || !member)
        return nullptr;
    pinloom->setAuthorizedMember(member);
    pinloom->setAuthorizationMemberIdentifier(member->identifier());
    return member;
}

// GET of `url` with the "Authorization" header; the JSON answer, or null on failure.
inline QJsonDocument get(const QUrl &url, const QByteArray &authorization)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorization);
    QNetworkReply *reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError ? QJsonDocument::fromJson(reply->readAll())
                                                    : QJsonDocument();
}

// The identifiers of the member's unread notifications as the service has them.
inline QStringList unreadNotificationIds(
    const QUrl &apiUrl, const QByteArray &authorization, const QString &memberId)
{
    QStringList unread;
    const QJsonArray notifications
        = get(QUrl(apiUrl.toString() + QStringLiteral("/members/%1/notifications?limit=1000").arg(memberId)),
            authorization)
              .array();
    for (const QJsonValue &notification : notifications)
        if (notification.toObject().value(QStringLiteral("unread")).toBool())
            unread.append(notification.toObject().value(QStringLiteral("id")).toString());
    return unread;
}

} // namespace ServiceSession
