/*
 * Implements the read side of a parsed JSON value: number and string conversion, key and key-path
 * lookup, conversion to Qt variants, and iteration over array elements and object members. Every
 * value is a pointer into a flat node array in document order, where a container's node is
 * followed by all it holds. An object's children alternate a key node and a value node. The
 * iterators rely on each container's span to skip a nested container in one step, so the code
 * never walks a tree.
 */
#include "PNPJSONValue.h"

#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <limits>

double PNPJSONValue::toDouble() const
{
    if (!isNumber())
        return 0;
    return m_node->isInteger ? double(m_node->integer) : m_node->number;
}

qint64 PNPJSONValue::toInteger() const
{
    if (!isNumber())
        return 0;
    if (m_node->isInteger)
        return m_node->integer;
    const double d = m_node->number;
    // Out of range (or not a number) gives 0 rather than undefined behaviour.
    if (!(std::abs(d) < 9.2e18))
        return 0;
    return qint64(d);
}

QString PNPJSONValue::toString() const
{
    const std::string_view text = utf8();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

PNPJSONValue PNPJSONValue::operator[](std::string_view key) const
{
    PNPJSONValue found;
    // The loop never stops at the first match, so a repeated key yields its last value:
    // {"a":1,"a":2}["a"] is 2. On a non-object, members() is empty and the result stays missing.
    for (const Member &member : members())
        if (member.key == key)
            found = member.value;
    return found;
}

PNPJSONValue PNPJSONValue::valueAtKeyPath(std::string_view keyPath) const
{
    PNPJSONValue value = *this;
    while (true) {
        // For "prefs.comments" the first pass looks up "prefs" and the second "comments". On the
        // last segment find returns npos and substr takes the rest. A missing step ends the walk
        // at once, and any further lookup would also be missing.
        const std::size_t dot = keyPath.find('.');
        value = value[keyPath.substr(0, dot)];
        if (dot == std::string_view::npos || value.isMissing())
            return value;
        keyPath.remove_prefix(dot + 1);
    }
}

QVariant PNPJSONValue::toVariant() const
{
    switch (type()) {
    case Type::Missing:
        return {};
    case Type::Null:
        return QVariant::fromValue(nullptr);
    case Type::Boolean:
        return toBool();
    case Type::Number:
        return isInteger() ? QVariant(qlonglong(m_node->integer)) : QVariant(m_node->number);
    case Type::String:
        return toString();
    case Type::Array: {
        QVariantList list;
        list.reserve(size());
        for (PNPJSONValue element : elements())
            list.append(element.toVariant());
        return list;
    }
    case Type::Object: {
        QVariantMap map;
        // QVariantMap orders its entries by key and replaces on insert. The member order is lost,
        // and a repeated key keeps its last value, the same as operator[].
        for (const Member &member : members())
            map.insert(
                QString::fromUtf8(member.key.data(), qsizetype(member.key.size())), member.value.toVariant());
        return map;
    }
    }
    return {};
}

PNPJSONValue::Range<PNPJSONValue::ArrayIterator> PNPJSONValue::elements() const
{
    if (!isArray())
        return { ArrayIterator(nullptr), ArrayIterator(nullptr) };
    // A span counts the container itself. For [1,[2,3]] the outer span is 5 and the inner span is
    // 3. Iteration goes from node+1 to the element 1, then to the inner array, then jumps 3 to
    // node+5, which is the end.
    return { ArrayIterator(m_node + 1), ArrayIterator(m_node + m_node->span) };
}

PNPJSONValue::Range<PNPJSONValue::MemberIterator> PNPJSONValue::members() const
{
    if (!isObject())
        return { MemberIterator(nullptr), MemberIterator(nullptr) };
    return { MemberIterator(m_node + 1), MemberIterator(m_node + m_node->span) };
}

PNPJSONValue::ArrayIterator &PNPJSONValue::ArrayIterator::operator++()
{
    m_node = next(m_node);
    return *this;
}

PNPJSONValue::Member PNPJSONValue::MemberIterator::operator*() const
{
    return { std::string_view(m_key->text, m_key->size), PNPJSONValue(m_key + 1) };
}

PNPJSONValue::MemberIterator &PNPJSONValue::MemberIterator::operator++()
{
    // m_key+1 is the value node. next() skips the whole value, which brings the iterator to the
    // following key or to the container's end.
    m_key = next(m_key + 1);
    return *this;
}
