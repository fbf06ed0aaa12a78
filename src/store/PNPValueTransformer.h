#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>

// Turns a value of a transformable attribute into bytes for the store file and back. Transformers are
// registered by name before the store opens; an attribute names the one it is stored through.
struct PNPValueTransformer {
    std::function<QByteArray(const QVariant &)> transformedValue;
    std::function<QVariant(const QByteArray &)> reverseTransformedValue;

    static void setValueTransformer(const QString &name, const PNPValueTransformer &transformer);
    // The transformer registered under the name, or a CBOR encoding of the plain value when there is none.
    static PNPValueTransformer valueTransformerForName(const QString &name);
};
