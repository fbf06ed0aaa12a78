/*
 * Sorts a received socket frame into one of four kinds: the exact heartbeat text, an oversized
 * frame, a frame without "{", or JSON from the first "{" on. That JSON is parsed by
 * parseMessage(), which catch-up elements also use directly.
 */
#include "PNPSocketFrame.h"

#include "PNPJSONParser.h"

PNPSocketFrame PNPSocketFrame::parse(QStringView frame)
{
    if (frame == u"2::")
        return PNPSocketFrame(Kind::Heartbeat);
    // The size limit is checked before the text is searched.
    if (frame.size() > maximumFrameSize)
        return PNPSocketFrame(
            Kind::Malformed, {}, QStringLiteral("frame of %1 characters is too large").arg(frame.size()));
    const qsizetype start = frame.indexOf(u'{');
    if (start < 0)
        return PNPSocketFrame(Kind::Ignored);
    return parseMessage(frame.sliced(start));
}

PNPSocketFrame PNPSocketFrame::parseMessage(QStringView json)
{
    if (json.size() > maximumFrameSize)
        return PNPSocketFrame(
            Kind::Malformed, {}, QStringLiteral("message of %1 characters is too large").arg(json.size()));
    // An empty text is refused here: the JSON parser hands an empty buffer on as a null pointer.
    if (json.trimmed().isEmpty())
        return PNPSocketFrame(Kind::Malformed, {}, QStringLiteral("empty message"));
    QString error;
    // Parsed as UTF-8 bytes; on failure the parser's error text becomes the frame's problem.
    PNPJSONDocument document = PNPJSONParser::objectFromString(json.toUtf8(), &error);
    if (!document.isValid())
        return PNPSocketFrame(Kind::Malformed, {}, error);
    // A valid JSON array or scalar is still refused here.
    if (!document.root().isObject())
        return PNPSocketFrame(Kind::Malformed, {}, QStringLiteral("not a JSON object"));
    return PNPSocketFrame(Kind::Message, std::move(document));
}
