/*
 * Creates and finds member rows. create derives a free username from a hint, initials from the
 * full name, and marks an account without a password hash as a ghost with a NULL hash. The finders
 * trim and lower-case their input, matching the lower-cased e-mail that create stores.
 */
#include "MemberAccounts.h"

#include "Database.h"
#include "Identifiers.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace MemberAccounts {

namespace {

// Example: the hint "Jo Ann!" gives "joann"; if that is taken it tries "joann1", "joann2" and so
// on until a name is free. The base is cut to 24 characters before any suffix is added.
QString uniqueUsername(Database &database, const QString &hint)
{
    QString base = hint.toLower();
    base.remove(QRegularExpression(u"[^a-z0-9_]"_s));
    base = base.left(24);
    // A base shorter than 3 characters gets "member" appended, so "Al" becomes "almember" and an
    // empty hint becomes "member".
    if (base.size() < 3)
        base += u"member"_s;
    QString candidate = base;
    for (int suffix = 1; database.exists(u"SELECT 1 FROM members WHERE username = ?"_s, { candidate });
         ++suffix)
        candidate = base + QString::number(suffix);
    return candidate;
}

} // namespace

QString initialsOf(const QString &fullName)
{
    QString initials;
    const QStringList words = fullName.simplified().split(u' ', Qt::SkipEmptyParts);
    for (const QString &word : words) {
        // At most two initials are taken: "ada king lovelace" gives "AK", and a blank name gives
        // "?".
        if (initials.size() == 2)
            break;
        initials += word.at(0).toUpper();
    }
    return initials.isEmpty() ? u"?"_s : initials;
}

bool isProbablyEmail(const QString &text)
{
    static const QRegularExpression pattern(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    // Text longer than 254 characters is refused before the pattern is tried.
    return text.size() <= 254 && pattern.match(text).hasMatch();
}

QString create(Database &database, const QString &fullName, const QString &email, const QString &passwordHash,
    const QString &usernameHint)
{
    const QString id = Identifiers::newId();
    const bool ghost = passwordHash.isEmpty();
    database.exec(u"INSERT INTO members (id, username, full_name, initials, email, member_type, "
                  u"password_hash, created) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
        { id, uniqueUsername(database, usernameHint), fullName.simplified(), initialsOf(fullName),
            email.isEmpty() ? QVariant() : QVariant(email.trimmed().toLower()),
            ghost ? u"ghost"_s : u"normal"_s, ghost ? QVariant() : QVariant(passwordHash),
            Identifiers::nowText() });
    return id;
}

std::optional<QString> findForLogin(Database &database, const QString &userOrEmail)
{
    // Only normal members match, so a ghost cannot sign in. The same normalized value is bound to
    // both the username and the e-mail placeholder.
    const QVariant id = database.scalar(
        u"SELECT id FROM members WHERE (username = ? OR email = ?) AND member_type = 'normal'"_s,
        { userOrEmail.trimmed().toLower(), userOrEmail.trimmed().toLower() });
    if (!id.isValid())
        return std::nullopt;
    return id.toString();
}

std::optional<QString> findByEmail(Database &database, const QString &email)
{
    const QVariant id
        = database.scalar(u"SELECT id FROM members WHERE email = ?"_s, { email.trimmed().toLower() });
    if (!id.isValid())
        return std::nullopt;
    return id.toString();
}

} // namespace MemberAccounts
