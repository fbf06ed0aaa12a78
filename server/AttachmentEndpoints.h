/*
 * Declares the attachment endpoints: addAttachment checks an upload and hands preview rendering to
 * a worker, store finishes it on the event loop, and deleteAttachment removes one.
 */
#pragma once

#include "EndpointFamily.h"
#include "FileStore.h"

// A card's attachments: uploads (multipart part "file") and deletion.
class AttachmentEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse addAttachment(RequestContext &context);
    ApiResponse store(const QString &memberId, const QString &cardId, const QByteArray &bytes,
        const QString &mimeType, const QString &name, const QList<FileStore::RenderedPreview> &previews);
    ApiResponse deleteAttachment(RequestContext &context);
};
