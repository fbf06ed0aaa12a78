#pragma once

#include "EndpointFamily.h"

// A card's attachments: uploads (multipart part "file") and deletion.
class AttachmentEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse addAttachment(RequestContext &context);
    ApiResponse deleteAttachment(RequestContext &context);
};
