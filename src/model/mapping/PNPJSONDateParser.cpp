/*
 * Parses the date texts and second counts the service sends into UTC QDateTimes. Each form parser
 * returns an invalid date when the text does not match, which lets dateFromString try the next
 * form. Fields are checked first as digits and then as a real calendar date and time.
 */
#include "PNPJSONDateParser.h"

#include <QString>

#include <cmath>

namespace {
// Reads `count` decimal digits at `at`; -1 if any is not a digit.
int digits(std::string_view text, std::size_t at, std::size_t count)
{
    // The bounds check comes first, so a short text gives -1 rather than a read past the end. At
    // most four digits are read per call, so the value cannot overflow.
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Accepts an optional minus sign, one or more digits and an optional fraction with at least one
// digit. "12" and "-3.5" pass; "1.", ".5", "1e3" and "+1" do not.
bool isDecimalNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t integerStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == integerStart)
        return false;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == fractionStart)
            return false;
    }
    return i == text.size();
}

QDateTime utcDate(
    int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    // Out-of-range fields such as month 13 or February 30 give an invalid date instead of rolling
    // over.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

// "yyyy-MM-dd'T'HH:mm:ss'Z'" with, when `withMilliseconds`, ".SSS" before the Z.
QDateTime serviceTimestamp(std::string_view text, bool withMilliseconds)
{
    const std::size_t length = withMilliseconds ? 24 : 20;
    // The length is checked first so that the separator indexes below are in range:
    // "2013-02-03T04:05:06Z" is 20 bytes and "2013-02-03T04:05:06.789Z" is 24.
    if (text.size() != length || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':'
        || text[16] != ':' || text[length - 1] != 'Z' || (withMilliseconds && text[19] != '.'))
        return {};
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    const int millisecond = withMilliseconds ? digits(text, 20, 3) : 0;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || millisecond < 0)
        return {};
    return utcDate(year, month, day, hour, minute, second, millisecond);
}

// "MM/dd/yyyy" (one-digit month and day accepted, as the formatter does).
QDateTime monthDayYear(std::string_view text)
{
    const std::size_t firstSlash = text.find('/');
    const std::size_t secondSlash
        = firstSlash == std::string_view::npos ? firstSlash : text.find('/', firstSlash + 1);
    // Month and day take one or two digits and the year exactly four. In "2/3/2013" the slashes
    // sit at 1 and 3, giving a month length of 1, a day length of 1 and a year length of 4.
    if (secondSlash == std::string_view::npos || firstSlash < 1 || firstSlash > 2
        || secondSlash - firstSlash - 1 < 1 || secondSlash - firstSlash - 1 > 2
        || text.size() - secondSlash - 1 != 4)
        return {};
    const int month = digits(text, 0, firstSlash);
    const int day = digits(text, firstSlash + 1, secondSlash - firstSlash - 1);
    const int year = digits(text, secondSlash + 1, 4);
    if (month < 0 || day < 0 || year < 0)
        return {};
    return utcDate(year, month, day);
}

QDateTime anyIsoDate(std::string_view text)
{
    QDateTime date
        = QDateTime::fromString(QString::fromUtf8(text.data(), qsizetype(text.size())), Qt::ISODateWithMs);
    if (!date.isValid())
        return {};
    if (date.timeSpec() == Qt::LocalTime) // no offset in the text: read it as UTC, like the other forms
        date = QDateTime(date.date(), date.time(), Qt::UTC);
    return date.toUTC();
}
} // namespace

QDateTime PNPJSONDateParser::dateFromString(std::string_view text)
{
    // Checked first, so a string of digits is never taken for one of the date forms; "86400" gives
    // 1970-01-02T00:00:00Z.
    if (isDecimalNumber(text))
        return dateFromSecondsSince1970(
            QByteArray::fromRawData(text.data(), qsizetype(text.size())).toDouble());
    if (QDateTime date = serviceTimestamp(text, true); date.isValid())
        return date;
    if (QDateTime date = serviceTimestamp(text, false); date.isValid())
        return date;
    if (QDateTime date = monthDayYear(text); date.isValid())
        return date;
    return anyIsoDate(text);
}

QDateTime PNPJSONDateParser::dateFromSecondsSince1970(double seconds)
{
    constexpr double latest = 253402300799.0; // 9999-12-31T23:59:59Z
    constexpr double earliest = -62135596800.0; // 0001-01-01T00:00:00Z
    // Written as a negated range test so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(seconds >= earliest && seconds <= latest))
        return {};
    // Rounds to the nearest millisecond, so 1.0004 seconds gives 1000 ms.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}
