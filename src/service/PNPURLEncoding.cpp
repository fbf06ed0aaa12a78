/*
 * Percent-encodes text for addresses built by hand. It also rewrites an API path's query into one
 * canonical form: the pairs are decoded, reduced to one per key and encoded again with the
 * form-body encoder.
 */
#include "PNPURLEncoding.h"

#include "PNPFormEncoding.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

QString PNPURLEncoding::urlEncode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QByteArray PNPURLEncoding::normalizedQuery(const QString &query)
{
    static const QRegularExpression separators(QStringLiteral("[&;]"));
    QList<std::pair<QString, QString>> pairs;
    // E.g. "a=1;b=%20x&c&d=e=f&a=3" keeps only a and b, because "c" and "d=e=f" lack exactly one
    // "=". The later a=3 replaces 1 in place, so keys keep the order of their first appearance.
    for (const QString &pair : query.split(separators, Qt::SkipEmptyParts)) {
        if (pair.count(u'=') != 1)
            continue;
        const qsizetype equals = pair.indexOf(u'=');
        const QString key = QString::fromUtf8(QByteArray::fromPercentEncoding(pair.left(equals).toUtf8()));
        const QString value
            = QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(equals + 1).toUtf8()));
        const auto existing
            = std::find_if(pairs.begin(), pairs.end(), [&key](const auto &p) { return p.first == key; });
        if (existing != pairs.end())
            existing->second = value;
        else
            pairs.append({ key, value });
    }
    QByteArray encoded;
    for (const auto &[key, value] : std::as_const(pairs)) {
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += PNPFormEncoding::percentEncoded(key) + '=' + PNPFormEncoding::percentEncoded(value);
    }
    return encoded;
}

QString PNPURLEncoding::pathSegment(const QString &segment)
{
    return QString::fromLatin1(segment.toUtf8().toPercentEncoding());
}
