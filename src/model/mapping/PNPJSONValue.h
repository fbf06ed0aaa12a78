#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <string_view>

// One value of a parsed JSON document: a light, read-only view that stays valid as long as its document
// lives. Strings are UTF-8 (already made valid by the parser); object members keep their order. A member
// or element that is not there reads as a missing value, so key paths can be followed without checks.
class PNPJSONValue {
public:
    enum class Type : std::uint8_t { Missing, Null, Boolean, Number, String, Array, Object };

    PNPJSONValue() = default;

    Type type() const { return m_node ? Type(m_node->type) : Type::Missing; }
    bool isMissing() const { return type() == Type::Missing; }
    bool isNull() const { return type() == Type::Null; }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    // A number written without fraction or exponent that fits in 64 bits.
    bool isInteger() const { return isNumber() && m_node->isInteger; }

    bool toBool() const { return isBoolean() && m_node->boolean; }
    double toDouble() const;
    qint64 toInteger() const; // the integer, or the number truncated toward zero
    std::string_view utf8() const
    {
        return isString() ? std::string_view(m_node->text, m_node->size) : std::string_view();
    }
    QString toString() const; // strings only; empty otherwise
    // The number of elements of an array or members of an object.
    qsizetype size() const { return isArray() || isObject() ? qsizetype(m_node->size) : 0; }

    // The member of an object with that key (the last one when repeated), or a missing value.
    PNPJSONValue operator[](std::string_view key) const;
    // Follows a dot-separated key path ("prefs.boardVisibilityRestrict.public").
    PNPJSONValue valueAtKeyPath(std::string_view keyPath) const;

    // Plain Qt values: objects become QVariantMap, arrays QVariantList, strings QString, integers qlonglong,
    // other numbers double, null a QVariant holding nullptr, a missing value an invalid QVariant.
    QVariant toVariant() const;

    class ArrayIterator;
    class MemberIterator;
    struct Member;
    template <class Iterator> struct Range {
        Iterator b, e;
        Iterator begin() const { return b; }
        Iterator end() const { return e; }
    };
    // Elements of an array (none for any other value) and members of an object (none for any other value).
    Range<ArrayIterator> elements() const;
    Range<MemberIterator> members() const;

    // Nodes are laid out in document order: a container is followed by everything it holds. An object's
    // children alternate key (a string node) and value.
    struct Node {
        std::uint8_t type = 0;
        bool boolean = false;
        bool isInteger = false;
        std::uint32_t size = 0; // string length in bytes, or number of elements / members
        union {
            const char *text; // strings
            std::int64_t integer;
            double number;
            std::uint32_t span; // containers: the number of nodes of the container and all it holds
        };
    };
    // The node viewed: the same for every view of one value of a document.
    const Node *node() const { return m_node; }

    explicit PNPJSONValue(const Node *node)
        : m_node(node)
    {
    }

private:
    static const Node *next(const Node *node)
    {
        return Type(node->type) == Type::Array || Type(node->type) == Type::Object ? node + node->span
                                                                                   : node + 1;
    }

    const Node *m_node = nullptr;
};

class PNPJSONValue::ArrayIterator {
public:
    PNPJSONValue operator*() const { return PNPJSONValue(m_node); }
    ArrayIterator &operator++();
    bool operator==(const ArrayIterator &other) const { return m_node == other.m_node; }
    bool operator!=(const ArrayIterator &other) const { return m_node != other.m_node; }

private:
    friend class PNPJSONValue;
    explicit ArrayIterator(const Node *node)
        : m_node(node)
    {
    }
    const Node *m_node;
};

struct PNPJSONValue::Member {
    std::string_view key;
    PNPJSONValue value;
};

class PNPJSONValue::MemberIterator {
public:
    Member operator*() const;
    MemberIterator &operator++();
    bool operator==(const MemberIterator &other) const { return m_key == other.m_key; }
    bool operator!=(const MemberIterator &other) const { return m_key != other.m_key; }

private:
    friend class PNPJSONValue;
    explicit MemberIterator(const Node *key)
        : m_key(key)
    {
    }
    const Node *m_key;
};
