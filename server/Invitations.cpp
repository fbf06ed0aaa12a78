/*
 * Ties ghost members to one-time sign-up secrets. invite stores only the SHA-256 hash of a fresh
 * secret with the member, then writes the link carrying the secret to the outbox through mail.
 * redeem hashes the secret it receives and, if the member is still a ghost, deletes all of that
 * member's invitations.
 */
#include "Invitations.h"

#include "Database.h"
#include "Identifiers.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

Invitations::Invitations(Database &database, QString outboxDirectory)
    : m_database(database)
    , m_outbox(std::move(outboxDirectory))
{
}

void Invitations::invite(const QString &memberId, const QString &email, const QString &siteUrl)
{
    const QString secret = Identifiers::newSecret(32);
    // Only the hash is stored, so the data file alone does not hold a usable secret.
    m_database.exec(u"INSERT INTO invitations (secret_hash, id_member, created) VALUES (?, ?, ?)"_s,
        { Identifiers::sha256Hex(secret.toUtf8()), memberId, Identifiers::nowText() });
    mail(email, u"You are invited to Pinora"_s,
        u"Someone added you to a board. Sign up with this link to join it:\n%1/signup?invitation=%2\n"_s.arg(
            siteUrl, secret));
}

std::optional<QString> Invitations::redeem(const QString &secret)
{
    const QVariant member
        = m_database.scalar(u"SELECT i.id_member FROM invitations i JOIN members m ON m.id = i.id_member "
                            "WHERE i.secret_hash = ? AND m.member_type = 'ghost'"_s,
            { Identifiers::sha256Hex(secret.toUtf8()) });
    if (!member.isValid())
        return std::nullopt;
    m_database.exec(u"DELETE FROM invitations WHERE id_member = ?"_s, { member });
    return member.toString();
}

void Invitations::mail(const QString &to, const QString &subject, const QString &text)
{
    QDir().mkpath(m_outbox);
    // The millisecond plus 8 random hex digits keep apart the names of messages written in the
    // same millisecond.
    const QString name
        = u"%1-%2.eml"_s.arg(QDateTime::currentMSecsSinceEpoch()).arg(Identifiers::newSecret(4));
    QSaveFile file(m_outbox + u'/' + name);
    const QString message
        = u"To: %1\nSubject: %2\n\n%3"_s.arg(QString(to).remove(u'\n').remove(u'\r'), subject, text);
    // QSaveFile writes to a temporary file that commit renames into place, so a failed write
    // leaves no partial message; any failure throws.
    if (!file.open(QIODevice::WriteOnly) || file.write(message.toUtf8()) < 0 || !file.commit())
        throw DatabaseError("cannot write to the outbox");
}
