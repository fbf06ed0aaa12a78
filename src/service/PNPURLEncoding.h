#pragma once

#include <QByteArray>
#include <QString>

// Percent-encoding of values put into addresses by hand.
class PNPURLEncoding {
public:
    // UTF-8, percent-encoded: ASCII letters and digits and - _ . ~ stay, every other byte becomes "%XX".
    static QString urlEncode(const QString &text);

    // The query of an API path as it goes on the wire: pairs split on "&" or ";", only pairs with exactly
    // one "=" kept, percent-escapes decoded, a later pair replacing an earlier one with the same key, then
    // written again with keys and values encoded as form bodies encode them.
    static QByteArray normalizedQuery(const QString &query);

    // One path segment (an identifier) percent-encoded, so that no value can add segments or a query.
    static QString pathSegment(const QString &segment);
};
