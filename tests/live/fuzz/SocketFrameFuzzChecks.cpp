#include "SocketFrameFuzzChecks.h"

#include "PNPSocketFrame.h"
#include "PNPWebSocket.h"

namespace {

// A socket with no service behind it: frames go straight into its receiving path. Made once and kept
// for the whole run (it never goes away, so no event loop is needed to tear it down).
PNPWebSocket &socket()
{
    static PNPWebSocket *instance = [] {
        auto *made = new PNPWebSocket(nullptr);
        made->blockSocket(); // messages wait, so that each input also runs the delivery on unblock
        return made;
    }();
    return *instance;
}

} // namespace

QString socketFrameProblem(QByteArrayView input)
{
    const QString frame = QString::fromUtf8(input);
    const PNPSocketFrame parsed = PNPSocketFrame::parse(frame);
    switch (parsed.kind()) {
    case PNPSocketFrame::Kind::Message:
        if (!parsed.message().root().isObject())
            return QStringLiteral("a message that is not an object");
        break;
    case PNPSocketFrame::Kind::Malformed:
        if (parsed.problem().isEmpty())
            return QStringLiteral("a malformed frame without a reason");
        break;
    case PNPSocketFrame::Kind::Heartbeat:
        if (frame != u"2::")
            return QStringLiteral("a heartbeat that is not \"2::\"");
        break;
    case PNPSocketFrame::Kind::Ignored:
        if (frame.contains(u'{'))
            return QStringLiteral("a frame with an object ignored");
        break;
    }
    PNPWebSocket &receiver = socket();
    receiver.webSocketDidReceiveFrame(frame);
    receiver.unblockSocket();
    receiver.blockSocket();
    if (int(receiver.readyState()) < 0 || int(receiver.readyState()) > 3)
        return QStringLiteral("subscription state out of range");
    if (receiver.lastModelUpdate() < 0)
        return QStringLiteral("negative update index");
    return {};
}
