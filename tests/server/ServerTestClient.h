#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class PinoraServerProcess;

// One HTTP answer as the service's tests look at it.
struct HttpAnswer {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QUrl finalUrl; // after redirects, with the fragment of the last Location
    QByteArray location; // Location header when redirects are not followed
    QList<QByteArray> setCookies;

    QJsonObject object() const { return QJsonDocument::fromJson(body).object(); }
    QJsonArray array() const { return QJsonDocument::fromJson(body).array(); }
    bool isJson() const { return contentType.startsWith("application/json"); }
};

using FormFields = QList<QPair<QString, QString>>;
using HeaderFields = QList<QPair<QByteArray, QByteArray>>;

// A small synchronous client built on QNetworkAccessManager that sends what the app
// sends: the OAuth Authorization header, form bodies with percent-encoded keys and
// values, JSON bodies and multipart uploads.
class ServerTestClient {
public:
    explicit ServerTestClient(const PinoraServerProcess &server, const QString &token = {});

    void setToken(const QString &token) { m_token = token; }

    // API paths are relative to the API base ("/boards/…?…"), with the query as the app writes it.
    HttpAnswer get(const QString &path) const;
    HttpAnswer del(const QString &path) const;
    HttpAnswer postForm(
        const QString &path, const FormFields &fields, const HeaderFields &headers = {}) const;
    HttpAnswer putForm(const QString &path, const FormFields &fields) const;
    HttpAnswer postJson(
        const QString &path, const QJsonObject &object, const HeaderFields &headers = {}) const;
    HttpAnswer putJson(const QString &path, const QJsonObject &object) const;
    HttpAnswer postFile(const QString &path, const QByteArray &bytes, const QByteArray &mimeType,
        const QString &fileName) const;

    // Any request to an absolute address, without the Authorization header unless `withToken`.
    HttpAnswer send(const QByteArray &method, const QUrl &url, const QByteArray &contentType,
        const QByteArray &body, bool withToken, bool followRedirects = false,
        const HeaderFields &headers = {}) const;

    static QByteArray formBody(const FormFields &fields);
    QUrl apiUrl(const QString &path) const;

private:
    const PinoraServerProcess &m_server;
    QString m_token;
};
