#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

// What an endpoint answers: status, media type, body and extra headers.
struct ApiResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    static ApiResponse json(const QJsonObject &object, int status = 200);
    static ApiResponse json(const QJsonArray &array, int status = 200);
    // The answer of deletions: {"_value":null}.
    static ApiResponse deleted();
    static ApiResponse text(const QString &text, int status = 200);
    static ApiResponse html(const QString &page, int status = 200);
    // Location is sent as given: site-relative locations keep the client's own host.
    static ApiResponse redirect(const QString &location, int status = 302);
    static ApiResponse error(int status, const QString &message);

    ApiResponse &withHeader(const QByteArray &name, const QByteArray &value);
};
