#pragma once

#include <QString>

#include <optional>

class Database;

// Creating and finding member accounts.
namespace MemberAccounts {

// Creates a member with a password hash (PasswordHasher); with an empty hash the account is a
// "ghost" (invited by e-mail, cannot sign in). Returns the new member's id.
QString create(Database &database, const QString &fullName, const QString &email, const QString &passwordHash,
    const QString &usernameHint);
// The member signing in with a user name or e-mail address.
std::optional<QString> findForLogin(Database &database, const QString &userOrEmail);
std::optional<QString> findByEmail(Database &database, const QString &email);
bool isProbablyEmail(const QString &text);
QString initialsOf(const QString &fullName);

} // namespace MemberAccounts
