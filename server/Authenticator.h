#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class ApiRequest;
class Database;

// API tokens: issued as random hex, stored only as their SHA-256, looked up from the
// "Authorization: OAuth …" header of every request.
class Authenticator {
public:
    Authenticator(Database &database, QString appKey);

    // What a token allows: its member and scopes (read, write, account).
    struct Grant {
        QString memberId;
        QStringList scopes;
    };

    const QString &appKey() const { return m_appKey; }
    // Issues a token with a comma-separated scope of read, write and account, valid for
    // `expiration` (never, 1hour, 1day or 30days); throws ApiError 400 for anything else.
    QString issueToken(
        const QString &memberId, const QString &identifier, const QString &scope, const QString &expiration);
    static bool isValidScope(const QString &scope);
    static bool isValidExpiration(const QString &expiration);
    // The grant of a known token that has not expired.
    std::optional<Grant> grantForToken(const QString &token) const;
    std::optional<QString> memberForToken(const QString &token) const;
    // The member of the request's token; throws ApiError "invalid token\n" when the header
    // is missing, malformed, names another application or an unknown or expired token, and
    // 401 when the token's scope lacks "write" for a request that changes something.
    QString authenticate(const ApiRequest &request, bool anyScope = false) const;
    // Forgets one token of the member; false when he has no such token.
    bool revoke(const QString &memberId, const QString &token);
    // Forgets every token of a member (the operator's command); returns how many there were.
    static int revokeAll(Database &database, const QString &memberId);
    // The token in the request's header, or empty.
    static QString tokenOf(const ApiRequest &request);
    static QString consumerKeyOf(const ApiRequest &request);

private:
    Database &m_database;
    QString m_appKey;
};
