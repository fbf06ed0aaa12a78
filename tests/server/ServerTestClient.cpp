/*
 * Sends HTTP requests to the test server synchronously and turns each reply into an HttpAnswer.
 * Each API call builds its address with apiUrl and encodes its body as a form, JSON or multipart.
 * Most calls go through send; postFile posts on its own. Every call then blocks in wait until the
 * reply finishes or 30 seconds pass. Each request uses its own QNetworkAccessManager on the stack,
 * so no connections or cookies carry over between calls. The only state kept is the server
 * reference and the token.
 */
#include "ServerTestClient.h"

#include "PinoraServerProcess.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

HttpAnswer wait(QNetworkReply *reply)
{
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The 30 s timer also quits the loop. On a timeout the unfinished reply gives status 0,
    // because an absent status attribute converts to 0.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // Skipping exec for an already finished reply avoids waiting on a finished signal that was
    // emitted before the connect.
    if (!reply->isFinished())
        loop.exec();
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.body = reply->readAll();
    answer.finalUrl = reply->url();
    // Only filled when a redirect was left unfollowed, since a followed redirect ends on the final
    // answer.
    answer.location = reply->rawHeader("Location");
    // A reply may carry several Set-Cookie headers, so each one is collected. Header names are
    // compared without regard to case.
    for (const auto &[name, value] : reply->rawHeaderPairs()) {
        if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
            answer.setCookies.append(value);
    }
    reply->deleteLater();
    return answer;
}

} // namespace

ServerTestClient::ServerTestClient(const PinoraServerProcess &server, const QString &token)
    : m_server(server)
    , m_token(token)
{
}

QUrl ServerTestClient::apiUrl(const QString &path) const
{
    // Joins strings instead of resolving a relative URL, so the base's own path is kept and the
    // caller's query goes through as written. The path must therefore start with "/". TolerantMode
    // accepts characters that a strict parse would reject.
    return QUrl(m_server.apiUrl().toString() + path, QUrl::TolerantMode);
}

QByteArray ServerTestClient::formBody(const FormFields &fields)
{
    QByteArray body;
    for (const auto &[key, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // For example {("name","A&B"),("pos","1")} gives "name=A%26B&pos=1". Spaces become %20,
        // not "+". An empty list gives an empty body.
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

HttpAnswer ServerTestClient::send(const QByteArray &method, const QUrl &url, const QByteArray &contentType,
    const QByteArray &body, bool withToken, bool followRedirects, const HeaderFields &headers) const
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
        followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy : QNetworkRequest::ManualRedirectPolicy);
    if (withToken)
        request.setRawHeader("Authorization", m_server.authorizationHeader(m_token));
    // An empty content type sends no Content-Type header, as for GET and DELETE.
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // Extra headers are set last, so one with the same raw name as Authorization replaces it.
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // sendCustomRequest accepts any verb. The manager lives only until wait has copied the reply.
    return wait(manager.sendCustomRequest(request, method, body));
}

HttpAnswer ServerTestClient::get(const QString &path) const
{
    return send("GET", apiUrl(path), {}, {}, true);
}

HttpAnswer ServerTestClient::del(const QString &path) const
{
    return send("DELETE", apiUrl(path), {}, {}, true);
}

HttpAnswer ServerTestClient::postForm(
    const QString &path, const FormFields &fields, const HeaderFields &headers) const
{
    // followRedirects is passed as false explicitly only so the headers argument can follow it.
    return send(
        "POST", apiUrl(path), "application/x-www-form-urlencoded", formBody(fields), true, false, headers);
}

HttpAnswer ServerTestClient::putForm(const QString &path, const FormFields &fields) const
{
    return send("PUT", apiUrl(path), "application/x-www-form-urlencoded", formBody(fields), true);
}

HttpAnswer ServerTestClient::postJson(
    const QString &path, const QJsonObject &object, const HeaderFields &headers) const
{
    return send("POST", apiUrl(path), "application/json",
        QJsonDocument(object).toJson(QJsonDocument::Compact), true, false, headers);
}

HttpAnswer ServerTestClient::putJson(const QString &path, const QJsonObject &object) const
{
    return send(
        "PUT", apiUrl(path), "application/json", QJsonDocument(object).toJson(QJsonDocument::Compact), true);
}

HttpAnswer ServerTestClient::postFile(
    const QString &path, const QByteArray &bytes, const QByteArray &mimeType, const QString &fileName) const
{
    QNetworkAccessManager manager;
    // Created on the heap and reparented to the reply below, so it stays alive for the whole
    // upload and is freed with the reply.
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    QByteArray disposition = "form-data; name=\"file\"";
    if (!fileName.isEmpty())
        disposition += "; filename=\"" + fileName.toUtf8() + '"';
    part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
    part.setHeader(QNetworkRequest::ContentTypeHeader, mimeType);
    part.setBody(bytes);
    multipart->append(part);
    QNetworkRequest request(apiUrl(path));
    request.setRawHeader("Authorization", m_server.authorizationHeader(m_token));
    QNetworkReply *reply = manager.post(request, multipart);
    multipart->setParent(reply);
    return wait(reply);
}
