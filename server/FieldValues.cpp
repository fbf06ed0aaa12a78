/*
 * Turns the raw text of request fields into checked values. Each function either returns the
 * accepted value or throws an ApiError bad request naming the field, so callers can use the result
 * without checking it again.
 */
#include "FieldValues.h"

#include "ApiError.h"
#include "Identifiers.h"

#include <QStringList>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace FieldValues {

bool boolean(const QString &name, const QString &text)
{
    // Only these four exact spellings are accepted; "TRUE", "yes" or an empty text all throw.
    if (text == u"1"_s || text == u"true"_s)
        return true;
    if (text == u"0"_s || text == u"false"_s)
        return false;
    throw ApiError::badRequest(u"invalid value for "_s + name);
}

QString requiredText(const QString &name, const QString &text, int maxLength)
{
    const QString trimmed = text.trimmed();
    // The length bound is applied after trimming, so surrounding spaces never count against
    // maxLength.
    if (trimmed.isEmpty() || trimmed.size() > maxLength)
        throw ApiError::badRequest(u"invalid value for "_s + name);
    return trimmed;
}

QString optionalText(const QString &name, const QString &text, int maxLength)
{
    if (text.size() > maxLength)
        throw ApiError::badRequest(u"invalid value for "_s + name);
    // The text is returned untrimmed, unlike in requiredText.
    return text;
}

double position(const QString &text, std::optional<double> first, std::optional<double> last)
{
    constexpr double step = 16384;
    // An empty text or "bottom" goes one step past the last item, or to step itself when there are
    // no items: a last position of 32768 gives 49152.
    if (text.isEmpty() || text == u"bottom"_s)
        return last ? *last + step : step;
    if (text == u"top"_s)
        return first ? *first / 2 : step;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Rejects text that does not parse, "inf" and "nan" (not finite), negative numbers and
    // anything above 1e15.
    if (!ok || !std::isfinite(value) || value < 0 || value > 1e15)
        throw ApiError::badRequest(u"invalid value for pos"_s);
    return value;
}

std::optional<QDateTime> optionalDate(const QString &name, const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime date = Identifiers::parseDate(text);
    // Years are limited to 1970 through 9999, so an unusable value is refused even when it parses.
    if (!date.isValid() || date.date().year() < 1970 || date.date().year() > 9999)
        throw ApiError::badRequest(u"invalid value for "_s + name);
    return date;
}

QString preference(const QString &name, const QString &text, const QStringList &allowed)
{
    if (!allowed.contains(text))
        throw ApiError::badRequest(u"invalid value for "_s + name);
    return text;
}

} // namespace FieldValues
