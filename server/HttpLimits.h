#pragma once

#include <QtGlobal>

// What one HTTP connection may cost the service: the size of a request and how long
// each of its phases may take.
struct HttpLimits {
    qint64 maxHeadBytes = 16 * 1024;
    qint64 maxBodyBytes = 10 * 1024 * 1024;
    int idleTimeoutMs = 60000; // between requests, and while an answer is not being taken
    int headTimeoutMs = 10000; // from the first byte of a request to the end of its head
    int bodyTimeoutMs = 60000; // from the end of the head to the end of the body
    int maxConnectionsPerClient = 64;
};
