#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

#include <optional>

// The head of an HTTP/1.x request: request line and header fields, parsed strictly
// (origin-form targets of visible ASCII, token header names, no folded lines).
struct HttpHead {
    QByteArray method;
    QByteArray target;
    bool http10 = false;
    QList<QPair<QByteArray, QByteArray>> headers;

    static constexpr int maxHeaderFields = 100;

    // Parses the head without the blank line that ends it; on failure returns nothing and
    // sets *errorStatus (400 malformed, 431 too many fields, 501 unsupported body framing,
    // 505 unsupported version).
    static std::optional<HttpHead> parse(QByteArrayView text, int *errorStatus);

    // The first field of that name (case-insensitive), or empty.
    QByteArray header(QByteArrayView name) const;
    // Content-Length as sent (0 when absent); -1 when malformed or contradictory.
    qint64 contentLength() const;
    bool wantsUpgrade() const;
    bool expectsContinue() const;
    // Whether the client keeps the connection open after this exchange.
    bool keepsAlive() const;
};
