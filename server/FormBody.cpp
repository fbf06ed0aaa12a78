/*
 * Decodes form or query text into a key-to-value map, splitting pairs and decoding each key and
 * value with decodeComponent.
 */
#include "FormBody.h"

#include <QUrl>

namespace FormBody {

QString decodeComponent(QByteArray component)
{
    // Plus signs are replaced before percent-decoding, so "+" becomes a space while "%2B" still
    // decodes to a literal plus.
    component.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(component));
}

QHash<QString, QString> parse(const QByteArray &encoded)
{
    QHash<QString, QString> fields;
    QByteArray normalized = encoded;
    // Semicolons separate pairs just like "&", so a literal ";" in a value must be
    // percent-encoded.
    normalized.replace(';', '&');
    const QList<QByteArray> pairs = normalized.split('&');
    for (const QByteArray &pair : pairs) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        // A pair without "=" becomes a key with an empty value: "a&b=1" gives a → "" and b → "1".
        const QByteArray key = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.insert(decodeComponent(key), decodeComponent(value));
    }
    return fields;
}

} // namespace FormBody
