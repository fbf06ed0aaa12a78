#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Decodes "application/x-www-form-urlencoded" text and URL query strings: pairs split
// at "&" (or ";"), key and value at the first "=", "+" read as a space, percent-escapes
// decoded as UTF-8. A repeated key keeps its last value.
namespace FormBody {

QHash<QString, QString> parse(const QByteArray &encoded);
QString decodeComponent(QByteArray component);

} // namespace FormBody
