#pragma once

#include "PNPJSONValue.h"

#include <memory>

// A parsed JSON document: owns the values that PNPJSONValue views. Copies share the same storage, so a
// document can be handed along cheaply; its values stay valid while any copy lives.
class PNPJSONDocument {
public:
    PNPJSONDocument() = default;

    // False for a document that failed to parse.
    bool isValid() const { return m_storage != nullptr; }
    // The top-level value (missing when the document is not valid).
    PNPJSONValue root() const;

    struct Storage; // the parser's, opaque

private:
    friend class PNPJSONParser;
    explicit PNPJSONDocument(std::shared_ptr<const Storage> storage)
        : m_storage(std::move(storage))
    {
    }

    std::shared_ptr<const Storage> m_storage;
};
