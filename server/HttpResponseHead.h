#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// The status line and header fields of an answer.
namespace HttpResponseHead {

QByteArray build(int status, const QByteArray &contentType, qint64 contentLength,
    const QList<QPair<QByteArray, QByteArray>> &headers, bool closing);
QByteArray reasonPhrase(int status);

} // namespace HttpResponseHead
