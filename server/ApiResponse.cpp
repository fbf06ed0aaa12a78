/*
 * Builds the responses the endpoints return, each through one helper that fills status, media type
 * and body, while headers stay empty until withHeader appends them. JSON bodies are written
 * compactly, and error answers are JSON objects with a single "error" key. afterWork leaves
 * status, type and body at their defaults and only stores the off-loop work, whose Finish step
 * makes the real answer.
 */
#include "ApiResponse.h"

#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

namespace {

ApiResponse answer(int status, const QByteArray &contentType, const QByteArray &body)
{
    ApiResponse response;
    response.status = status;
    response.contentType = contentType;
    response.body = body;
    return response;
}

} // namespace

ApiResponse ApiResponse::json(const QJsonObject &object, int status)
{
    return answer(status, "application/json", QJsonDocument(object).toJson(QJsonDocument::Compact));
}

ApiResponse ApiResponse::json(const QJsonArray &array, int status)
{
    return answer(status, "application/json", QJsonDocument(array).toJson(QJsonDocument::Compact));
}

ApiResponse ApiResponse::deleted()
{
    return json(QJsonObject { { u"_value"_s, QJsonValue::Null } });
}

ApiResponse ApiResponse::text(const QString &text, int status)
{
    return answer(status, "text/plain; charset=utf-8", text.toUtf8());
}

ApiResponse ApiResponse::html(const QString &page, int status)
{
    ApiResponse response = answer(status, "text/html; charset=utf-8", page.toUtf8());
    // HTML pages get two extra headers so browsers neither guess another media type nor show the
    // page inside a frame.
    response.withHeader("X-Content-Type-Options", "nosniff");
    response.withHeader("X-Frame-Options", "DENY");
    return response;
}

ApiResponse ApiResponse::redirect(const QString &location, int status)
{
    // A redirect has an empty body; the client acts on the Location header alone.
    ApiResponse response = answer(status, "text/plain; charset=utf-8", QByteArray());
    response.withHeader("Location", location.toUtf8());
    return response;
}

ApiResponse ApiResponse::error(int status, const QString &message)
{
    return json(QJsonObject { { u"error"_s, message } }, status);
}

ApiResponse ApiResponse::afterWork(std::function<Finish()> work)
{
    ApiResponse response;
    response.offLoop = std::move(work);
    return response;
}

// Appends without replacing, so a name added twice is sent twice; returning *this lets calls
// chain.
ApiResponse &ApiResponse::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append({ name, value });
    return *this;
}
