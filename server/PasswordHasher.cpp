/*
 * Makes and checks salted PBKDF2-SHA256 password hashes. hash derives a 32-byte key from a fresh
 * salt and joins scheme, iteration count, hex salt and hex key with '$'. verify splits such a
 * string, derives again with its salt and count, and compares the two keys through
 * Identifiers::constantTimeEquals.
 */
#include "PasswordHasher.h"

#include "Identifiers.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace PasswordHasher {

namespace {

constexpr int keyLength = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, keyLength);
}

} // namespace

QString hash(const QString &password, int iterations)
{
    // The text from Identifiers::newSecret(16) is decoded with fromHex to give the raw salt bytes.
    const QByteArray salt = QByteArray::fromHex(Identifiers::newSecret(16).toLatin1());
    return u"pbkdf2-sha256$%1$%2$%3"_s.arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()),
            QString::fromLatin1(derive(password, salt, iterations).toHex()));
}

bool verify(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts.at(0) != u"pbkdf2-sha256"_s)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // Counts outside 1..10,000,000 are refused before any derivation runs, e.g.
    // "pbkdf2-sha256$0$..." verifies as false.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    return Identifiers::constantTimeEquals(derive(password, salt, iterations), expected);
}

} // namespace PasswordHasher
