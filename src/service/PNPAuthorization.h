#pragma once

#include <QString>

// The credentials in use: the API token and the member it belongs to. Signed out, both are empty.
class PNPAuthorization {
public:
    QString memberIdentifier;
    QString token;

    // The token's member is the part before its first "/" (the whole token when it has none).
    static PNPAuthorization authorizationFromToken(const QString &token)
    {
        PNPAuthorization authorization;
        authorization.token = token;
        authorization.memberIdentifier = token.isNull() ? QString() : token.section(u'/', 0, 0);
        return authorization;
    }

    void deauthorize()
    {
        token = QStringLiteral("");
        memberIdentifier = QStringLiteral("");
    }
};
