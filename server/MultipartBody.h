#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One part of a "multipart/form-data" body.
struct MultipartPart {
    QString name;
    QString fileName;
    QByteArray contentType;
    QByteArray data;
};

// Splits a "multipart/form-data" body at its boundary (RFC 7578). Returns nothing when
// the body is not well formed.
namespace MultipartBody {

std::optional<QList<MultipartPart>> parse(const QByteArray &contentTypeHeader, const QByteArray &body);

} // namespace MultipartBody
