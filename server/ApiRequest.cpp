/*
 * Builds ApiRequest objects from parsed HTTP requests or from given parts, then decodes their
 * targets and bodies. fromHttp normalises the raw target through QUrl and, like make, passes it to
 * setTarget. setTarget parses the query into fields and splits the path into percent-decoded
 * segments. decodeBody is a separate step: it fills the field map from form, JSON or multipart
 * bodies by Content-Type and throws ApiError on bodies it cannot read.
 */
#include "ApiRequest.h"

#include "ApiError.h"
#include "FormBody.h"
#include "HttpConnection.h"

#include <QHash>
#include <QJsonDocument>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

ApiRequest::Method methodFrom(const QByteArray &method)
{
    static const QHash<QByteArray, ApiRequest::Method> methods { { "GET", ApiRequest::Method::Get },
        { "POST", ApiRequest::Method::Post }, { "PUT", ApiRequest::Method::Put },
        { "DELETE", ApiRequest::Method::Delete }, { "HEAD", ApiRequest::Method::Head },
        { "OPTIONS", ApiRequest::Method::Options } };
    // Any method not in the table maps to Other.
    return methods.value(method, ApiRequest::Method::Other);
}

// Gives a JSON body value the text a form field would hold, so endpoints read both body kinds
// alike. Doubles use 17 significant digits, so 5 gives "5" and 0.1 gives "0.10000000000000001".
QString jsonValueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Null:
        return QString();
    default:
        // Arrays and objects are refused with a 400.
        throw ApiError::badRequest(u"unsupported value type in body"_s);
    }
}

} // namespace

ApiRequest ApiRequest::fromHttp(const HttpRequest &request)
{
    ApiRequest result;
    result.m_method = methodFrom(request.head.method);
    // Through QUrl, so that the path and query are normalised the same way for every client.
    const QByteArray &rawTarget = request.head.target;
    const qsizetype question = rawTarget.indexOf('?');
    QUrl url;
    // Splits at the first ?, so any later ? stays in the query. Latin-1 turns each raw byte into
    // one character.
    url.setPath(QString::fromLatin1(question < 0 ? rawTarget : rawTarget.left(question)), QUrl::TolerantMode);
    if (question >= 0)
        url.setQuery(QString::fromLatin1(rawTarget.mid(question + 1)), QUrl::TolerantMode);
    // Both parts are re-encoded fully, so setTarget always decodes the same percent forms.
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    result.setTarget(target);
    result.m_headers = request.head.headers;
    result.m_body = request.body;
    result.m_remote = request.remote;
    return result;
}

ApiRequest ApiRequest::make(Method method, const QByteArray &target,
    const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body)
{
    ApiRequest result;
    result.m_method = method;
    result.setTarget(target);
    result.m_headers = headers;
    result.m_body = body;
    return result;
}

void ApiRequest::setTarget(const QByteArray &target)
{
    const qsizetype question = target.indexOf('?');
    const QByteArray rawPath = question < 0 ? target : target.left(question);
    // The query is parsed by FormBody, the same way as a form-encoded body.
    if (question >= 0)
        m_query = FormBody::parse(target.mid(question + 1));
    const QList<QByteArray> rawSegments = rawPath.split('/');
    for (const QByteArray &segment : rawSegments) {
        if (!segment.isEmpty())
            m_segments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(segment)));
    }
    // Empty segments are dropped, so //boards/ and /boards both give /boards and a bare / gives /.
    // A segment holding an encoded slash stays one segment in m_segments but reads as two in
    // m_path.
    m_path = u"/"_s + m_segments.join(u'/');
}

QString ApiRequest::methodName() const
{
    switch (m_method) {
    case Method::Get:
        return u"GET"_s;
    case Method::Post:
        return u"POST"_s;
    case Method::Put:
        return u"PUT"_s;
    case Method::Delete:
        return u"DELETE"_s;
    case Method::Head:
        return u"HEAD"_s;
    case Method::Options:
        return u"OPTIONS"_s;
    case Method::Other:
        break;
    }
    return u"OTHER"_s;
}

QByteArray ApiRequest::header(const QByteArray &name) const
{
    // The first header with a matching name wins; a missing header gives an empty array.
    for (const auto &[key, value] : m_headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray ApiRequest::contentType() const
{
    const QByteArray full = header("Content-Type");
    const qsizetype semicolon = full.indexOf(';');
    // For example, "Application/JSON; charset=utf-8" gives "application/json".
    return (semicolon < 0 ? full : full.left(semicolon)).trimmed().toLower();
}

const MultipartPart *ApiRequest::part(const QString &name) const
{
    // Returns a pointer into m_parts, or null when no part has that name.
    for (const MultipartPart &candidate : m_parts) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

void ApiRequest::decodeBody()
{
    // An empty body leaves fields and parts empty whatever the content type.
    if (m_body.isEmpty())
        return;
    const QByteArray type = contentType();
    // A body without a Content-Type is read as form-encoded.
    if (type == "application/x-www-form-urlencoded" || type.isEmpty()) {
        m_fields = FormBody::parse(m_body);
    } else if (type == "application/json") {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(m_body, &error);
        // A top-level JSON array or scalar is refused like malformed JSON.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            throw ApiError::badRequest(u"invalid JSON body"_s);
        m_json = document.object();
        m_isJson = true;
        // Every JSON key is copied into m_fields as text so endpoints can read one field map,
        // while m_json keeps the typed values.
        for (auto it = m_json.constBegin(); it != m_json.constEnd(); ++it)
            m_fields.insert(it.key(), jsonValueText(it.value()));
    } else if (type == "multipart/form-data") {
        const auto parts = MultipartBody::parse(header("Content-Type"), m_body);
        if (!parts)
            throw ApiError::badRequest(u"invalid multipart body"_s);
        m_parts = *parts;
        for (const MultipartPart &part : m_parts) {
            // Only small plain parts become fields. A part with a file name, its own content type,
            // or 4096 bytes or more is reachable only through part().
            if (part.fileName.isEmpty() && part.contentType.isEmpty() && part.data.size() < 4096)
                m_fields.insert(part.name, QString::fromUtf8(part.data));
        }
    } else {
        // Any other content type is refused with 415.
        throw ApiError(415, u"unsupported content type"_s);
    }
}
