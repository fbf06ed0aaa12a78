#include "PNPDeliveryFailure.h"

#include "PNPError.h"

#include <QNetworkReply>

PNPDeliveryFailure::Kind PNPDeliveryFailure::classify(const PNPError &error, int status)
{
    if (status >= 500 || status == 408 || status == 429)
        return Kind::TemporaryWithPause;
    if (status >= 400)
        return Kind::Permanent;
    if (error.domain() == PNPError::networkDomain()) {
        switch (QNetworkReply::NetworkError(error.code())) {
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
            return Kind::Temporary;
        default:
            // Refused connections, unknown hosts, protocol and TLS failures: the service side is at fault.
            return Kind::TemporaryWithPause;
        }
    }
    // An answer below 400 that could not be used (not JSON, not mappable).
    return Kind::Permanent;
}
