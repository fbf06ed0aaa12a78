/*
 * Registers the store's transformer between attributed-string values and bytes, with the encoding
 * and decoding done by AttributedStringCoderHelper. A value of any other type encodes to an empty
 * byte array, and bytes that fail to decode give an invalid QVariant.
 */
#include "AttributedStringCoderHelper.h"
#include "PNPAttributedString.h"

#include "PNPValueTransformer.h"

using namespace Qt::StringLiterals;

void PNPAttributedString::registerValueTransformer()
{
    PNPValueTransformer::setValueTransformer(u"NSAttributedStringValueTransformer"_s,
        {
            [](const QVariant &value) {
                if (value.metaType() != QMetaType::fromType<PNPAttributedString>())
                    return QByteArray();
                return AttributedStringCoderHelper::encodeAttributedString(
                    value.value<PNPAttributedString>());
            },
            [](const QByteArray &data) {
                const auto string = AttributedStringCoderHelper::decodeAttributedStringFromData(data);
                return string ? QVariant::fromValue(*string) : QVariant();
            },
        });
}
