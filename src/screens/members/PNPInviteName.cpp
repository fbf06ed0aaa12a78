/*
 * Applies the header's e-mail-to-name rule, lower-casing all but the first letter of each piece,
 * so "JOHN..DOE@x" gives "John Doe".
 */
#include "PNPInviteName.h"

#include <QRegularExpression>
#include <QStringList>

namespace PNPInviteName {

QString fullNameFromEmail(const QString &email)
{
    static const QRegularExpression separators(QStringLiteral("[.+_\\- ]"));
    QStringList pieces;
    for (const QString &piece : email.section(QLatin1Char('@'), 0, 0).split(separators, Qt::SkipEmptyParts))
        pieces.append(piece.left(1).toUpper() + piece.mid(1).toLower());
    return pieces.join(QLatin1Char(' '));
}

} // namespace PNPInviteName
