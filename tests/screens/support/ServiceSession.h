#pragma once

#include "PNPBoard.h"
#include "PNPManagedObjectContext.h"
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

// Loads the board of that identifier from the service into the current context; nullptr when that failed.
inline PNPBoard *loadBoard(ScreenTestEnvironment &environment, const QString &identifier)
{
    auto *board = PNPManagedObjectContext::current()->insert<PNPBoard>();
    board->setIdentifier(identifier);
    QObject requestor;
    bool loaded = false;
    bool failed = false;
    environment.pinloom()->getBoard(
        board, &requestor, [&loaded](PNPBoard *) { loaded = true; },
        [&failed](PNPRequest *, const PNPError &) { failed = true; });
    if (!QTest::qWaitFor([&] { return loaded || failed; }, timeoutMs) || failed)
        return nullptr;
    return board;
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
