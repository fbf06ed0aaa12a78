/*
 * Builds the byte text of a response head. It writes the status line with its reason phrase,
 * Content-Type when given, Content-Length always, the caller's fields in order, Connection: close
 * when closing, and the blank line that ends the head. For example, build(404, "text/plain", 9,
 * {}, false) gives "HTTP/1.1 404 Not Found", two fields and an empty line.
 */
#include "HttpResponseHead.h"

namespace HttpResponseHead {

QByteArray build(int status, const QByteArray &contentType, qint64 contentLength,
    const QList<QPair<QByteArray, QByteArray>> &headers, bool closing)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    // Content-Length is written even for a length of 0, so the peer always knows where the body
    // ends.
    head += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    for (const auto &[name, value] : headers)
        head += name + ": " + value + "\r\n";
    if (closing)
        head += "Connection: close\r\n";
    return head + "\r\n";
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 410:
        return "Gone";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 421:
        return "Misdirected Request";
    case 422:
        return "Unprocessable Content";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        // Codes not listed get a generic phrase by class: 206 gives "OK" and 418 gives "Error".
        return status < 400 ? "OK" : "Error";
    }
}

} // namespace HttpResponseHead
