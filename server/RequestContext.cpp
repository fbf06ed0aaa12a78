/*
 * Turns route parameters into identifiers and throws a 404 ApiError for any value
 * Identifiers::isId rejects; memberParam also maps "me" to the token's member before that check.
 */
#include "ServerContext.h"

#include "ApiError.h"
#include "Identifiers.h"

using namespace Qt::Literals::StringLiterals;

QString RequestContext::id(const QString &name, const QString &what) const
{
    const QString value = params.value(name);
    if (!Identifiers::isId(value))
        throw ApiError::notFound(what);
    return value;
}

QString RequestContext::memberParam(const QString &name) const
{
    const QString value = params.value(name);
    if (value == u"me"_s)
        return memberId;
    if (!Identifiers::isId(value))
        throw ApiError::notFound(u"member"_s);
    return value;
}
