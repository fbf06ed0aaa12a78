#pragma once

#include <QByteArray>
#include <QString>

// A "multipart/form-data" body with one file part, as uploads send it.
class PNPMultipartBody {
public:
    // The part is named `name` and carries the bytes with their media type and, when not empty, a file
    // name. A media type that is not of the form type/subtype is sent as "application/octet-stream";
    // quotes, backslashes and line breaks never reach the part's header from the file name.
    PNPMultipartBody(
        const QString &name, const QByteArray &data, const QString &mimeType, const QString &fileName = {});

    QByteArray body() const { return m_body; }
    // "multipart/form-data; boundary=…"
    QString contentType() const;

private:
    QByteArray m_boundary;
    QByteArray m_body;
};
