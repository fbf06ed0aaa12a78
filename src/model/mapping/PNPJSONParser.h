#pragma once

#include "PNPJSONDocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

// The reader and writer of the mapping layer for "application/json" bodies.
class PNPJSONParser {
public:
    // Larger bodies are refused rather than risking the memory of the mapping thread.
    static constexpr qsizetype maximumDocumentSize = 64 * 1024 * 1024;
    // Deeper nesting is refused: nothing the service sends comes near it.
    static constexpr int maximumDepth = 256;

    // Parses JSON text (UTF-8) into arrays, objects, strings, numbers, booleans and null. Malformed Unicode
    // (invalid UTF-8, unpaired surrogate escapes) is replaced by U+FFFD instead of failing the parse. On
    // failure the document is not valid and the message says why.
    static PNPJSONDocument objectFromString(QByteArrayView text, QString *errorMessage = nullptr);

    // Writes a QVariantMap or QVariantList (nesting plain values, maps and lists) as compact JSON text. Any
    // other value gives an empty result and a message.
    static QByteArray stringFromObject(const QVariant &object, QString *errorMessage = nullptr);
};
