#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

// Short-lived state of the web sign-in flows, kept in memory: browser sessions (cookie),
// identity-provider flows and token grant requests. A grant's requestKey is random and
// single use; its signature is an HMAC over the key and the member with a per-process secret.
class GrantStore {
public:
    // Each kind of state (sessions, flows, grants) keeps at most this many entries: expired ones
    // are purged whenever one is added, and at the bound the one nearest its end makes room.
    static constexpr qsizetype maxEntries = 2000;

    GrantStore();
    // Entries of every kind held now.
    qsizetype size() const { return m_sessions.size() + m_flows.size() + m_grants.size(); }

    QString createSession(const QString &memberId);
    std::optional<QString> sessionMember(const QString &sessionId);

    QString createFlow(const QString &returnUrl);
    std::optional<QString> flowReturnUrl(const QString &flowId);
    void endFlow(const QString &flowId);

    struct Grant {
        QString requestKey;
        QString signature;
    };
    // What an approved grant gives: a token of this scope and expiration for the member.
    struct Terms {
        QString memberId;
        QString scope;
        QString expiration;
    };
    Grant createGrant(const Terms &terms);
    // The terms of a valid, unexpired, unused grant; the grant is used up either way.
    std::optional<Terms> takeGrant(const QString &requestKey, const QString &signature);
    void dropGrant(const QString &requestKey);

private:
    struct Entry {
        QString value;
        QDateTime expires;
    };
    static std::optional<QString> valid(QHash<QString, Entry> &entries, const QString &key);
    static void insert(QHash<QString, Entry> &entries, const QString &key, const Entry &entry);
    QString sign(const QString &requestKey, const QString &memberId) const;

    QByteArray m_secret;
    QHash<QString, Entry> m_sessions;
    QHash<QString, Entry> m_flows;
    QHash<QString, Entry> m_grants; // the member of each request key
    QHash<QString, Terms> m_grantTerms;
};
