/*
 * Builds a one-part multipart body in order: a boundary absent from the data, the part's
 * disposition and type headers, a blank line, the bytes, and the closing delimiter.
 */
#include "PNPMultipartBody.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
QByteArray randomBoundary(const QByteArray &data)
{
    QByteArray boundary;
    // Two random 64-bit numbers in hex follow a fixed prefix. Drawing again while the data
    // contains the result keeps the delimiter from appearing inside the part.
    do {
        boundary = QByteArrayLiteral("PinloomBoundary")
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16)
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    } while (data.contains(boundary));
    return boundary;
}

QString safeMediaType(const QString &mimeType)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+$"));
    return form.match(mimeType).hasMatch() ? mimeType : QStringLiteral("application/octet-stream");
}

QByteArray quotedParameter(const QString &value)
{
    QByteArray quoted = value.toUtf8();
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: a"b becomes "a\"b". Line breaks are removed, not escaped.
    quoted.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "").replace('\n', "");
    return '"' + quoted + '"';
}
} // namespace

PNPMultipartBody::PNPMultipartBody(
    const QString &name, const QByteArray &data, const QString &mimeType, const QString &fileName)
    : m_boundary(randomBoundary(data))
{
    m_body = "--" + m_boundary + "\r\n";
    m_body += "Content-Disposition: form-data; name=" + quotedParameter(name);
    if (!fileName.isEmpty())
        m_body += "; filename=" + quotedParameter(fileName);
    // The Latin-1 conversion loses nothing, because only ASCII media types pass safeMediaType().
    m_body += "\r\nContent-Type: " + safeMediaType(mimeType).toLatin1() + "\r\n\r\n";
    m_body += data;
    m_body += "\r\n--" + m_boundary + "--\r\n";
}

QString PNPMultipartBody::contentType() const
{
    return QStringLiteral("multipart/form-data; boundary=") + QString::fromLatin1(m_boundary);
}
