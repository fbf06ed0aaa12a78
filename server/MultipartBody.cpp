/*
 * Parses multipart/form-data bodies. It finds the boundary in the Content-Type header, walks the
 * body from delimiter to delimiter, and turns each section into a MultipartPart from its headers
 * and data. Any malformed section makes the whole parse return nothing instead of a partial list.
 */
#include "MultipartBody.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace MultipartBody {

namespace {

QByteArray boundaryOf(const QByteArray &contentTypeHeader)
{
    const QList<QByteArray> params = contentTypeHeader.split(';');
    for (const QByteArray &raw : params) {
        const QByteArray param = raw.trimmed();
        // The parameter name is matched case-insensitively, and 9 is the length of "boundary=". A
        // quoted value is unquoted: boundary="abc" gives abc.
        if (param.toLower().startsWith("boundary=")) {
            QByteArray boundary = param.mid(9);
            if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"'))
                boundary = boundary.mid(1, boundary.size() - 2);
            return boundary;
        }
    }
    return {};
}

// Reads name="..." style parameters of a Content-Disposition header.
QString dispositionParameter(const QByteArray &disposition, const QByteArray &name)
{
    // The "(?:^|;)\s*" prefix keeps a search for name from matching inside filename: in form-data;
    // name="f"; filename="a.png" only name="f" has a semicolon right before it. Group 1 holds a
    // quoted value and group 2 an unquoted one.
    const QRegularExpression pattern(
        u"(?:^|;)\\s*"_s + QString::fromLatin1(name) + u"=(?:\"([^\"]*)\"|([^;\\s]*))"_s,
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(QString::fromUtf8(disposition));
    if (!match.hasMatch())
        return {};
    return match.capturedLength(1) > 0 ? match.captured(1) : match.captured(2);
}

std::optional<MultipartPart> parsePart(const QByteArray &raw)
{
    // Headers end at the first blank line; a part without one is refused.
    const qsizetype headerEnd = raw.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return std::nullopt;
    MultipartPart part;
    // Lines are split at LF and then trimmed, which also drops the CR of each CRLF.
    const QList<QByteArray> headerLines = raw.left(headerEnd).split('\n');
    for (const QByteArray &rawLine : headerLines) {
        const QByteArray line = rawLine.trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (key == "content-disposition") {
            // A disposition other than form-data makes the part, and so the whole body, invalid.
            if (!value.toLower().startsWith("form-data"))
                return std::nullopt;
            part.name = dispositionParameter(value, "name");
            part.fileName = dispositionParameter(value, "filename");
        } else if (key == "content-type") {
            part.contentType = value;
        }
    }
    if (part.name.isEmpty())
        return std::nullopt;
    // The data runs from just after the blank line up to, but not including, the CRLF that
    // precedes the next delimiter.
    part.data = raw.mid(headerEnd + 4);
    return part;
}

} // namespace

std::optional<QList<MultipartPart>> parse(const QByteArray &contentTypeHeader, const QByteArray &body)
{
    const QByteArray boundary = boundaryOf(contentTypeHeader);
    // The boundary must be 1 to 200 bytes long.
    if (boundary.isEmpty() || boundary.size() > 200)
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    // Anything before the first delimiter is skipped.
    qsizetype position = body.indexOf(delimiter);
    if (position < 0)
        return std::nullopt;
    QList<MultipartPart> parts;
    while (true) {
        position += delimiter.size();
        // "--" right after a delimiter closes the body, and anything after it is ignored; any
        // other bytes than CRLF there make the body invalid.
        if (body.mid(position, 2) == "--")
            return parts; // closing delimiter
        if (body.mid(position, 2) != "\r\n")
            return std::nullopt;
        position += 2;
        // A later delimiter counts only when CRLF comes before it; that CRLF belongs to the
        // delimiter, not to the part's data.
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), position);
        if (next < 0)
            return std::nullopt;
        const auto part = parsePart(body.mid(position, next - position));
        if (!part)
            return std::nullopt;
        parts.append(*part);
        // Steps over the CRLF so that the delimiter size added at the top of the loop lands just
        // after the next delimiter: a delimiter found at n leaves position at n + 2 +
        // delimiter.size().
        position = next + 2;
    }
}

} // namespace MultipartBody
