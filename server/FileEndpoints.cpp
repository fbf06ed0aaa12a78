/*
 * Registers two public GET routes, one for stored files and one for avatars, and streams the
 * stored bytes back with headers that keep browsers from sniffing or running them. Both routes
 * look the file up by key alone; the trailing name or size segment is not used.
 */
#include "FileEndpoints.h"

#include "ApiError.h"
#include "FileStore.h"
#include "Router.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

void FileEndpoints::registerRoutes(Router &router)
{
    router.add(
        ApiRequest::Method::Get, u"/files/:key/:name"_s,
        [this](RequestContext &c) { return serve(c.params.value(u"key"_s)); }, Router::Access::Public);
    router.add(
        ApiRequest::Method::Get, u"/avatars/:hash/:size"_s,
        [this](RequestContext &c) { return serve(c.params.value(u"hash"_s)); }, Router::Access::Public);
}

ApiResponse FileEndpoints::serve(const QString &fileKey)
{
    const auto file = m_server.files.open(fileKey);
    if (!file)
        throw ApiError::notFound(u"file"_s);
    // Only images and video are shown inline. PDF, plain text and every other type are sent as a
    // download.
    const bool inlineShown = file->mimeType.startsWith(u"image/"_s) || file->mimeType.startsWith(u"video/"_s);
    QString asciiName = file->fileName;
    // Characters outside printable ASCII, double quotes and backslashes become underscores, so the
    // name fits inside the quoted filename parameter: "résumé.pdf" becomes "r_sum_.pdf".
    for (QChar &c : asciiName) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == u'"' || c == u'\\')
            c = u'_';
    }
    ApiResponse response;
    response.contentType = file->mimeType.toUtf8();
    // The open file becomes the body stream. The connection reads it in chunks and announces
    // bodyStreamSize as the length.
    response.bodyStream = file->file;
    response.bodyStreamSize = file->size;
    response.withHeader("Content-Disposition",
        (inlineShown ? "inline; filename=\"" : "attachment; filename=\"") + asciiName.toUtf8() + '"');
    response.withHeader("X-Content-Type-Options", "nosniff");
    response.withHeader("Content-Security-Policy", "default-src 'none'; sandbox");
    response.withHeader("Cache-Control", "private, max-age=86400");
    return response;
}
