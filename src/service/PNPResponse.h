#pragma once

#include <QByteArray>
#include <QString>

// What the service answered to a request: the status (0 when no answer arrived), the media type and the
// body. Kept on the request, so that error callbacks can read the status and the body text.
struct PNPResponse {
    int statusCode = 0;
    QString contentType; // the media type without parameters, in lower case
    QByteArray body;

    bool isJSON() const { return contentType == QLatin1String("application/json"); }
    bool isNoContent() const { return statusCode == 204; }
    bool isSuccessful() const { return statusCode > 0 && statusCode < 400; }
    QString bodyAsString() const { return QString::fromUtf8(body); }
};
