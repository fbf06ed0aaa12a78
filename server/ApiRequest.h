#pragma once

#include "MultipartBody.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct HttpRequest;

// A request as the endpoints see it: method, decoded path segments, the query (last pair
// of a repeated key wins), headers, and the body decoded by its Content-Type into named
// fields (form or JSON object) or multipart parts.
class ApiRequest {
public:
    enum class Method { Get, Post, Put, Delete, Head, Options, Other };

    static ApiRequest fromHttp(const HttpRequest &request);
    // Builds a request without a socket, used by unit tests of the parsing rules.
    static ApiRequest make(Method method, const QByteArray &target,
        const QList<QPair<QByteArray, QByteArray>> &headers, const QByteArray &body);

    Method method() const { return m_method; }
    QString methodName() const;
    const QString &path() const { return m_path; }
    const QStringList &segments() const { return m_segments; }
    const QHash<QString, QString> &query() const { return m_query; }
    QString queryValue(const QString &key) const { return m_query.value(key); }
    bool hasQuery(const QString &key) const { return m_query.contains(key); }
    QByteArray header(const QByteArray &name) const;
    const QByteArray &body() const { return m_body; }
    const QHostAddress &remoteAddress() const { return m_remote; }

    // Body decoding. decodeBody() throws ApiError (400/415) for a malformed body.
    void decodeBody();
    QByteArray contentType() const; // lower case, without parameters
    bool hasField(const QString &key) const { return m_fields.contains(key); }
    QString field(const QString &key) const { return m_fields.value(key); }
    const QHash<QString, QString> &fields() const { return m_fields; }
    const QJsonObject &json() const { return m_json; }
    bool isJson() const { return m_isJson; }
    const QList<MultipartPart> &parts() const { return m_parts; }
    const MultipartPart *part(const QString &name) const;

private:
    void setTarget(const QByteArray &target);

    Method m_method = Method::Other;
    QString m_path;
    QStringList m_segments;
    QHash<QString, QString> m_query;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    QHostAddress m_remote;
    QHash<QString, QString> m_fields;
    QJsonObject m_json;
    bool m_isJson = false;
    QList<MultipartPart> m_parts;
};
