#pragma once

#include <QList>

class PNPError;
class PNPManagedObject;
class PNPObjectLoader;
class PNPRequest;
struct PNPResponse;

// Where a request reports its outcome, on the main thread: exactly one of the outcome calls per request
// (none after it was cancelled), and progress while an upload's body is sent.
class PNPRequestDelegate {
public:
    virtual ~PNPRequestDelegate() = default;

    // A mapped request's answer was mapped, saved and merged into the main context.
    virtual void objectLoaderDidLoadObjects(PNPObjectLoader *loader, const QList<PNPManagedObject *> &objects)
        = 0;
    // A mapped request's answer was an error or could not be mapped.
    virtual void objectLoaderDidFailWithError(PNPObjectLoader *loader, const PNPError &error) = 0;
    // A request whose answer is not mapped was answered (with any status).
    virtual void requestDidLoadResponse(PNPRequest *request, const PNPResponse &response) = 0;
    // No answer arrived: network failure, time-out, unreachable service, or an unreadable transfer.
    virtual void requestDidFailLoadWithError(PNPRequest *request, const PNPError &error) = 0;
    virtual void requestDidSendBodyData(
        PNPRequest *request, qint64 bytesWritten, qint64 totalBytesWritten, qint64 totalBytesExpectedToWrite)
        = 0;
};
