#pragma once

#include <QString>

#include <optional>

class ApiRequest;
class Database;

// API tokens: issued as random hex, stored only as their SHA-256, looked up from the
// "Authorization: OAuth …" header of every request.
class Authenticator {
public:
    Authenticator(Database &database, QString appKey);

    const QString &appKey() const { return m_appKey; }
    QString issueToken(const QString &memberId, const QString &identifier, const QString &scope);
    std::optional<QString> memberForToken(const QString &token) const;
    // The member of the request's token; throws ApiError "invalid token\n" when the header
    // is missing, malformed, names another application or an unknown token.
    QString authenticate(const ApiRequest &request) const;
    // The token in the request's header, or empty.
    static QString tokenOf(const ApiRequest &request);
    static QString consumerKeyOf(const ApiRequest &request);

private:
    Database &m_database;
    QString m_appKey;
};
