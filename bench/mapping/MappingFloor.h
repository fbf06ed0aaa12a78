#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The least any mapping of the benchmark's documents can cost: parsing the bytes with simdjson and writing
// the same rows (attributes, relationship keys and join rows) with prepared SQLite upserts, one transaction
// per document, into a file set up like the store's (WAL, synchronous NORMAL).
class MappingFloor {
public:
    explicit MappingFloor(const QString &path);
    ~MappingFloor();

    void writeBoard(const QByteArray &json);
    void writeActions(const QByteArray &json);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
