#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A refusal of a request with a definite status and body; thrown by endpoints and
// their helpers, rendered by the server. Bodies are either a JSON error message or an
// exact plain text that the client recognises ("invalid token\n" and the like).
class ApiError : public std::exception {
public:
    enum class Kind { Json, PlainText };

    ApiError(int status, QString message, Kind kind = Kind::Json)
        : m_status(status)
        , m_message(std::move(message))
        , m_kind(kind)
    {
    }

    static ApiError badRequest(const QString &message) { return ApiError(400, message); }
    static ApiError notFound(const QString &what)
    {
        return ApiError(404, what + QStringLiteral(" not found"));
    }
    static ApiError forbidden(const QString &message) { return ApiError(403, message); }
    static ApiError invalidToken()
    {
        return ApiError(401, QStringLiteral("invalid token\n"), Kind::PlainText);
    }
    // A write the member is not allowed to make (JSON, so the client shows its message).
    static ApiError notPermitted(const QString &what)
    {
        return ApiError(401, QStringLiteral("unauthorized permission requested: ") + what);
    }
    static ApiError unauthorizedPermission()
    {
        return ApiError(401, QStringLiteral("unauthorized permission requested\n"), Kind::PlainText);
    }

    int status() const { return m_status; }
    const QString &message() const { return m_message; }
    Kind kind() const { return m_kind; }
    const char *what() const noexcept override { return "ApiError"; }

private:
    int m_status;
    QString m_message;
    Kind m_kind;
};
