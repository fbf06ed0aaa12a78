#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

// What an endpoint answers: status, media type, body and extra headers.
struct ApiResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // A body sent from a device in chunks as the connection takes them (downloads), instead of `body`.
    std::shared_ptr<QIODevice> bodyStream;
    qint64 bodyStreamSize = 0;
    // Work too slow for the event loop (password hashing, picture decoding). When set, it runs on a
    // worker thread and returns the step that makes the answer on the event loop.
    using Finish = std::function<ApiResponse()>;
    std::function<Finish()> offLoop;

    static ApiResponse json(const QJsonObject &object, int status = 200);
    static ApiResponse json(const QJsonArray &array, int status = 200);
    // The answer of deletions: {"_value":null}.
    static ApiResponse deleted();
    static ApiResponse text(const QString &text, int status = 200);
    static ApiResponse html(const QString &page, int status = 200);
    // Location is sent as given: site-relative locations keep the client's own host.
    static ApiResponse redirect(const QString &location, int status = 302);
    static ApiResponse error(int status, const QString &message);
    static ApiResponse afterWork(std::function<Finish()> work);

    ApiResponse &withHeader(const QByteArray &name, const QByteArray &value);
};
