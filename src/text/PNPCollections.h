#pragma once

#include <QList>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <optional>
#include <type_traits>

// Map, any, all and filter over lists (in order) and sets (in no particular order). The collection must
// not change during the walk.
namespace PNPCollections {

namespace detail {

// A mapping function may give "nothing" for an element: an empty optional or a null pointer. Such
// elements contribute nothing to the result; any other result is always kept.
template <typename Result> struct Mapped {
    using Type = Result;
    static bool isSomething(const Result &) { return true; }
    static const Result &value(const Result &result) { return result; }
};

template <typename T> struct Mapped<std::optional<T>> {
    using Type = T;
    static bool isSomething(const std::optional<T> &result) { return result.has_value(); }
    static const T &value(const std::optional<T> &result) { return *result; }
};

template <typename T> struct Mapped<T *> {
    using Type = T *;
    static bool isSomething(T *result) { return result != nullptr; }
    static T *value(T *result) { return result; }
};

template <typename Function, typename Element>
using MappedOf = Mapped<std::remove_cvref_t<std::invoke_result_t<Function &, const Element &>>>;

template <typename Out, typename Collection, typename Function>
Out mapInto(const Collection &collection, Function &function)
{
    using M = MappedOf<Function, typename Collection::value_type>;
    Out mapped;
    mapped.reserve(collection.size());
    for (const auto &element : collection) {
        const auto result = function(element);
        if (M::isSomething(result))
            mapped.insert(mapped.end(), M::value(result));
    }
    return mapped;
}

} // namespace detail

// A new list of f(x) for each x, in order, leaving out the elements for which f gives nothing.
template <typename T, typename Function> auto mapUsingBlock(const QList<T> &list, Function function)
{
    using Result = typename detail::MappedOf<Function, T>::Type;
    return detail::mapInto<QList<Result>>(list, function);
}

// A new set of the f(x) that are something; equal results merge into one.
template <typename T, typename Function> auto mapUsingBlock(const QSet<T> &set, Function function)
{
    using Result = typename detail::MappedOf<Function, T>::Type;
    return detail::mapInto<QSet<Result>>(set, function);
}

// True at the first element that passes the test (the walk stops there); false for an empty collection.
template <typename Collection, typename Predicate>
bool anyUsingBlock(const Collection &collection, Predicate test)
{
    return std::any_of(collection.begin(), collection.end(), test);
}

// False at the first element that fails the test (the walk stops there); true for an empty collection.
template <typename Collection, typename Predicate>
bool allUsingBlock(const Collection &collection, Predicate test)
{
    return std::all_of(collection.begin(), collection.end(), test);
}

// The elements that pass the test, in order.
template <typename T, typename Predicate> QList<T> where(const QList<T> &list, Predicate test)
{
    QList<T> kept;
    std::copy_if(list.begin(), list.end(), std::back_inserter(kept), test);
    return kept;
}

// The elements that pass the test.
template <typename T, typename Predicate> QSet<T> where(const QSet<T> &set, Predicate test)
{
    QSet<T> kept;
    for (const T &element : set) {
        if (test(element))
            kept.insert(element);
    }
    return kept;
}

} // namespace PNPCollections
