#pragma once

#include <QDateTime>
#include <QString>

// Identifiers, secrets and the date texts of the wire format.
namespace Identifiers {

// 24 lower-case hex digits: 8 for the creation second, 16 random.
QString newId();
bool isId(QStringView text);
// 8 characters of [A-Za-z0-9], used in card and board links.
QString newShortLink();
bool isShortLink(QStringView text);
// Random secret of the given byte count as lower-case hex (tokens, request keys, file keys).
QString newSecret(int bytes = 32);
// Decimal digits for socket.io session ids.
QString newNumericSessionId();
QString sha256Hex(const QByteArray &data);
// Compares secrets in a time that does not depend on where they differ.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b);

// "yyyy-MM-ddTHH:mm:ss.zzzZ" in UTC.
QString dateText(const QDateTime &date);
QString nowText();
// Parses the date texts clients send: the wire format, ISO 8601, "yyyy-MM-dd HH:mm:ss +0000",
// or epoch seconds. Returns an invalid date when the text is none of them.
QDateTime parseDate(const QString &text);

} // namespace Identifiers
