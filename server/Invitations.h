#pragma once

#include <QString>

#include <optional>

class Database;

// Invitations by e-mail: the placeholder ("ghost") member made for an invited address becomes an
// account only for someone who holds the one-time secret mailed for the invitation. The local
// service mails nothing: it writes each message it would send into its outbox directory.
class Invitations {
public:
    Invitations(Database &database, QString outboxDirectory);

    // Makes a secret for the ghost member and mails the sign-up link that carries it.
    void invite(const QString &memberId, const QString &email, const QString &siteUrl);
    // The ghost member a secret was made for; the member's secrets are used up.
    std::optional<QString> redeem(const QString &secret);

private:
    void mail(const QString &to, const QString &subject, const QString &text);

    Database &m_database;
    QString m_outbox;
};
