#pragma once

#include <QString>

// A failed request's error: where it comes from (domain), its code there, and a message for people.
//
// Domains:
// - mappingDomain(): the mapping layer's own errors. UnexpectedResponse (4) is a body that is not JSON,
//   whatever the status (the request's response keeps the status and the body text);
//   RemoteSystemError (1) is a status of 400 or above with a JSON body, its message taken from the body.
// - httpDomain() ("HTTP error"): requests whose answer is not mapped, answered with a status of 400 or
//   above; the code is the status.
// - networkDomain(): no answer at all; the code is a QNetworkReply::NetworkError (TimeoutError after the
//   request's time-out, NetworkSessionFailedError when the service is known to be unreachable).
class PNPError {
public:
    enum MappingCode : int {
        RemoteSystemError = 1,
        UnexpectedResponse = 4,
        MappingTargetNotFound = 1001,
        UnmappableContent = 1005, // JSON that cannot be read or is neither an object nor an array
        StoreFailure = 1006,
    };

    PNPError() = default;
    PNPError(const QString &domain, int code, const QString &message)
        : m_domain(domain)
        , m_code(code)
        , m_message(message)
    {
    }

    static QString mappingDomain() { return QStringLiteral("PNPMappingErrorDomain"); }
    static QString httpDomain() { return QStringLiteral("HTTP error"); }
    static QString networkDomain() { return QStringLiteral("PNPNetworkErrorDomain"); }

    QString domain() const { return m_domain; }
    int code() const { return m_code; }
    QString message() const { return m_message; }
    bool isNull() const { return m_domain.isEmpty(); }

    bool isUnexpectedResponse() const { return m_domain == mappingDomain() && m_code == UnexpectedResponse; }
    // "domain code: message", as logs show it.
    QString description() const
    {
        return QStringLiteral("%1 %2: %3").arg(m_domain).arg(m_code).arg(m_message);
    }

private:
    QString m_domain;
    int m_code = 0;
    QString m_message;
};
