/*
 * Reads optional query parameters into typed values. Each function returns its fallback when the
 * key is absent, and throws a 400 ApiError "invalid value for <key>" when the value is outside
 * what is allowed. List parameters are split on commas through splitList first.
 */
#include "QueryOptions.h"

#include "ActionTypes.h"
#include "ApiError.h"
#include "ApiRequest.h"
#include "Identifiers.h"

using namespace Qt::Literals::StringLiterals;

namespace QueryOptions {

namespace {

// Trims items and drops empty ones: " a, ,b," gives ["a", "b"], and an empty value gives an empty
// list.
QStringList splitList(const QString &value)
{
    QStringList items;
    const QStringList raw = value.split(u',');
    for (const QString &item : raw) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            items.append(trimmed);
    }
    return items;
}

} // namespace

FieldSelection fields(const ApiRequest &request, const QString &key, const QStringList &allowed)
{
    FieldSelection selection;
    if (!request.hasQuery(key))
        return selection;
    const QStringList names = splitList(request.queryValue(key));
    // "all" anywhere wins before validation, so "all,bogus" returns the default selection without
    // error.
    if (names.contains(u"all"_s))
        return selection;
    // A present but empty value ("fields=") reaches here with no names, so the selection holds no
    // names.
    selection.all = false;
    for (const QString &name : names) {
        if (!allowed.contains(name))
            throw ApiError::badRequest(u"invalid value for "_s + key);
        selection.names.insert(name);
    }
    return selection;
}

QString choice(
    const ApiRequest &request, const QString &key, const QStringList &allowed, const QString &fallback)
{
    if (!request.hasQuery(key))
        return fallback;
    const QString value = request.queryValue(key);
    // Values must match exactly, with no trimming or case folding.
    if (!allowed.contains(value))
        throw ApiError::badRequest(u"invalid value for "_s + key);
    return value;
}

QStringList choices(
    const ApiRequest &request, const QString &key, const QStringList &allowed, const QStringList &fallback)
{
    if (!request.hasQuery(key))
        return fallback;
    const QStringList values = splitList(request.queryValue(key));
    for (const QString &value : values) {
        if (!allowed.contains(value))
            throw ApiError::badRequest(u"invalid value for "_s + key);
    }
    return values;
}

bool flag(const ApiRequest &request, const QString &key, bool fallback)
{
    if (!request.hasQuery(key))
        return fallback;
    const QString value = request.queryValue(key);
    // Only these four spellings are accepted; "yes" or "TRUE" gives a 400.
    if (value == u"true"_s || value == u"1"_s)
        return true;
    if (value == u"false"_s || value == u"0"_s)
        return false;
    throw ApiError::badRequest(u"invalid value for "_s + key);
}

int limit(const ApiRequest &request, const QString &key, int fallback, int maximum)
{
    if (!request.hasQuery(key))
        return fallback;
    bool ok = false;
    const int value = request.queryValue(key).toInt(&ok);
    // The range is 0..maximum inclusive, and toInt rejects text like "10a". E.g. with maximum
    // 1000, "1000" passes and "1001" gives a 400.
    if (!ok || value < 0 || value > maximum)
        throw ApiError::badRequest(u"invalid value for "_s + key);
    return value;
}

QStringList actionTypes(const ApiRequest &request, const QString &key)
{
    if (!request.hasQuery(key))
        return {};
    const QStringList types = splitList(request.queryValue(key));
    // Only a lone "none" means no types; "all" anywhere gives every known type.
    if (types == QStringList { u"none"_s })
        return {};
    if (types.contains(u"all"_s))
        return ActionTypes::all();
    for (const QString &type : types) {
        if (!ActionTypes::isKnown(type))
            throw ApiError::badRequest(u"invalid value for "_s + key);
    }
    return types;
}

std::optional<QDateTime> beforeDate(const ApiRequest &request)
{
    if (!request.hasQuery(u"before"_s))
        return std::nullopt;
    const QDateTime date = Identifiers::parseDate(request.queryValue(u"before"_s));
    // A date that Identifiers::parseDate cannot read gives a 400 instead of being ignored.
    if (!date.isValid())
        throw ApiError::badRequest(u"invalid value for before"_s);
    return date;
}

} // namespace QueryOptions
