/*
 * Builds form-encoded request bodies. Each field's value is turned into text according to its
 * type, then the key and the text are percent-encoded and the pairs are joined with ampersands.
 */
#include "PNPFormEncoding.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QUrl>

QByteArray PNPFormEncoding::encode(const QVariantMap &fields)
{
    QByteArrayList pairs;
    pairs.reserve(fields.size());
    // QVariantMap iterates in key order, so the pairs come out sorted by key: {b:1, a:true} gives
    // "a=1&b=1".
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        pairs.append(percentEncoded(it.key()) + '=' + percentEncoded(textForValue(it.value())));
    return pairs.join('&');
}

QString PNPFormEncoding::textForValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDateTime:
        return value.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            + QStringLiteral(" +0000");
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList texts;
        for (const QVariant &element : value.toList())
            texts.append(textForValue(element));
        return texts.join(u',');
    }
    default:
        // An invalid variant gives empty text, so its pair reads "key=".
        return value.isValid() ? value.toString() : QString();
    }
}

QByteArray PNPFormEncoding::percentEncoded(const QString &text)
{
    // Passing "~" as the include list encodes the tilde too, which QUrl would otherwise leave
    // alone.
    return QUrl::toPercentEncoding(text, QByteArray(), QByteArrayLiteral("~"));
}
