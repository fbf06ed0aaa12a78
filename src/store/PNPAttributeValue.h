#pragma once

#include "PNPEntityDescription.h"

#include <QByteArray>
#include <QVariant>

#include <memory>
#include <string_view>

// One attribute value as an object holds it, in the form the file stores it: text as UTF-8, dates as
// milliseconds since 1970 (UTC), lists as their CBOR bytes; a to-one relationship holds its target's object
// id as an integer. Values of one property always have the same kind, so comparing two needs no conversion,
// and a value goes to and from SQLite without one. QVariant is made only when a caller asks for it.
class PNPAttributeValue {
public:
    enum class Kind : quint8 { None, String, Boolean, Integer, Double, Date, Binary, List, Other };

    PNPAttributeValue() = default;

    static PNPAttributeValue string(QByteArray utf8)
    {
        return PNPAttributeValue(Kind::String, std::move(utf8));
    }
    // Text that stays where it is (a parsed document) until the value is stored: see owned().
    static PNPAttributeValue stringView(std::string_view utf8);
    static PNPAttributeValue boolean(bool value) { return PNPAttributeValue(Kind::Boolean, qint64(value)); }
    static PNPAttributeValue integer(qint64 value) { return PNPAttributeValue(Kind::Integer, value); }
    static PNPAttributeValue real(double value);
    static PNPAttributeValue date(qint64 msecsSinceEpoch)
    {
        return PNPAttributeValue(Kind::Date, msecsSinceEpoch);
    }
    static PNPAttributeValue binary(QByteArray bytes)
    {
        return PNPAttributeValue(Kind::Binary, std::move(bytes));
    }
    static PNPAttributeValue list(QByteArray cbor) { return PNPAttributeValue(Kind::List, std::move(cbor)); }
    // A transformable attribute's value, kept as given.
    static PNPAttributeValue other(const QVariant &value);

    // The canonical value of a property for a plain value (none for an invalid or null one).
    static PNPAttributeValue fromVariant(const PNPPropertyDescription &property, const QVariant &value);
    // The plain value: QString, bool, qlonglong, double, QDateTime (UTC), QByteArray, QVariantList or the
    // transformable value; an invalid QVariant for none.
    QVariant toVariant() const;

    Kind kind() const { return m_kind; }
    bool isValid() const { return m_kind != Kind::None; }
    // Integers, booleans, dates (milliseconds) and to-one object ids.
    qint64 integer() const { return m_kind == Kind::Double ? qint64(m_real) : m_integer; }
    double real() const { return m_kind == Kind::Double ? m_real : double(m_integer); }
    // Strings (UTF-8), binary values and lists (CBOR).
    const QByteArray &bytes() const { return m_bytes; }
    QString toString() const;

    // A copy that holds its own bytes (the same value when it already does).
    PNPAttributeValue owned() const &;
    PNPAttributeValue owned() &&;

    friend bool operator==(const PNPAttributeValue &a, const PNPAttributeValue &b);
    friend bool operator!=(const PNPAttributeValue &a, const PNPAttributeValue &b) { return !(a == b); }

private:
    PNPAttributeValue(Kind kind, qint64 integer)
        : m_kind(kind)
        , m_integer(integer)
    {
    }
    PNPAttributeValue(Kind kind, QByteArray bytes)
        : m_kind(kind)
        , m_bytes(std::move(bytes))
    {
    }

    Kind m_kind = Kind::None;
    union {
        qint64 m_integer = 0;
        double m_real;
    };
    QByteArray m_bytes;
    std::shared_ptr<const QVariant> m_other; // Other only
};
