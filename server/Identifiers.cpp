/*
 * Makes identifiers and secrets from QRandomGenerator::system() and converts dates between
 * QDateTime and text. Ids and secrets are hex from randomHex, while short links and session ids
 * are drawn one character at a time. parseDate tries epoch seconds, then a space-separated form
 * with an offset, then ISO 8601, and always returns UTC.
 */
#include "Identifiers.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;

namespace Identifiers {

namespace {

QString randomHex(int bytes)
{
    // randomHex rounds up to whole 32-bit words and keeps only the first bytes of them. For
    // example, 5 bytes fill two words, use five of their eight bytes and give 10 hex digits.
    QList<quint32> words((bytes + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray raw(reinterpret_cast<const char *>(words.constData()), bytes);
    return QString::fromLatin1(raw.toHex());
}

} // namespace

QString newId()
{
    const auto seconds = quint32(QDateTime::currentSecsSinceEpoch());
    // The second is written as exactly 8 zero-padded hex digits, so ids compare as text in the
    // order of their creation second.
    return u"%1"_s.arg(seconds, 8, 16, QLatin1Char('0')) + randomHex(8);
}

bool isId(QStringView text)
{
    static const QRegularExpression pattern(u"^[0-9a-f]{24}$"_s);
    // Upper-case hex is rejected, matching what newId writes.
    return pattern.match(text.toString()).hasMatch();
}

QString newShortLink()
{
    static const QString alphabet = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
    QString link;
    for (int i = 0; i < 8; ++i)
        link += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return link;
}

bool isShortLink(QStringView text)
{
    // This accepts 1 to 32 characters, which is wider than the 8 that newShortLink makes.
    static const QRegularExpression pattern(u"^[a-zA-Z0-9]{1,32}$"_s);
    return pattern.match(text.toString()).hasMatch();
}

QString newSecret(int bytes)
{
    return randomHex(bytes);
}

QString newNumericSessionId()
{
    // The first digit is 1 to 9, so the id has no leading zero and always has 18 digits. It stays
    // below 10^18, so it fits in a 64-bit integer.
    QString digits = QString::number(QRandomGenerator::system()->bounded(1, 10));
    for (int i = 0; i < 17; ++i)
        digits += QString::number(QRandomGenerator::system()->bounded(10));
    return digits;
}

QString sha256Hex(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // Differing lengths return at once, so only the contents, not the length, are compared in
    // constant time.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

QString dateText(const QDateTime &date)
{
    // The date is converted to UTC first so the trailing Z holds: 14:30 at +02:00 becomes
    // 12:30:00.000Z.
    return date.toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s);
}

QString nowText()
{
    return dateText(QDateTime::currentDateTimeUtc());
}

QDateTime parseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QRegularExpression epoch(u"^[0-9]{1,12}$"_s);
    // Up to 12 digits are read as seconds since the epoch in UTC.
    if (epoch.match(trimmed).hasMatch())
        return QDateTime::fromSecsSinceEpoch(trimmed.toLongLong(), QTimeZone::utc());
    // "2013-06-01 14:30:00 +0000": the platform's default date text.
    static const QRegularExpression spaced(
        u"^(\\d{4}-\\d{2}-\\d{2}) (\\d{2}:\\d{2}:\\d{2}) ([+-])(\\d{2})(\\d{2})$"_s);
    if (const auto m = spaced.match(trimmed); m.hasMatch()) {
        QDateTime local = QDateTime::fromString(m.captured(1) + u'T' + m.captured(2), Qt::ISODate);
        if (!local.isValid())
            return {};
        // For example, "+0130" gives 3600 + 1800 = 5400 seconds and "-0500" gives -18000. The
        // wall-clock time is kept, the offset is attached, and the result is then converted to
        // UTC.
        const int offset = (m.captured(4).toInt() * 3600 + m.captured(5).toInt() * 60)
            * (m.captured(3) == u"-"_s ? -1 : 1);
        local.setTimeZone(QTimeZone(offset));
        return local.toUTC();
    }
    QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    // Falls back to ISO without milliseconds when the millisecond form fails.
    if (!iso.isValid())
        iso = QDateTime::fromString(trimmed, Qt::ISODate);
    if (!iso.isValid())
        return {};
    // A time with no zone designator is taken as UTC, not as the server's local time.
    if (iso.timeSpec() == Qt::LocalTime)
        iso.setTimeZone(QTimeZone::utc());
    return iso.toUTC();
}

} // namespace Identifiers
