#pragma once

#include "EndpointFamily.h"

// Stored files: attachments and previews under "/files/<key>/<name>", member pictures
// under "/avatars/<avatarHash>/<size>.png". Keys are unguessable, so these are served
// without the Authorization header, as image loaders fetch them.
class FileEndpoints : public EndpointFamily {
public:
    using EndpointFamily::EndpointFamily;
    void registerRoutes(Router &router) override;

private:
    ApiResponse serve(const QString &fileKey);
};
