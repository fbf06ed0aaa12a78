#include "ApiResponse.h"

#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

ApiResponse ApiResponse::json(const QJsonObject &object, int status)
{
    return { status, "application/json", QJsonDocument(object).toJson(QJsonDocument::Compact), {} };
}

ApiResponse ApiResponse::json(const QJsonArray &array, int status)
{
    return { status, "application/json", QJsonDocument(array).toJson(QJsonDocument::Compact), {} };
}

ApiResponse ApiResponse::deleted()
{
    return json(QJsonObject { { u"_value"_s, QJsonValue::Null } });
}

ApiResponse ApiResponse::text(const QString &text, int status)
{
    return { status, "text/plain; charset=utf-8", text.toUtf8(), {} };
}

ApiResponse ApiResponse::html(const QString &page, int status)
{
    ApiResponse response { status, "text/html; charset=utf-8", page.toUtf8(), {} };
    response.withHeader("X-Content-Type-Options", "nosniff");
    response.withHeader("X-Frame-Options", "DENY");
    return response;
}

ApiResponse ApiResponse::redirect(const QString &location, int status)
{
    ApiResponse response { status, "text/plain; charset=utf-8", QByteArray(), {} };
    response.withHeader("Location", location.toUtf8());
    return response;
}

ApiResponse ApiResponse::error(int status, const QString &message)
{
    return json(QJsonObject { { u"error"_s, message } }, status);
}

ApiResponse &ApiResponse::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.append({ name, value });
    return *this;
}
