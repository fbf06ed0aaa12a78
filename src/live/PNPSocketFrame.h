#pragma once

#include "PNPJSONDocument.h"

#include <QString>
#include <QStringView>

// One frame received on the update socket, read the way the socket reads it: the exact text "2::" is a
// heartbeat; any other frame is a JSON object from its first "{" to the end; frames without "{" (the
// socket.io connect and no-op frames) carry nothing. Anything else (broken JSON, a value that is not an
// object, an oversized frame) is malformed and dropped by the caller with the problem logged.
class PNPSocketFrame {
public:
    enum class Kind { Heartbeat, Message, Ignored, Malformed };

    // Larger frames are refused before parsing (a catch-up batch of the service's whole history stays far
    // below this).
    static constexpr qsizetype maximumFrameSize = 16 * 1024 * 1024;

    static PNPSocketFrame parse(QStringView frame);
    // A message given as JSON text on its own (the elements of a catch-up batch): a JSON object, or
    // malformed.
    static PNPSocketFrame parseMessage(QStringView json);

    Kind kind() const { return m_kind; }
    // The parsed object (kind Message only).
    const PNPJSONDocument &message() const { return m_message; }
    // Why a malformed frame was refused.
    QString problem() const { return m_problem; }

private:
    PNPSocketFrame(Kind kind, PNPJSONDocument message = {}, QString problem = {})
        : m_kind(kind)
        , m_message(std::move(message))
        , m_problem(std::move(problem))
    {
    }

    Kind m_kind;
    PNPJSONDocument m_message;
    QString m_problem;
};
