#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Request bodies of fields, as "application/x-www-form-urlencoded": key=value pairs joined by "&", keys and
// values as text, percent-encoded in UTF-8 with only ASCII letters, digits, "-", "." and "_" left as
// they are (so "prefs/permissionLevel" travels as prefs%2FpermissionLevel).
class PNPFormEncoding {
public:
    static QByteArray contentType() { return QByteArrayLiteral("application/x-www-form-urlencoded"); }

    static QByteArray encode(const QVariantMap &fields);
    // The text of a value: numbers in decimal, booleans "1" or "0", dates as "2013-02-03 04:05:06 +0000"
    // (UTC), strings as they are, lists as their elements' texts joined by commas.
    static QString textForValue(const QVariant &value);
    static QByteArray percentEncoded(const QString &text);
};
