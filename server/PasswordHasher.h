#pragma once

#include <QString>

// Salted PBKDF2-SHA256 password hashes, stored as "pbkdf2-sha256$iterations$salt$hash".
namespace PasswordHasher {

QString hash(const QString &password, int iterations = 100000);
bool verify(const QString &password, const QString &stored);

} // namespace PasswordHasher
