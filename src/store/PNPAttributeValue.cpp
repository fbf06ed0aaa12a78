/*
 * Holds one attribute value in its stored form and converts it to and from QVariant. fromVariant
 * picks the kind from the property description, toVariant and toString turn it back, and
 * operator== compares the stored fields of matching kinds directly. String, Binary and List keep
 * their data in m_bytes, and owned() detaches bytes that only point into outside memory so the
 * value can outlive that memory.
 */
#include "PNPAttributeValue.h"

#include "PNPListValueCodec.h"

#include <QDateTime>

PNPAttributeValue PNPAttributeValue::stringView(std::string_view utf8)
{
    // fromRawData neither copies nor owns the bytes, so the viewed text must stay alive until
    // owned() has been called on the value.
    return string(QByteArray::fromRawData(utf8.data(), qsizetype(utf8.size())));
}

PNPAttributeValue PNPAttributeValue::real(double value)
{
    // No private constructor takes a double, so the value is built with integer 0 and then m_real
    // is written, which makes it the union's active member.
    PNPAttributeValue result(Kind::Double, qint64(0));
    result.m_real = value;
    return result;
}

PNPAttributeValue PNPAttributeValue::other(const QVariant &value)
{
    if (!value.isValid())
        return {};
    PNPAttributeValue result;
    result.m_kind = Kind::Other;
    result.m_other = std::make_shared<const QVariant>(value);
    return result;
}

PNPAttributeValue PNPAttributeValue::fromVariant(
    const PNPPropertyDescription &property, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // A relationship is stored as the target's object id, whatever attribute type the property
    // carries.
    if (property.isRelationship)
        return integer(value.toLongLong());
    switch (property.type) {
    case PNPAttributeType::String:
        return string(value.metaType() == QMetaType::fromType<QString>()
                ? static_cast<const QString *>(value.constData())->toUtf8()
                : value.toString().toUtf8());
    case PNPAttributeType::Boolean:
        return boolean(value.toBool());
    case PNPAttributeType::Integer:
        return integer(value.toLongLong());
    case PNPAttributeType::Double:
        return real(value.toDouble());
    case PNPAttributeType::Date: {
        const QDateTime date = value.toDateTime();
        // A variant that does not convert to a valid date gives no value.
        return date.isValid() ? PNPAttributeValue::date(date.toMSecsSinceEpoch()) : PNPAttributeValue();
    }
    case PNPAttributeType::Binary:
        return binary(value.toByteArray());
    case PNPAttributeType::List:
        // A QVariantList is encoded as given; any other type is first converted with toList.
        return list(PNPListValueCodec::encode(
            value.metaType() == QMetaType::fromType<QVariantList>() ? value : QVariant(value.toList())));
    case PNPAttributeType::Transformable:
        return other(value);
    }
    return {};
}

QVariant PNPAttributeValue::toVariant() const
{
    switch (m_kind) {
    case Kind::None:
        return {};
    case Kind::String:
        return toString();
    case Kind::Boolean:
        return m_integer != 0;
    case Kind::Integer:
        return qlonglong(m_integer);
    case Kind::Double:
        return m_real;
    case Kind::Date:
        return QDateTime::fromMSecsSinceEpoch(m_integer, Qt::UTC);
    case Kind::Binary:
        return m_bytes;
    case Kind::List:
        return PNPListValueCodec::decode(m_bytes).toList();
    case Kind::Other:
        return *m_other;
    }
    return {};
}

QString PNPAttributeValue::toString() const
{
    // Strings decode their UTF-8 directly; other kinds go through QVariant's conversion, so an
    // Integer 42 gives "42" and None gives an empty string.
    return m_kind == Kind::String ? QString::fromUtf8(m_bytes) : toVariant().toString();
}

PNPAttributeValue PNPAttributeValue::owned() const &
{
    // Copies first so the original keeps its bytes, then lets the rvalue overload detach them.
    return PNPAttributeValue(*this).owned();
}

PNPAttributeValue PNPAttributeValue::owned() &&
{
    // Bytes that are not ours (a view into a document, or a literal) are copied; shared ones stay shared.
    if (!m_bytes.isNull() && !m_bytes.data_ptr().isMutable())
        m_bytes = QByteArray(m_bytes.constData(), m_bytes.size());
    return std::move(*this);
}

bool operator==(const PNPAttributeValue &a, const PNPAttributeValue &b)
{
    // Different kinds are never equal, so an Integer 1 and a Boolean true differ although both
    // hold 1.
    if (a.m_kind != b.m_kind)
        return false;
    switch (a.m_kind) {
    case PNPAttributeValue::Kind::None:
        return true;
    case PNPAttributeValue::Kind::String:
    case PNPAttributeValue::Kind::Binary:
    case PNPAttributeValue::Kind::List:
        return a.m_bytes == b.m_bytes;
    case PNPAttributeValue::Kind::Double:
        return a.m_real == b.m_real;
    case PNPAttributeValue::Kind::Other:
        // Compares the held QVariants, not the pointers, so two separately made Other values can
        // be equal.
        return *a.m_other == *b.m_other;
    default:
        return a.m_integer == b.m_integer;
    }
}
