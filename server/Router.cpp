/*
 * Routes are kept in the order add was called, and match scans all of them; the first route whose
 * pattern and method both fit wins, so an earlier route shadows a later identical one.
 */
#include "Router.h"

void Router::add(ApiRequest::Method method, const QString &pattern, Handler handler, Access access)
{
    m_routes.append(
        { method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(handler), access });
}

Router::Match Router::match(ApiRequest::Method method, const QStringList &segments) const
{
    Match result;
    for (const Route &route : m_routes) {
        if (route.pattern.size() != segments.size())
            continue;
        QHash<QString, QString> params;
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i) {
            const QString &part = route.pattern.at(i);
            // A ":name" segment takes any value: for "/1/cards/:card" and segments 1, cards, abc,
            // params gets card = "abc".
            if (part.startsWith(QLatin1Char(':')))
                params.insert(part.mid(1), segments.at(i));
            else
                matches = part == segments.at(i);
        }
        if (!matches)
            continue;
        // Set for a path match under any method, so the caller can tell a wrong method from an
        // unknown path.
        result.pathKnown = true;
        if (route.method == method) {
            result.handler = &route.handler;
            result.access = route.access;
            result.params = std::move(params);
            return result;
        }
    }
    return result;
}
