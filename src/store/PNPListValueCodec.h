#pragma once

#include <QByteArray>
#include <QVariant>

// The stored form of list attributes: CBOR, byte for byte what QCborValue::fromVariant(value).toCbor()
// writes, and read back as QCborValue::fromCbor(bytes).toVariant() would. Values of the JSON kinds (lists,
// maps with text keys, text, integers, doubles, booleans, null) take a direct path that builds no
// intermediate CBOR tree; anything else goes through QCborValue.
namespace PNPListValueCodec {
QByteArray encode(const QVariant &value);
QVariant decode(const QByteArray &bytes);
} // namespace PNPListValueCodec
