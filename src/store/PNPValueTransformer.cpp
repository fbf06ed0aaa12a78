/*
 * Keeps a mutex-guarded registry of named transformers. A lookup returns a copy of the registered
 * one, or a transformer that round-trips the plain QVariant through CBOR when the name is not
 * registered.
 */
#include "PNPValueTransformer.h"

#include <QCborValue>
#include <QHash>
#include <QMutex>

namespace {
QMutex registryMutex;
QHash<QString, PNPValueTransformer> &registry()
{
    static QHash<QString, PNPValueTransformer> transformers;
    return transformers;
}

const PNPValueTransformer cborTransformer {
    [](const QVariant &value) { return QCborValue::fromVariant(value).toCbor(); },
    [](const QByteArray &bytes) { return QCborValue::fromCbor(bytes).toVariant(); },
};
} // namespace

void PNPValueTransformer::setValueTransformer(const QString &name, const PNPValueTransformer &transformer)
{
    QMutexLocker lock(&registryMutex);
    registry().insert(name, transformer);
}

PNPValueTransformer PNPValueTransformer::valueTransformerForName(const QString &name)
{
    QMutexLocker lock(&registryMutex);
    // QHash::value returns a copy, which the caller can use after the lock is released.
    return registry().value(name, cborTransformer);
}
