#include "PNPAttributeConverter.h"

#include "PNPJSONDateParser.h"
#include "PNPListValueCodec.h"

#include <QByteArray>
#include <QLocale>

#include <cmath>

namespace {
using Result = PNPAttributeConverter::Result;
using Type = PNPJSONValue::Type;

Result none()
{
    return {};
}
Result unconvertible()
{
    return { PNPAttributeValue(), false };
}

QByteArray trimmed(PNPJSONValue json)
{
    const std::string_view text = json.utf8();
    return QByteArray(text.data(), qsizetype(text.size())).trimmed();
}

QByteArray numberText(PNPJSONValue json)
{
    return json.isInteger() ? QByteArray::number(json.toInteger())
                            : QString::number(json.toDouble(), 'g', QLocale::FloatingPointShortest).toUtf8();
}

Result toString(PNPJSONValue json)
{
    switch (json.type()) {
    case Type::String:
        return { PNPAttributeValue::stringView(json.utf8()) };
    case Type::Boolean:
        return { PNPAttributeValue::stringView(json.toBool() ? "true" : "false") };
    case Type::Number:
        return { PNPAttributeValue::string(numberText(json)) };
    default:
        return unconvertible();
    }
}

Result toBoolean(PNPJSONValue json)
{
    switch (json.type()) {
    case Type::Boolean:
        return { PNPAttributeValue::boolean(json.toBool()) };
    case Type::Number:
        return { PNPAttributeValue::boolean(json.toDouble() != 0) };
    case Type::String: {
        const QByteArray text = trimmed(json).toLower();
        if (text == "true" || text == "yes" || text == "t" || text == "y")
            return { PNPAttributeValue::boolean(true) };
        if (text == "false" || text == "no" || text == "f" || text == "n")
            return { PNPAttributeValue::boolean(false) };
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? Result { PNPAttributeValue::boolean(number != 0) } : unconvertible();
    }
    default:
        return unconvertible();
    }
}

Result toInteger(PNPJSONValue json)
{
    switch (json.type()) {
    case Type::Boolean:
        return { PNPAttributeValue::integer(json.toBool() ? 1 : 0) };
    case Type::Number:
        if (json.isInteger() || std::abs(json.toDouble()) < 9.2e18)
            return { PNPAttributeValue::integer(json.toInteger()) };
        return unconvertible();
    case Type::String: {
        const QByteArray text = trimmed(json);
        bool ok = false;
        const qlonglong integer = text.toLongLong(&ok);
        if (ok)
            return { PNPAttributeValue::integer(integer) };
        const double number = text.toDouble(&ok);
        return ok && std::abs(number) < 9.2e18 ? Result { PNPAttributeValue::integer(qint64(number)) }
                                               : unconvertible();
    }
    default:
        return unconvertible();
    }
}

Result toDouble(PNPJSONValue json)
{
    switch (json.type()) {
    case Type::Boolean:
        return { PNPAttributeValue::real(json.toBool() ? 1.0 : 0.0) };
    case Type::Number:
        return { PNPAttributeValue::real(json.toDouble()) };
    case Type::String: {
        bool ok = false;
        const double number = trimmed(json).toDouble(&ok);
        return ok && std::isfinite(number) ? Result { PNPAttributeValue::real(number) } : unconvertible();
    }
    default:
        return unconvertible();
    }
}

Result toDate(PNPJSONValue json)
{
    QDateTime date;
    if (json.isString()) {
        if (json.utf8().empty())
            return none(); // an empty string means "no date"
        date = PNPJSONDateParser::dateFromString(json.utf8());
    } else if (json.isNumber()) {
        date = PNPJSONDateParser::dateFromSecondsSince1970(json.toDouble());
    }
    return date.isValid() ? Result { PNPAttributeValue::date(date.toMSecsSinceEpoch()) } : unconvertible();
}
} // namespace

PNPAttributeConverter::Result PNPAttributeConverter::convert(PNPJSONValue json, PNPAttributeType type)
{
    if (json.isNull() || json.isMissing())
        return none();
    switch (type) {
    case PNPAttributeType::String:
        return toString(json);
    case PNPAttributeType::Boolean:
        return toBoolean(json);
    case PNPAttributeType::Integer:
        return toInteger(json);
    case PNPAttributeType::Double:
        return toDouble(json);
    case PNPAttributeType::Date:
        return toDate(json);
    case PNPAttributeType::List:
        return json.isArray()
            ? Result { PNPAttributeValue::list(PNPListValueCodec::encode(json.toVariant())) }
            : unconvertible();
    case PNPAttributeType::Binary:
        return json.isString() ? Result { PNPAttributeValue::binary(
                   QByteArray(json.utf8().data(), qsizetype(json.utf8().size()))) }
                               : unconvertible();
    case PNPAttributeType::Transformable:
        return { PNPAttributeValue::other(json.toVariant()) };
    }
    return unconvertible();
}

QString PNPAttributeConverter::kindName(PNPJSONValue json)
{
    switch (json.type()) {
    case Type::Missing:
        return QStringLiteral("nothing");
    case Type::Null:
        return QStringLiteral("null");
    case Type::Boolean:
        return QStringLiteral("a boolean");
    case Type::Number:
        return QStringLiteral("a number");
    case Type::String:
        return QStringLiteral("a string");
    case Type::Array:
        return QStringLiteral("an array");
    case Type::Object:
        return QStringLiteral("an object");
    }
    return {};
}
